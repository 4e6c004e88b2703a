#include "screens/elev/home_elev_screen.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "screens/elev/an_scolar_detail_screen.h"
#include "screens/elev/home_elev_cards.h"
#include "services/elev/elev_api_service.h"
#include "widgets/dialogs/account_dialogs.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/controls/icon_tabs.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/reloadable_page.h"
#include "widgets/theme/theme.h"

#include <QKeySequence>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::elev {

HomeElevScreen::HomeElevScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)), m_bar(new PageBar(this)),
      m_tabs(new IconTabWidget(this)), m_situatie(new LoadStateView), m_ani(new LoadStateView),
      m_situatieModel(new SituatieAziModel(this)), m_aniModel(new AniScolariModel(this))
{
    setObjectName(QStringLiteral("homeElevScreen"));
    QToolButton *about = m_bar->addAction(glyphs::kInfo, QStringLiteral("Despre"), QStringLiteral("aboutButton"));
    QToolButton *reload =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîmprospătare"), QStringLiteral("refreshButton"));
    QToolButton *logout =
        m_bar->addAction(glyphs::kLogout, QStringLiteral("Deconectare"), QStringLiteral("logoutButton"));
    connect(about, &QToolButton::clicked, this, &HomeElevScreen::openAboutDialog);
    connect(reload, &QToolButton::clicked, this, &HomeElevScreen::refresh);
    connect(logout, &QToolButton::clicked, this, &HomeElevScreen::confirmLogout);
    m_bar->refreshOnF5([this] { refresh(); });

    m_situatie->setObjectName(QStringLiteral("situatieView"));
    m_ani->setObjectName(QStringLiteral("aniView"));
    for (LoadStateView *view : {m_situatie, m_ani})
        view->setErrorIcon(AppTheme::errorSoft, 48);
    connect(m_situatie, &LoadStateView::retryRequested, this, &HomeElevScreen::loadSituatie);
    connect(m_ani, &LoadStateView::retryRequested, this, &HomeElevScreen::loadAni);
    m_situatie->setContent(buildSituatieContent());
    m_ani->setContent(buildAniContent());

    m_tabs->setObjectName(QStringLiteral("elevTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->tabBar()->setExpanding(true);
    m_tabs->tabBar()->setDrawBase(false);
    setTabBand(m_tabs);
    m_tabs->addTab(m_situatie, glyphIcon(glyphs::kCalendar, AppTheme::onPrimary, 18), QStringLiteral("Situație azi"));
    m_tabs->addTab(m_ani, glyphIcon(glyphs::kBook, AppTheme::onPrimary, 18), QStringLiteral("Ani școlari"));
    // The forum's pupil page, from its area through the route table.
    QWidget *forum = m_context.page(QStringLiteral("/elev/forum"));
    m_tabs->addTab(forum ? forum : new QWidget, glyphIcon(glyphs::kForum, AppTheme::onPrimary, 18),
                   QStringLiteral("Forum"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &HomeElevScreen::tabShown);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_tabs, 1);

    updateTitle();
    connect(&m_context.auth(), &AuthNotifier::changed, this, &HomeElevScreen::updateTitle);
    loadSituatie();
}

HomeElevScreen::~HomeElevScreen() = default;

void HomeElevScreen::updateTitle()
{
    const auto &session = m_context.auth().session();
    m_bar->setTitle(QStringLiteral("Catalog Elev VELMORA"));
    m_bar->setSubtitle(session && !session->numePrenume.isEmpty() ? session->numePrenume : QStringLiteral("Elev"));
}

QWidget *HomeElevScreen::buildSituatieContent()
{
    m_situatieStack = new QStackedWidget;
    m_situatieStack->setObjectName(QStringLiteral("situatieContent"));
    auto *list = new CardListView(QStringLiteral("situatieList"));
    list->setCards(m_situatieModel, new SituatieAziDelegate(list), false);
    list->setEndMargins(16, 16);
    list->setAccessibleName(QStringLiteral("Situație azi"));

    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("situatieEmpty"));
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(16, 100, 16, 16);
    auto *icon = new QLabel(empty);
    icon->setPixmap(glyphIcon(glyphs::kCheck, AppTheme::success, 64).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    auto *text = plainLabel(QStringLiteral("Nu ai primit note sau absențe astăzi"), empty,
                            AppTheme::textStyle(AppTheme::fontHeading), QStringLiteral("situatieEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto *hint = plainLabel(QStringLiteral("Apasă F5 pentru a reîmprospăta"), empty,
                            AppTheme::textStyle(AppTheme::fontBody, AppTheme::textMuted),
                            QStringLiteral("situatieEmptyHint"));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addSpacing(16);
    column->addWidget(text);
    column->addSpacing(8);
    column->addWidget(hint);
    column->addStretch();

    m_situatieStack->addWidget(list);
    m_situatieStack->addWidget(empty);
    return m_situatieStack;
}

QWidget *HomeElevScreen::buildAniContent()
{
    auto *list = new CardListView(QStringLiteral("aniList"));
    list->setCards(m_aniModel, new AnScolarDelegate(list), true);
    list->setEndMargins(16, 16);
    list->setAccessibleName(QStringLiteral("Ani școlari"));
    connect(list, &CardListView::opened, this, [this](const QModelIndex &index) {
        const AnScolar an = m_aniModel->item(index.row());
        m_context.push(new AnScolarDetailScreen(m_context, an));
    });
    return list;
}

void HomeElevScreen::loadSituatie()
{
    m_work->load<SituatieAzi>(m_situatie, m_work->service<ElevApiService>()->getSituatieAzi(),
                              [this](SituatieAzi situatie) {
                                  const QList<AziRow> rows = situatieAziRows(situatie);
                                  m_situatieModel->setItems(rows);
                                  // The tab shows its own "nothing today" page.
                                  m_situatieStack->setCurrentIndex(rows.isEmpty() ? 1 : 0);
                                  return true;
                              });
}

void HomeElevScreen::loadAni()
{
    m_aniLoaded = true;
    m_work->load<QList<AnScolar>>(
        m_ani, m_work->service<ElevApiService>()->getAniScolari(),
        [this](QList<AnScolar> ani) {
            m_aniModel->setItems(std::move(ani));
            return m_aniModel->rowCount() > 0;
        },
        {QString(), QStringLiteral("Nu există ani școlari disponibili")});
}

void HomeElevScreen::tabShown(int index)
{
    // A data tab loads when it is first shown.
    if (index == AniTab && !m_aniLoaded)
        loadAni();
}

void HomeElevScreen::refresh()
{
    if (m_tabs->currentIndex() == SituatieTab)
        loadSituatie();
    else if (m_tabs->currentIndex() == AniTab)
        loadAni();
    else if (auto *page = dynamic_cast<ReloadablePage *>(m_tabs->currentWidget()))
        page->reload();
}

void HomeElevScreen::openAboutDialog()
{
    const auto &session = m_context.auth().session();
    FormDialog *dialog = account::makeAboutDialog(this, QStringLiteral("Catalog Elev VELMORA"),
                                                  session ? session->judetDenumire : QString(),
                                                  [this] { openEmailDialog(); }, [this] { openPasswordDialog(); });
    dialog->open();
}

void HomeElevScreen::openPasswordDialog()
{
    account::openPasswordDialog(this, m_context, [](PageWork &work, QString current, QString fresh) {
        return work.writer<ElevApiService>()->changePassword(std::move(current), std::move(fresh));
    });
}

void HomeElevScreen::openEmailDialog()
{
    m_work->run<ProfilElev>(
        m_work->service<ElevApiService>()->getProfile(),
        [this](ProfilElev profile) { showEmailDialog(profile.email); },
        // The dialog opens with an empty field.
        [this](const QString &) { showEmailDialog(QString()); });
}

void HomeElevScreen::showEmailDialog(const QString &email)
{
    account::showEmailDialog(this, m_context, email, [](PageWork &work, QString text) {
        return work.writer<ElevApiService>()->updateEmail(std::move(text));
    });
}

void HomeElevScreen::confirmLogout()
{
    account::confirmLogout(this, m_context);
}

} // namespace zentrix::elev
