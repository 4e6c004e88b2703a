#include "screens/secretariat/secretariat_documente_screen.h"

#include "services/clase_api_service.h"
#include "services/secretariat/secretariat_api_service.h"
#include "core/app_context.h"
#include "core/async.h"
#include "core/platform.h"
#include "core/providers/an_scolar_provider.h"
#include "models/secretariat.h"
#include "screens/secretariat/secretariat_cards.h"
#include "screens/secretariat/secretariat_dialogs.h"
#include "services/secretariat/pdf_secretariat_adeverinta_service.h"
#include "services/secretariat/pdf_secretariat_situatie_service.h"
#include "services/documents/secretariat_pdf.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/pages/pdf_not_opened.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::secretariat {

namespace {

// What a document needs besides the dialog's answers.
struct Request {
    QString cnp;
    int idAnScolar = 0;
    int idClasaSiiir = 0;
    // The class list's name; replaces the server's when not empty.
    QString numeClasa;
};

DateElevSecretariat withClassName(DateElevSecretariat data, const QString &numeClasa)
{
    if (!numeClasa.isEmpty())
        data.numeClasa = numeClasa;
    return data;
}

// Reads the pupil's data, builds the certificate and writes it into the
// secretariat folder; answers the file's path.
QCoro::Task<QString> writeAdeverinta(AppContext &context, std::shared_ptr<SecretariatApiService> api, Request request,
                                     AdeverintaInputs inputs)
{
    const DateElevSecretariat read =
        co_await api->getSecretariatDateElev(request.cnp, request.idAnScolar, request.idClasaSiiir);
    const DateElevSecretariat data = withClassName(read, request.numeClasa);
    const QByteArray pdf = PdfSecretariatAdeverintaService::genereaza(data, inputs);
    co_return documents::save(context.platform(),
                   documents::fileName(PdfSecretariatAdeverintaService::kFilePrefix, data.numePrenume, QDateTime::currentDateTime()),
                   pdf);
}

QCoro::Task<QString> writeSituatie(AppContext &context, std::shared_ptr<SecretariatApiService> api, Request request,
                                   SituatieInputs inputs)
{
    const DateElevSecretariat read =
        co_await api->getSecretariatDateElev(request.cnp, request.idAnScolar, request.idClasaSiiir);
    const DateElevSecretariat data = withClassName(read, request.numeClasa);
    const QByteArray pdf = PdfSecretariatSituatieService::genereaza(data, inputs);
    co_return documents::save(context.platform(),
                   documents::fileName(PdfSecretariatSituatieService::kFilePrefix, data.numePrenume, QDateTime::currentDateTime()),
                   pdf);
}

QCoro::Task<QList<ClasaSecretariat>> readClase(std::shared_ptr<ClaseApiService> api, int idAnScolar)
{
    co_return co_await api->getClase(idAnScolar);
}

QCoro::Task<QList<ElevSecretariat>> readElevi(std::shared_ptr<ClaseApiService> api, int idClasaSiiir, int idAnScolar)
{
    co_return co_await api->getCatalogElevi(idClasaSiiir, idAnScolar);
}

// A card with a dark blue title strip over its content.
QWidget *tableCard(QLabel *title, QWidget *content, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("tableCard"));
    setSurface(card, {AppTheme::surface, AppTheme::outline, 8});
    setSurface(title, {AppTheme::primaryDark, {}, 0, 0, false, AppTheme::onPrimary});
    title->setContentsMargins(10, 7, 10, 7);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(content, 1);
    return card;
}

QPushButton *actionButton(const QString &text, const QString &name, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(52);
    button->setCursor(Qt::PointingHandCursor);
    ButtonLook look;
    look.fill = color;
    look.radius = 8;
    setButtonLook(button, look);
    return button;
}

} // namespace

SecretariatDocumenteScreen::SecretariatDocumenteScreen(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_work(new PageWork(context, this))
    , m_classModel(new ClasaListModel(this))
    , m_pupilModel(new ElevListModel(this))
    , m_classState(new LoadStateView(this))
    , m_pupilState(new LoadStateView(this))
    , m_classes(new CardListView(QStringLiteral("classList"), this))
    , m_pupils(new CardListView(QStringLiteral("pupilList"), this))
    , m_classTitle(plainLabel(QString(), this))
    , m_pupilTitle(plainLabel(QString(), this))
{
    setObjectName(QStringLiteral("secretariatDocumenteScreen"));
    m_classes->setAccessibleName(QStringLiteral("Formațiuni"));
    m_pupils->setAccessibleName(QStringLiteral("Elevi"));
    m_classes->setCards(m_classModel, new SelectableRowDelegate(AppTheme::primary, false, m_classes), true);
    m_pupils->setCards(m_pupilModel, new SelectableRowDelegate(AppTheme::successDark, true, m_pupils), true);
    m_classState->setContent(m_classes);
    m_pupilState->setContent(m_pupils);
    m_pupilState->showEmpty(QString());
    connect(m_classes, &CardListView::opened, this, [this](const QModelIndex &index) { selectClass(index.row()); });
    connect(m_pupils, &CardListView::opened, this, [this](const QModelIndex &index) { selectElev(index.row()); });
    connect(m_classState, &LoadStateView::retryRequested, this, &SecretariatDocumenteScreen::loadClasses);
    connect(m_pupilState, &LoadStateView::retryRequested, this,
            [this] { selectClass(m_classModel->selected()); });

    // The actions column.
    auto *actions = new QWidget(this);
    actions->setFixedWidth(270);
    m_selectedCard = new QFrame(actions);
    m_selectedCard->setObjectName(QStringLiteral("selectedElevCard"));
    setSurface(m_selectedCard, {AppTheme::surface, AppTheme::successBorderHalf, 8});
    m_selectedName = plainLabel(QString(), m_selectedCard, AppTheme::textStyle(AppTheme::fontBody, QColor(), true));
    m_selectedName->setObjectName(QStringLiteral("selectedElevName"));
    m_selectedName->setWordWrap(true);
    m_selectedLine = plainLabel(QString(), m_selectedCard, AppTheme::textStyle(AppTheme::fontBadge, AppTheme::textSecondary));
    m_selectedLine->setObjectName(QStringLiteral("selectedElevLine"));
    m_selectedLine->setWordWrap(true);
    auto *selectedLayout = new QVBoxLayout(m_selectedCard);
    selectedLayout->setContentsMargins(10, 8, 10, 8);
    selectedLayout->addWidget(plainLabel(QStringLiteral("Elev selectat:"), m_selectedCard));
    selectedLayout->addWidget(m_selectedName);
    selectedLayout->addWidget(m_selectedLine);
    m_hintCard = new QFrame(actions);
    m_hintCard->setObjectName(QStringLiteral("selectHint"));
    setSurface(m_hintCard, {AppTheme::warningSurface, AppTheme::warning, 8});
    auto *hintLayout = new QVBoxLayout(m_hintCard);
    hintLayout->setContentsMargins(10, 10, 10, 10);
    QLabel *hintText = plainLabel(QStringLiteral("Selectează clasa apoi elevul pentru a genera document."), m_hintCard);
    hintText->setWordWrap(true);
    hintLayout->addWidget(hintText);
    m_certificate = actionButton(QStringLiteral("Adeverință elev"), QStringLiteral("certificateButton"),
                                 AppTheme::primary, actions);
    m_situation = actionButton(QStringLiteral("Situație școlară"), QStringLiteral("situationButton"),
                               AppTheme::successDark, actions);
    QPushButton *exit = actionButton(QStringLiteral("Ieșire"), QStringLiteral("exitButton"), AppTheme::errorDark, actions);
    connect(m_certificate, &QPushButton::clicked, this, [this] { generate(Kind::Adeverinta); });
    connect(m_situation, &QPushButton::clicked, this, [this] { generate(Kind::Situatie); });
    connect(exit, &QPushButton::clicked, this, [this] {
        m_context.go(QStringLiteral("/meniu"));
    });
    auto *actionsLayout = new QVBoxLayout(actions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    actionsLayout->setSpacing(10);
    actionsLayout->addWidget(m_selectedCard);
    actionsLayout->addWidget(m_hintCard);
    actionsLayout->addWidget(m_certificate);
    actionsLayout->addWidget(m_situation);
    actionsLayout->addStretch(1);
    actionsLayout->addWidget(exit);

    auto *area = new QWidget(this);
    QWidget *classCard = tableCard(m_classTitle, m_classState, area);
    classCard->setFixedWidth(200);
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(10);
    columns->addWidget(classCard);
    columns->addWidget(tableCard(m_pupilTitle, m_pupilState, area), 1);
    columns->addWidget(actions);

    // The busy cover over the working area.
    m_busy = new QWidget(area);
    m_busy->setObjectName(QStringLiteral("busyCover"));
    m_busy->setAttribute(Qt::WA_StyledBackground);
    setSurface(m_busy, {AppTheme::scrim});
    auto *busyCard = new QFrame(m_busy);
    busyCard->setObjectName(QStringLiteral("busyCard"));
    setSurface(busyCard, {AppTheme::surface, {}, 16});
    auto *progress = new QProgressBar(busyCard);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    m_busyText = plainLabel(QString(), busyCard, AppTheme::textStyle(AppTheme::fontBodyLarge));
    m_busyText->setObjectName(QStringLiteral("busyText"));
    m_busyText->setAlignment(Qt::AlignCenter);
    auto *busyLayout = new QVBoxLayout(busyCard);
    busyLayout->setContentsMargins(32, 24, 32, 24);
    busyLayout->addWidget(progress);
    busyLayout->addWidget(m_busyText);
    busyLayout->addWidget(plainLabel(QStringLiteral("Documentul se va deschide automat."), busyCard,
                                     AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary)),
                          0, Qt::AlignHCenter);
    auto *cover = new QVBoxLayout(m_busy);
    cover->addWidget(busyCard, 0, Qt::AlignCenter);
    m_busy->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ZentrixAppBar(context, kTitle, this));
    layout->addWidget(area, 1);
    // What a document's opening says stays under the lists, over no pupil.
    m_messages = new QVBoxLayout;
    m_messages->setContentsMargins(16, 0, 16, 12);
    layout->addLayout(m_messages);

    connect(&m_context.anScolar(), &AnScolarNotifier::changed, this, &SecretariatDocumenteScreen::refreshSelection);
    refreshSelection();
    loadClasses();
}

void SecretariatDocumenteScreen::loadClasses()
{
    const int year = m_context.anScolar().state().idSelectat;
    m_classModel->setRows({});
    m_classTitle->setText(QStringLiteral("Formațiune (0)"));
    m_work->load<QList<ClasaSecretariat>>(
        m_classState, readClase(m_work->service<ClaseApiService>(), year),
        [this](QList<ClasaSecretariat> classes) {
            m_classTitle->setText(QStringLiteral("Formațiune (%1)").arg(classes.size()));
            m_classModel->setRows(std::move(classes));
            return m_classModel->rowCount() > 0;
        },
        {.empty = QStringLiteral("Nicio clasă găsită\npentru an=%1").arg(year),
         .failurePrefix = QStringLiteral("Eroare încărcare clase: ")});
}

void SecretariatDocumenteScreen::selectClass(int row)
{
    if (row < 0 || row >= m_classModel->rowCount())
        return;
    m_classModel->setSelected(row);
    m_pupilModel->setRows({});
    refreshSelection();
    const ClasaSecretariat clasa = m_classModel->item(row);
    m_work->load<QList<ElevSecretariat>>(
        m_pupilState, readElevi(m_work->service<ClaseApiService>(), clasa.idAsInt(), m_context.anScolar().state().idSelectat),
        [this](QList<ElevSecretariat> pupils) {
            m_pupilModel->setRows(std::move(pupils));
            return m_pupilModel->rowCount() > 0;
        },
        {.empty = QStringLiteral("Niciun elev găsit."), .failurePrefix = QStringLiteral("Eroare încărcare elevi: ")});
}

void SecretariatDocumenteScreen::selectElev(int row)
{
    if (row < 0 || row >= m_pupilModel->rowCount())
        return;
    m_pupilModel->setSelected(row);
    refreshSelection();
}

void SecretariatDocumenteScreen::refreshSelection()
{
    const int classRow = m_classModel->selected();
    const int pupilRow = m_pupilModel->selected();
    m_pupilTitle->setText(classRow < 0 ? QStringLiteral("Elevi formațiune")
                                       : QStringLiteral("Elevi formațiune – ") + m_classModel->item(classRow).nume());
    const bool chosen = classRow >= 0 && pupilRow >= 0;
    m_selectedCard->setVisible(chosen);
    m_hintCard->setVisible(!chosen);
    if (chosen) {
        const ElevSecretariat &elev = m_pupilModel->item(pupilRow);
        m_selectedName->setText(elev.numePrenume);
        m_selectedLine->setText(QStringLiteral("CNP: ") + (elev.cnpElev.isEmpty() ? QStringLiteral("-") : elev.cnpElev)
                                + QStringLiteral("  •  ") + m_context.anScolar().state().labelSelectat());
    }
    m_certificate->setEnabled(chosen && !m_generating);
    m_situation->setEnabled(chosen && !m_generating);
}

void SecretariatDocumenteScreen::setGenerating(bool on, const QString &text)
{
    m_generating = on;
    m_busyText->setText(text.isEmpty() ? QStringLiteral("Se generează...") : text);
    if (on) {
        m_busy->setGeometry(m_busy->parentWidget()->rect());
        m_busy->raise();
    }
    m_busy->setVisible(on);
    refreshSelection();
}

QString SecretariatDocumenteScreen::draftKey(Kind kind, const ClasaSecretariat &clasa, const ElevSecretariat &elev)
{
    return QStringList{QString::number(int(kind)), QString::number(clasa.idAsInt()), elev.cnp, elev.numePrenume}.join(
        QLatin1Char('\n'));
}

void SecretariatDocumenteScreen::generate(Kind kind)
{
    const int classRow = m_classModel->selected();
    const int pupilRow = m_pupilModel->selected();
    if (classRow < 0 || pupilRow < 0 || m_generating)
        return;
    const ClasaSecretariat clasa = m_classModel->item(classRow);
    const ElevSecretariat elev = m_pupilModel->item(pupilRow);
    const bool certificate = kind == Kind::Adeverinta;
    DocumentDialog *dialog = certificate ? static_cast<DocumentDialog *>(new AdeverintaDialog(elev.numePrenume, this))
                                         : static_cast<DocumentDialog *>(new SituatieDialog(elev.numePrenume, this));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QString key = draftKey(kind, clasa, elev);
    if (const auto kept = m_drafts.constFind(key); kept != m_drafts.constEnd())
        dialog->restore(*kept);
    connect(dialog, &QDialog::accepted, this, [this, dialog, kind, clasa, elev, key] {
        m_drafts.insert(key, dialog->draft());
        if (kind == Kind::Adeverinta)
            start(kind, clasa, elev, static_cast<AdeverintaDialog *>(dialog)->inputs(), {});
        else
            start(kind, clasa, elev, {}, static_cast<SituatieDialog *>(dialog)->inputs());
    });
    dialog->open();
}

void SecretariatDocumenteScreen::start(Kind kind, const ClasaSecretariat &clasa, const ElevSecretariat &elev,
                                       const AdeverintaInputs &adeverinta, const SituatieInputs &situatie)
{
    const bool certificate = kind == Kind::Adeverinta;
    const QString errorPrefix = certificate ? QStringLiteral("Eroare generare adeverință: ")
                                            : QStringLiteral("Eroare generare situație: ");
    // No CNP, no document: the server is not asked.
    if (elev.cnp.trimmed().isEmpty()) {
        m_work->showFailure(errorPrefix, {}, 3000)(QStringLiteral("Elevul nu are CNP."));
        return;
    }

    Request request;
    request.cnp = elev.cnp.trimmed();
    request.idAnScolar = m_context.anScolar().state().idSelectat;
    request.idClasaSiiir = clasa.idAsInt();
    request.numeClasa = clasa.nume().trimmed();
    setGenerating(true, certificate ? QStringLiteral("Se generează adeverința...")
                                    : QStringLiteral("Se generează situația școlară..."));
    QCoro::Task<QString> task = certificate
                                     ? writeAdeverinta(m_context, m_work->service<SecretariatApiService>(), request, adeverinta)
                                     : writeSituatie(m_context, m_work->service<SecretariatApiService>(), request, situatie);
    m_work->run<QString>(
        std::move(task),
        [this, key = draftKey(kind, clasa, elev)](QString path) {
            m_drafts.remove(key);
            setGenerating(false);
            m_work->run<OpenResult>(m_context.platform().openFile(path), [this, path](const OpenResult &opened) {
                if (!opened.ok)
                    showPdfNotOpened(m_messages, opened.message, path);
            });
        },
        m_work->showFailure(errorPrefix, [this](const QString &) { setGenerating(false); }, 3000));
}

} // namespace zentrix::secretariat
