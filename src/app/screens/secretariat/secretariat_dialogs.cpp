#include "screens/secretariat/secretariat_dialogs.h"

#include "widgets/pages/register_screen_kit.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrix::secretariat {

namespace {

// The first day the date's calendar offers.
const QDate kFirstDay(2000, 1, 1);

QPlainTextEdit *textField(const QString &hint, int lines, QWidget *parent)
{
    auto *field = new QPlainTextEdit(parent);
    field->setPlaceholderText(hint);
    field->setTabChangesFocus(true);
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * lines + 14);
    field->setMaximumHeight(line * std::max(lines, 4) + 14);
    return field;
}

QLabel *hint(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent, AppTheme::textStyle(AppTheme::fontHint, AppTheme::textSecondary));
    label->setWordWrap(true);
    return label;
}

FormDialog::Options dialogOptions(const QString &name, const QString &title, const QColor &accent)
{
    FormDialog::Options options;
    options.objectName = name;
    options.title = title;
    options.glyph = glyphs::kNotes;
    options.glyphColor = accent;
    options.confirmText = QStringLiteral("Generează PDF");
    options.cancelText = QStringLiteral("Renunță");
    options.minimumWidth = 480;
    return options;
}

} // namespace

OptionalDateField::OptionalDateField(QWidget *parent)
    : QWidget(parent)
    , m_edit(new DateBox(QStringLiteral("dateField"), QStringLiteral("gol"), kFirstDay,
                         QDate::currentDate().addDays(365), this))
    , m_clear(new QToolButton(this))
{
    m_edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_edit->setDate(QDate::currentDate());
    m_clear->setObjectName(QStringLiteral("clearDateButton"));
    m_clear->setText(QStringLiteral("×"));
    // Blue on white beside the field, not white on the light blue a plain
    // tool button is drawn in.
    setVariant(m_clear, variant::kOutlined);
    m_clear->setToolTip(QStringLiteral("Șterge data"));
    m_clear->setAccessibleName(QStringLiteral("Șterge data"));
    connect(m_clear, &QToolButton::clicked, this, [this] { setDate(std::nullopt); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_clear);
}

std::optional<QDate> OptionalDateField::date() const
{
    return m_edit->date();
}

void OptionalDateField::setDate(std::optional<QDate> date)
{
    m_edit->setDate(date);
}

DocumentDialog::DocumentDialog(const Options &options, const QString &pupilName, const QString &numberHint,
                               QWidget *parent)
    : FormDialog(options, parent)
    , m_number(new QLineEdit(this))
    , m_date(new OptionalDateField(this))
{
    body()->addWidget(plainLabel(QStringLiteral("Pentru: ") + pupilName, this,
                                 AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textLabel)));
    body()->addSpacing(10);
    m_number->setObjectName(QStringLiteral("numberField"));
    m_number->setPlaceholderText(numberHint);
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_number));
    m_number->setInputMethodHints(Qt::ImhDigitsOnly);

    auto *numberColumn = new QVBoxLayout;
    numberColumn->addWidget(addFieldLabel(QStringLiteral("Nr. înregistrare (opțional)"), m_number));
    numberColumn->addWidget(m_number);
    auto *dateColumn = new QVBoxLayout;
    dateColumn->addWidget(addFieldLabel(QStringLiteral("Data (× pentru gol)"), m_date->edit()));
    dateColumn->addWidget(m_date);
    auto *row = new QHBoxLayout;
    row->addLayout(numberColumn, 1);
    row->addSpacing(12);
    row->addLayout(dateColumn, 1);
    body()->addLayout(row);
    body()->addSpacing(12);

    // "Generează PDF" in the dialog's accent, with a document before it.
    setFilled(confirmButton(), options.glyphColor);
    confirmButton()->setIcon(
        glyphIcon(glyphs::kProgress, AppTheme::readable(AppTheme::onPrimary, options.glyphColor).ink, 16));
}

DocumentDraft DocumentDialog::draft() const
{
    DocumentDraft kept;
    kept.number = m_number->text();
    kept.date = m_date->date();
    return kept;
}

void DocumentDialog::restore(const DocumentDraft &draft)
{
    m_number->setText(draft.number);
    m_date->setDate(draft.date);
}

std::optional<int> DocumentDialog::number() const
{
    bool ok = false;
    const int value = m_number->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

AdeverintaDialog::AdeverintaDialog(const QString &pupilName, QWidget *parent)
    : DocumentDialog(dialogOptions(QStringLiteral("adeverintaDialog"), QStringLiteral("Adeverință elev"),
                                   AppTheme::primary),
                     pupilName, QStringLiteral("ex. 2841"), parent)
    , m_purpose(textField(QStringLiteral("ex. la Casa de Cultură pentru participare la concurs"), 1, this))
    , m_include(new QCheckBox(QStringLiteral("Include propoziția „Menționăm că elevul/a frecventează cursurile…\""),
                              this))
    , m_includeHint(hint(QString(), this))
    , m_attendanceBlock(new QWidget(this))
    , m_attendance(textField(QStringLiteral("Implicit: „fără întrerupere și nu repetă anul școlar\""), 2, m_attendanceBlock))
{
    m_purpose->setObjectName(QStringLiteral("purposeField"));
    addField(QStringLiteral("Unde îi servește (opțional — gol = subliniat în PDF)"), m_purpose);

    m_include->setObjectName(QStringLiteral("includeAttendance"));
    m_include->setChecked(true);
    body()->addWidget(m_include);
    body()->addWidget(m_includeHint);
    body()->addSpacing(8);

    m_attendance->setObjectName(QStringLiteral("attendanceField"));
    m_attendance->setPlainText(AdeverintaInputs().frecventa);
    auto *block = new QVBoxLayout(m_attendanceBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->addWidget(addFieldLabel(QStringLiteral("Partea variabilă (după „...frecventează cursurile\")"), m_attendance));
    block->addWidget(m_attendance);
    block->addWidget(hint(QStringLiteral("Gol → apare underscore în PDF (se completează cu pixul). Prefixul "
                                         "„Menționăm că elevul/a frecventează cursurile \" rămâne mereu."),
                          m_attendanceBlock));
    body()->addWidget(m_attendanceBlock);

    const auto update = [this] {
        const bool on = m_include->isChecked();
        m_includeHint->setText(on ? QStringLiteral("Bifat: propoziția apare în PDF (cu textul de mai jos sau cu "
                                                   "underscore dacă e gol).")
                                  : QStringLiteral("Debifat: propoziția NU apare deloc în PDF."));
        m_attendanceBlock->setVisible(on);
    };
    connect(m_include, &QCheckBox::toggled, this, update);
    update();
}

AdeverintaInputs AdeverintaDialog::inputs() const
{
    AdeverintaInputs in;
    in.nrInregistrare = number();
    in.data = dateField()->date();
    in.scop = m_purpose->toPlainText();
    in.frecventa = m_attendance->toPlainText();
    in.includeFrecventa = m_include->isChecked();
    return in;
}

DocumentDraft AdeverintaDialog::draft() const
{
    DocumentDraft kept = DocumentDialog::draft();
    kept.purpose = m_purpose->toPlainText();
    kept.attendance = m_attendance->toPlainText();
    kept.includeAttendance = m_include->isChecked();
    return kept;
}

void AdeverintaDialog::restore(const DocumentDraft &draft)
{
    DocumentDialog::restore(draft);
    m_purpose->setPlainText(draft.purpose);
    m_attendance->setPlainText(draft.attendance);
    m_include->setChecked(draft.includeAttendance);
}

SituatieDialog::SituatieDialog(const QString &pupilName, QWidget *parent)
    : DocumentDialog(dialogOptions(QStringLiteral("situatieDialog"), QStringLiteral("Situație școlară"),
                                   AppTheme::successDark),
                     pupilName, QStringLiteral("ex. 2622"), parent)
    , m_remarks(textField(QStringLiteral("Lasă gol dacă nu ai mențiuni"), 3, this))
{
    m_remarks->setObjectName(QStringLiteral("remarksField"));
    addField(QStringLiteral("Mențiuni (opțional — ex: transferat la …, repetă, etc.)"), m_remarks);
}

SituatieInputs SituatieDialog::inputs() const
{
    SituatieInputs in;
    in.nrInregistrare = number();
    in.data = dateField()->date();
    in.mentiuni = m_remarks->toPlainText();
    return in;
}

DocumentDraft SituatieDialog::draft() const
{
    DocumentDraft kept = DocumentDialog::draft();
    kept.remarks = m_remarks->toPlainText();
    return kept;
}

void SituatieDialog::restore(const DocumentDraft &draft)
{
    DocumentDialog::restore(draft);
    m_remarks->setPlainText(draft.remarks);
}

} // namespace zentrix::secretariat
