#pragma once

#include "models/class_room.h"
#include "models/grade_value.h"
#include "models/student.h"
#include "models/subject.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace zentrix {
class AppContext;
class LoadStateView;
class PageBar;
} // namespace zentrix

namespace zentrix::cadre {

// One allocated class: its pupils (blocked ones marked), the way into a
// pupil's grade book and the class statistics. Loads the pupils, the
// teacher's subjects and the grade values together and hands the last two on.
class ClassDetailScreen : public QWidget {
    Q_OBJECT
public:
    ClassDetailScreen(AppContext &context, ClassRoom classRoom, QWidget *parent = nullptr);
    ~ClassDetailScreen() override;

    const ClassRoom &classRoom() const { return m_classRoom; }
    const QList<Student> &students() const { return m_students; }
    const QList<Subject> &subjects() const { return m_subjects; }
    const QList<GradeValue> &gradeValues() const { return m_gradeValues; }

    void reload();

private:
    QCoro::Task<> loadData();
    void render();
    QWidget *buildList();
    void openStudent(const Student &student);
    void openStatistici();

    AppContext &m_context;
    ClassRoom m_classRoom;
    PageBar *m_bar;
    LoadStateView *m_body;
    QList<Student> m_students;
    QList<Subject> m_subjects;
    QList<GradeValue> m_gradeValues;
    bool m_loading = true;
    std::optional<QString> m_error;
    int m_loadGeneration = 0;
};

} // namespace zentrix::cadre
