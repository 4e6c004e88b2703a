#include "screens/secretariat/portofoliu_elev_search_screen.h"

#include "services/secretariat/secretariat_api_service.h"
#include "core/app_context.h"
#include "core/route_args.h"
#include "widgets/cards/text_cards.h"
#include "widgets/forms/field_action.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::secretariat {

namespace {

TextCard pupilCard(const ElevPortofoliuGasit &e)
{
    TextCard card;
    card.title = e.nume;
    card.line1 = QStringLiteral("CNP: ") + e.cnp;
    if (!e.ultimaClasa.isEmpty())
        card.line2 = QStringLiteral("Ultima clasă: ") + e.ultimaClasa + QStringLiteral("  ·  An: ") + e.ultimulAn
            + QStringLiteral("  ·  Înscris ") + QString::number(e.aniInscris) + QStringLiteral(" ani");
    card.pill = docsLabel(e.nrDocumente);
    card.pillStrong = e.nrDocumente > 0;
    return card;
}

} // namespace

PortofoliuElevSearchScreen::PortofoliuElevSearchScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("portofoliuElevSearchScreen"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new PageBar(this);
    bar->setTitle(QStringLiteral("Portofoliu digital al elevului"));
    bar->setBackVisible(true);
    bar->backButton()->setAccessibleName(QStringLiteral("Înapoi"));
    connect(bar, &PageBar::backRequested, this, [this] {
        m_context.go(QStringLiteral("/meniu"));
    });
    root->addWidget(bar);

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("portofoliuBand"));
    setSurface(band, {AppTheme::indigoSurface});
    auto *bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(16, 16, 16, 16);
    auto *titleRow = new QHBoxLayout();
    auto *icon = new QLabel(band);
    icon->setPixmap(glyphIcon(glyphs::kFolder, AppTheme::indigo, 22).pixmap(22, 22));
    titleRow->addWidget(icon);
    titleRow->addWidget(plainLabel(QStringLiteral("Dosarul digital al elevului"), band,
                                   AppTheme::textStyle(AppTheme::fontHeading, AppTheme::onPrimaryContainer, true)),
                        1);
    bandColumn->addLayout(titleRow);
    QLabel *intro = plainLabel(
        QStringLiteral("La transferul sau plecarea elevului, secretara are obligația de a-i preda dosarul cu toate "
                       "documentele generate sau uploadate de cadrele didactice. Caută elevul după nume sau CNP, apoi "
                       "vezi și exportă întregul portofoliu ca arhivă ZIP."),
        band, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::indigo));
    intro->setWordWrap(true);
    bandColumn->addWidget(intro);
    root->addWidget(band);

    auto *searchBox = new QWidget(this);
    auto *searchColumn = new QVBoxLayout(searchBox);
    searchColumn->setContentsMargins(16, 16, 16, 8);
    QLabel *caption = plainLabel(QStringLiteral("Caută elev (nume sau CNP)"), searchBox,
                                 AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textLabel));
    m_field = new QLineEdit(searchBox);
    m_field->setObjectName(QStringLiteral("portofoliuCauta"));
    m_field->setPlaceholderText(QStringLiteral("Tastează minim 2 caractere..."));
    addSearchIcon(m_field);
    QAction *clear = m_field->addAction(glyphIcon(glyphs::kCross, AppTheme::textSecondary, 16), QLineEdit::TrailingPosition);
    clear->setObjectName(QStringLiteral("portofoliuSterge"));
    clear->setText(QStringLiteral("Șterge"));
    clear->setToolTip(QStringLiteral("Șterge"));
    clear->setVisible(false);
    // The field's icon buttons are named by their actions.
    for (QToolButton *icon : m_field->findChildren<QToolButton *>())
        if (icon->defaultAction())
            icon->setAccessibleName(icon->defaultAction()->text());
    caption->setBuddy(m_field);
    searchColumn->addWidget(caption);
    searchColumn->addWidget(m_field);
    root->addWidget(searchBox);

    // Searched once the typing paused.
    connect(m_field, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        m_work->debounce(m_field, [this, text] { search(text); });
    });
    connect(clear, &QAction::triggered, this, &PortofoliuElevSearchScreen::clearSearch);

    auto *results = new QWidget(this);
    auto *resultColumn = new QVBoxLayout(results);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->setSpacing(0);
    auto *countRow = new QHBoxLayout();
    countRow->setContentsMargins(16, 4, 16, 4);
    m_count = plainLabel(QString(), results, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textLabel, true),
                         QStringLiteral("portofoliuNumar"));
    m_limitNote = plainLabel(QStringLiteral("(maxim 100 afișați — rafinează căutarea)"), results,
                             AppTheme::textStyle(AppTheme::fontHint, AppTheme::warningDark),
                             QStringLiteral("portofoliuLimita"));
    countRow->addWidget(m_count, 1);
    countRow->addWidget(m_limitNote);
    resultColumn->addLayout(countRow);
    m_model = new TextCardsModel(this);
    m_list = new CardListView(QStringLiteral("portofoliuElevi"), results);
    m_list->setAccessibleName(QStringLiteral("Elevi"));
    m_list->setCards(m_model, new TextCardDelegate(false, m_list), false);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) { openElev(index.row()); });
    resultColumn->addWidget(m_list, 1);
    m_body = new LoadStateView(this);
    m_body->setObjectName(QStringLiteral("portofoliuRezultate"));
    m_body->setContent(results);
    root->addWidget(m_body, 1);

    // At first the pupils without a filter (the server picks, at most 100).
    search(QString());
}

void PortofoliuElevSearchScreen::search(const QString &query)
{
    // A search typed before this one is not sent any more.
    m_work->cancelSearch(m_field);
    m_loading = true;
    m_lastQuery = query;
    m_body->showLoading();
    // Only the newest search's answer is shown.
    m_work->latest<QList<ElevPortofoliuGasit>>(
        m_body, m_work->service<secretariat::SecretariatApiService>()->searchEleviPortofoliuSec(query),
        [this](QList<ElevPortofoliuGasit> found) {
            m_loading = false;
            m_results = std::move(found);
            showResults();
        },
        [this](const QString &text) {
            m_loading = false;
            // The pupils read before stay; with none, nothing says that
            // there are none.
            if (m_results.isEmpty())
                m_body->showEmpty(QString());
            else
                showResults();
            m_work->showFailure(QStringLiteral("Eroare căutare: "))(text);
        });
}

void PortofoliuElevSearchScreen::clearSearch()
{
    const QSignalBlocker block(m_field);
    m_field->clear();
    for (QAction *action : m_field->actions())
        if (action->objectName() == QLatin1String("portofoliuSterge"))
            action->setVisible(false);
    search(QString());
}

void PortofoliuElevSearchScreen::showResults()
{
    if (m_results.isEmpty()) {
        m_body->showEmpty(m_lastQuery.isEmpty()
                              ? QStringLiteral("Nu există elevi înregistrați în unitate.")
                              : QStringLiteral("Niciun elev găsit pentru „") + m_lastQuery + QStringLiteral("\"."));
        return;
    }
    QList<TextCard> cards;
    for (const ElevPortofoliuGasit &e : m_results)
        cards << pupilCard(e);
    m_model->setItems(cards);
    const int n = int(m_results.size());
    m_count->setText(QString::number(n) + (n == 1 ? QStringLiteral(" elev") : QStringLiteral(" elevi")));
    m_limitNote->setVisible(n == kLimit);
    m_body->showContent();
}

void PortofoliuElevSearchScreen::openElev(int row)
{
    if (row < 0 || row >= m_results.size())
        return;
    const ElevPortofoliuGasit &e = m_results.at(row);
    if (e.nrDocumente <= 0) {
        SnackBar::show(this, QStringLiteral("Acest elev nu are documente în portofoliu."));
        return;
    }
    m_context.push(routeLocation(QStringLiteral("/secretariat-portofoliu-elev/detalii"),
                                      {{QStringLiteral("cnp"), e.cnp}, {QStringLiteral("nume"), e.nume}}));
}

} // namespace zentrix::secretariat
