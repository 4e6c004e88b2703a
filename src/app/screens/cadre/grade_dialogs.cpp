#include "screens/cadre/grade_dialogs.h"

#include "widgets/theme/look.h"
#include "widgets/theme/theme.h"
#include "widgets/forms/date_time_picker.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/plain_label.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

namespace {

QComboBox *makeCombo(QWidget *parent, const QString &objectName, const QString &label)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setPlaceholderText(label);
    combo->setMinimumWidth(300);
    return combo;
}

FormDialog::Options formOptions(const QString &objectName, const QString &title, const QString &confirmText)
{
    FormDialog::Options options;
    options.objectName = objectName;
    options.title = title;
    options.confirmText = confirmText;
    options.minimumWidth = 360;
    options.failurePrefix = QStringLiteral("Eroare: ");
    return options;
}

std::optional<Subject> chosenSubject(const QComboBox *combo, const QList<Subject> &subjects)
{
    if (!combo)
        return std::nullopt;
    const int index = combo->currentIndex();
    if (index < 0 || index >= subjects.size())
        return std::nullopt;
    return subjects[index];
}

QComboBox *subjectCombo(FormDialog *dialog, const QList<Subject> &subjects)
{
    QComboBox *combo = makeCombo(dialog, QStringLiteral("subjectCombo"), QStringLiteral("Disciplină"));
    for (const Subject &subject : subjects)
        combo->addItem(subject.numeDisciplina);
    combo->setCurrentIndex(-1);
    dialog->addField(QStringLiteral("Disciplină"), combo);
    dialog->watch(combo);
    return combo;
}

} // namespace

GradeDialog::GradeDialog(const Wording &wording, const QList<Subject> &subjects, const QList<GradeValue> &values,
                         QWidget *parent)
    : FormDialog(formOptions(QStringLiteral("gradeDialog"), wording.title, QStringLiteral("Adaugă")), parent),
      m_editing(false), m_subjects(subjects), m_values(values), m_date(QDate::currentDate())
{
    build(wording);
}

GradeDialog::GradeDialog(const Wording &wording, const QString &subjectName, const QList<GradeValue> &values,
                         std::optional<int> selectedId, const QDate &date, QWidget *parent)
    : FormDialog(formOptions(QStringLiteral("gradeDialog"), wording.title, QStringLiteral("Salvează")), parent),
      m_editing(true), m_values(values), m_date(date), m_subjectName(subjectName)
{
    build(wording);
    if (selectedId) {
        for (int i = 0; i < m_values.size(); ++i) {
            if (m_values[i].idNota == *selectedId) {
                m_valueCombo->setCurrentIndex(i);
                break;
            }
        }
    }
}

void GradeDialog::build(const Wording &wording)
{
    if (m_editing) {
        QLabel *subject = plainLabel(QStringLiteral("Disciplină: ") + m_subjectName, this,
                                     AppTheme::textStyle(AppTheme::fontBodyLarge), QStringLiteral("subjectText"));
        body()->addWidget(subject);
        body()->addSpacing(12);
    } else {
        m_subjectCombo = subjectCombo(this, m_subjects);
    }
    m_valueCombo = makeCombo(this, QStringLiteral("valueCombo"), wording.valueLabel);
    for (const GradeValue &value : std::as_const(m_values))
        m_valueCombo->addItem(value.nota);
    m_valueCombo->setCurrentIndex(-1);
    addField(wording.valueLabel, m_valueCombo);
    watch(m_valueCombo);

    m_dateButton = new QPushButton(this);
    m_dateButton->setObjectName(QStringLiteral("dateButton"));
    m_dateButton->setProperty("textButton", true);
    m_dateButton->setCursor(Qt::PointingHandCursor);
    m_dateButton->setIcon(glyphIcon(glyphs::kCalendar, AppTheme::primary, 20));
    ButtonLook dateLook;
    dateLook.ink = AppTheme::textPrimary;
    dateLook.fontSize = AppTheme::fontBodyLarge;
    dateLook.bold = false;
    dateLook.minWidth = 0;
    dateLook.padding = QStringLiteral("7px 12px");
    dateLook.alignLeft = true;
    dateLook.disabledFill = {};
    setButtonLook(m_dateButton, dateLook);
    connect(m_dateButton, &QPushButton::clicked, this, &GradeDialog::pickDate);
    body()->addWidget(addFieldLabel(QStringLiteral("Data"), m_dateButton));
    body()->addSpacing(4);
    body()->addWidget(m_dateButton);
    showDate();

    setReadyRule([this] { return selectedValue().has_value() && (m_editing || selectedSubject().has_value()); });
}

std::optional<Subject> GradeDialog::selectedSubject() const
{
    return chosenSubject(m_subjectCombo, m_subjects);
}

std::optional<GradeValue> GradeDialog::selectedValue() const
{
    const int index = m_valueCombo->currentIndex();
    if (index < 0 || index >= m_values.size())
        return std::nullopt;
    return m_values[index];
}

void GradeDialog::setDate(const QDate &date)
{
    m_date = date;
    showDate();
}

void GradeDialog::showDate()
{
    const QString text = m_date.toString(QStringLiteral("dd/MM/yyyy"));
    m_dateButton->setText(text);
    // The name read out carries the date shown.
    m_dateButton->setAccessibleName(QStringLiteral("Data: ") + text);
}

void GradeDialog::pickDate()
{
    // The program's date picker, in Romanian: from the earliest date a grade
    // may carry to today, opened on the chosen date.
    ::zentrix::pickDate(this, QStringLiteral("Data"), m_date, kEarliestDate, QDate::currentDate(),
                        [this](const QDate &day) { setDate(day); });
}

AbsenceDialog::AbsenceDialog(const QList<Subject> &subjects, QWidget *parent)
    : FormDialog(formOptions(QStringLiteral("absenceDialog"), QStringLiteral("Adaugă absență"), QStringLiteral("Adaugă")),
                 parent),
      m_subjects(subjects)
{
    m_subjectCombo = subjectCombo(this, m_subjects);
    body()->addWidget(plainLabel(QStringLiteral("Absența va fi înregistrată cu data de azi."), this,
                                 AppTheme::textStyle(AppTheme::fontBody, AppTheme::textLabel)));
    setReadyRule([this] { return selectedSubject().has_value(); });
}

std::optional<Subject> AbsenceDialog::selectedSubject() const
{
    return chosenSubject(m_subjectCombo, m_subjects);
}

} // namespace zentrix::cadre
