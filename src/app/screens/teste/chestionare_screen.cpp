#include "screens/teste/chestionare_screen.h"

#include "core/app_context.h"
#include "screens/teste/teste_biblioteca_screen.h"
#include "screens/teste/teste_creare_screen.h"
#include "screens/teste/teste_discipline_screen.h"
#include "screens/teste/teste_lansare_screen.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/controls/icon_tabs.h"
#include "widgets/pages/page_bar.h"
#include "widgets/theme/theme.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::teste {

ChestionareScreen::ChestionareScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_bar(new PageBar(this)), m_tabs(new IconTabWidget(this))
{
    setObjectName(QStringLiteral("chestionareScreen"));
    m_bar->setTitle(QStringLiteral("Chestionare"));
    m_bar->setBackVisible(true);
    connect(m_bar, &PageBar::backRequested, this, &ChestionareScreen::close);
    QToolButton *discipline =
        m_bar->addAction(glyphs::kBook, QStringLiteral("Discipline & Capitole"), QStringLiteral("disciplineButton"));
    connect(discipline, &QToolButton::clicked, this, &ChestionareScreen::openDiscipline);

    m_tabs->setObjectName(QStringLiteral("chestionareTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->tabBar()->setExpanding(true);
    m_tabs->tabBar()->setDrawBase(false);
    setTabBand(m_tabs);
    auto *creare = new TesteCreareScreen(context);
    connect(creare, &TesteCreareScreen::saved, this, &ChestionareScreen::close);
    m_tabs->addTab(creare, glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 18), QStringLiteral("Creare"));
    m_tabs->addTab(new TesteBibliotecaScreen(context), glyphIcon(glyphs::kFolder, AppTheme::onPrimary, 18),
                   QStringLiteral("Bibliotecă"));
    m_tabs->addTab(new TesteLansareScreen(context), glyphIcon(glyphs::kSparkle, AppTheme::onPrimary, 18),
                   QStringLiteral("Lansare"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_tabs, 1);
}

void ChestionareScreen::close()
{
    m_context.pop();
}

void ChestionareScreen::openDiscipline()
{
    m_context.push(new TesteDisciplineScreen(m_context));
}

} // namespace zentrix::teste
