#include "screens/elev/an_scolar_detail_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "screens/elev/an_scolar_cards.h"
#include "services/elev/elev_api_service.h"
#include "services/elev/pdf_carnet_elev_service.h"
#include "widgets/forms/busy_button.h"
#include "widgets/cards/card_button.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/theme/plain_label.h"
#include "widgets/accessibility/plain_widget_accessible.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace zentrix::elev {

namespace {

struct CarnetData {
    QList<CarnetEntry> entries;
    DetaliiElev details;
};

// Both requests start together; both are awaited, the first failure wins.
QCoro::Task<CarnetData> readCarnet(std::shared_ptr<ElevApiService> service, int anScolar)
{
    QCoro::Task<QList<CarnetEntry>> entries = service->getCarnetElev(anScolar);
    QCoro::Task<DetaliiElev> details = service->getDetaliiElev(anScolar);
    CarnetData data;
    FirstFailure failures;
    co_await failures.take(std::move(entries), data.entries);
    co_await failures.take(std::move(details), data.details);
    failures.rethrowIfFailed();
    co_return data;
}

CardListView *foldList(const QString &name, const QString &title, FoldCardModel *model, QWidget *parent)
{
    auto *list = new CardListView(name, parent);
    list->setAccessibleName(title);
    list->setCards(model, new FoldCardDelegate(list), false);
    list->setEndMargins(0, 16);
    QObject::connect(list, &CardListView::opened, model, [model](const QModelIndex &index) { model->toggle(index.row()); });
    QObject::connect(list, &CardListView::actionTriggered, model, [model](const QModelIndex &index, const QString &id) {
        if (id == FoldCardModel::kDetailsAction)
            model->toggleDetails(index.row());
    });
    return list;
}

QString sexText(const QString &sex)
{
    if (sex == QLatin1String("M"))
        return QStringLiteral("Masculin");
    if (sex == QLatin1String("F"))
        return QStringLiteral("Feminin");
    return sex;
}

// A detail row: icon, the label in a 100 px column, the value ("-" when empty).
QWidget *detailRow(QWidget *parent, const QString &glyph, const QString &label, const QString &value,
                   const QString &name)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(12);
    auto *icon = new QLabel(row);
    icon->setPixmap(glyphIcon(glyph, AppTheme::textSecondary, 20).pixmap(20, 20));
    auto *caption = plainLabel(label, row, AppTheme::textStyle(AppTheme::fontBody, AppTheme::textSecondary));
    caption->setFixedWidth(100);
    // The value reads its caption ("CNP: 5080512040016"); the caption is
    // not read a second time.
    markCaptionOfValue(caption);
    auto *text = captionedValueLabel(label, value.isEmpty() ? QStringLiteral("-") : value, row, name);
    setTextStyle(text, AppTheme::fontBody, QFont::Medium);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(icon);
    layout->addWidget(caption);
    layout->addWidget(text, 1);
    return row;
}

QFrame *sectionCard(QWidget *parent, const QString &name, const QString &heading, QVBoxLayout *&layout)
{
    QFrame *card = makeCardFrame(parent, name);
    layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->setSpacing(0);
    layout->addWidget(plainLabel(heading, card, AppTheme::textStyle(AppTheme::fontHeading, QColor(), true)));
    auto *line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    setVariant(line, variant::kDivider);
    layout->addSpacing(8);
    layout->addWidget(line);
    return card;
}

} // namespace

AnScolarDetailScreen::AnScolarDetailScreen(AppContext &context, AnScolar anScolar, QWidget *parent)
    : QWidget(parent), m_context(context), m_anScolar(anScolar), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_tabs(new QTabWidget(this)), m_carnetView(new LoadStateView),
      m_detaliiView(new LoadStateView), m_situatieView(new LoadStateView), m_carnetModel(new FoldCardModel(this)),
      m_situatieModel(new FoldCardModel(this))
{
    setObjectName(QStringLiteral("anScolarDetailScreen"));
    m_bar->setTitle(QStringLiteral("Anul ") + m_anScolar.displayName());
    m_bar->setBackPops(m_context);
    QToolButton *reload =
        m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reîmprospătare"), QStringLiteral("refreshButton"));
    connect(reload, &QToolButton::clicked, this, &AnScolarDetailScreen::refresh);
    m_bar->refreshOnF5([this] { refresh(); });

    m_carnetView->setObjectName(QStringLiteral("carnetView"));
    m_detaliiView->setObjectName(QStringLiteral("detaliiView"));
    m_situatieView->setObjectName(QStringLiteral("situatieView"));
    for (LoadStateView *view : {m_carnetView, m_detaliiView, m_situatieView})
        view->setErrorIcon(AppTheme::errorSoft, 48);
    connect(m_carnetView, &LoadStateView::retryRequested, this, &AnScolarDetailScreen::loadCarnet);
    connect(m_detaliiView, &LoadStateView::retryRequested, this, &AnScolarDetailScreen::loadDetalii);
    connect(m_situatieView, &LoadStateView::retryRequested, this, &AnScolarDetailScreen::loadSituatie);

    // Carnet: the PDF button above the record-book cards.
    auto *carnet = new QWidget;
    carnet->setObjectName(QStringLiteral("carnetContent"));
    auto *carnetLayout = new QVBoxLayout(carnet);
    carnetLayout->setContentsMargins(0, 16, 0, 0);
    carnetLayout->setSpacing(16);
    m_pdfButton = new QPushButton(carnet);
    m_pdfButton->setObjectName(QStringLiteral("pdfButton"));
    m_pdfButton->setCursor(Qt::PointingHandCursor);
    m_pdfButton->setMinimumHeight(48);
    ButtonLook pdfLook;
    pdfLook.fill = AppTheme::warningFill;
    pdfLook.radius = 12;
    pdfLook.disabledFill = AppTheme::textMuted;
    pdfLook.disabledInk = AppTheme::onPrimary;
    setButtonLook(m_pdfButton, pdfLook);
    connect(m_pdfButton, &QPushButton::clicked, this, &AnScolarDetailScreen::generatePdf);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(16, 0, 16, 0);
    buttonRow->addWidget(m_pdfButton);
    carnetLayout->addLayout(buttonRow);
    carnetLayout->addWidget(foldList(QStringLiteral("carnetList"), QStringLiteral("Carnet"), m_carnetModel, carnet), 1);
    m_carnetView->setContent(carnet);
    setGenerating(false);

    auto *situatie = new QWidget;
    auto *situatieLayout = new QVBoxLayout(situatie);
    situatieLayout->setContentsMargins(0, 16, 0, 0);
    situatieLayout->addWidget(foldList(QStringLiteral("situatieList"), QStringLiteral("Situație"), m_situatieModel, situatie));
    m_situatieView->setContent(situatie);

    m_tabs->setObjectName(QStringLiteral("anScolarTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->tabBar()->setExpanding(true);
    m_tabs->tabBar()->setDrawBase(false);
    setTabBand(m_tabs);
    m_tabs->addTab(m_carnetView, glyphIcon(glyphs::kBook, AppTheme::onPrimary, 18), QStringLiteral("Carnet"));
    m_tabs->addTab(m_detaliiView, glyphIcon(glyphs::kInfo, AppTheme::onPrimary, 18), QStringLiteral("Detalii"));
    m_tabs->addTab(m_situatieView, glyphIcon(glyphs::kStats, AppTheme::onPrimary, 18), QStringLiteral("Situație"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &AnScolarDetailScreen::tabShown);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_tabs, 1);

    loadCarnet();
}

AnScolarDetailScreen::~AnScolarDetailScreen() = default;

void AnScolarDetailScreen::tabShown(int index)
{
    if (index == DetaliiTab && !m_detaliiLoaded)
        loadDetalii();
    else if (index == SituatieTab && !m_situatieLoaded)
        loadSituatie();
}

void AnScolarDetailScreen::refresh()
{
    switch (m_tabs->currentIndex()) {
    case CarnetTab:
        loadCarnet();
        break;
    case DetaliiTab:
        loadDetalii();
        break;
    case SituatieTab:
        loadSituatie();
        break;
    default:
        break;
    }
}

void AnScolarDetailScreen::loadCarnet()
{
    m_work->load<CarnetData>(
        m_carnetView, readCarnet(m_work->service<ElevApiService>(), m_anScolar.idAnScolar),
        [this](CarnetData data) {
            m_entries = data.entries;
            m_carnetDetails = data.details;
            m_carnetModel->setCards(carnetCards(m_entries));
            return !m_entries.isEmpty();
        },
        {QString(), QStringLiteral("Nu există date în carnet")});
}

void AnScolarDetailScreen::loadDetalii()
{
    m_detaliiLoaded = true;
    m_work->load<DetaliiElev>(
        m_detaliiView, m_work->service<ElevApiService>()->getDetaliiElev(m_anScolar.idAnScolar),
        [this](DetaliiElev details) {
            showDetalii(details);
            return true;
        },
        {QString(), QStringLiteral("Nu s-au găsit datele elevului")});
}

void AnScolarDetailScreen::loadSituatie()
{
    m_situatieLoaded = true;
    m_work->load<QList<NotaCatalog>>(
        m_situatieView, m_work->service<ElevApiService>()->getNoteAbsente(m_anScolar.idAnScolar),
        [this](QList<NotaCatalog> items) {
            m_situatieModel->setCards(situatieCards(items));
            return !items.isEmpty();
        },
        {QString(), QStringLiteral("Nu există note sau absențe")});
}

void AnScolarDetailScreen::showDetalii(const DetaliiElev &d)
{
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("detaliiContent"), column, QMargins(16, 16, 16, 16), 16);
    QWidget *content = scroll->widget();

    QFrame *header = makeCardFrame(content, QStringLiteral("detaliiHeader"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 20, 20, 20);
    headerRow->setSpacing(16);
    auto *avatar = plainLabel(firstLetter(d.nume), header, QString(), QStringLiteral("detaliiAvatar"));
    setSurface(avatar, {AppTheme::primary, {}, 40, 0, false, AppTheme::onPrimary});
    setTextStyle(avatar, 32, QFont::Bold);
    avatar->setFixedSize(80, 80);
    avatar->setAlignment(Qt::AlignCenter);
    // The name's first letter, drawn as a picture: the name beside it is
    // what a screen reader reads.
    setAccessibleHidden(avatar);
    auto *names = new QVBoxLayout;
    names->addStretch();
    names->addWidget(plainLabel(d.numeComplet(), header, AppTheme::textStyle(AppTheme::fontDialogTitle, QColor(), true),
                                QStringLiteral("detaliiName")));
    names->addWidget(plainLabel(QStringLiteral("Clasa: ") + d.clasa, header,
                                AppTheme::textStyle(AppTheme::fontBody, AppTheme::textSecondary),
                                QStringLiteral("detaliiClasa")));
    names->addStretch();
    headerRow->addWidget(avatar);
    headerRow->addLayout(names, 1);
    column->addWidget(header);

    QVBoxLayout *personal = nullptr;
    column->addWidget(sectionCard(content, QStringLiteral("detaliiPersonale"), QStringLiteral("Informații personale"),
                                  personal));
    personal->addWidget(detailRow(content, glyphs::kList, QStringLiteral("CNP"), d.cnpElev, QStringLiteral("valueCnp")));
    personal->addWidget(detailRow(content, glyphs::kCalendar, QStringLiteral("Data nașterii"), d.dataNastere,
                                  QStringLiteral("valueDataNastere")));
    personal->addWidget(detailRow(content, glyphs::kInfo, QStringLiteral("Sex"), sexText(d.sex), QStringLiteral("valueSex")));
    personal->addWidget(detailRow(content, glyphs::kStar, QStringLiteral("Naționalitate"), d.nationalitate,
                                  QStringLiteral("valueNationalitate")));
    personal->addWidget(detailRow(content, glyphs::kStar, QStringLiteral("Cetățenie"), d.cetatenie,
                                  QStringLiteral("valueCetatenie")));

    QVBoxLayout *school = nullptr;
    column->addWidget(sectionCard(content, QStringLiteral("detaliiScoala"), QStringLiteral("Unitatea școlară"), school));
    school->addWidget(detailRow(content, glyphs::kBook, QStringLiteral("Clasa"), d.clasa, QStringLiteral("valueClasa")));
    school->addWidget(detailRow(content, glyphs::kHome, QStringLiteral("Unitate"), d.unitate, QStringLiteral("valueUnitate")));
    column->addStretch();
    m_detaliiView->setContent(scroll);
}

void AnScolarDetailScreen::setGenerating(bool generating)
{
    m_generating = generating;
    // While the document is built, a small progress circle in place of
    // the book.
    if (!generating) {
        setButtonBusy(m_pdfButton, false);
        m_pdfButton->setIcon(glyphIcon(glyphs::kBook, AppTheme::onPrimary, 20));
    }
    setButtonBusy(m_pdfButton, generating, AppTheme::onPrimary);
    m_pdfButton->setText(generating ? QStringLiteral("Se generează...") : QStringLiteral("Generează PDF Carnet"));
    // The document is built on this thread: the button is drawn so before.
    if (generating)
        m_pdfButton->repaint();
}

void AnScolarDetailScreen::generatePdf()
{
    if (m_entries.isEmpty() || m_generating)
        return;
    setGenerating(true);
    QString name;
    if (m_carnetDetails)
        name = (m_carnetDetails->nume + QLatin1Char(' ') + m_carnetDetails->prenume).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Elev");
    const QString clasa = m_carnetDetails ? m_carnetDetails->clasa : QString();
    try {
        const QByteArray pdf = PdfCarnetElevService::genereazaCarnet(clasa, m_entries, name);
        setGenerating(false);
        PdfPreviewPage::push(m_context, QStringLiteral("Carnet — ") + name, pdf,
                             QStringLiteral("carnet_") + name);
    } catch (...) {
        setGenerating(false);
        m_work->showFailure(QStringLiteral("Eroare la generarea PDF: "))(currentExceptionText());
    }
}

} // namespace zentrix::elev
