#pragma once

#include "models/absence.h"
#include "models/class_room.h"
#include "models/grade.h"
#include "models/grade_value.h"
#include "models/observatie.h"
#include "models/student.h"
#include "models/subject.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageBar;
} // namespace zentrix

namespace zentrix::cadre {

// One pupil's grade book: grades (or qualifiers), absences and
// observations. Grades are recorded, corrected and deleted here, absences
// recorded and (on the day) deleted; every write reloads the lists.
class StudentDetailScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { GradesTab = 0, AbsencesTab = 1, ObservatiiTab = 2, ProgressTab = 3 };

    StudentDetailScreen(AppContext &context, Student student, ClassRoom classRoom, QList<Subject> subjects,
                        QList<GradeValue> gradeValues, QWidget *parent = nullptr);
    ~StudentDetailScreen() override;

    // "" stays ""; an ISO date or date-time becomes dd/MM/yyyy; anything
    // else is shown as it came.
    static QString formatDate(const QString &text);

    const Student &student() const { return m_student; }
    const QList<Grade> &grades() const { return m_grades; }
    const QList<Absence> &absences() const { return m_absences; }
    const QList<Observatie> &observatii() const { return m_observatii; }
    // The grade values this pupil may get: qualifiers or marks.
    QList<GradeValue> filteredGradeValues() const;
    bool usesQualifiers() const { return m_student.usesQualifiers(); }

    void reload();
    void showAddGradeDialog();
    void showEditGradeDialog(const Grade &grade);
    void confirmDeleteGrade(const Grade &grade);
    void showAddAbsenceDialog();
    void confirmDeleteAbsence(const Absence &absence);
    void showAllGrades();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> loadData();
    QCoro::Task<> loadObservatii();
    // Runs one write; on success reloads and shows successText in green,
    // on failure "Eroare: " + the error in red.
    QCoro::Task<> runWrite(QCoro::Task<> write, QString successText);

    void render();
    void rebuildGrades();
    void rebuildAbsences();
    void rebuildObservatii();
    void updateTabTitles();
    void updateFab();
    void placeFab();

    AppContext &m_context;
    Student m_student;
    ClassRoom m_classRoom;
    QList<Subject> m_subjects;
    QList<GradeValue> m_gradeValues;

    PageBar *m_bar;
    LoadStateView *m_body;
    QTabWidget *m_tabs;
    QVBoxLayout *m_gradesLayout = nullptr;
    QWidget *m_gradesPage;
    QWidget *m_absencesPage;
    QWidget *m_observatiiPage;
    QPushButton *m_fab;

    QList<Grade> m_grades;
    QList<Absence> m_absences;
    QList<Observatie> m_observatii;
    bool m_loading = true;
    std::optional<QString> m_error;
    int m_loadGeneration = 0;
};

} // namespace zentrix::cadre
