#include "screens/cadre/diriginte_screen.h"

#include "core/app_context.h"
#include "screens/cadre/diriginte_absente_tab.h"
#include "screens/cadre/diriginte_adrese_tab.h"
#include "screens/cadre/diriginte_carnet_tab.h"
#include "screens/cadre/diriginte_catalog_tab.h"
#include "screens/cadre/diriginte_contacte_tab.h"
#include "screens/cadre/diriginte_registru_tab.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/theme/theme.h"

#include <QKeySequence>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

namespace {

struct TabInfo {
    QString label;
    QString glyph;
};

const QList<TabInfo> &tabInfos()
{
    static const QList<TabInfo> infos = {
        {QStringLiteral("Motivare Absențe"), glyphs::kCheck},
        {QStringLiteral("Carnet Elev"), glyphs::kBook},
        {QStringLiteral("Adrese"), glyphs::kHome},
        {QStringLiteral("Matricol"), glyphs::kList},
        {QStringLiteral("Contact Părinți"), glyphs::kEmail},
        {QStringLiteral("Catalog"), glyphs::kStats},
    };
    return infos;
}

} // namespace

DiriginteScreen::DiriginteScreen(AppContext &context, const QString &clasa, QWidget *parent)
    : QWidget(parent), m_context(context), m_clasa(clasa), m_bar(new PageBar(this)), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("diriginteScreen"));
    m_bar->setTitle(QStringLiteral("Diriginte"));
    m_bar->setBackPops(m_context);
    QToolButton *reloadButton =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîncarcă"), QStringLiteral("reloadButton"));
    connect(reloadButton, &QToolButton::clicked, this, &DiriginteScreen::reloadTab);
    m_bar->refreshOnF5([this] { reloadTab(); });

    m_tabs->setObjectName(QStringLiteral("diriginteTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->tabBar()->setExpanding(false);
    m_tabs->tabBar()->setDrawBase(false);
    setTabBand(m_tabs);
    for (const TabInfo &info : tabInfos()) {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        m_holders << holder;
        m_tabs->addTab(holder, glyphIcon(info.glyph, AppTheme::onPrimary, 18), info.label);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_tabs, 1);

    connect(m_tabs, &QTabWidget::currentChanged, this, &DiriginteScreen::tabChanged);
    tabChanged(m_tabs->currentIndex());
}

QWidget *DiriginteScreen::makePage(int tab)
{
    switch (Tab(tab)) {
    case AbsenteTab:
        return new AbsenteNemotivateTab(m_context);
    case AdreseTab:
        return new AdreseEleviTab(m_context);
    case RegistruTab:
        return new RegistruMatricolTab(m_context);
    case ContacteTab:
        return new ContacteParintiTab(m_context);
    case CatalogTab:
        return new CatalogOrdineTab(m_context);
    case CarnetTab:
        return new CarnetElevTab(m_context, m_clasa);
    }
    return nullptr;
}

void DiriginteScreen::tabChanged(int tab)
{
    // The page left behind goes, with its requests.
    if (m_current) {
        delete m_current;
        m_current = nullptr;
    }
    if (tab < 0 || tab >= m_holders.size())
        return;
    m_current = makePage(tab);
    if (!m_current)
        return;
    m_holders.at(tab)->layout()->addWidget(m_current);
    m_current->show();
}

void DiriginteScreen::showTab(Tab tab)
{
    m_tabs->setCurrentIndex(int(tab));
}

void DiriginteScreen::reloadTab()
{
    tabChanged(m_tabs->currentIndex());
}

} // namespace zentrix::cadre
