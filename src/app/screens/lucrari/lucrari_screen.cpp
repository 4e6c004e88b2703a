#include "screens/lucrari/lucrari_screen.h"

#include "core/app_context.h"
#include "core/providers/an_scolar_provider.h"
#include "models/lucrari/lucrare.h"
#include "screens/lucrari/lucrari_rows.h"
#include "services/lucrari/lucrari_api_service.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::lucrari {

namespace {

QLabel *lucrariHeading(const QString &text, QWidget *parent, int width)
{
    QLabel *label = plainLabel(text, parent);
    setTextStyle(label, AppTheme::fontBody, QFont::Bold, AppTheme::onPrimary);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

} // namespace

LucrariScreen::LucrariScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("lucrariScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new ZentrixAppBar(context, QStringLiteral("Lucrări"), this));

    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack, 1);

    auto *loadingPage = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->setContentsMargins(12, 12, 12, 12);
    auto *spinner = new QProgressBar(loadingPage);
    spinner->setObjectName(QStringLiteral("lucrariLoading"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(160, 6);
    spinner->setAccessibleName(QStringLiteral("Se încarcă lucrările"));
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loadingLayout->addStretch(1);
    m_stack->addWidget(loadingPage);

    auto *content = new QWidget(m_stack);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);

    // Error banner.
    m_errorBanner = new QWidget(content);
    m_errorBanner->setObjectName(QStringLiteral("lucrariErrorBanner"));
    setSurface(m_errorBanner, Surface{AppTheme::errorDark, {}, 6, 0});
    auto *errorRow = new QHBoxLayout(m_errorBanner);
    errorRow->setContentsMargins(10, 4, 4, 4);
    auto *errorIcon = new QLabel(m_errorBanner);
    errorIcon->setPixmap(glyphIcon(glyphs::kError, AppTheme::onPrimary, 18).pixmap(18, 18));
    errorRow->addWidget(errorIcon);
    m_errorText = plainLabel(QString(), m_errorBanner, {}, QStringLiteral("lucrariErrorText"));
    setTextStyle(m_errorText, AppTheme::fontCaption, QFont::Normal, AppTheme::onPrimary);
    m_errorText->setWordWrap(true);
    // A screen reader is told of a failed load as the banner shows.
    setAccessibleAlert(m_errorText);
    errorRow->addWidget(m_errorText, 1);
    auto *closeError = new QToolButton(m_errorBanner);
    closeError->setObjectName(QStringLiteral("lucrariCloseError"));
    closeError->setIcon(glyphIcon(glyphs::kCross, AppTheme::onPrimary, 18));
    closeError->setToolTip(QStringLiteral("Închide eroarea"));
    closeError->setAccessibleName(QStringLiteral("Închide eroarea"));
    closeError->setAutoRaise(true);
    errorRow->addWidget(closeError);
    connect(closeError, &QToolButton::clicked, this, [this] { showError(QString()); });
    column->addWidget(m_errorBanner);
    column->addSpacing(8);
    m_errorBanner->hide();

    // Selection banner.
    m_selectionBanner = new QWidget(content);
    m_selectionBanner->setObjectName(QStringLiteral("lucrariSelectionBanner"));
    auto *selectionRow = new QHBoxLayout(m_selectionBanner);
    selectionRow->setContentsMargins(10, 6, 10, 6);
    selectionRow->setSpacing(8);
    m_selectionIcon = new QLabel(m_selectionBanner);
    selectionRow->addWidget(m_selectionIcon);
    m_selectionText = plainLabel(QString(), m_selectionBanner, {}, QStringLiteral("lucrariSelectionText"));
    m_selectionText->setWordWrap(true);
    selectionRow->addWidget(m_selectionText, 1);
    column->addWidget(m_selectionBanner);
    column->addSpacing(10);

    // Column headings.
    auto *heading = new QWidget(content);
    heading->setObjectName(QStringLiteral("lucrariHeading"));
    setSurface(heading, Surface{AppTheme::primary, {}, 0, 0});
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(8, 8, 8, 8);
    headingRow->setSpacing(LucrareRowDelegate::kGap);
    headingRow->addWidget(lucrariHeading(QStringLiteral("Data"), heading, LucrareRowDelegate::kDateWidth));
    headingRow->addWidget(lucrariHeading(QStringLiteral("Lucrare"), heading, LucrareRowDelegate::kTitleWidth));
    headingRow->addWidget(lucrariHeading(QStringLiteral("Mesaj"), heading, 0), 1);
    column->addWidget(heading);

    m_model = new LucrariListModel(this);
    m_list = new CardListView(QStringLiteral("lucrariList"), content);
    m_list->setAccessibleName(QStringLiteral("Lucrări"));
    m_list->setCards(m_model, new LucrareRowDelegate(m_list), true);
    m_list->setEndMargins(0, 0);
    auto *card = new QWidget(content);
    card->setObjectName(QStringLiteral("lucrariCard"));
    setSurface(card, Surface{AppTheme::surface, AppTheme::outline, 4, 0});
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(1, 0, 1, 1);
    cardLayout->addWidget(m_list);
    column->addWidget(card, 1);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { select(index.row()); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        select(index.row());
        deschide();
    });
    m_stack->addWidget(content);

    // Bottom bar.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("lucrariBar"));
    setSurface(bar, Surface{AppTheme::surface, {}, 0, 0});
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 16, 8);
    barRow->setSpacing(10);
    barRow->addStretch(1);
    m_open = new QPushButton(QStringLiteral("Deschid Lucrarea"), bar);
    m_open->setObjectName(QStringLiteral("lucrariOpen"));
    m_open->setEnabled(false);
    connect(m_open, &QPushButton::clicked, this, &LucrariScreen::deschide);
    barRow->addWidget(m_open);
    m_exit = new QPushButton(glyphIcon(glyphs::kLogout, AppTheme::onPrimary, 18), QStringLiteral("Ieșire"), bar);
    m_exit->setObjectName(QStringLiteral("lucrariExit"));
    // Told apart from the top bar's "Ieșire", which signs out.
    m_exit->setAccessibleDescription(QStringLiteral("Înapoi la meniul principal"));
    ButtonLook exitLook;
    exitLook.fill = AppTheme::errorDark;
    exitLook.padding = QStringLiteral("8px 16px");
    setButtonLook(m_exit, exitLook);
    connect(m_exit, &QPushButton::clicked, this, [this] { m_context.go(QStringLiteral("/meniu")); });
    barRow->addWidget(m_exit);
    root->addWidget(bar);

    updateSelection();
    load();
}

bool LucrariScreen::isLoading() const
{
    return m_loading;
}

QString LucrariScreen::errorText() const
{
    return m_errorBanner->isVisibleTo(this) ? m_errorText->text() : QString();
}

QString LucrariScreen::bannerText() const
{
    return m_selectionText->text();
}

void LucrariScreen::load()
{
    m_loading = true;
    m_stack->setCurrentIndex(0);
    showError(QString());
    const int idAnScolar = m_context.anScolar().state().idSelectat;
    auto service = m_work->service<LucrariApiService>();
    m_work->run<QList<LucrareRezumat>>(
        service->getLucrari(idAnScolar),
        [this](QList<LucrareRezumat> works) {
            m_model->setItems(std::move(works));
            m_loading = false;
            m_stack->setCurrentIndex(1);
            updateSelection();
            Q_EMIT loaded();
        },
        [this](const QString &text) {
            m_loading = false;
            m_stack->setCurrentIndex(1);
            showError(text);
            Q_EMIT loaded();
        });
}

void LucrariScreen::showError(const QString &text)
{
    m_errorText->setText(text);
    m_errorBanner->setVisible(!text.isEmpty());
}

std::optional<LucrareRezumat> LucrariScreen::selected() const
{
    const std::optional<int> id = m_model->selectedId();
    if (!id)
        return std::nullopt;
    // Ids are compared by value; a work without one is never found again.
    for (const LucrareRezumat &work : m_model->items()) {
        if (work.id == id)
            return work;
    }
    return LucrareRezumat();
}

void LucrariScreen::select(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->setSelectedId(m_model->item(row).idSauZero());
    updateSelection();
}

void LucrariScreen::updateSelection()
{
    const std::optional<LucrareRezumat> work = selected();
    const bool blocat = work && work->blocat;
    const QString autor = work ? work->autor : QString();
    QString text = QStringLiteral("Selectați o lucrare");
    if (!autor.isEmpty())
        text = (blocat ? QStringLiteral("Lucrare blocată (citire) — postată de: ") : QStringLiteral("Lucrare postată de: "))
               + autor;
    m_selectionText->setText(text);
    setSurface(m_selectionBanner, blocat ? Surface{AppTheme::warningSurface, AppTheme::warning, 6, 0}
                                         : Surface{AppTheme::surfaceMuted, AppTheme::outline, 6, 0});
    setTextStyle(m_selectionText, AppTheme::fontCaption, QFont::Bold,
                 blocat ? AppTheme::warningText : AppTheme::textPrimary);
    m_selectionIcon->setPixmap(glyphIcon(blocat ? glyphs::kLock : glyphs::kInfo,
                                         blocat ? AppTheme::warningText : AppTheme::primary, 15)
                                   .pixmap(15, 15));
    m_open->setEnabled(work.has_value());
    m_open->setText(blocat ? QStringLiteral("Vizualizez Lucrarea") : QStringLiteral("Deschid Lucrarea"));
    m_open->setIcon(glyphIcon(blocat ? glyphs::kInfo : glyphs::kFolder, AppTheme::onPrimary, 18));
}

void LucrariScreen::deschide()
{
    const std::optional<LucrareRezumat> work = selected();
    // A work whose id is not found again is none.
    if (!work || !work->id)
        return;
    const int id = *m_model->selectedId();
    m_context.push(QStringLiteral("/lucrari/") + QString::number(id),
                   {{QStringLiteral("titlu"), work->titlu}, {QStringLiteral("readonly"), work->blocat}});
}

} // namespace zentrix::lucrari
