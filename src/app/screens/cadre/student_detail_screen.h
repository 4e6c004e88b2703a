#pragma once

#include "models/cadre/absence.h"
#include "models/class_room.h"
#include "models/cadre/grade.h"
#include "models/cadre/grade_value.h"
#include "models/cadre/observatie.h"
#include "models/cadre/student.h"
#include "models/cadre/subject.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zentrix {
class FloatingButton;
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {

class AbsenceListModel;
class GradeListModel;
class ObservatieListModel;
class ObservatiiPanel;
class ProgresTab;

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
    const QList<Grade> &grades() const;
    const QList<Absence> &absences() const;
    const QList<Observatie> &observatii() const;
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
    // The "⋮" menu of a grade (objectName "gradeMenu") at globalPos.
    void showGradeMenu(const Grade &grade, const QPoint &globalPos);
    // The observations tab: quick chips, the list and the free-text bar.
    ObservatiiPanel *observatiiPanel() const { return m_observatiiPanel; }
    // The progress tab: the teacher's subjects and the progress sheets.
    ProgresTab *progresTab() const { return m_progresTab; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A tab page: the cards, or a centred text when there are none.
    struct ListPage {
        QWidget *page = nullptr;
        CardListView *list = nullptr;
        QLabel *empty = nullptr;
    };

    ListPage makeListPage(const QString &pageName, const QString &listName, const QString &emptyText,
                          const QString &emptyName, int bottomMargin);
    static void showRows(const ListPage &page, bool hasRows);
    void loadObservatii();
    // A form's write went through: the text in green, then a reload.
    void writeDone(const QString &successText);

    void updateTabTitles();
    void updateFab();
    void placeFab();

    AppContext &m_context;
    Student m_student;
    ClassRoom m_classRoom;
    QList<Subject> m_subjects;
    QList<GradeValue> m_gradeValues;

    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_body;
    QTabWidget *m_tabs;
    GradeListModel *m_grades;
    AbsenceListModel *m_absences;
    ObservatieListModel *m_observatii;
    ListPage m_gradesPage;
    ListPage m_absencesPage;
    ListPage m_observatiiPage;
    ObservatiiPanel *m_observatiiPanel = nullptr;
    ProgresTab *m_progresTab = nullptr;
    FloatingButton *m_fab;
};

} // namespace zentrix::cadre
