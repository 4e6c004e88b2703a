#include "screens/teste/chestionar_detaliu_screen.h"

#include "core/app_context.h"
#include "core/json.h"
#include "core/platform.h"
#include "core/safe_file_name.h"
#include "screens/teste/editor_cards.h"
#include "services/teste/pdf_martor_service.h"
#include "services/documents/pdf/pdf_image.h"
#include "services/teste/chestionare_api_service.h"
#include "widgets/controls/action_menu.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/pages/flow_layout.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/controls/action_menu.h"
#include "widgets/pages/pdf_preview_page.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::teste {

using teste::IntrebareDB;
using teste::OptiuneDB;

QString imagineMime(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")))
        return QStringLiteral("image/png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    if (bytes.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
        return QStringLiteral("image/jpeg");
    // WebP and BMP travel labelled as JPEG, the label the server takes for
    // every picture other than PNG and GIF.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("image/jpeg");
    // "BM", the file's size, four reserved bytes, the pixels' offset.
    if (bytes.size() >= 26 && bytes.startsWith("BM"))
        return QStringLiteral("image/jpeg");
    return {};
}

std::optional<double> parsePunctaj(const QString &text)
{
    return json::parseDecimal(text.trimmed());
}

namespace {

// A write whose answer (a new id) the page does not use: it reloads.
QCoro::Task<> discardResult(QCoro::Task<int> task)
{
    co_await std::move(task);
}

QPlainTextEdit *multiLine(const QString &name, const QString &text, int lines)
{
    auto *edit = new QPlainTextEdit(text);
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(QFontMetrics(edit->font()).lineSpacing() * lines + 22);
    return edit;
}

QLineEdit *line(const QString &name, const QString &text, const QString &hint = {})
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    return edit;
}

QCheckBox *check(const QString &name, const QString &text, const QString &detail, bool checked)
{
    auto *box = new QCheckBox(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
    box->setObjectName(name);
    box->setAccessibleName(text);
    box->setChecked(checked);
    return box;
}

FormDialog::Options dialogOptions(const QString &name, const QString &title, const QString &confirm, int width)
{
    FormDialog::Options o;
    o.objectName = name;
    o.title = title;
    o.confirmText = confirm;
    o.minimumWidth = width;
    o.failurePrefix = QStringLiteral("Eroare: ");
    return o;
}

ConfirmDialog *confirmDialog(QWidget *parent, const QString &name, const QString &title, const QString &text,
                             const QString &confirm, bool destructive)
{
    FormDialog::Options o = dialogOptions(name, title, confirm, 380);
    o.destructive = destructive;
    auto *dialog = new ConfirmDialog(o, text, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

// The fields of the question dialogs.
struct IntrebareForm {
    FormDialog *dialog = nullptr;
    QPlainTextEdit *enunt = nullptr;
    QComboBox *tip = nullptr;
    QLineEdit *punctaj = nullptr;
};

IntrebareForm intrebareForm(QWidget *parent, bool add, bool esteTest, const IntrebareDB *q)
{
    IntrebareForm f;
    f.dialog = new FormDialog(dialogOptions(QStringLiteral("intrebareDialog"),
                                            add ? QStringLiteral("Adaugă întrebare") : QStringLiteral("Editează întrebare"),
                                            add ? QStringLiteral("Adaugă") : QStringLiteral("Salvează"), 500),
                              parent);
    f.dialog->setAttribute(Qt::WA_DeleteOnClose);
    f.enunt = multiLine(QStringLiteral("enuntEdit"), q ? q->enunt : QString(), 4);
    f.dialog->addField(add ? QStringLiteral("Enunț întrebare") : QStringLiteral("Enunț"), f.enunt);
    f.tip = new QComboBox;
    f.tip->setObjectName(QStringLiteral("tipCombo"));
    for (const auto &[value, text] : tipuriIntrebare())
        f.tip->addItem(text, value);
    const int current = f.tip->findData(q ? q->tipIntrebare : teste::tip::kRadio);
    f.tip->setCurrentIndex(std::max(0, current));
    f.dialog->addField(QStringLiteral("Tip întrebare"), f.tip);
    if (esteTest) {
        f.punctaj = line(QStringLiteral("punctajEdit"), q ? formatPunctaj(q->punctaj) : QStringLiteral("1"),
                         add ? QStringLiteral("ex: 1, 2.5") : QString());
        f.dialog->addField(QStringLiteral("Punctaj"), f.punctaj);
    }
    QPlainTextEdit *enunt = f.enunt;
    f.dialog->setReadyRule([enunt] { return !enunt->toPlainText().trimmed().isEmpty(); });
    QObject::connect(f.enunt, &QPlainTextEdit::textChanged, f.dialog, &FormDialog::revalidate);
    return f;
}

// The fields of the option dialogs, by questionnaire type and question type.
struct OptiuneForm {
    FormDialog *dialog = nullptr;
    QPlainTextEdit *eticheta = nullptr;
    QCheckBox *corecta = nullptr;
    QLineEdit *scor = nullptr;
    QCheckBox *necesitaText = nullptr;
    QLineEdit *valoare = nullptr;
};

OptiuneForm optiuneForm(QWidget *parent, bool esteTest, const IntrebareDB &q, const OptiuneDB *o)
{
    const bool add = o == nullptr;
    OptiuneForm f;
    f.dialog = new FormDialog(dialogOptions(QStringLiteral("optiuneDialog"),
                                            add ? QStringLiteral("Adaugă opțiune — ") + tipLabel(q.tipIntrebare)
                                                : QStringLiteral("Editează opțiune"),
                                            add ? QStringLiteral("Adaugă") : QStringLiteral("Salvează"), 450),
                              parent);
    f.dialog->setAttribute(Qt::WA_DeleteOnClose);
    f.eticheta = multiLine(QStringLiteral("etichetaEdit"), o ? o->eticheta : QString(), 2);
    f.dialog->addField(QStringLiteral("Text opțiune (etichetă)"), f.eticheta);
    if (esteTest) {
        f.corecta = check(QStringLiteral("corectaCheck"), QStringLiteral("Este corectă"),
                          add ? QStringLiteral("Răspunsul corect pentru test") : QString(), o && o->esteCorecta);
        f.dialog->body()->addWidget(f.corecta);
    } else {
        f.scor = line(QStringLiteral("scorEdit"),
                      o && o->punctajSatisfactie ? formatPunctaj(*o->punctajSatisfactie) : QString(),
                      add ? QStringLiteral("ex: 1, 2, 3, 4, 5") : QString());
        f.dialog->addField(QStringLiteral("Punctaj satisfacție"), f.scor);
    }
    if (q.tipIntrebare == teste::tip::kRadioText) {
        f.necesitaText = check(QStringLiteral("necesitaTextCheck"), QStringLiteral("Necesită text"),
                               add ? QStringLiteral("Elevul completează text suplimentar (ex: \"Altele — specificați\")")
                                   : QStringLiteral("Elevul completează text suplimentar"),
                               o && o->necesitaText);
        f.dialog->body()->addWidget(f.necesitaText);
    }
    if (q.tipIntrebare == teste::tip::kText || q.tipIntrebare == teste::tip::kNumeric) {
        const bool numeric = q.tipIntrebare == teste::tip::kNumeric;
        f.valoare = line(QStringLiteral("valoareEdit"), o ? o->valoare.value_or(QString()) : QString(),
                         add ? (numeric ? QStringLiteral("ex: 5.00") : QStringLiteral("ex: oxigen")) : QString());
        f.dialog->addField(numeric ? QStringLiteral("Valoare corectă (număr)") : QStringLiteral("Valoare corectă (text)"),
                           f.valoare);
    }
    // Adding to a text or numeric question may leave the label empty (the
    // correct value stands in); otherwise the label is required.
    const bool labelOptional = add && f.valoare;
    QPlainTextEdit *eticheta = f.eticheta;
    f.dialog->setReadyRule([eticheta, labelOptional] {
        return labelOptional || !eticheta->toPlainText().trimmed().isEmpty();
    });
    QObject::connect(f.eticheta, &QPlainTextEdit::textChanged, f.dialog, &FormDialog::revalidate);
    return f;
}

// What an option dialog answers; fields it does not show keep the stored
// values of the option (none for a new one).
struct OptiuneValues {
    QString eticheta;
    bool esteCorecta = false;
    bool necesitaText = false;
    std::optional<double> scor;
    std::optional<QString> valoare;
};

OptiuneValues optiuneValues(const OptiuneForm &f, const OptiuneDB *stored)
{
    OptiuneValues v;
    if (stored) {
        v.esteCorecta = stored->esteCorecta;
        v.necesitaText = stored->necesitaText;
        v.scor = stored->punctajSatisfactie;
        v.valoare = stored->valoare;
    }
    v.eticheta = f.eticheta->toPlainText().trimmed();
    if (f.corecta)
        v.esteCorecta = f.corecta->isChecked();
    if (f.necesitaText)
        v.necesitaText = f.necesitaText->isChecked();
    if (f.scor)
        v.scor = parsePunctaj(f.scor->text());
    if (f.valoare) {
        const QString valoare = f.valoare->text().trimmed();
        v.valoare = valoare.isEmpty() ? std::nullopt : std::optional<QString>(valoare);
    }
    if (!stored && v.eticheta.isEmpty())
        v.eticheta = v.valoare.value_or(QStringLiteral("-"));
    return v;
}

} // namespace

ChestionarDetaliuScreen::ChestionarDetaliuScreen(AppContext &context, int chestionarId, QWidget *parent)
    : QWidget(parent), m_context(context), m_chestionarId(chestionarId), m_work(new PageWork(context, this)),
      m_bar(new PageBar(this)), m_state(new LoadStateView(this))
{
    setObjectName(QStringLiteral("chestionarDetaliuScreen"));
    m_bar->setTitle(QStringLiteral("Detalii Chestionar"));
    m_bar->setBackPops(m_context);
    // The answer key is offered only while there are questions.
    m_pdfButton = m_bar->addAction(glyphs::kBook, kPreviewTitle, QStringLiteral("pdfButton"));
    m_pdfButton->setVisible(false);
    connect(m_pdfButton, &QToolButton::clicked, this, &ChestionarDetaliuScreen::previzualizarePdf);
    QToolButton *refresh = m_bar->addAction(glyphs::kRefresh, QStringLiteral("Reincarca"), QStringLiteral("refreshButton"));
    connect(refresh, &QToolButton::clicked, this, &ChestionarDetaliuScreen::reload);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(8);
    // Each field under its caption, which stays above the text it holds and
    // names it.
    m_titlu = line(QStringLiteral("titluEdit"), QString());
    column->addWidget(captionedField(QStringLiteral("Titlu chestionar"), m_titlu, content));
    m_descriere = multiLine(QStringLiteral("descriereEdit"), QString(), 3);
    column->addWidget(captionedField(QStringLiteral("Descriere"), m_descriere, content));
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    auto *save = new QPushButton(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 18), QStringLiteral("Salveaza"));
    save->setObjectName(QStringLiteral("salveazaButton"));
    connect(save, &QPushButton::clicked, this, &ChestionarDetaliuScreen::saveChestionar);
    saveRow->addWidget(save);
    column->addLayout(saveRow);
    auto *meta = new QWidget;
    meta->setObjectName(QStringLiteral("metaRow"));
    auto *metaFlow = new FlowLayout(meta, 12, 4);
    metaFlow->setContentsMargins(0, 0, 0, 0);
    m_disciplina = plainLabel(QString(), meta, {}, QStringLiteral("metaDisciplina"));
    m_capitol = plainLabel(QString(), meta, {}, QStringLiteral("metaCapitol"));
    m_tipBadge = plainLabel(QString(), meta, {}, QStringLiteral("tipBadge"));
    setTextStyle(m_tipBadge, AppTheme::fontHint, QFont::DemiBold);
    m_tipBadge->setContentsMargins(6, 0, 6, 0);
    for (QLabel *label : {m_disciplina, m_capitol}) {
        setTextStyle(label, AppTheme::fontBody, QFont::Normal, AppTheme::textLabel);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (QLabel *label : {m_disciplina, m_capitol, m_tipBadge})
        metaFlow->addWidget(label);
    column->addWidget(meta);
    auto *headingRow = new QHBoxLayout;
    m_heading = plainLabel(QString(), nullptr, {}, QStringLiteral("intrebariHeading"));
    setTextStyle(m_heading, AppTheme::fontHeading, QFont::Bold, AppTheme::textPrimary);
    headingRow->addWidget(m_heading);
    headingRow->addStretch();
    auto *add = new QPushButton(glyphIcon(glyphs::kAdd, AppTheme::onPrimary, 18), QStringLiteral("Adauga intrebare"));
    add->setObjectName(QStringLiteral("addIntrebareButton"));
    add->setToolTip(QStringLiteral("Adauga intrebare"));
    connect(add, &QPushButton::clicked, this, &ChestionarDetaliuScreen::addIntrebare);
    headingRow->addWidget(add);
    column->addLayout(headingRow);

    m_model = new EditorListModel(this);
    m_list = new CardListView(QStringLiteral("intrebariList"));
    m_list->setCards(m_model, new EditorCardDelegate(m_list), false);
    m_list->setAccessibleName(QStringLiteral("Intrebari"));
    m_list->setEndMargins(4, 80);
    connect(m_list, &CardListView::opened, this, [this](const QModelIndex &index) {
        addOptiune(m_model->intrebareOf(index.row()));
    });
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex &index, const QString &, const QPoint &pos) { showMenu(index.row(), pos); });
    column->addWidget(m_list, 1);

    m_state->setContent(content);
    // A failed load: "Eroare: " and the text, with "Reincearca".
    m_work->setFailureForm(PageWork::FailureForm{false, QStringLiteral("Eroare: "), QStringLiteral("Reincearca")});
    connect(m_state, &LoadStateView::retryRequested, this, &ChestionarDetaliuScreen::reload);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_state, 1);
    reload();
}

ChestionarDetaliuScreen::~ChestionarDetaliuScreen() = default;

bool ChestionarDetaliuScreen::esteTest() const
{
    return !m_chestionar || m_chestionar->esteTest();
}

void ChestionarDetaliuScreen::reload()
{
    m_work->load<teste::ChestionarDetaliu>(
        m_state, m_work->service<teste::ChestionareApiService>()->getChestionarDetaliu(m_chestionarId),
        [this](teste::ChestionarDetaliu chestionar) {
            render(chestionar);
            return true;
        });
}

void ChestionarDetaliuScreen::render(const teste::ChestionarDetaliu &chestionar)
{
    const QList<IntrebareDB> &intrebari = chestionar.intrebari;
    m_chestionar = chestionar;
    const QString &titlu = chestionar.titlu;
    const QString &descriere = chestionar.descriere;
    // A field the teacher has changed since the last read keeps the change.
    if (m_titlu->text() == m_titluServer)
        m_titlu->setText(titlu);
    if (m_descriere->toPlainText() == m_descriereServer)
        m_descriere->setPlainText(descriere);
    m_titluServer = titlu;
    m_descriereServer = descriere;

    m_disciplina->setText(QStringLiteral("Disciplina: ") + chestionar.disciplina);
    m_capitol->setText(QStringLiteral("Capitol: ") + chestionar.capitol);
    // A knowledge test in blue on light blue, a satisfaction questionnaire
    // in green on light green; the words deep enough to read at 4.5:1.
    m_tipBadge->setText(esteTest() ? QStringLiteral("TEST CUNOȘTINȚE") : QStringLiteral("SATISFACȚIE"));
    setSurface(m_tipBadge, esteTest() ? Surface{AppTheme::levelGimSurface, {}, 4, 2, false, AppTheme::primary}
                                      : Surface{AppTheme::successSurface, {}, 4, 2, false, AppTheme::successDark});
    // The plain texts stand as high as the badge, centred beside it.
    for (QLabel *label : {m_disciplina, m_capitol})
        label->setMinimumHeight(m_tipBadge->sizeHint().height());
    m_heading->setText(QStringLiteral("Intrebari (%1)").arg(intrebari.size()));
    m_model->setQuestions(intrebari, esteTest());
    m_pdfButton->setVisible(!intrebari.isEmpty());
    loadImagini();
}

void ChestionarDetaliuScreen::loadImagini()
{
    auto service = m_work->service<teste::ChestionareApiService>();
    const auto load = [this, service](const QString &key, const QUrl &url, const std::optional<QString> &mime) {
        if (mime && mime->contains(QStringLiteral("svg"))) {
            m_model->setImagine(key, ImagineState{ImagineState::Kind::Svg, {}});
            return;
        }
        if (m_model->imagine(key).kind == ImagineState::Kind::Loaded)
            return;
        m_model->setImagine(key, ImagineState{});
        // The rules of every picture from a server: no outside references,
        // no compressed SVG, bounded pixels and drawing, read on a worker
        // thread.
        m_work->run<QImage>(
            pdf::serverPicture(service->incarcaImagine(url), teste::PdfMartorService::kSvgWidth,
                               teste::PdfMartorService::kSvgMaxHeight),
            [this, key](QImage image) {
                m_model->setImagine(key, image.isNull() ? ImagineState{ImagineState::Kind::Failed, {}}
                                                        : ImagineState{ImagineState::Kind::Loaded, image});
            },
            [this, key](const QString &) { m_model->setImagine(key, ImagineState{ImagineState::Kind::Failed, {}}); });
    };
    for (const IntrebareDB &q : m_model->intrebari()) {
        if (q.areImagine)
            load(imagineKey(QStringLiteral("enunt"), q.id), service->imagineIntrebareUrl(q.id), q.enuntImagineMime);
        for (const OptiuneDB &o : q.optiuni)
            if (o.areImagine)
                load(imagineKey(QStringLiteral("optiune"), o.id), service->imagineOptiuneUrl(o.id), o.optiuneImagineMime);
    }
}

void ChestionarDetaliuScreen::message(const QString &text)
{
    SnackBar::show(this, text);
}

void ChestionarDetaliuScreen::change(QCoro::Task<> task, const QString &successText)
{
    m_work->write(std::move(task), successText, [this] { reload(); });
}

void ChestionarDetaliuScreen::previzualizarePdf()
{
    if (m_model->intrebari().isEmpty()) {
        SnackBar::warning(this, QStringLiteral("Nu sunt întrebări în chestionar"));
        return;
    }
    SnackBar::show(this, QStringLiteral("Se generează PDF-ul..."), SnackBar::neutral, 1000);
    auto service = m_work->service<teste::ChestionareApiService>();
    teste::MartorDate date;
    date.titluChestionar = m_titlu->text().trimmed();
    date.titluAfisat = date.titluChestionar.isEmpty() ? QStringLiteral("Previzualizare") : date.titluChestionar;
    if (m_chestionar)
        date.disciplina = m_chestionar->disciplina;
    date.profesor = service->session().numeProfesor();
    const QDateTime now = QDateTime::currentDateTime();
    date.inceput = now.toString(Qt::ISODateWithMs);
    date.sfarsit = now.addSecs(3600).toString(Qt::ISODateWithMs);
    date.intrebari = m_model->intrebari();
    const auto adresaIntrebare = [service](int id) { return service->imagineIntrebareUrl(id); };
    const auto adresaOptiune = [service](int id) { return service->imagineOptiuneUrl(id); };
    const auto descarca = [service](QUrl url) { return service->incarcaImagine(std::move(url), 10000); };
    m_work->run<QByteArray>(
        teste::PdfMartorService::genereazaPdfMartor(std::move(date), adresaIntrebare, adresaOptiune, descarca),
        [this](QByteArray pdf) { PdfPreviewPage::push(m_context, kPreviewTitle, pdf, kPreviewTitle); },
        m_work->showFailure(QStringLiteral("Eroare generare PDF: ")));
}

void ChestionarDetaliuScreen::saveChestionar()
{
    const QString titlu = m_titlu->text().trimmed();
    const QString descriere = m_descriere->toPlainText().trimmed();
    // Both outcomes in the page's plain message bar.
    m_work->write(m_work->writer<teste::ChestionareApiService>()->updateChestionar(m_chestionarId, titlu, descriere),
                  PageWork::WriteTexts{.success = QStringLiteral("Salvat cu succes!"),
                                       .successColor = SnackBar::neutral,
                                       .failureColor = SnackBar::neutral},
                  [this, titlu, descriere] {
                      m_titlu->setText(titlu);
                      m_descriere->setPlainText(descriere);
                      m_titluServer = titlu;
                      m_descriereServer = descriere;
                  });
}

void ChestionarDetaliuScreen::addIntrebare()
{
    const bool test = esteTest();
    IntrebareForm f = intrebareForm(this, true, test, nullptr);
    const int chestionarId = m_chestionarId;
    f.dialog->setSubmit(
        m_context,
        [f, chestionarId](PageWork &work) {
            const double punctaj = f.punctaj ? parsePunctaj(f.punctaj->text()).value_or(1.0) : 1.0;
            return discardResult(work.writer<teste::ChestionareApiService>()->addIntrebare(
                chestionarId, f.enunt->toPlainText().trimmed(), f.tip->currentData().toString(), punctaj));
        },
        [this] { reload(); });
    f.dialog->open();
}

void ChestionarDetaliuScreen::editIntrebare(const IntrebareDB &q)
{
    IntrebareForm f = intrebareForm(this, false, esteTest(), &q);
    const int id = q.id;
    const double stored = q.punctaj;
    f.dialog->setSubmit(
        m_context,
        [f, id, stored](PageWork &work) {
            const double punctaj = f.punctaj ? parsePunctaj(f.punctaj->text()).value_or(stored) : stored;
            return work.writer<teste::ChestionareApiService>()->updateIntrebare(
                id, f.enunt->toPlainText().trimmed(), f.tip->currentData().toString(), punctaj);
        },
        [this] { reload(); });
    f.dialog->open();
}

void ChestionarDetaliuScreen::deleteIntrebare(const IntrebareDB &q)
{
    ConfirmDialog *dialog = confirmDialog(
        this, QStringLiteral("deleteIntrebareDialog"), QStringLiteral("Șterge întrebarea?"),
        QStringLiteral("Sigur doriți să ștergeți întrebarea #%1?\n\nAtenție: trebuie șterse mai întâi toate opțiunile!")
            .arg(q.ordinea),
        QStringLiteral("Șterge"), true);
    const int id = q.id;
    connect(dialog, &QDialog::accepted, this,
            [this, id] { change(m_work->writer<teste::ChestionareApiService>()->deleteIntrebare(id)); });
    dialog->open();
}

void ChestionarDetaliuScreen::addOptiune(const IntrebareDB &q)
{
    OptiuneForm f = optiuneForm(this, esteTest(), q, nullptr);
    const int id = q.id;
    f.dialog->setSubmit(
        m_context,
        [f, id](PageWork &work) {
            const OptiuneValues v = optiuneValues(f, nullptr);
            return discardResult(work.writer<teste::ChestionareApiService>()->addOptiune(
                id, v.eticheta, v.esteCorecta, v.necesitaText, v.scor, v.valoare));
        },
        [this] { reload(); });
    f.dialog->open();
}

void ChestionarDetaliuScreen::editOptiune(const IntrebareDB &q, const OptiuneDB &o)
{
    OptiuneForm f = optiuneForm(this, esteTest(), q, &o);
    f.dialog->setSubmit(
        m_context,
        [f, o](PageWork &work) {
            const OptiuneValues v = optiuneValues(f, &o);
            return work.writer<teste::ChestionareApiService>()->updateOptiune(o.id, v.eticheta, v.esteCorecta,
                                                                              v.necesitaText, v.scor, v.valoare);
        },
        [this] { reload(); });
    f.dialog->open();
}

void ChestionarDetaliuScreen::deleteOptiune(const OptiuneDB &o)
{
    ConfirmDialog *dialog =
        confirmDialog(this, QStringLiteral("deleteOptiuneDialog"), QStringLiteral("Șterge opțiunea?"),
                      QStringLiteral("Sigur doriți să ștergeți opțiunea \"%1\"?").arg(o.eticheta), QStringLiteral("Șterge"),
                      true);
    const int id = o.id;
    connect(dialog, &QDialog::accepted, this,
            [this, id] { change(m_work->writer<teste::ChestionareApiService>()->deleteOptiune(id)); });
    dialog->open();
}

void ChestionarDetaliuScreen::uploadImagine(bool intrebare, int id, bool areImagine)
{
    const auto pick = [this, intrebare, id] {
        const QString path = m_context.platform().openFileDialog(this, QStringLiteral("Alege imaginea"), QString(),
                                                                 QStringLiteral("Imagini (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            message(QStringLiteral("Eroare: fișierul nu a putut fi citit."));
            return;
        }
        // One byte past the limit is enough to refuse the file.
        const QByteArray bytes = file.read(kMaxImagineBytes + 1);
        if (bytes.size() > kMaxImagineBytes) {
            message(intrebare ? QStringLiteral("Imaginea depășește 200 KB (max ~200 KB)") : QStringLiteral("Max ~200 KB"));
            return;
        }
        const QString mime = imagineMime(bytes);
        if (mime.isEmpty()) {
            message(QStringLiteral("Fișierul nu este o imagine PNG, GIF, JPEG, WebP sau BMP."));
            return;
        }
        const QString name = safeBaseName(QFileInfo(path).fileName(), QStringLiteral("imagine"));
        const QString base64 = QString::fromLatin1(bytes.toBase64());
        auto service = m_work->writer<teste::ChestionareApiService>();
        if (intrebare)
            change(service->uploadImagineIntrebare(id, base64, mime, name), QStringLiteral("Imagine încărcată cu succes"));
        else
            change(service->uploadImagineOptiune(id, base64, mime, name), QStringLiteral("Imagine opțiune încărcată"));
    };
    if (!areImagine) {
        pick();
        return;
    }
    ConfirmDialog *dialog = confirmDialog(
        this, QStringLiteral("replaceImagineDialog"), QStringLiteral("Înlocuiește imaginea?"),
        intrebare ? QStringLiteral("Această întrebare are deja o imagine atașată. Imaginea veche va fi înlocuită cu cea nouă.")
                  : QStringLiteral("Această opțiune are deja o imagine. Imaginea veche va fi înlocuită."),
        QStringLiteral("Înlocuiește"), false);
    connect(dialog, &QDialog::accepted, this, pick);
    dialog->open();
}

void ChestionarDetaliuScreen::deleteImagine(bool intrebare, int id)
{
    ConfirmDialog *dialog = confirmDialog(
        this, QStringLiteral("deleteImagineDialog"),
        intrebare ? QStringLiteral("Șterge imaginea?") : QStringLiteral("Șterge imaginea opțiunii?"),
        intrebare ? QStringLiteral("Imaginea atașată întrebării va fi ștearsă definitiv.")
                  : QStringLiteral("Imaginea atașată opțiunii va fi ștearsă definitiv."),
        QStringLiteral("Șterge"), true);
    connect(dialog, &QDialog::accepted, this, [this, intrebare, id] {
        auto service = m_work->writer<teste::ChestionareApiService>();
        if (intrebare)
            change(service->deleteImagineIntrebare(id), QStringLiteral("Imagine ștearsă"));
        else
            change(service->deleteImagineOptiune(id), QStringLiteral("Imagine opțiune ștearsă"));
    });
    dialog->open();
}

void ChestionarDetaliuScreen::showMenu(int row, const QPoint &globalPos)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->isOpenable(row))
        return;
    const bool intrebare = m_model->row(row).kind == EditorRow::Kind::Intrebare;
    const IntrebareDB q = m_model->intrebareOf(row);
    const std::optional<OptiuneDB> o = intrebare ? std::nullopt : std::optional<OptiuneDB>(m_model->optiuneOf(row));
    const bool areImagine = intrebare ? q.areImagine : o->areImagine;
    const int id = intrebare ? q.id : o->id;

    auto *menu = new ActionMenu(rowMenuName(m_model->index(row, 0)), this);
    menu->setObjectName(intrebare ? QStringLiteral("intrebareMenu") : QStringLiteral("optiuneMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *edit = menu->addAction(glyphIcon(glyphs::kNotes, AppTheme::textStrong, 18), QStringLiteral("Editează"));
    edit->setObjectName(QStringLiteral("editAction"));
    QAction *remove = menu->addDangerAction(QStringLiteral("Șterge"));
    remove->setObjectName(QStringLiteral("deleteAction"));
    QAction *image = menu->addAction(glyphIcon(glyphs::kAdd, AppTheme::textStrong, 18),
                                     areImagine ? QStringLiteral("Înlocuiește imagine") : QStringLiteral("Adaugă imagine"));
    image->setObjectName(QStringLiteral("addImageAction"));
    if (areImagine) {
        QAction *removeImage =
            menu->addDangerAction(QStringLiteral("Șterge imagine"));
        removeImage->setObjectName(QStringLiteral("deleteImageAction"));
        connect(removeImage, &QAction::triggered, this, [this, intrebare, id] { deleteImagine(intrebare, id); });
    }
    connect(edit, &QAction::triggered, this, [this, intrebare, q, o] {
        if (intrebare)
            editIntrebare(q);
        else
            editOptiune(q, *o);
    });
    connect(remove, &QAction::triggered, this, [this, intrebare, q, o] {
        if (intrebare)
            deleteIntrebare(q);
        else
            deleteOptiune(*o);
    });
    // The file dialog opens once the entry's action returned (queued): a
    // screen reader that chose the entry is not held until the dialog closes.
    connect(
        image, &QAction::triggered, this, [this, intrebare, id, areImagine] { uploadImagine(intrebare, id, areImagine); },
        Qt::QueuedConnection);
    menu->popup(globalPos);
}

} // namespace zentrix::teste
