#pragma once

#include "models/class_room.h"
#include "models/cadre/grade_value.h"
#include "models/cadre/student.h"
#include "models/cadre/subject.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {

class ElevListModel;

// One allocated class: its pupils (blocked ones marked), the way into a
// pupil's grade book and the class statistics. Loads the pupils, the
// teacher's subjects and the grade values together and hands the last two on.
class ClassDetailScreen : public QWidget {
    Q_OBJECT
public:
    ClassDetailScreen(AppContext &context, ClassRoom classRoom, QWidget *parent = nullptr);
    ~ClassDetailScreen() override;

    const ClassRoom &classRoom() const { return m_classRoom; }
    const QList<Student> &students() const;
    const QList<Subject> &subjects() const { return m_subjects; }
    const QList<GradeValue> &gradeValues() const { return m_gradeValues; }

    void reload();

private:
    void openStudent(const Student &student);
    void showAllGrades(const Student &student);
    void openStatistici();

    AppContext &m_context;
    ClassRoom m_classRoom;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_body;
    CardListView *m_list;
    ElevListModel *m_pupils;
    QList<Subject> m_subjects;
    QList<GradeValue> m_gradeValues;
};

} // namespace zentrix::cadre
