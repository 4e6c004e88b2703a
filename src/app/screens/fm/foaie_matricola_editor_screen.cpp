#include "screens/fm/foaie_matricola_editor_screen.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/json.h"
#include "screens/fm/fm_sectiuni_model.h"
#include "screens/fm/foaie_matricola_print.h"
#include "screens/fm/pick_list.h"
#include "screens/fm/template_cards.h"
#include "services/fm/fm_api_service.h"
#include "widgets/forms/busy_button.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/forms/dialog_buttons.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/look.h"
#include "widgets/forms/page_work.h"
#include "widgets/theme/plain_label.h"
#include "widgets/pages/scroll_column.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/text_style.h"
#include "widgets/theme/theme.h"
#include "widgets/pages/zentrix_app_bar.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrix::fm {

namespace {

// The one-line text fields of the master data: wire key and label.
struct TextField {
    const char *key;
    const char *label;
};
constexpr TextField kTextFields[] = {
    {"numele_prenumele", "Numele și prenumele"},
    {"nationalitatea", "Naționalitatea"},
    {"data_si_locul_nasterii", "Data și locul nașterii"},
    {"tata", "Numele și prenumele tatălui"},
    {"mama", "Numele și prenumele mamei"},
    {"unitate", "Unitatea de învățământ"},
    {"minister", "Denumire Minister"},
    {"cif", "C.I.F. unitate"},
    {"director", "Director"},
    {"secretar", "Secretar"},
};

std::optional<QString> *masterText(DocumentMaster &m, const QString &key)
{
    static const QHash<QString, std::optional<QString> DocumentMaster::*> fields{
        {QStringLiteral("numele_prenumele"), &DocumentMaster::numelePrenumele},
        {QStringLiteral("nationalitatea"), &DocumentMaster::nationalitatea},
        {QStringLiteral("data_si_locul_nasterii"), &DocumentMaster::dataSiLoculNasterii},
        {QStringLiteral("tata"), &DocumentMaster::tata},
        {QStringLiteral("mama"), &DocumentMaster::mama},
        {QStringLiteral("unitate"), &DocumentMaster::unitate},
        {QStringLiteral("minister"), &DocumentMaster::minister},
        {QStringLiteral("cif"), &DocumentMaster::cif},
        {QStringLiteral("director"), &DocumentMaster::director},
        {QStringLiteral("secretar"), &DocumentMaster::secretar},
        {QStringLiteral("antet"), &DocumentMaster::antet},
        {QStringLiteral("mentiuni"), &DocumentMaster::mentiuni},
    };
    const auto member = fields.value(key);
    return member ? &(m.*member) : nullptr;
}

QString valueOf(const DocumentMaster &m, const QString &key)
{
    DocumentMaster copy = m;
    const std::optional<QString> *value = masterText(copy, key);
    return value ? value->value_or(QString()) : QString();
}

QCoro::Task<DocumentComplet> readDocument(std::shared_ptr<FmProviders> providers, DocumentFamilyArgs args)
{
    co_return co_await providers->documentCompletProvider().read(args);
}

QCoro::Task<QList<TemplateDisciplineSummary>> readTemplates(std::shared_ptr<FmProviders> providers, NivelFM nivel)
{
    const std::optional<NivelFM> filter(nivel);
    co_return co_await providers->fmTemplateListaProvider().read(filter);
}

QCoro::Task<TemplateDiscipline> readTemplate(std::shared_ptr<FmProviders> providers, qint64 id)
{
    co_return co_await providers->fmTemplateObtineProvider().read(id);
}

QWidget *editorCaptioned(const QString &caption, QWidget *field)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    QLabel *c = plainLabel(caption);
    setTextStyle(c, AppTheme::fontCaption, QFont::Medium, AppTheme::textLabel);
    c->setBuddy(field);
    field->setAccessibleName(caption);
    l->addWidget(c);
    l->addWidget(field);
    return w;
}

// A white card with a bold title; answers the layout to fill.
QFrame *card(const QString &title, const QString &objectName, QVBoxLayout *&layout)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    setSurface(frame, {AppTheme::surface, AppTheme::outline, 10});
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(plainLabel(title, frame, AppTheme::textStyle(AppTheme::fontHeading, AppTheme::primaryDark, true)));
    return frame;
}

// The amber note of an empty section.
QWidget *note(const QString &text, const QString &objectName)
{
    auto *box = new QFrame;
    box->setObjectName(objectName);
    setSurface(box, {AppTheme::warningSurface, {}, 8});
    auto *row = new QHBoxLayout(box);
    auto *icon = new QLabel(box);
    icon->setPixmap(glyphIcon(glyphs::kInfo, AppTheme::warningDark, 18).pixmap(18, 18));
    QLabel *label = plainLabel(text, box, AppTheme::textStyle(AppTheme::fontBody, AppTheme::brown),
                               objectName + QStringLiteral("Text"));
    label->setWordWrap(true);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return box;
}

QPushButton *outlined(const QString &text, const QString &glyph, const QString &objectName)
{
    auto *b = new QPushButton(glyphIcon(glyph, AppTheme::primary, 18), text);
    b->setObjectName(objectName);
    ButtonLook look;
    look.fill = AppTheme::surface;
    look.ink = AppTheme::primary;
    look.border = AppTheme::primary;
    look.bold = false;
    look.minWidth = 0;
    look.padding = QStringLiteral("6px 14px");
    look.disabledFill = AppTheme::surface;
    look.disabledInk = AppTheme::textFaint;
    setButtonLook(b, look);
    return b;
}

QString countText(qsizetype n, const QString &what)
{
    return QString::number(n) + QLatin1Char(' ') + what;
}

} // namespace

FoaieMatricolaEditorScreen::FoaieMatricolaEditorScreen(AppContext &context, qint64 id, NivelFM nivel, bool pdf,
                                                       QWidget *parent)
    : QWidget(parent), m_context(context), m_work(new PageWork(context, this)),
      m_providers(context.service<FmProviders>()), m_id(id), m_nivel(nivel), m_pdf(pdf),
      m_pag1(new Pag1Model(this)), m_discipline(new DisciplineModel(nivel, this))
{
    setObjectName(QStringLiteral("foaieMatricolaEditorScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ZentrixAppBar(context, QStringLiteral("Editor foaie matricolă"), this));

    m_body = new LoadStateView(this);
    QVBoxLayout *inner = nullptr;
    QScrollArea *scroll = makeScrollColumn(QStringLiteral("editorScroll"), inner, QMargins(16, 16, 16, 16), 12);
    m_content = scroll->widget();
    inner->addWidget(buildHeader());
    inner->addWidget(buildMaster());
    inner->addWidget(buildPag1());
    inner->addWidget(buildDiscipline());
    inner->addStretch(1);
    m_body->setContent(scroll);
    connect(m_body, &LoadStateView::retryRequested, this, &FoaieMatricolaEditorScreen::reload);
    column->addWidget(m_body, 1);
    column->addWidget(buildFooter());

    m_listener = m_providers->documentCompletProvider().listen(DocumentFamilyArgs{m_id, m_nivel}, [this] { reload(); });
    refresh();
    reload();
}

FoaieMatricolaEditorScreen::~FoaieMatricolaEditorScreen() = default;

QWidget *FoaieMatricolaEditorScreen::buildHeader()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("editorHeader"));
    setSurface(box, {AppTheme::levelGimSurface, {}, 10});
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 16, 12);
    auto *icon = new QLabel(box);
    icon->setPixmap(glyphIcon(glyphs::kProgress, AppTheme::primary, 32).pixmap(32, 32));
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    m_headerName = plainLabel(QString(), box, AppTheme::textStyle(AppTheme::fontHeading, AppTheme::textPrimary, true),
                              QStringLiteral("headerName"));
    m_headerDetails = plainLabel(QString(), box, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textSecondary),
                                 QStringLiteral("headerDetails"));
    texts->addWidget(m_headerName);
    texts->addWidget(m_headerDetails);
    row->addLayout(texts, 1);
    return box;
}

QLineEdit *FoaieMatricolaEditorScreen::textField(const QString &key)
{
    return m_text.value(key);
}

QWidget *FoaieMatricolaEditorScreen::buildMaster()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("1. Date generale (master)"), QStringLiteral("cardMaster"), layout);
    for (const TextField &f : kTextFields) {
        auto *edit = new QLineEdit(frame);
        edit->setObjectName(QString::fromLatin1(f.key));
        m_text.insert(QString::fromLatin1(f.key), edit);
    }
    m_nrRegistru = new QLineEdit(frame);
    m_nrRegistru->setObjectName(QStringLiteral("nr_registru"));
    m_nrRegistru->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*[0-9]*\\s*")), m_nrRegistru));
    m_nrRegistru->setInputMethodHints(Qt::ImhDigitsOnly);

    auto *dateBox = new QWidget(frame);
    auto *dateRow = new QHBoxLayout(dateBox);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->setSpacing(2);
    m_dataButton = new QPushButton(dateBox);
    m_dataButton->setObjectName(QStringLiteral("data_registru"));
    setVariant(m_dataButton, variant::kPicker);
    connect(m_dataButton, &QPushButton::clicked, this, &FoaieMatricolaEditorScreen::alegeData);
    m_dataClear = new QToolButton(dateBox);
    m_dataClear->setObjectName(QStringLiteral("data_registru_sterge"));
    m_dataClear->setAutoRaise(true);
    connect(m_dataClear, &QToolButton::clicked, this, [this] {
        if (m_dataRegistru)
            setDataRegistru(std::nullopt);
        else
            alegeData();
    });
    dateRow->addWidget(m_dataButton, 1);
    dateRow->addWidget(m_dataClear);

    m_tip = new QComboBox(frame);
    m_tip->setObjectName(QStringLiteral("adeve_matrico"));
    m_tip->addItems({QStringLiteral("FOAIE MATRICOLĂ"), QStringLiteral("ADEVERINȚĂ DE STUDII")});

    m_antet = new QPlainTextEdit(frame);
    m_antet->setObjectName(QStringLiteral("antet"));
    m_antet->setFixedHeight(QFontMetrics(m_antet->font()).lineSpacing() * 2 + 16);
    m_antet->setTabChangesFocus(true);
    m_mentiuni = new QPlainTextEdit(frame);
    m_mentiuni->setObjectName(QStringLiteral("mentiuni"));
    m_mentiuni->setFixedHeight(QFontMetrics(m_mentiuni->font()).lineSpacing() * 3 + 16);
    m_mentiuni->setTabChangesFocus(true);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    const auto text = [this](const char *key) -> QWidget * {
        for (const TextField &f : kTextFields)
            if (QLatin1String(f.key) == QLatin1String(key))
                return editorCaptioned(QString::fromUtf8(f.label), m_text.value(QString::fromLatin1(key)));
        return nullptr;
    };
    auto *first = new QHBoxLayout;
    first->addWidget(editorCaptioned(QStringLiteral("Nr. Registru"), m_nrRegistru), 1);
    first->addWidget(editorCaptioned(QStringLiteral("Data registru (apasă × pentru a o lăsa goală)"), dateBox), 2);
    first->addWidget(editorCaptioned(QStringLiteral("Tip document"), m_tip), 2);
    grid->addLayout(first, 0, 0, 1, 2);
    grid->addWidget(text("numele_prenumele"), 1, 0);
    grid->addWidget(text("nationalitatea"), 1, 1);
    grid->addWidget(text("data_si_locul_nasterii"), 2, 0, 1, 2);
    grid->addWidget(text("tata"), 3, 0);
    grid->addWidget(text("mama"), 3, 1);
    grid->addWidget(text("unitate"), 4, 0, 1, 2);
    grid->addWidget(text("minister"), 5, 0);
    grid->addWidget(text("cif"), 5, 1);
    grid->addWidget(text("director"), 6, 0);
    grid->addWidget(text("secretar"), 6, 1);
    grid->addWidget(editorCaptioned(QStringLiteral("Antet (sub denumire unitate)"), m_antet), 7, 0, 1, 2);
    grid->addWidget(editorCaptioned(QStringLiteral("Mențiuni"), m_mentiuni), 8, 0, 1, 2);
    layout->addLayout(grid);
    return frame;
}

QWidget *FoaieMatricolaEditorScreen::buildSectiune(const QString &title, const QString &name, const QString &emptyText,
                                                   SectiuneModel *model, const QString &accessibleName,
                                                   const QList<QPushButton *> &actions, QWidget *&empty,
                                                   SectiuneTable *&table, QLabel *&count)
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(title, QStringLiteral("card_") + name, layout);
    empty = note(emptyText, name + QStringLiteral("Empty"));
    layout->addWidget(empty);
    table = new SectiuneTable(model, name + QStringLiteral("Table"), accessibleName, frame);
    layout->addWidget(table);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *action : actions)
        buttons->addWidget(action);
    buttons->addStretch();
    count = plainLabel(QString(), frame, AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary),
                       name + QStringLiteral("Count"));
    buttons->addWidget(count);
    layout->addLayout(buttons);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &FoaieMatricolaEditorScreen::refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &FoaieMatricolaEditorScreen::refresh);
    return frame;
}

QWidget *FoaieMatricolaEditorScreen::buildPag1()
{
    QPushButton *add = outlined(QStringLiteral("Adaugă rând"), glyphs::kAdd, QStringLiteral("addPag1"));
    connect(add, &QPushButton::clicked, this, &FoaieMatricolaEditorScreen::adaugaRandPag1);
    QWidget *frame = buildSectiune(
        QStringLiteral("2. Situația școlară generală (a)"), QStringLiteral("pag1"),
        QStringLiteral("Nu există rânduri auto-completate. Importul automat se face doar pentru elevii din catalogul "
                       "velmora ZENTRIX Software. Apasă „Adaugă rând\" pentru a introduce manual."),
        m_pag1, QStringLiteral("Situația școlară generală"), {add}, m_pag1Empty, m_pag1Table, m_pag1Count);
    const int widths[] = {56, 260, 120, 220, 110, 220, 44};
    for (int c = 0; c < Pag1Model::Count; ++c)
        m_pag1Table->setColumnWidth(c, widths[c]);
    m_pag1Table->horizontalHeader()->setSectionResizeMode(Pag1Model::Observatii, QHeaderView::Stretch);
    connect(m_pag1Table, &SectiuneTable::deleteRequested, this, &FoaieMatricolaEditorScreen::stergeRandPag1);
    return frame;
}

QWidget *FoaieMatricolaEditorScreen::buildDiscipline()
{
    QPushButton *add = outlined(QStringLiteral("Adaugă disciplină"), glyphs::kAdd, QStringLiteral("addDisciplina"));
    connect(add, &QPushButton::clicked, this, &FoaieMatricolaEditorScreen::adaugaDisciplina);
    QPushButton *tpl = outlined(QStringLiteral("Aplică template"), glyphs::kList, QStringLiteral("aplicaTemplate"));
    connect(tpl, &QPushButton::clicked, this, &FoaieMatricolaEditorScreen::aplicaTemplate);
    QWidget *frame = buildSectiune(
        QStringLiteral("3. Situația școlară pe discipline (b)"), QStringLiteral("discipline"),
        QStringLiteral("Nu există discipline auto-completate. Importul mediilor se face doar pentru elevii din "
                       "catalogul velmora ZENTRIX Software. Apasă „Adaugă disciplină\" pentru a introduce manual."),
        m_discipline, QStringLiteral("Situația școlară pe discipline"), {add, tpl}, m_disciplineEmpty,
        m_disciplineTable, m_disciplineCount);
    m_disciplineTable->setColumnWidth(0, 56);
    m_disciplineTable->setColumnWidth(1, 260);
    for (int i = 0; i < coloaneClase(m_nivel).size(); ++i)
        m_disciplineTable->setColumnWidth(m_discipline->classColumn(i), 72);
    m_disciplineTable->setColumnWidth(m_discipline->diferenteColumn(), 160);
    m_disciplineTable->setColumnWidth(m_discipline->deleteColumn(), 44);
    m_disciplineTable->horizontalHeader()->setSectionResizeMode(m_discipline->diferenteColumn(), QHeaderView::Stretch);
    connect(m_disciplineTable, &SectiuneTable::deleteRequested, this, &FoaieMatricolaEditorScreen::stergeDisciplina);
    return frame;
}

QWidget *FoaieMatricolaEditorScreen::buildFooter()
{
    auto *footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("editorFooter"));
    setSurface(footer, {AppTheme::surface, AppTheme::outline, 0, 0, true});
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 8, 16, 8);
    m_back = outlined(QStringLiteral("Înapoi la listă"), glyphs::kBack, QStringLiteral("backToList"));
    m_print = outlined(QStringLiteral("Generează PDF"), glyphs::kProgress, QStringLiteral("generatePdf"));
    m_save = makeFilledButton(QStringLiteral("Salvează modificările"), footer, QStringLiteral("saveDocument"));
    connect(m_back, &QPushButton::clicked, this, &FoaieMatricolaEditorScreen::inapoiLaLista);
    connect(m_print, &QPushButton::clicked, this, &FoaieMatricolaEditorScreen::genereazaPdf);
    connect(m_save, &QPushButton::clicked, this, &FoaieMatricolaEditorScreen::salveaza);
    row->addWidget(m_back);
    m_messages = new QVBoxLayout;
    m_messages->setContentsMargins(12, 0, 12, 0);
    row->addLayout(m_messages, 1);
    row->addWidget(m_print);
    row->addWidget(m_save);
    // Tab goes through the footer as it is read, left to right.
    QWidget::setTabOrder(m_back, m_print);
    QWidget::setTabOrder(m_print, m_save);
    return footer;
}

void FoaieMatricolaEditorScreen::reload()
{
    m_work->load<DocumentComplet>(
        m_body, readDocument(m_providers, DocumentFamilyArgs{m_id, m_nivel}),
        [this](DocumentComplet doc) { return render(doc); }, {.failurePrefix = QStringLiteral("Eroare încărcare: ")},
        [this] {
            if (m_saving) {
                // The save's re-read ended: the form may be edited again.
                m_saving = false;
                Q_EMIT saveEnded(m_salvareCompleta);
            }
            refresh();
        });
    refresh();
}

bool FoaieMatricolaEditorScreen::render(const DocumentComplet &doc)
{
    // After a save that stopped half way only the sections the server
    // accepted take its rows; a read that fails keeps that mark for the retry.
    hidrateaza(doc, m_deUmplut);
    m_deUmplut = Toate;
    if (m_pdf && !m_autoPrintDone) {
        m_autoPrintDone = true;
        QTimer::singleShot(0, this, &FoaieMatricolaEditorScreen::genereazaPdf);
    }
    return true;
}

void FoaieMatricolaEditorScreen::hidrateaza(const DocumentComplet &doc, int sectiuni)
{
    m_doc = doc;
    const DocumentMaster &m = doc.master;
    m_headerName->setText(m.numelePrenumele.value_or(QStringLiteral("-")));
    m_headerDetails->setText(QStringLiteral("CNP ") + QString::number(m.cnp) + QStringLiteral("  ·  ")
                             + nivelLabel(m_nivel) + QStringLiteral("  ·  ") + m.adeveMatrico.value_or(QStringLiteral("-")));
    if (sectiuni & Master) {
        m_nrRegistru->setText(m.nrRegistru ? QString::number(*m.nrRegistru) : QString());
        for (auto it = m_text.begin(); it != m_text.end(); ++it)
            it.value()->setText(valueOf(m, it.key()));
        m_antet->setPlainText(m.antet.value_or(QString()));
        m_mentiuni->setPlainText(m.mentiuni.value_or(QString()));
        if (m.dataRegistru && !m.dataRegistru->isEmpty()) {
            if (const std::optional<QDate> date = json::parseIsoDate(*m.dataRegistru))
                m_dataRegistru = *date;
        }
        m_tip->setCurrentText(m.adeveMatrico.value_or(QStringLiteral("FOAIE MATRICOLĂ")));
        if (m_tip->currentText() != m.adeveMatrico.value_or(QStringLiteral("FOAIE MATRICOLĂ"))) {
            m_tip->addItem(*m.adeveMatrico);
            m_tip->setCurrentText(*m.adeveMatrico);
        }
        m_cnp = m.cnp;
    }
    if (sectiuni & Pag1)
        m_pag1->setRows(doc.pag1);
    if (sectiuni & Discipline)
        m_discipline->setRows(doc.discipline);
    m_filled = true;
    refresh();
}

void FoaieMatricolaEditorScreen::refresh()
{
    const bool editable = formShown() && !m_saving;
    // Nothing can be typed while a save runs: the server's answer refills
    // the form afterwards.
    m_content->setEnabled(!m_saving);
    m_back->setEnabled(!m_saving);
    m_print->setEnabled(editable);
    // While the save runs, a small progress circle turns in place of the
    // tick; the tick comes back after.
    if (!m_saving) {
        setButtonBusy(m_save, false);
        m_save->setIcon(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 16));
    }
    setButtonBusy(m_save, m_saving, AppTheme::onPrimary);
    m_save->setEnabled(editable);
    m_save->setText(m_saving ? QStringLiteral("Se salvează…") : QStringLiteral("Salvează modificările"));
    if (m_dataRegistru) {
        m_dataButton->setText(m_dataRegistru->toString(QStringLiteral("dd.MM.yyyy")));
        m_dataButton->setFont(font());
        m_dataClear->setIcon(glyphIcon(glyphs::kCross, AppTheme::textSecondary, 16));
        m_dataClear->setToolTip(QStringLiteral("Șterge data — rămâne goală (se va scrie cu pixul pe PDF)"));
    } else {
        m_dataButton->setText(QStringLiteral("necompletat (se scrie cu pixul)"));
        QFont italic = font();
        italic.setItalic(true);
        m_dataButton->setFont(italic);
        m_dataClear->setIcon(glyphIcon(glyphs::kCalendar, AppTheme::textSecondary, 16));
        m_dataClear->setToolTip(QStringLiteral("Alege data"));
    }
    m_dataButton->setAccessibleName(QStringLiteral("Data registru: ") + m_dataButton->text());
    m_dataClear->setAccessibleName(m_dataClear->toolTip());
    m_pag1Empty->setVisible(m_pag1->rowCount() == 0);
    m_pag1Table->setVisible(m_pag1->rowCount() > 0);
    m_pag1Count->setText(countText(m_pag1->rowCount(), QStringLiteral("rânduri")));
    m_disciplineEmpty->setVisible(m_discipline->rowCount() == 0);
    m_disciplineTable->setVisible(m_discipline->rowCount() > 0);
    m_disciplineCount->setText(countText(m_discipline->rowCount(), QStringLiteral("discipline")));
}

void FoaieMatricolaEditorScreen::setDataRegistru(std::optional<QDate> date)
{
    m_dataRegistru = date;
    refresh();
}

void FoaieMatricolaEditorScreen::alegeData()
{
    if (m_saving)
        return;
    // The program's date picker, in Romanian: from 1 January 2000 to a
    // year after today, opened on the date (today when there is none).
    DatePickerNames names;
    names.dialog = QStringLiteral("dataRegistruDialog");
    const QDate today = QDate::currentDate();
    pickDate(this, QStringLiteral("Data registru"), m_dataRegistru.value_or(today), QDate(2000, 1, 1),
             today.addDays(365), [this](const QDate &day) { setDataRegistru(day); }, names);
}

void FoaieMatricolaEditorScreen::adaugaRandPag1()
{
    if (m_saving)
        return;
    RandPag1 row;
    row.cnp = m_cnp;
    row.ordine = nextOrdine(m_pag1->rows());
    for (std::optional<QString> *text : {&row.unitatea, &row.matricol, &row.anulForma, &row.anulScolar, &row.observatii})
        *text = QString();
    m_pag1->append(row);
}

void FoaieMatricolaEditorScreen::stergeRandPag1(int row)
{
    if (m_saving || row < 0 || row >= m_pag1->rowCount())
        return;
    const qint64 id = m_pag1->rows().at(row).id;
    if (id > 0)
        m_stergePag1 << id;
    m_pag1->removeRowAt(row);
}

void FoaieMatricolaEditorScreen::adaugaDisciplina()
{
    if (m_saving)
        return;
    RandDisciplina row;
    row.cnp = m_cnp;
    row.ordine = nextOrdine(m_discipline->rows());
    row.disciplina = QString();
    for (const QString &key : coloaneMediiBD(m_nivel))
        row.medii.append({key, std::nullopt});
    m_discipline->append(row);
}

void FoaieMatricolaEditorScreen::stergeDisciplina(int row)
{
    if (m_saving || row < 0 || row >= m_discipline->rowCount())
        return;
    const qint64 id = m_discipline->rows().at(row).id;
    if (id > 0)
        m_stergeDiscipline << id;
    m_discipline->removeRowAt(row);
}

MasterEditat FoaieMatricolaEditorScreen::campuriMaster() const
{
    MasterEditat fields;
    bool ok = false;
    const int nr = m_nrRegistru->text().trimmed().toInt(&ok);
    if (ok)
        fields.nrRegistru = nr;
    if (m_dataRegistru)
        fields.dataRegistru = m_dataRegistru->toString(QStringLiteral("yyyy-MM-dd"));
    fields.antet = m_antet->toPlainText();
    fields.adeveMatrico = m_tip->currentText();
    fields.mentiuni = m_mentiuni->toPlainText();
    for (auto it = m_text.constBegin(); it != m_text.constEnd(); ++it)
        fields.texte.insert(it.key(), it.value()->text());
    return fields;
}

DocumentComplet FoaieMatricolaEditorScreen::documentEditat() const
{
    DocumentComplet doc = m_doc.value_or(DocumentComplet());
    DocumentMaster &m = doc.master;
    bool ok = false;
    const int nr = m_nrRegistru->text().trimmed().toInt(&ok);
    m.nrRegistru = ok ? std::optional<int>(nr) : std::nullopt;
    m.dataRegistru = m_dataRegistru ? std::optional<QString>(m_dataRegistru->toString(QStringLiteral("yyyy-MM-dd")))
                                    : std::nullopt;
    m.adeveMatrico = m_tip->currentText();
    for (auto it = m_text.constBegin(); it != m_text.constEnd(); ++it)
        *masterText(m, it.key()) = it.value()->text();
    m.antet = m_antet->toPlainText();
    m.mentiuni = m_mentiuni->toPlainText();
    doc.pag1 = m_pag1->rows();
    doc.discipline.clear();
    QSet<QString> seen;
    for (const RandDisciplina &row : m_discipline->rows()) {
        const QString key = QString::number(row.ordine.value_or(0)) + QLatin1Char('|')
                            + row.disciplina.value_or(QString()).trimmed().toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        doc.discipline << row;
    }
    return doc;
}

bool FoaieMatricolaEditorScreen::formShown() const
{
    return m_filled && m_body->state() == LoadStateView::State::Content;
}

void FoaieMatricolaEditorScreen::salveaza()
{
    if (m_saving || !formShown())
        return;
    SalvarePlan plan;
    plan.id = m_id;
    plan.nivel = m_nivel;
    plan.master = campuriMaster();
    plan.cnp = m_cnp;
    plan.pag1 = m_pag1->rows();
    plan.stergePag1 = m_stergePag1;
    plan.discipline = m_discipline->rows();
    plan.stergeDiscipline = m_stergeDiscipline;
    m_saving = true;
    refresh();
    m_work->write(scrieDocument(std::move(plan)),
                  PageWork::WriteTexts{QStringLiteral("✓ Salvare reușită"), QStringLiteral("Eroare salvare: "), kSnackMs},
                  [this] { finishSave(m_salvare); }, [this](const QString &) { finishSave(m_salvare); });
}

QCoro::Task<> FoaieMatricolaEditorScreen::scrieDocument(SalvarePlan plan)
{
    m_salvare = {};
    m_salvare = co_await m_work->step(m_work->writer<FmApiService>()->salveazaDocument(std::move(plan)));
    if (!m_salvare.complet())
        throw ServiceError(m_salvare.eroare);
}

void FoaieMatricolaEditorScreen::finishSave(const SalvareRezultat &rezultat)
{
    // The delete list of every section the server accepted is spent.
    if (rezultat.reusite >= 2)
        m_stergePag1.clear();
    if (rezultat.reusite >= 3)
        m_stergeDiscipline.clear();
    if (rezultat.reusite == 0) {
        // Nothing was written: the form keeps every value.
        m_saving = false;
        refresh();
        Q_EMIT saveEnded(false);
        return;
    }
    // Read the document again; only the sections the server accepted take
    // its rows (and their new ids), the others keep what was typed.
    int sectiuni = Master;
    if (rezultat.reusite >= 2)
        sectiuni |= Pag1;
    if (rezultat.reusite >= 3)
        sectiuni |= Discipline;
    m_deUmplut = sectiuni;
    m_salvareCompleta = rezultat.complet();
    m_providers->documentCompletProvider().invalidate(DocumentFamilyArgs{m_id, m_nivel});
}

void FoaieMatricolaEditorScreen::genereazaPdf()
{
    if (m_saving || !m_doc || !formShown())
        return;
    const bool check = m_nivel == NivelFM::gim || m_nivel == NivelFM::lic;
    // A new print: what the last one said no longer holds.
    if (m_printMessage)
        m_printMessage->close();
    m_work->run<std::optional<FoaieMatricolaScrisa>>(
        tipareste(*m_work, documentEditat(), check),
        [this](std::optional<FoaieMatricolaScrisa> scrisa) {
            if (scrisa)
                m_printMessage = aratDeschiderea(this, *scrisa, m_messages);
            Q_EMIT printEnded();
        },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare generare PDF: "), {}, kSnackMs)(text);
            Q_EMIT printEnded();
        });
}

void FoaieMatricolaEditorScreen::inapoiLaLista()
{
    if (m_saving)
        return;
    // The list the user came from, at the level and page it was left on.
    m_context.returnTo(QStringLiteral("/foi-matricole"));
}

void FoaieMatricolaEditorScreen::aplicaTemplate()
{
    if (m_saving)
        return;
    if (m_nivel == NivelFM::combinat) {
        SnackBar::warning(this, QStringLiteral("Aplica template nu funcționează la combinat I-VIII."), kSnackMs);
        return;
    }
    if (!formShown())
        return;
    m_work->run<QList<TemplateDisciplineSummary>>(
        readTemplates(m_providers, m_nivel),
        [this](QList<TemplateDisciplineSummary> templates) { alegeTemplate(templates); },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare aplicare template: "), {}, kSnackMs)(text);
        });
}

void FoaieMatricolaEditorScreen::alegeTemplate(const QList<TemplateDisciplineSummary> &templates)
{
    if (templates.isEmpty()) {
        FormDialog::Options options;
        options.objectName = QStringLiteral("niciunTemplateDialog");
        options.title = QStringLiteral("Niciun template disponibil");
        options.glyph = glyphs::kInfo;
        options.glyphColor = AppTheme::deepOrange;
        options.confirmText = QStringLiteral("Manager templates");
        options.cancelText = QStringLiteral("Renunță");
        auto *dialog = new ConfirmDialog(options,
                                         QStringLiteral("Nu ai creat încă niciun template pentru nivel ") + nivelLabel(m_nivel)
                                             + QStringLiteral(".\n\nApasă „Manager templates\" pentru a configura unul."),
                                         this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->confirmButton()->setIcon(glyphIcon(glyphs::kList, AppTheme::onPrimary, 16));
        connect(dialog, &QDialog::accepted, this, [this] {
            m_context.push(QStringLiteral("/foi-matricole/templates"));
        });
        dialog->open();
        return;
    }
    FormDialog::Options options;
    options.objectName = QStringLiteral("alegeTemplateDialog");
    options.title = QStringLiteral("Alege template");
    options.glyph = glyphs::kList;
    options.glyphColor = AppTheme::primary;
    options.cancelText = QStringLiteral("Renunță");
    options.minimumWidth = 420;
    auto *dialog = new FormDialog(options, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *list = new CardListView(QStringLiteral("templateChoices"), dialog);
    list->setAccessibleName(QStringLiteral("Template-uri"));
    auto *model = new PickListModel(list);
    QList<PickItem> items;
    for (const TemplateDisciplineSummary &t : templates)
        items << PickItem{QString::number(t.idTemplate), t.denumire,
                          QString::number(t.nrDiscipline) + QStringLiteral(" discipline")};
    model->setItems(items);
    list->setCards(model, new PickCardDelegate(list), true);
    list->setMinimumHeight(std::min(360, int(items.size()) * 56 + 24));
    dialog->body()->addWidget(list);
    connect(list, &CardListView::opened, dialog, [this, dialog, model](const QModelIndex &index) {
        const qint64 id = model->item(index.row()).key.toLongLong();
        dialog->accept();
        confirmaInlocuire(id);
    });
    dialog->open();
}

void FoaieMatricolaEditorScreen::confirmaInlocuire(qint64 idTemplate)
{
    const bool edited = std::any_of(m_discipline->rows().begin(), m_discipline->rows().end(), [](const RandDisciplina &r) {
        const QString name = r.disciplina.value_or(QString()).trimmed();
        return !name.isEmpty() && name != kDisciplinaNoua;
    });
    if (!edited) {
        incarcaTemplate(idTemplate);
        return;
    }
    FormDialog::Options options;
    options.objectName = QStringLiteral("inlocuireDialog");
    options.title = QStringLiteral("Înlocuire discipline?");
    options.glyph = glyphs::kError;
    options.glyphColor = AppTheme::warning;
    options.confirmText = QStringLiteral("Da, înlocuiește");
    options.cancelText = QStringLiteral("Renunță");
    options.minimumWidth = 460;
    auto *dialog = new ConfirmDialog(
        options,
        QStringLiteral("Tabelul de discipline conține rânduri editate.\n\nAplicarea template-ului va ÎNLOCUI lista curentă "
                       "cu cea din template (mediile completate se vor pierde — pentru disciplinele care nu mai apar)."
                       "\n\nPentru a păstra modificările, apasă „Renunță\" și salvează întâi documentul."),
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setVariant(dialog->confirmButton(), variant::kWarning);
    dialog->confirmButton()->setIcon(glyphIcon(glyphs::kCheck, AppTheme::onPrimary, 16));
    connect(dialog, &QDialog::accepted, this, [this, idTemplate] { incarcaTemplate(idTemplate); });
    dialog->open();
}

void FoaieMatricolaEditorScreen::incarcaTemplate(qint64 idTemplate)
{
    m_work->run<TemplateDiscipline>(
        readTemplate(m_providers, idTemplate), [this](TemplateDiscipline tpl) { inlocuiesteDiscipline(tpl); },
        [this](const QString &text) {
            m_work->showFailure(QStringLiteral("Eroare aplicare template: "), {}, kSnackMs)(text);
        });
}

void FoaieMatricolaEditorScreen::inlocuiesteDiscipline(const TemplateDiscipline &tpl)
{
    if (m_saving)
        return;
    for (const RandDisciplina &row : m_discipline->rows())
        if (row.id > 0)
            m_stergeDiscipline << row.id;
    QList<RandDisciplina> rows;
    for (const TemplateDisciplinaItem &item : tpl.discipline) {
        RandDisciplina row;
        row.cnp = m_cnp;
        row.ordine = item.ordine;
        row.disciplina = item.disciplina;
        for (const QString &key : coloaneMediiBD(m_nivel))
            row.medii.append({key, std::nullopt});
        rows << row;
    }
    m_discipline->setRows(rows);
    SnackBar::success(this,
                      QStringLiteral("Template „") + tpl.denumire + QStringLiteral("\" aplicat (")
                          + QString::number(tpl.discipline.size())
                          + QStringLiteral(" discipline). Apasă „Salvează modificările\" pentru a persista."),
                      kSnackMs);
}

} // namespace zentrix::fm
