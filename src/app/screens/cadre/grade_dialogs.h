#pragma once

#include "models/cadre/grade_value.h"
#include "models/cadre/subject.h"
#include "widgets/forms/form_dialog.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace zentrix::cadre {

// The dialog that records a new grade (subject, value, date) or corrects an
// existing one (value and date; the subject stays). "Adaugă"/"Salvează"
// stays disabled until every choice is made.
class GradeDialog : public FormDialog {
    Q_OBJECT
public:
    static inline const QDate kEarliestDate{2020, 1, 1};

    struct Wording {
        QString title;
        QString valueLabel;
    };

    // A new grade: no subject and no value chosen, today's date.
    GradeDialog(const Wording &wording, const QList<Subject> &subjects, const QList<GradeValue> &values,
                QWidget *parent);
    // A correction: the value whose id is selectedId is preselected (none
    // when no allowed value has it), the date is date.
    GradeDialog(const Wording &wording, const QString &subjectName, const QList<GradeValue> &values,
                std::optional<int> selectedId, const QDate &date, QWidget *parent);

    std::optional<Subject> selectedSubject() const;
    std::optional<GradeValue> selectedValue() const;
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    // Opens the calendar (objectName "datePicker") limited to 1 January
    // 2020 .. today.
    void pickDate();

private:
    void build(const Wording &wording);
    void showDate();

    bool m_editing;
    QList<Subject> m_subjects;
    QList<GradeValue> m_values;
    QComboBox *m_subjectCombo = nullptr;
    QComboBox *m_valueCombo = nullptr;
    QPushButton *m_dateButton = nullptr;
    QDate m_date;
    QString m_subjectName;
};

// "Adaugă absență": a subject; the server records today's date.
class AbsenceDialog : public FormDialog {
    Q_OBJECT
public:
    AbsenceDialog(const QList<Subject> &subjects, QWidget *parent);
    std::optional<Subject> selectedSubject() const;

private:
    QList<Subject> m_subjects;
    QComboBox *m_subjectCombo;
};

} // namespace zentrix::cadre
