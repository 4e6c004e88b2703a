#include "screens/cadre/grade_dialogs.h"

#include "widgets/card_button.h"
#include "widgets/dialog_buttons.h"
#include "widgets/glyph_icon.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrix::cadre {

namespace {

QComboBox *makeCombo(QWidget *parent, const QString &objectName, const QString &label)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setAccessibleName(label);
    combo->setPlaceholderText(label);
    combo->setMinimumWidth(300);
    return combo;
}

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    return plainLabel(text, parent, QStringLiteral("color: #616161; font-size: 12px;"));
}

QVBoxLayout *frame(QDialog *dialog, const QString &title)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    QLabel *heading = plainLabel(title, dialog, QStringLiteral("font-size: 18px; font-weight: bold;"));
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    layout->addSpacing(12);
    return layout;
}

QPushButton *addButtons(QDialog *dialog, QVBoxLayout *layout, const QString &confirmText)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *cancel = makeTextButton(QStringLiteral("Anulează"), dialog, QStringLiteral("cancelButton"));
    QPushButton *confirm = makeFilledButton(confirmText, dialog, QStringLiteral("confirmButton"));
    row->addWidget(cancel);
    row->addWidget(confirm);
    layout->addSpacing(12);
    layout->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    return confirm;
}

} // namespace

GradeDialog::GradeDialog(const Wording &wording, const QList<Subject> &subjects, const QList<GradeValue> &values,
                         QWidget *parent)
    : QDialog(parent), m_editing(false), m_subjects(subjects), m_values(values), m_date(QDate::currentDate())
{
    build(wording, QStringLiteral("Adaugă"));
}

GradeDialog::GradeDialog(const Wording &wording, const QString &subjectName, const QList<GradeValue> &values,
                         std::optional<int> selectedId, const QDate &date, QWidget *parent)
    : QDialog(parent), m_editing(true), m_values(values), m_date(date), m_subjectName(subjectName)
{
    build(wording, QStringLiteral("Salvează"));
    if (selectedId) {
        for (int i = 0; i < m_values.size(); ++i) {
            if (m_values[i].idNota == *selectedId) {
                m_valueCombo->setCurrentIndex(i);
                break;
            }
        }
    }
    updateState();
}

void GradeDialog::build(const Wording &wording, const QString &confirmText)
{
    setObjectName(QStringLiteral("gradeDialog"));
    QVBoxLayout *layout = frame(this, wording.title);
    if (m_editing) {
        QLabel *subject = plainLabel(QStringLiteral("Disciplină: ") + m_subjectName, this,
                                     QStringLiteral("font-size: 14px;"));
        subject->setObjectName(QStringLiteral("subjectText"));
        layout->addWidget(subject);
        layout->addSpacing(12);
    } else {
        layout->addWidget(fieldLabel(QStringLiteral("Disciplină"), this));
        m_subjectCombo = makeCombo(this, QStringLiteral("subjectCombo"), QStringLiteral("Disciplină"));
        for (const Subject &subject : std::as_const(m_subjects))
            m_subjectCombo->addItem(subject.numeDisciplina);
        m_subjectCombo->setCurrentIndex(-1);
        connect(m_subjectCombo, &QComboBox::currentIndexChanged, this, &GradeDialog::updateState);
        layout->addWidget(m_subjectCombo);
        layout->addSpacing(12);
    }
    layout->addWidget(fieldLabel(wording.valueLabel, this));
    m_valueCombo = makeCombo(this, QStringLiteral("valueCombo"), wording.valueLabel);
    for (const GradeValue &value : std::as_const(m_values))
        m_valueCombo->addItem(value.nota);
    m_valueCombo->setCurrentIndex(-1);
    connect(m_valueCombo, &QComboBox::currentIndexChanged, this, &GradeDialog::updateState);
    layout->addWidget(m_valueCombo);
    layout->addSpacing(12);

    layout->addWidget(fieldLabel(QStringLiteral("Data"), this));
    m_dateButton = new QPushButton(this);
    m_dateButton->setObjectName(QStringLiteral("dateButton"));
    m_dateButton->setProperty("textButton", true);
    m_dateButton->setIcon(glyphIcon(glyphs::kCalendar, QColor(0x15, 0x65, 0xC0), 20));
    m_dateButton->setStyleSheet(QStringLiteral("text-align: left; font-size: 14px; color: #212121;"));
    m_dateButton->setAccessibleName(QStringLiteral("Data"));
    connect(m_dateButton, &QPushButton::clicked, this, &GradeDialog::pickDate);
    layout->addWidget(m_dateButton);

    m_confirm = addButtons(this, layout, confirmText);
    updateState();
}

std::optional<Subject> GradeDialog::selectedSubject() const
{
    if (!m_subjectCombo)
        return std::nullopt;
    const int index = m_subjectCombo->currentIndex();
    if (index < 0 || index >= m_subjects.size())
        return std::nullopt;
    return m_subjects[index];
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
    updateState();
}

void GradeDialog::pickDate()
{
    auto *picker = new QDialog(this);
    picker->setObjectName(QStringLiteral("datePicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowTitle(QStringLiteral("Data"));
    auto *layout = new QVBoxLayout(picker);
    auto *calendar = new QCalendarWidget(picker);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setMinimumDate(kEarliestDate);
    calendar->setMaximumDate(QDate::currentDate());
    calendar->setSelectedDate(m_date);
    calendar->setFirstDayOfWeek(Qt::Monday);
    layout->addWidget(calendar);
    QPushButton *ok = addButtons(picker, layout, QStringLiteral("OK"));
    Q_UNUSED(ok);
    connect(picker, &QDialog::accepted, this, [this, calendar] { setDate(calendar->selectedDate()); });
    picker->open();
}

void GradeDialog::updateState()
{
    m_dateButton->setText(m_date.toString(QStringLiteral("dd/MM/yyyy")));
    const bool ready = selectedValue().has_value() && (m_editing || selectedSubject().has_value());
    m_confirm->setEnabled(ready);
}

AbsenceDialog::AbsenceDialog(const QList<Subject> &subjects, QWidget *parent)
    : QDialog(parent), m_subjects(subjects)
{
    setObjectName(QStringLiteral("absenceDialog"));
    QVBoxLayout *layout = frame(this, QStringLiteral("Adaugă absență"));
    layout->addWidget(fieldLabel(QStringLiteral("Disciplină"), this));
    m_subjectCombo = makeCombo(this, QStringLiteral("subjectCombo"), QStringLiteral("Disciplină"));
    for (const Subject &subject : std::as_const(m_subjects))
        m_subjectCombo->addItem(subject.numeDisciplina);
    m_subjectCombo->setCurrentIndex(-1);
    layout->addWidget(m_subjectCombo);
    layout->addSpacing(12);
    QLabel *note = plainLabel(QStringLiteral("Absența va fi înregistrată cu data de azi."), this,
                              QStringLiteral("color: #616161;"));
    layout->addWidget(note);
    m_confirm = addButtons(this, layout, QStringLiteral("Adaugă"));
    m_confirm->setEnabled(false);
    connect(m_subjectCombo, &QComboBox::currentIndexChanged, this,
            [this] { m_confirm->setEnabled(selectedSubject().has_value()); });
}

std::optional<Subject> AbsenceDialog::selectedSubject() const
{
    const int index = m_subjectCombo->currentIndex();
    if (index < 0 || index >= m_subjects.size())
        return std::nullopt;
    return m_subjects[index];
}

ConfirmDeleteDialog::ConfirmDeleteDialog(const QString &question, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("confirmDialog"));
    QVBoxLayout *layout = frame(this, QStringLiteral("Confirmare"));
    QLabel *text = plainLabel(question, this, QStringLiteral("font-size: 14px;"));
    text->setObjectName(QStringLiteral("confirmText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    QPushButton *remove = addButtons(this, layout, QStringLiteral("Șterge"));
    remove->setStyleSheet(QStringLiteral("QPushButton { background: #F44336; } QPushButton:hover { background: #E53935; }"));
    setMinimumWidth(360);
}

} // namespace zentrix::cadre
