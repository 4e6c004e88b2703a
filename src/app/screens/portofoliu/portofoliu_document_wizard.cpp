#include "screens/portofoliu/portofoliu_document_wizard.h"

#include "screens/portofoliu/generare_document.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "services/cadre/cadre_api_service.h"
#include "services/portofoliu/portofoliu_api_service.h"
#include "widgets/accessible_marks.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/page_start.h"
#include "widgets/forms/busy_button.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zentrix::portofoliu {

namespace {

using Optiuni = QList<QPair<QString, QString>>;

const Optiuni &optiuniPerioada()
{
    static const Optiuni list = {{QStringLiteral("modul1"), QStringLiteral("Modulul I (sept-oct)")},
                                 {QStringLiteral("modul2"), QStringLiteral("Modulul II (nov-dec)")},
                                 {QStringLiteral("modul3"), QStringLiteral("Modulul III (ian-feb)")},
                                 {QStringLiteral("modul4"), QStringLiteral("Modulul IV (mar-apr)")},
                                 {QStringLiteral("modul5"), QStringLiteral("Modulul V (mai-iun)")},
                                 {QStringLiteral("anual"), QStringLiteral("Anual (toate modulele)")}};
    return list;
}

const Optiuni &optiuniCategoriePii()
{
    static const Optiuni list = {{QStringLiteral("remediere"), QStringLiteral("Remediere — corectare lacune")},
                                 {QStringLiteral("consolidare"), QStringLiteral("Consolidare — întărire cunoștințe")},
                                 {QStringLiteral("aprofundare"), QStringLiteral("Aprofundare — gândire critică")},
                                 {QStringLiteral("aplicare"), QStringLiteral("Aplicare — situații din viața reală")}};
    return list;
}

const Optiuni &optiuniCes()
{
    static const Optiuni list = {
        {QStringLiteral("dizabilitate_intelectuala"), QStringLiteral("Dizabilitate intelectuală")},
        {QStringLiteral("tulburari_invatare"), QStringLiteral("Tulburări de învățare (dislexie, discalculie, etc.)")},
        {QStringLiteral("tulburari_limbaj"), QStringLiteral("Tulburări de limbaj")},
        {QStringLiteral("dizabilitate_fizica"), QStringLiteral("Dizabilitate fizică / neuromotorie")},
        {QStringLiteral("dizabilitate_senzoriala"), QStringLiteral("Dizabilitate senzorială (văz/auz)")},
        {QStringLiteral("tulburari_comportament"), QStringLiteral("Tulburări de comportament")},
        {QStringLiteral("tsa"), QStringLiteral("Tulburări spectru autist (TSA)")},
        {QStringLiteral("adhd"), QStringLiteral("ADHD")},
        {QStringLiteral("supradotat"), QStringLiteral("Supradotat")},
        {QStringLiteral("altul"), QStringLiteral("Alt tip CES")}};
    return list;
}

QComboBox *comboCu(const Optiuni &optiuni, const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const auto &[value, label] : optiuni)
        combo->addItem(label, value);
    return combo;
}

// A caption above a field, named for assistive technology.
void campCu(QVBoxLayout *column, const QString &caption, QWidget *field)
{
    QLabel *label = plainLabel(caption, field->parentWidget());
    label->setWordWrap(true);
    setTextStyle(label, AppTheme::fontCaption, QFont::DemiBold, AppTheme::textLabel);
    label->setBuddy(field);
    field->setAccessibleName(caption);
    column->addWidget(label);
    column->addWidget(field);
    column->addSpacing(6);
}

QPlainTextEdit *textMultiplu(const QString &name, int lines, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setFixedHeight(lines * line + 16);
    return edit;
}

QLineEdit *textSimplu(const QString &name, const QString &hint, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    return edit;
}

QProgressBar *indicator(const QString &name, QWidget *parent)
{
    return indicatorIncarcare(name, AppTheme::tealTrack, AppTheme::teal, parent);
}

QLabel *caseta(const QString &text, const QColor &fill, const QColor &border, const QString &name, QWidget *parent)
{
    QLabel *box = plainLabel(text, parent, {}, name);
    box->setWordWrap(true);
    setSurface(box, {fill, border, 8, 12, false, AppTheme::textPrimary});
    return box;
}

QString textDin(const QPlainTextEdit *edit)
{
    return edit ? edit->toPlainText() : QString();
}

QString textDin(const QLineEdit *edit)
{
    return edit ? edit->text() : QString();
}

QString infoFaraElev(const QString &tip)
{
    if (tip == QLatin1String("plan_managerial_diriginte"))
        return QStringLiteral("Planul managerial e pentru ÎNTREAGA CLASĂ (toți elevii) — nu se selectează un elev "
                              "specific.");
    if (tip == QLatin1String("fisa_observare_lectie"))
        return QStringLiteral("Fișa de observare ține de un CADRU DIDACTIC + lecție (nu de un elev anume).");
    if (tip == QLatin1String("adeverinta_participare"))
        return QStringLiteral("Adeverința de participare ține de o ACTIVITATE/PROIECT. Poți completa numele unui "
                              "elev specific la „Rol participare\" dacă e cazul.");
    if (tip == QLatin1String("convocare_sedinta_parinti"))
        return QStringLiteral("Convocarea e pentru părinții ÎNTREGII CLASE.");
    return QStringLiteral("Acest tip de document nu se referă la un elev specific.");
}

QString hintTema(const QString &tip)
{
    if (tip == QLatin1String("plan_managerial_diriginte"))
        return QStringLiteral("ex: dezvoltare colectivitate, prevenire absenteism, orientare școlară");
    if (tip == QLatin1String("fisa_observare_lectie"))
        return QStringLiteral("ex: Aplicarea ecuațiilor de gradul I în viața reală");
    if (tip == QLatin1String("adeverinta_participare"))
        return QStringLiteral("ex: Olimpiada de matematică etapa locală");
    if (tip == QLatin1String("convocare_sedinta_parinti"))
        return QStringLiteral("ex: Discuții rezultate semestriale + activități viitoare");
    return QString();
}

} // namespace

const QList<QPair<QString, QString>> &PortofoliuDocumentWizard::inteligenteGardner()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("Logico-matematic"), QStringLiteral("logico_matematic")},
        {QStringLiteral("Lingvistic"), QStringLiteral("lingvistic")},
        {QStringLiteral("Vizual-spațial"), QStringLiteral("vizual_spatial")},
        {QStringLiteral("Kinestezic"), QStringLiteral("kinestezic")},
        {QStringLiteral("Muzical"), QStringLiteral("muzical")},
        {QStringLiteral("Interpersonal"), QStringLiteral("interpersonal")},
        {QStringLiteral("Intrapersonal"), QStringLiteral("intrapersonal")}};
    return list;
}

PortofoliuDocumentWizard::PortofoliuDocumentWizard(AppContext &context, WizardArgs args, QWidget *parent)
    : QWidget(parent), m_context(context), m_args(std::move(args)), m_intrebari(intrebariPentru(m_args.tip)),
      m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("portofoliuDocumentWizard"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    PageBar *bar = baraAsistent(this, m_args.denumire, AppTheme::teal, AppTheme::onPrimary);
    m_bara = bar;
    connect(bar, &PageBar::backRequested, this, &PortofoliuDocumentWizard::inapoiLaPortofoliu);
    root->addWidget(bar);

    m_pages = new QStackedWidget(this);
    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("wizardScroll"), column, QMargins(16, 12, 16, 16), 4);
    construiestePasi(column);
    column->addStretch(1);
    m_pages->addWidget(scroll);

    // The result.
    auto *result = new QWidget;
    result->setObjectName(QStringLiteral("rezultatView"));
    auto *resultColumn = new QVBoxLayout(result);
    resultColumn->setContentsMargins(24, 24, 24, 24);
    resultColumn->addStretch(1);
    QLabel *check = plainLabel(glyphs::kCheck, result);
    check->setAlignment(Qt::AlignCenter);
    setTextStyle(check, 72, QFont::Bold, AppTheme::success);
    resultColumn->addWidget(check);
    m_rezultatTitlu = plainLabel(QString(), result, {}, QStringLiteral("rezultatTitlu"));
    // Its outcome is told to a screen reader as the view shows.
    setAccessibleAlert(m_rezultatTitlu);
    m_rezultatTitlu->setAlignment(Qt::AlignCenter);
    m_rezultatTitlu->setWordWrap(true);
    setTextStyle(m_rezultatTitlu, AppTheme::fontTitle, QFont::Bold, AppTheme::textPrimary);
    resultColumn->addWidget(m_rezultatTitlu);
    m_rezultatDocument = plainLabel(QString(), result, {}, QStringLiteral("rezultatDocument"));
    m_rezultatDocument->setAlignment(Qt::AlignCenter);
    m_rezultatDocument->setWordWrap(true);
    setTextStyle(m_rezultatDocument, AppTheme::fontBodyLarge, QFont::Normal, AppTheme::textStrong);
    resultColumn->addWidget(m_rezultatDocument);
    m_rezultatDurata = plainLabel(QString(), result, {}, QStringLiteral("rezultatDurata"));
    m_rezultatDurata->setAlignment(Qt::AlignCenter);
    setTextStyle(m_rezultatDurata, AppTheme::fontCaption, QFont::Normal, AppTheme::textSecondary);
    resultColumn->addWidget(m_rezultatDurata);
    resultColumn->addSpacing(16);
    auto *back = new QPushButton(QStringLiteral("Înapoi la portofoliu"), result);
    back->setObjectName(QStringLiteral("inapoiPortofoliuButton"));
    // The view's one action: it ends the wizard with the document made
    // (the portfolio reads it), leaving nothing behind, so the view starts
    // on it as a step starts on its first control.
    setWayOut(back, false);
    connect(back, &QPushButton::clicked, this, &PortofoliuDocumentWizard::inapoiLaPortofoliu);
    auto *backRow = new QHBoxLayout;
    backRow->addStretch(1);
    backRow->addWidget(back);
    backRow->addStretch(1);
    resultColumn->addLayout(backRow);
    resultColumn->addStretch(1);
    m_pages->addWidget(result);
    root->addWidget(m_pages, 1);

    arataPas();
    incarcaClase();
}

PortofoliuDocumentWizard::~PortofoliuDocumentWizard() = default;

QStringList PortofoliuDocumentWizard::titluriPasi() const
{
    QStringList titles;
    for (const Pas &p : m_pasi)
        titles << p.titlu;
    return titles;
}

void PortofoliuDocumentWizard::construiestePasi(QVBoxLayout *column)
{
    struct Definitie {
        QString titlu;
        QWidget *continut;
    };
    QList<Definitie> definitii;
    definitii << Definitie{m_intrebari.elev ? QStringLiteral("Selectează clasa și elevul")
                                            : QStringLiteral("Selectează clasa"),
                           pasClasa()};
    if (m_intrebari.disciplina || m_intrebari.perioada)
        definitii << Definitie{QStringLiteral("Disciplină / Perioadă"), pasDisciplina()};
    if (m_intrebari.areDetalii())
        definitii << Definitie{m_intrebari.contextObligatoriu ? QStringLiteral("Descrierea situației *")
                                                              : QStringLiteral("Detalii specifice"),
                               pasDetalii()};
    definitii << Definitie{m_args.folosesteAi ? QStringLiteral("Confirmare + generare AI")
                                              : QStringLiteral("Confirmare + generare"),
                           pasConfirmare()};

    for (int i = 0; i < definitii.size(); ++i) {
        Pas pas;
        pas.titlu = definitii.at(i).titlu;
        auto *header = new QHBoxLayout;
        pas.cerc = plainLabel(QString::number(i + 1), nullptr, {}, QStringLiteral("pasNumar"));
        pas.cerc->setAlignment(Qt::AlignCenter);
        pas.cerc->setFixedSize(26, 26);
        setTextStyle(pas.cerc, AppTheme::fontCaption, QFont::Bold);
        header->addWidget(pas.cerc);
        pas.eticheta = plainLabel(pas.titlu, nullptr, {}, QStringLiteral("pasTitlu"));
        header->addWidget(pas.eticheta, 1);
        column->addLayout(header);

        pas.corp = new QWidget;
        pas.corp->setObjectName(QStringLiteral("pas%1").arg(i + 1));
        auto *body = new QVBoxLayout(pas.corp);
        body->setContentsMargins(36, 4, 0, 12);
        body->addWidget(definitii.at(i).continut);
        auto *buttons = new QHBoxLayout;
        const bool ultimul = i == definitii.size() - 1;
        pas.urmator = new QPushButton(ultimul ? QStringLiteral("Generează") : QStringLiteral("Următor"), pas.corp);
        pas.urmator->setObjectName(ultimul ? QStringLiteral("genereazaButton") : QStringLiteral("urmatorButton"));
        connect(pas.urmator, &QPushButton::clicked, this, ultimul ? &PortofoliuDocumentWizard::startGenerare
                                                                  : &PortofoliuDocumentWizard::urmator);
        buttons->addWidget(pas.urmator);
        if (i > 0) {
            auto *back = new QPushButton(QStringLiteral("Înapoi"), pas.corp);
            back->setObjectName(QStringLiteral("inapoiButton"));
            back->setAccessibleDescription(kPasulAnterior);
            setVariant(back, variant::kOutlined);
            connect(back, &QPushButton::clicked, this, &PortofoliuDocumentWizard::inapoi);
            buttons->addWidget(back);
            pas.inapoi = back;
        }
        buttons->addStretch(1);
        body->addLayout(buttons);
        column->addWidget(pas.corp);
        m_pasi << pas;
    }
}

QWidget *PortofoliuDocumentWizard::pasClasa()
{
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    m_claseLoading = indicator(QStringLiteral("claseLoading"), w);
    column->addWidget(m_claseLoading);
    const QString faraClase = m_args.claseAplicabile == QLatin1String("all")
        ? QStringLiteral("Nu aveți clase alocate.")
        : QStringLiteral("Nu aveți clase de tipul „") + m_args.claseAplicabile
            + QStringLiteral("\" alocate. Acest document se generează doar pentru aceste clase.");
    m_faraClase = caseta(faraClase, AppTheme::warningSurface, AppTheme::warning, QStringLiteral("faraClase"), w);
    column->addWidget(m_faraClase);
    m_clasaBox = new QWidget(w);
    auto *clasaColumn = new QVBoxLayout(m_clasaBox);
    clasaColumn->setContentsMargins(0, 0, 0, 0);
    m_clasa = new QComboBox(m_clasaBox);
    m_clasa->setObjectName(QStringLiteral("clasaCombo"));
    m_clasa->setPlaceholderText(QStringLiteral("Clasa"));
    connect(m_clasa, &QComboBox::activated, this, &PortofoliuDocumentWizard::alegeClasa);
    campCu(clasaColumn, QStringLiteral("Clasa"), m_clasa);
    column->addWidget(m_clasaBox);
    if (!m_intrebari.elev) {
        column->addWidget(caseta(infoFaraElev(m_args.tip), AppTheme::primaryContainer, AppTheme::accentBlue,
                                 QStringLiteral("infoClasa"), w));
    } else {
        m_eleviLoading = indicator(QStringLiteral("eleviLoading"), w);
        m_eleviLoading->setVisible(false);
        column->addWidget(m_eleviLoading);
        m_elevBox = new QWidget(w);
        auto *elevColumn = new QVBoxLayout(m_elevBox);
        elevColumn->setContentsMargins(0, 0, 0, 0);
        m_elev = new QComboBox(m_elevBox);
        m_elev->setObjectName(QStringLiteral("elevCombo"));
        m_elev->setPlaceholderText(QStringLiteral("Elev"));
        connect(m_elev, &QComboBox::activated, this, &PortofoliuDocumentWizard::alegeElev);
        campCu(elevColumn, QStringLiteral("Elev"), m_elev);
        m_elevBox->setVisible(false);
        column->addWidget(m_elevBox);
    }
    return w;
}

QWidget *PortofoliuDocumentWizard::pasDisciplina()
{
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_intrebari.disciplina) {
        m_disciplinaBox = new QWidget(w);
        auto *box = new QVBoxLayout(m_disciplinaBox);
        box->setContentsMargins(0, 0, 0, 0);
        m_disciplina = new QComboBox(m_disciplinaBox);
        m_disciplina->setObjectName(QStringLiteral("disciplinaCombo"));
        m_disciplina->setPlaceholderText(QStringLiteral("Disciplina"));
        campCu(box, QStringLiteral("Disciplina (din lista ta)"), m_disciplina);
        m_disciplinaBox->setVisible(false);
        column->addWidget(m_disciplinaBox);
    }
    if (m_intrebari.perioada) {
        m_perioada = comboCu(optiuniPerioada(), QStringLiteral("perioadaCombo"), w);
        m_perioada->setCurrentIndex(m_perioada->findData(QStringLiteral("anual")));
        campCu(column, QStringLiteral("Perioada (modul școlar)"), m_perioada);
        QLabel *note = plainLabel(
            QStringLiteral("Notele și absențele se citesc automat din catalog pentru intervalul ales"), w);
        note->setWordWrap(true);
        setTextStyle(note, AppTheme::fontHint, QFont::Normal, AppTheme::textSecondary);
        column->addWidget(note);
    }
    return w;
}

QWidget *PortofoliuDocumentWizard::pasDetalii()
{
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    const QString &tip = m_args.tip;
    if (m_intrebari.categoriePii) {
        m_categorie = comboCu(optiuniCategoriePii(), QStringLiteral("categorieCombo"), w);
        m_categorie->setPlaceholderText(QStringLiteral("Selectează categoria"));
        m_categorie->setCurrentIndex(-1);
        campCu(column, QStringLiteral("Categoria intervenției"), m_categorie);
    }
    if (m_intrebari.gardner) {
        QLabel *heading = plainLabel(QStringLiteral("Profil aptitudinal Gardner (1-10):"), w);
        setTextStyle(heading, AppTheme::fontBody, QFont::Bold, AppTheme::textPrimary);
        column->addWidget(heading);
        for (const auto &[label, key] : inteligenteGardner()) {
            auto *row = new QHBoxLayout;
            QLabel *name = plainLabel(label, w);
            name->setMinimumWidth(140);
            auto *slider = new QSlider(Qt::Horizontal, w);
            slider->setObjectName(QStringLiteral("gardner_") + key);
            slider->setRange(1, 10);
            slider->setSingleStep(1);
            slider->setPageStep(1);
            slider->setValue(5);
            slider->setAccessibleName(label);
            name->setBuddy(slider);
            QLabel *value = plainLabel(QStringLiteral("5/10"), w);
            value->setMinimumWidth(44);
            connect(slider, &QSlider::valueChanged, value,
                    [value](int v) { value->setText(QString::number(v) + QStringLiteral("/10")); });
            row->addWidget(name);
            row->addWidget(slider, 1);
            row->addWidget(value);
            column->addLayout(row);
            m_gardner << slider;
        }
        m_interese = textMultiplu(QStringLiteral("intereseEdit"), 2, w);
        campCu(column, QStringLiteral("Interese declarate elev (opțional)"), m_interese);
        m_obsDiriginte = textMultiplu(QStringLiteral("obsDiriginteEdit"), 2, w);
        campCu(column, QStringLiteral("Observații diriginte (opțional)"), m_obsDiriginte);
        m_obsConsilier = textMultiplu(QStringLiteral("obsConsilierEdit"), 2, w);
        campCu(column, QStringLiteral("Observații consilier școlar (opțional)"), m_obsConsilier);
    }
    if (m_intrebari.ces) {
        m_ces = comboCu(optiuniCes(), QStringLiteral("cesCombo"), w);
        m_ces->setCurrentIndex(m_ces->findData(QStringLiteral("altul")));
        campCu(column, QStringLiteral("Tipul CES"), m_ces);
        m_certificat = textSimplu(QStringLiteral("certificatEdit"), QString(), w);
        campCu(column, QStringLiteral("Nr. certificat CJRAE (opțional)"), m_certificat);
    }
    if (m_intrebari.temaActivitate) {
        m_tema = textSimplu(QStringLiteral("temaEdit"), hintTema(tip), w);
        campCu(column, QStringLiteral("Introduceți tema"), m_tema);
    }
    if (m_intrebari.cadruObservat) {
        m_cadruObservat = textSimplu(QStringLiteral("cadruObservatEdit"), QStringLiteral("ex: prof. Nume Prenume"), w);
        campCu(column, QStringLiteral("Cadru didactic observat (nume complet)"), m_cadruObservat);
    }
    if (m_intrebari.dataActivitate) {
        m_dataActivitate = textSimplu(QStringLiteral("dataActivitateEdit"), QStringLiteral("ex: 15-17 mai 2026"), w);
        campCu(column, QStringLiteral("Data / perioada activității"), m_dataActivitate);
        m_rol = textSimplu(QStringLiteral("rolEdit"), QStringLiteral("ex: participant, coordonator, prezentator"), w);
        campCu(column, QStringLiteral("Rol elev/participant (opțional)"), m_rol);
    }
    if (m_intrebari.context) {
        m_contextEdit = textMultiplu(QStringLiteral("contextEdit"), 3, w);
        if (m_intrebari.contextObligatoriu) {
            m_contextEdit->setPlaceholderText(
                QStringLiteral("ex: Elevul a acumulat 12 absențe nemotivate în ultima săptămână..."));
            campCu(column, QStringLiteral("Descrierea situației * (text care apare ca atare în notificare)"), m_contextEdit);
        } else {
            campCu(column, QStringLiteral("Observații / context suplimentar (opțional)"), m_contextEdit);
        }
    }
    return w;
}

QWidget *PortofoliuDocumentWizard::pasConfirmare()
{
    auto *w = new QFrame;
    w->setObjectName(QStringLiteral("confirmareBox"));
    setSurface(w, {AppTheme::tealSurface, AppTheme::teal, 8, 12});
    auto *column = new QVBoxLayout(w);
    m_confirmTitlu = plainLabel(m_args.folosesteAi ? QStringLiteral("Pregătit pentru generare AI")
                                                   : QStringLiteral("Pregătit pentru generare (fără AI)"),
                                w, {}, QStringLiteral("confirmareTitlu"));
    setTextStyle(m_confirmTitlu, AppTheme::fontBodyLarge, QFont::Bold, AppTheme::textPrimary);
    column->addWidget(m_confirmTitlu);
    m_confirmRows = new QVBoxLayout;
    m_confirmRows->setSpacing(2);
    column->addLayout(m_confirmRows);
    return w;
}

void PortofoliuDocumentWizard::actualizeazaConfirmare()
{
    golesteRanduri(m_confirmRows);
    const auto rand = [this](const QString &label, const QString &value) {
        QLabel *row = plainLabel(label + QLatin1Char(' ') + value, nullptr, {}, QStringLiteral("confirmareRand"));
        row->setWordWrap(true);
        setTextStyle(row, AppTheme::fontBody, QFont::Normal, AppTheme::textStrong);
        m_confirmRows->addWidget(row);
        row->show();
    };
    rand(QStringLiteral("Document:"), m_args.denumire);
    if (const cadre::Student *elev = alesDin(m_elev, m_elevi)) {
        rand(QStringLiteral("Elev:"), elev->numeComplet);
        rand(QStringLiteral("CNP:"), elev->cnp);
    }
    const cadre::ClassRoom *clasa = alesDin(m_clasa, m_clase);
    rand(QStringLiteral("Clasa:"), clasa ? clasa->numeClasa : QString());
    if (const cadre::Subject *disciplina = alesDin(m_disciplina, m_discipline))
        rand(QStringLiteral("Disciplina:"), disciplina->numeDisciplina);
    if (m_intrebari.perioada && m_perioada)
        rand(QStringLiteral("Perioada:"), m_perioada->currentData().toString());
    if (m_categorie && m_categorie->currentIndex() >= 0)
        rand(QStringLiteral("Categorie:"), m_categorie->currentData().toString().toUpper());
    if (m_ces)
        rand(QStringLiteral("Tip CES:"), m_ces->currentData().toString());
}

void PortofoliuDocumentWizard::arataPas()
{
    m_pas = std::clamp(m_pas, 0, int(m_pasi.size()) - 1);
    for (int i = 0; i < m_pasi.size(); ++i) {
        const Pas &pas = m_pasi.at(i);
        const bool curent = i == m_pas;
        const bool complet = i < m_pas;
        pas.corp->setVisible(curent);
        pas.cerc->setText(complet ? glyphs::kCheck : QString::number(i + 1));
        const QColor fill = curent || complet ? AppTheme::teal : AppTheme::textSecondary;
        setSurface(pas.cerc, {fill, {}, 13, 0, false, AppTheme::onPrimary});
        setTextStyle(pas.eticheta, AppTheme::fontBodyLarge, curent ? QFont::Bold : QFont::Normal,
                     curent || complet ? AppTheme::textPrimary : AppTheme::textSecondary);
        pas.eticheta->setAccessibleName(QStringLiteral("Pasul %1: ").arg(i + 1) + pas.titlu
                                        + (complet ? QStringLiteral(" (completat)") : QString()));
    }
    if (m_pas == m_pasi.size() - 1)
        actualizeazaConfirmare();
    Pas &ultimul = m_pasi.last();
    // While the document is generated the ways back and out are held: the
    // keyboard waits for "Generez..." and Tab never reaches a way out. They
    // are held before the button is, so the keyboard Qt hands on from it
    // never passes through them.
    tineCaileDeIesire(m_genereaza, {ultimul.inapoi, m_bara->backButton()});
    setButtonBusy(ultimul.urmator, m_genereaza, AppTheme::onPrimary);
    ultimul.urmator->setEnabled(!m_genereaza);
    ultimul.urmator->setText(m_genereaza ? QStringLiteral("Generez...") : QStringLiteral("Generează"));
}

void PortofoliuDocumentWizard::urmator()
{
    if (m_pas < m_pasi.size() - 1)
        ++m_pas;
    arataPas();
}

void PortofoliuDocumentWizard::inapoi()
{
    if (m_genereaza)
        return;
    if (m_pas > 0)
        --m_pas;
    arataPas();
}

void PortofoliuDocumentWizard::incarcaClase()
{
    citesteClase(*m_work, SnackBar::red, [this](std::optional<QList<cadre::ClassRoom>> clase) {
        if (clase)
            m_clase = claseOferite(*clase, m_args.claseAplicabile, m_args.clasaDiriginte);
        m_seIncarcaClase = false;
        arataClase();
    });
    if (m_intrebari.disciplina) {
        // Without subjects the step shows no subject list.
        citesteDiscipline(*m_work, m_discipline, m_disciplina,
                          [this] { m_disciplinaBox->setVisible(!m_discipline.isEmpty()); });
    }
    arataClase();
}

void PortofoliuDocumentWizard::arataClase()
{
    m_claseLoading->setVisible(m_seIncarcaClase);
    m_faraClase->setVisible(!m_seIncarcaClase && m_clase.isEmpty());
    m_clasaBox->setVisible(!m_seIncarcaClase && !m_clase.isEmpty());
    m_clasa->clear();
    for (const cadre::ClassRoom &c : m_clase)
        m_clasa->addItem(c.numeClasa + QStringLiteral(" (") + QString::number(c.numarElevi) + QStringLiteral(" elevi)"));
    m_clasa->setCurrentIndex(-1);
}

void PortofoliuDocumentWizard::alegeClasa(int index)
{
    if (index != m_clasa->currentIndex())
        m_clasa->setCurrentIndex(index);
    // A new class: its own pupils, never those of an earlier choice.
    m_elevi.clear();
    if (m_elev) {
        m_elev->clear();
        m_elevBox->setVisible(false);
    }
    m_work->dropLatest(&m_elevi);
    m_seIncarcaElevi = false;
    if (m_eleviLoading)
        m_eleviLoading->setVisible(false);
    if (m_intrebari.elev && alesDin(m_clasa, m_clase))
        incarcaElevi();
}

void PortofoliuDocumentWizard::alegeElev(int index)
{
    if (index != m_elev->currentIndex())
        m_elev->setCurrentIndex(index);
}

void PortofoliuDocumentWizard::incarcaElevi()
{
    const cadre::ClassRoom clasa = *alesDin(m_clasa, m_clase);
    m_seIncarcaElevi = true;
    m_eleviLoading->setVisible(true);
    m_elevBox->setVisible(false);
    citesteElevi(
        *m_work, m_elevi, clasa, m_elev, [](const cadre::Student &s) { return s.numeComplet; }, {}, SnackBar::red,
        [this](bool citit) {
            m_seIncarcaElevi = false;
            m_eleviLoading->setVisible(false);
            if (citit)
                m_elevBox->setVisible(!m_elevi.isEmpty());
        });
}

CampuriSpecifice PortofoliuDocumentWizard::campuriSpecifice() const
{
    CampuriSpecifice o;
    if (m_categorie && m_categorie->currentIndex() >= 0)
        o.pune(QStringLiteral("categorie"), m_categorie->currentData().toString());
    if (m_intrebari.gardner) {
        CampuriSpecifice profil;
        for (int i = 0; i < m_gardner.size(); ++i)
            profil.pune(inteligenteGardner().at(i).second, m_gardner.at(i)->value());
        profil.pune(QStringLiteral("interese_text"), textDin(m_interese).trimmed());
        o.pune(QStringLiteral("profil"), profil);
        o.puneText(QStringLiteral("observatii_diriginte"), textDin(m_obsDiriginte));
        o.puneText(QStringLiteral("observatii_consilier"), textDin(m_obsConsilier));
    }
    if (m_intrebari.ces) {
        o.pune(QStringLiteral("tip_ces"), m_ces->currentData().toString());
        o.puneText(QStringLiteral("nr_certificat_CJRAE"), textDin(m_certificat));
    }
    if (m_intrebari.temaActivitate)
        o.puneText(QStringLiteral("tema"), textDin(m_tema));
    if (m_intrebari.cadruObservat)
        o.puneText(QStringLiteral("cadru_observat"), textDin(m_cadruObservat));
    if (m_intrebari.dataActivitate) {
        o.puneText(QStringLiteral("data_activitate"), textDin(m_dataActivitate));
        o.puneText(QStringLiteral("rol_participare"), textDin(m_rol));
    }
    return o;
}

void PortofoliuDocumentWizard::startGenerare()
{
    if (m_genereaza)
        return;
    const cadre::ClassRoom *clasa = alesDin(m_clasa, m_clase);
    const cadre::Student *elev = alesDin(m_elev, m_elevi);
    const QString context = textDin(m_contextEdit).trimmed();
    if (m_intrebari.elev && !elev) {
        SnackBar::show(this, QStringLiteral("Selectează un elev"));
        return;
    }
    if (!clasa) {
        SnackBar::show(this, QStringLiteral("Selectează o clasă"));
        return;
    }
    if (m_intrebari.contextObligatoriu && context.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Descrierea situației este obligatorie pentru notificare"));
        return;
    }
    CerereGenerare cerere;
    cerere.tipDocument = m_args.tip;
    if (elev) {
        cerere.cnpElev = elev->cnp;
        cerere.idEleviSiiir = elev->idEleviSiiir;
        cerere.numeElev = elev->numeComplet;
    }
    cerere.clasa = clasa->numeClasa;
    cerere.numarClasa = clasa->numarClasa;
    completeazaCerere(cerere, m_context, alesDin(m_disciplina, m_discipline));
    cerere.idUnitScElev = clasa->idUnitScOrZero();
    cerere.perioada = m_perioada ? m_perioada->currentData().toString() : QStringLiteral("anual");
    cerere.campuriSpecifice = campuriSpecifice();
    if (!m_intrebari.elev)
        cerere.campuriSpecifice.pune(QStringLiteral("nr_elevi_clasa"), clasa->numarElevi);
    cerere.contextExtra = context;

    genereazaDocument(
        *m_work, cerere, QStringLiteral("Eroare: "), m_genereaza, [this] { arataPas(); },
        [this](const DocumentGenerat &rezultat) { arataRezultat(rezultat); });
}

void PortofoliuDocumentWizard::arataRezultat(const DocumentGenerat &rezultat)
{
    m_rezultat = rezultat;
    m_rezultatTitlu->setText(m_args.denumire + QStringLiteral(" generat cu succes!"));
    m_rezultatDocument->setText(rezultat.titlu);
    m_rezultatDurata->setText(rezultat.durataMs ? QStringLiteral("Durata: ") + QString::number(*rezultat.durataMs / 1000)
                                                      + QLatin1Char('s')
                                                : QString());
    m_rezultatDurata->setVisible(rezultat.durataMs.has_value());
    m_pages->setCurrentIndex(1);
    if (QWidget *first = pageFirstControl(m_pages->currentWidget()))
        first->setFocus(Qt::OtherFocusReason);
}

void PortofoliuDocumentWizard::inapoiLaPortofoliu()
{
    if (m_genereaza)
        return;
    if (m_rezultat)
        Q_EMIT generat();
    m_context.pop();
}

} // namespace zentrix::portofoliu
