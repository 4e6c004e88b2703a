#pragma once

#include "models/class_room.h"
#include "models/cadre/disciplina_catalog.h"
#include "models/cadre/student.h"

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace zentrix {
class AppContext;
class CardListView;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {

class ProgresDisciplinaModel;

// The progress tab of a pupil's grade book ("Fișa progres"): the
// teacher's subjects, the subject manager behind the settings button, and
// for an active subject the pupil's progress sheet as a PDF in the preview.
class ProgresTab : public QWidget {
    Q_OBJECT
public:
    ProgresTab(AppContext &context, PageWork *work, Student student, ClassRoom classRoom, QWidget *parent = nullptr);

    // Loads the subjects the first time only.
    void ensureLoaded();
    void loadDiscipline();
    void openManager();
    void generate(const DisciplinaCatalog &disciplina);
    const QList<DisciplinaCatalog> &discipline() const;

private:
    AppContext &m_context;
    PageWork *m_work;
    Student m_student;
    ClassRoom m_classRoom;
    ProgresDisciplinaModel *m_model;
    QStackedWidget *m_stack;
    CardListView *m_list;
    bool m_loaded = false;
    bool m_loading = false;
};

} // namespace zentrix::cadre
