#include "screens/fm/adauga_document_dialog.h"
#include "core/envelope.h"

#include "core/app_context.h"
#include "core/cnp_validator.h"
#include "core/errors.h"
#include "models/fm/fm_reading.h"
#include "screens/fm/pick_list.h"
#include "services/fm/fm_api_service.h"
#include "services/fm/fm_providers.h"
#include "widgets/accessible_marks.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/cards/filter_chip.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zentrix::fm {

namespace {

const QString kFoaie = QStringLiteral("FOAIE MATRICOLĂ");
const QString kAdeverinta = QStringLiteral("ADEVERINȚĂ DE STUDII");
const QString kDot = QStringLiteral("  ·  ");
const QString kNoDate = QStringLiteral("necompletat (se scrie cu pixul)");

QPushButton *chip(const QString &text, const QString &objectName, const QColor &selected, QButtonGroup *group,
                  int id)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCheckable(true);
    setChipLook(b, ChipColors::filled(selected, 14));
    group->addButton(b, id);
    return b;
}

QLabel *caption(const QString &text)
{
    QLabel *l = plainLabel(text);
    setTextStyle(l, AppTheme::fontCaption, QFont::DemiBold, AppTheme::textStrong);
    return l;
}

// The failure as the dialog shows it: "HTTP <status>: <message>" when the
// server answered with a message, otherwise the failure's own text.
QString creationFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &e) {
        return envelope::statusMessage(e).value_or(e.text());
    } catch (...) {
        return exceptionText(error);
    }
}

} // namespace

AdaugaDocumentDialog::AdaugaDocumentDialog(AppContext &context, NivelFM nivelInitial, QWidget *parent)
    : FormDialog(Options{QStringLiteral("adaugaDocumentDialog"), QStringLiteral("Adaugă document nou"), QString(),
                         QColor(), QStringLiteral("Salvează"), QStringLiteral("confirmButton"),
                         QStringLiteral("Renunță"), QStringLiteral("cancelButton"), false, 640, QString()},
                 parent),
      m_context(context),
      m_nivel(nivelInitial),
      m_dataRegistru(QDate::currentDate()),
      m_adeveMatrico(kFoaie)
{
    // The form scrolls in the dialog, which opens as tall as the window
    // allows (24 pixels inside it).
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 8, 0);
    QLabel *subtitle = plainLabel(QStringLiteral("Foaie matricolă sau Adeverință de studii"));
    setTextStyle(subtitle, AppTheme::fontBody, QFont::Normal, AppTheme::textSecondary);
    column->addWidget(subtitle);
    column->addWidget(buildSourceSection());
    m_catalogSection = buildCatalogSection();
    m_bazaSection = buildBazaSection();
    m_manualSection = buildManualSection();
    column->addWidget(m_catalogSection);
    column->addWidget(m_bazaSection);
    column->addWidget(m_manualSection);
    column->addWidget(buildTypeAndLevel());
    column->addWidget(buildRegistry());
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(form);
    setSurface(scroll, {});
    body()->addWidget(scroll, 1);
    m_error = plainLabel(QString(), nullptr, QString(), QStringLiteral("errorText"));
    m_error->setWordWrap(true);
    setTextStyle(m_error, AppTheme::fontCaption, QFont::Normal,
                 AppTheme::readable(AppTheme::error, AppTheme::dialogSurface).ink);
    // A refusal ("HTTP 409: ...") is told to a screen reader as it shows.
    setAccessibleAlert(m_error);
    body()->addWidget(m_error);
    if (parent) {
        const QSize room = parent->window()->size() - QSize(48, 48);
        resize(qMin(room.width(), 720), qMin(room.height(), 760));
    }

    setReadyRule([this] { return potSalva(); });
    // The creation goes on when the dialog closes first: what it stores is
    // kept (the shared record of what was stored is the dialog's too).
    setSubmit<bool>(context, [this](PageWork &work) {
        setError(QString());
        return creeaza(work.writer<FmApiService>(), plan(), m_creat);
    });
    refresh();
}

AdaugaDocumentDialog::~AdaugaDocumentDialog() = default;

QWidget *AdaugaDocumentDialog::buildSourceSection()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(caption(QStringLiteral("Sursa datelor elevului")));
    m_sourceGroup = new QButtonGroup(this);
    auto *row = new QHBoxLayout;
    row->addWidget(chip(QStringLiteral("Caut din catalog ZENTRIX"), QStringLiteral("sursaZentrix"), AppTheme::primary,
                        m_sourceGroup, int(SursaElev::zentrix)));
    row->addWidget(chip(QStringLiteral("Caut din baza proprie"), QStringLiteral("sursaBazaProprie"), AppTheme::purple,
                        m_sourceGroup, int(SursaElev::bazaProprie)));
    row->addWidget(chip(QStringLiteral("Introduc manual"), QStringLiteral("sursaManual"), AppTheme::warning,
                        m_sourceGroup, int(SursaElev::manual)));
    row->addStretch();
    l->addLayout(row);
    m_sourceGroup->button(int(SursaElev::zentrix))->setChecked(true);
    connect(m_sourceGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            setSursa(SursaElev(id));
    });
    m_sourceHint = plainLabel(QString(), nullptr, QString(), QStringLiteral("sourceHint"));
    m_sourceHint->setWordWrap(true);
    setTextStyle(m_sourceHint, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    l->addWidget(m_sourceHint);
    return w;
}

QWidget *AdaugaDocumentDialog::buildCatalogSection()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    m_catalogSearch = new QLineEdit;
    m_catalogSearch->setObjectName(QStringLiteral("cautaCatalog"));
    m_catalogSearch->setPlaceholderText(QStringLiteral("Nume, prenume sau CNP (minim 2 caractere)"));
    m_catalogSearch->setClearButtonEnabled(true);
    QLabel *c = caption(QStringLiteral("1. Caută elev din catalog"));
    c->setBuddy(m_catalogSearch);
    m_catalogSearch->setAccessibleName(c->text());
    l->addWidget(c);
    l->addWidget(m_catalogSearch);
    m_catalogState = plainLabel(QString(), nullptr, QString(), QStringLiteral("catalogState"));
    l->addWidget(m_catalogState);
    m_catalogModel = new PickListModel(this);
    m_catalogList = new CardListView(QStringLiteral("catalogResults"));
    m_catalogList->setAccessibleName(QStringLiteral("Elevi găsiți în catalog"));
    m_catalogList->setCards(m_catalogModel, new PickCardDelegate(m_catalogList), true);
    m_catalogList->setFitsRows(true);
    m_catalogList->setMaximumHeight(160);
    l->addWidget(m_catalogList);
    connect(m_catalogSearch, &QLineEdit::textChanged, this, &AdaugaDocumentDialog::onCatalogText);
    connect(m_catalogList, &CardListView::opened, this, [this](const QModelIndex &i) { selectCatalog(i.row()); });
    return w;
}

QWidget *AdaugaDocumentDialog::buildBazaSection()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    m_bazaSearch = new QLineEdit;
    m_bazaSearch->setObjectName(QStringLiteral("cautaBaza"));
    m_bazaSearch->setPlaceholderText(QStringLiteral("Nume, prenume sau CNP (minim 2 caractere)"));
    m_bazaSearch->setClearButtonEnabled(true);
    QLabel *c = caption(QStringLiteral("1. Caută elev din baza proprie"));
    c->setBuddy(m_bazaSearch);
    m_bazaSearch->setAccessibleName(c->text());
    l->addWidget(c);
    l->addWidget(m_bazaSearch);
    m_bazaState = plainLabel(QString(), nullptr, QString(), QStringLiteral("bazaState"));
    m_bazaState->setWordWrap(true);
    l->addWidget(m_bazaState);
    m_bazaModel = new PickListModel(this);
    m_bazaList = new CardListView(QStringLiteral("bazaResults"));
    m_bazaList->setAccessibleName(QStringLiteral("Elevi găsiți în baza proprie"));
    m_bazaList->setCards(m_bazaModel, new PickCardDelegate(m_bazaList), true);
    m_bazaList->setFitsRows(true);
    m_bazaList->setMaximumHeight(220);
    l->addWidget(m_bazaList);
    connect(m_bazaSearch, &QLineEdit::textChanged, this, &AdaugaDocumentDialog::onBazaText);
    connect(m_bazaList, &CardListView::opened, this, [this](const QModelIndex &i) { selectBaza(i.row()); });
    return w;
}

QWidget *AdaugaDocumentDialog::buildManualSection()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    m_cnpManual = new QLineEdit;
    m_cnpManual->setObjectName(QStringLiteral("cnpManual"));
    m_cnpManual->setPlaceholderText(QStringLiteral("ex. 6050317473811"));
    m_cnpManual->setMaxLength(13);
    m_cnpManual->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}")), m_cnpManual));
    QLabel *c = caption(QStringLiteral("1. Cod numeric personal (13 cifre)"));
    c->setBuddy(m_cnpManual);
    m_cnpManual->setAccessibleName(c->text());
    l->addWidget(c);
    l->addWidget(m_cnpManual);
    m_cnpState = plainLabel(QString(), nullptr, QString(), QStringLiteral("cnpState"));
    l->addWidget(m_cnpState);
    connect(m_cnpManual, &QLineEdit::textChanged, this, [this] { refresh(); });
    return w;
}

QWidget *AdaugaDocumentDialog::buildTypeAndLevel()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *typeBox = new QFrame;
    typeBox->setObjectName(QStringLiteral("typeBox"));
    setSurface(typeBox, {AppTheme::primaryContainer, {}, 8});
    auto *tl = new QVBoxLayout(typeBox);
    QLabel *typeCaption = plainLabel(QStringLiteral("2. Tipul documentului"));
    setTextStyle(typeCaption, AppTheme::fontBody, QFont::Bold, AppTheme::primaryDark);
    tl->addWidget(typeCaption);
    m_typeGroup = new QButtonGroup(this);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(chip(kFoaie, QStringLiteral("tipFoaie"), AppTheme::primary, m_typeGroup, 0));
    typeRow->addWidget(chip(kAdeverinta, QStringLiteral("tipAdeverinta"), AppTheme::success, m_typeGroup, 1));
    typeRow->addStretch();
    tl->addLayout(typeRow);
    m_typeGroup->button(0)->setChecked(true);
    connect(m_typeGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_adeveMatrico = id == 1 ? kAdeverinta : kFoaie;
    });
    l->addWidget(typeBox);

    l->addWidget(caption(QStringLiteral("3. Nivel")));
    m_levelGroup = new QButtonGroup(this);
    auto *levelRow = new QHBoxLayout;
    for (NivelFM n : kToateNivelurile)
        levelRow->addWidget(chip(nivelLabel(n), QStringLiteral("nivel_") + nivelName(n), AppTheme::primary,
                                 m_levelGroup, int(n)));
    levelRow->addStretch();
    l->addLayout(levelRow);
    connect(m_levelGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && m_nivel != NivelFM(id))
            setNivel(NivelFM(id));
    });

    m_detectedNote = plainLabel(QString(), nullptr, QString(), QStringLiteral("detectedLevel"));
    setTextStyle(m_detectedNote, AppTheme::fontHint, QFont::Normal, AppTheme::warningText);
    l->addWidget(m_detectedNote);

    m_warningBox = new QFrame;
    m_warningBox->setObjectName(QStringLiteral("warningBox"));
    setSurface(m_warningBox, {AppTheme::warningSurface, {}, 8});
    auto *wl = new QVBoxLayout(m_warningBox);
    m_partialText = plainLabel(QString(), nullptr, QString(), QStringLiteral("partialHistory"));
    m_partialText->setWordWrap(true);
    setTextStyle(m_partialText, AppTheme::fontHint, QFont::Normal, AppTheme::warningText);
    m_noPrimaryText = plainLabel(QStringLiteral("Elevul nu are istoric primar (CP, I-IV) la această școală — probabil "
                                                "a făcut primarul altundeva."),
                                 nullptr, QString(), QStringLiteral("noPrimaryHistory"));
    m_noPrimaryText->setWordWrap(true);
    setTextStyle(m_noPrimaryText, AppTheme::fontHint, QFont::Normal, AppTheme::primary);
    m_primarGol = new QCheckBox(QStringLiteral("Generează automat și foaia matricolă PRIMARĂ goală (cu CNP + nume; "
                                               "restul se editează manual)."));
    m_primarGol->setObjectName(QStringLiteral("primarGol"));
    m_primarGol->setChecked(true);
    wl->addWidget(m_partialText);
    wl->addWidget(m_noPrimaryText);
    wl->addWidget(m_primarGol);
    l->addWidget(m_warningBox);
    return w;
}

QWidget *AdaugaDocumentDialog::buildRegistry()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    // Each caption with its field in one box, so both captions read before
    // the fields under them, as on the line they share.
    auto *leftBox = new QWidget(w);
    auto *left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    m_nrRegistru = new QLineEdit;
    m_nrRegistru->setObjectName(QStringLiteral("nrRegistru"));
    m_nrRegistru->setPlaceholderText(QStringLiteral("ex. 2841"));
    m_nrRegistru->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_nrRegistru));
    QLabel *nrCaption = caption(QStringLiteral("4. Nr. Registru Intrări-Ieșiri (opțional)"));
    nrCaption->setBuddy(m_nrRegistru);
    m_nrRegistru->setAccessibleName(nrCaption->text());
    left->addWidget(nrCaption);
    left->addWidget(m_nrRegistru);
    auto *rightBox = new QWidget(w);
    auto *right = new QVBoxLayout(rightBox);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(caption(QStringLiteral("5. Data Registru (opțional — apasă × pentru a o lăsa goală)")));
    auto *dateRow = new QHBoxLayout;
    m_dateButton = new QPushButton;
    m_dateButton->setObjectName(QStringLiteral("dataRegistru"));
    setVariant(m_dateButton, variant::kPicker);
    m_clearDate = new QPushButton(QStringLiteral("×"));
    m_clearDate->setObjectName(QStringLiteral("stergeData"));
    m_clearDate->setProperty("textButton", true);
    m_clearDate->setAccessibleName(QStringLiteral("Șterge data"));
    m_clearDate->setToolTip(QStringLiteral("Șterge data — rămâne goală (se va scrie cu pixul pe PDF)"));
    dateRow->addWidget(m_dateButton, 1);
    dateRow->addWidget(m_clearDate);
    right->addLayout(dateRow);
    row->addWidget(leftBox, 1);
    row->addWidget(rightBox, 1);
    connect(m_clearDate, &QPushButton::clicked, this, [this] {
        m_dataRegistru.reset();
        refresh();
    });
    // The program's date picker, in Romanian: from 1 January 2000 to a year
    // after today, opened on the date (today when there is none).
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        DatePickerNames names;
        names.dialog = QStringLiteral("dataRegistruDialog");
        const QDate today = QDate::currentDate();
        pickDate(this, QStringLiteral("Data Registru"), m_dataRegistru.value_or(today), QDate(2000, 1, 1),
                 today.addDays(365),
                 [this](const QDate &day) {
                     m_dataRegistru = day;
                     refresh();
                 },
                 names);
    });
    return w;
}

void AdaugaDocumentDialog::setSursa(SursaElev sursa)
{
    if (sursa == m_sursa)
        return;
    m_sursa = sursa;
    const QSignalBlocker b1(m_catalogSearch);
    const QSignalBlocker b2(m_bazaSearch);
    const QSignalBlocker b3(m_cnpManual);
    if (sursa != SursaElev::bazaProprie) {
        m_elevBaza.reset();
        m_bazaSearch->clear();
        m_rezultateBaza.clear();
        work()->dropLatest(m_bazaSearch);
    }
    if (sursa != SursaElev::zentrix) {
        m_elevCatalog.reset();
        m_catalogSearch->clear();
        clearCatalogSearch();
    }
    m_cnpManual->clear();
    refresh();
}

void AdaugaDocumentDialog::setNivel(std::optional<NivelFM> nivel)
{
    m_nivel = nivel;
    refresh();
}

void AdaugaDocumentDialog::onCatalogText(const QString &text)
{
    if (text.isEmpty())
        m_elevCatalog.reset();
    const QString trimmed = text.trimmed();
    if (trimmed.size() < kCautareMinChars) {
        clearCatalogSearch();
        refresh();
        return;
    }
    // Searched once the typing paused; only the newest answer is shown.
    work()->search<QList<ElevSearchResult>>(
        m_catalogSearch,
        [this, trimmed] {
            m_cautare.status = CautareEleviState::Status::Loading;
            m_cautare.error.clear();
            refresh();
            return cautaEleviInCatalog(work()->service<FmApiService>(), trimmed);
        },
        [this](QList<ElevSearchResult> elevi) {
            m_cautare = CautareEleviState{CautareEleviState::Status::Data, elevi, QString()};
            m_rezultateCatalog = std::move(elevi);
            refresh();
        },
        [this](const QString &error) {
            m_cautare = CautareEleviState{CautareEleviState::Status::Error, {}, error};
            m_rezultateCatalog.clear();
            refresh();
        });
    refresh();
}

void AdaugaDocumentDialog::clearCatalogSearch()
{
    work()->cancelSearch(m_catalogSearch);
    m_cautare = CautareEleviState();
    m_rezultateCatalog.clear();
}

void AdaugaDocumentDialog::onBazaText(const QString &text)
{
    if (text.isEmpty())
        m_elevBaza.reset();
    // An answer to an older text is dropped.
    work()->dropLatest(m_bazaSearch);
    m_rezultateBaza.clear();
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2) {
        refresh();
        return;
    }
    m_bazaState->setText(QStringLiteral("Se caută…"));
    setTextColor(m_bazaState, AppTheme::textSecondary);
    work()->latest<QList<BazaProprieElev>>(
        m_bazaSearch, loadBazaProprieCauta(work()->service<FmApiService>(), trimmed),
        [this](QList<BazaProprieElev> found) {
            m_rezultateBaza = found;
            m_bazaState->setText(found.isEmpty() ? QStringLiteral("Niciun elev găsit în baza proprie. Importă din "
                                                                  "Excel sau adaugă manual.")
                                                 : QString());
            setTextColor(m_bazaState, AppTheme::textSecondary);
            refresh();
        },
        [this](const QString &error) {
            m_bazaState->setText(QStringLiteral("Eroare: ") + error);
            setTextColor(m_bazaState, AppTheme::error);
            refresh();
        });
    refresh();
}

void AdaugaDocumentDialog::selectCatalog(int row)
{
    if (row < 0 || row >= m_rezultateCatalog.size())
        return;
    m_elevCatalog = m_rezultateCatalog.at(row);
    if (m_elevCatalog->nivel)
        m_nivel = m_elevCatalog->nivel;
    refresh();
}

void AdaugaDocumentDialog::selectBaza(int row)
{
    if (row < 0 || row >= m_rezultateBaza.size())
        return;
    m_elevBaza = m_rezultateBaza.at(row);
    refresh();
}

bool AdaugaDocumentDialog::potSalva() const
{
    if (!m_nivel)
        return false;
    switch (m_sursa) {
    case SursaElev::zentrix:
        return m_elevCatalog.has_value();
    case SursaElev::bazaProprie:
        return m_elevBaza.has_value();
    case SursaElev::manual: {
        const QString cnp = m_cnpManual->text().trimmed();
        return cnp.size() == 13 && CnpValidator::esteValid(cnp);
    }
    }
    return false;
}

bool AdaugaDocumentDialog::trebuieAvertizare() const
{
    if (!m_elevCatalog || !m_nivel)
        return false;
    if (m_elevCatalog->estePartialPentru(*m_nivel))
        return true;
    return *m_nivel == NivelFM::gim && m_elevCatalog->nuAreLa(NivelFM::primar);
}

QString AdaugaDocumentDialog::mesajIstoricPartial() const
{
    if (!m_elevCatalog || !m_nivel)
        return QString();
    const QList<int> clase = m_elevCatalog->clasePerNivel.value(*m_nivel);
    const QStringList labels = coloaneClase(*m_nivel);
    const int first = *m_nivel == NivelFM::primar ? 0 : *m_nivel == NivelFM::gim ? 5 : *m_nivel == NivelFM::lic ? 9 : 1;
    QStringList named;
    for (int c : clase)
        named << labels.value(c - first, QStringLiteral("?"));
    return QStringLiteral("Elev TRANSFERAT — are istoric în catalog doar pentru %1 din %2 clase (%3). Restul claselor "
                          "lipsă vor trebui completate MANUAL în editor după salvare.")
        .arg(clase.size())
        .arg(claseIstoricComplet(*m_nivel))
        .arg(named.join(QStringLiteral(", ")));
}

QString AdaugaDocumentDialog::errorText() const
{
    return m_error->text();
}

qint64 AdaugaDocumentDialog::cnpFinal() const
{
    switch (m_sursa) {
    case SursaElev::zentrix:
        return m_elevCatalog ? m_elevCatalog->cnp : 0;
    case SursaElev::bazaProprie:
        return m_elevBaza ? m_elevBaza->cnp : 0;
    case SursaElev::manual:
        return reading::cnpFromText(m_cnpManual->text()).value_or(0);
    }
    return 0;
}

CrearePlan AdaugaDocumentDialog::plan() const
{
    CrearePlan p;
    p.sursa = m_sursa;
    p.cnp = cnpFinal();
    p.nivel = m_nivel.value_or(NivelFM::gim);
    bool ok = false;
    const int nr = m_nrRegistru->text().trimmed().toInt(&ok);
    if (ok)
        p.nrRegistru = nr;
    if (m_dataRegistru)
        p.dataRegistru = m_dataRegistru->toString(Qt::ISODate);
    p.adeveMatrico = m_adeveMatrico;
    if (m_sursa == SursaElev::bazaProprie)
        p.elevBaza = m_elevBaza;
    if (m_elevCatalog)
        p.numeComplet = m_elevCatalog->numeComplet();
    const std::optional<Creat> &creat = *m_creat;
    p.documentCreat = creat && creat->cnp == p.cnp && creat->nivel == p.nivel;
    // The empty primary document: decided by the box and the pupil as they
    // are when "Salvează" is pressed (the form is locked while it runs).
    p.primarGol = m_sursa == SursaElev::zentrix && p.nivel == NivelFM::gim && m_primarGol->isChecked() && m_elevCatalog
                  && m_elevCatalog->cnp == p.cnp && m_elevCatalog->nuAreLa(NivelFM::primar);
    return p;
}

void AdaugaDocumentDialog::showFailure(const QString &text)
{
    // The red line under the form shows it, once.
    setError(text);
}

void AdaugaDocumentDialog::setError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

QCoro::Task<bool> AdaugaDocumentDialog::creeaza(std::shared_ptr<FmApiService> api, CrearePlan plan,
                                                std::shared_ptr<std::optional<Creat>> creat)
{
    const CreareRezultat rezultat = co_await api->creeazaDocument(plan);
    if (rezultat.documentCreat)
        *creat = Creat{plan.cnp, plan.nivel, false};
    if (rezultat.primarCreat)
        *creat = Creat{plan.cnp, plan.nivel, true};
    if (rezultat.eroare)
        throw ServiceError(creationFailure(rezultat.eroare));
    co_return true;
}

void AdaugaDocumentDialog::refresh()
{
    m_sourceHint->setText(
        m_sursa == SursaElev::zentrix
            ? QStringLiteral("Importul automat al datelor (nume, părinți, clase, medii) se face DOAR pentru elevii "
                             "înscriși în catalogul velmora ZENTRIX.")
        : m_sursa == SursaElev::bazaProprie
            ? QStringLiteral("Caut printre elevii importați din Excel SIIIR (raport 400). Datele personale + matricol "
                             "se pre-completează automat.")
            : QStringLiteral("Introduci doar CNP; toate celelalte date (nume, părinți, clase, discipline) se "
                             "completează manual în editor."));
    m_catalogSection->setVisible(m_sursa == SursaElev::zentrix);
    m_bazaSection->setVisible(m_sursa == SursaElev::bazaProprie);
    m_manualSection->setVisible(m_sursa == SursaElev::manual);

    // Grade-book search.
    const bool catalogShown = m_catalogSearch->text().trimmed().size() >= 2;
    const CautareEleviState &search = m_cautare;
    QString catalogState;
    if (catalogShown) {
        if (search.status == CautareEleviState::Status::Loading)
            catalogState = QStringLiteral("Se caută…");
        else if (search.status == CautareEleviState::Status::Error)
            catalogState = QStringLiteral("Eroare: ") + search.error;
        else if (m_rezultateCatalog.isEmpty())
            catalogState = QStringLiteral("Niciun elev găsit.");
    }
    m_catalogState->setText(catalogState);
    setTextColor(m_catalogState, search.status == CautareEleviState::Status::Error ? AppTheme::error
                                                                                    : AppTheme::textSecondary);
    m_catalogState->setVisible(!catalogState.isEmpty());
    QList<PickItem> catalogItems;
    for (const ElevSearchResult &e : m_rezultateCatalog) {
        QString sub = QStringLiteral("CNP ") + e.cnpText() + kDot + e.numeClasa + kDot + e.anScolar;
        if (e.nivel)
            sub += QStringLiteral("  ·  nivel: ") + nivelLabel(*e.nivel);
        catalogItems.append({e.cnpText(), e.numeComplet(), sub});
    }
    m_catalogModel->setItems(catalogItems);
    m_catalogModel->setSelectedKey(m_elevCatalog ? m_elevCatalog->cnpText() : QString());
    m_catalogList->setVisible(catalogShown && !catalogItems.isEmpty());

    // Own-base search.
    const bool bazaShown = m_bazaSearch->text().trimmed().size() >= 2;
    QList<PickItem> bazaItems;
    for (const BazaProprieElev &e : m_rezultateBaza) {
        QString sub = QStringLiteral("CNP ") + e.cnpText();
        if (!e.dataSiLoculNasterii().isEmpty())
            sub += kDot + e.dataSiLoculNasterii();
        if (!e.matricolFormatat().isEmpty())
            sub += QStringLiteral("  ·  matricol ") + e.matricolFormatat();
        bazaItems.append({QString::number(e.idBaza), e.numeComplet(), sub});
    }
    m_bazaModel->setItems(bazaItems);
    m_bazaModel->setSelectedKey(m_elevBaza ? QString::number(m_elevBaza->idBaza) : QString());
    m_bazaList->setVisible(bazaShown && !bazaItems.isEmpty());
    m_bazaState->setVisible(bazaShown && !m_bazaState->text().isEmpty());

    // Manual CNP.
    const QString cnp = m_cnpManual->text();
    if (cnp.isEmpty()) {
        m_cnpState->clear();
    } else if (const std::optional<QString> problem = CnpValidator::valideaza(cnp)) {
        m_cnpState->setText(*problem);
        setTextStyle(m_cnpState, AppTheme::fontHint, QFont::Normal, AppTheme::error);
    } else {
        m_cnpState->setText(QStringLiteral("✓ CNP valid"));
        setTextStyle(m_cnpState, AppTheme::fontHint, QFont::Normal, AppTheme::success);
    }
    m_cnpState->setVisible(!cnp.isEmpty());

    // Level chips, detected level and the history warning.
    for (QAbstractButton *b : m_levelGroup->buttons())
        b->setChecked(m_nivel && m_levelGroup->id(b) == int(*m_nivel));
    const bool detectedDiffers = m_elevCatalog && m_elevCatalog->nivel && m_nivel && *m_elevCatalog->nivel != *m_nivel;
    m_detectedNote->setText(detectedDiffers ? QStringLiteral("Nivel detectat din ultima clasă: ")
                                                  + nivelLabel(*m_elevCatalog->nivel)
                                                  + QStringLiteral(" (ai schimbat manual)")
                                            : QString());
    m_detectedNote->setVisible(detectedDiffers);
    const bool warn = m_sursa == SursaElev::zentrix && trebuieAvertizare();
    m_warningBox->setVisible(warn);
    const bool partial = warn && m_elevCatalog->estePartialPentru(*m_nivel);
    m_partialText->setText(partial ? QStringLiteral("⚠ ") + mesajIstoricPartial() : QString());
    m_partialText->setVisible(partial);
    const bool noPrimary = warn && *m_nivel == NivelFM::gim && m_elevCatalog->nuAreLa(NivelFM::primar);
    m_noPrimaryText->setVisible(noPrimary);
    m_primarGol->setVisible(noPrimary);

    // Registry date.
    m_dateButton->setText(m_dataRegistru ? m_dataRegistru->toString(QStringLiteral("dd.MM.yyyy")) : kNoDate);
    m_dateButton->setAccessibleName(QStringLiteral("Data Registru: ") + m_dateButton->text());
    m_clearDate->setVisible(m_dataRegistru.has_value());
    if (m_error->text().isEmpty())
        m_error->setVisible(false);
    revalidate();
}

} // namespace zentrix::fm
