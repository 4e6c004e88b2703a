#pragma once

#include "models/class_room.h"
#include "models/subject.h"
#include "screens/cadre/statistici_filter.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageBar;
} // namespace zentrix

namespace zentrix::cadre {

// Grades, averages and absences of a class in one of the teacher's
// subjects, narrowed on the client by an exact number of grades and a
// comparison on the average.
class StatisticiClasaScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLoadError =
        QStringLiteral("Nu s-au putut încărca statisticile. Verificați conexiunea la internet.");
    // The server answered without the pupils' list (for instance a refusal).
    static inline const QString kNoList =
        QStringLiteral("Serverul nu a trimis statisticile pentru această disciplină.");

    StatisticiClasaScreen(AppContext &context, ClassRoom classRoom, QList<Subject> subjects,
                          QWidget *parent = nullptr);
    ~StatisticiClasaScreen() override;

    const std::optional<Subject> &chosenSubject() const { return m_subject; }
    const StatisticiFiltre &filtre() const { return m_filtre; }
    // The rows that pass the filters now.
    QList<StatisticaElev> visibleRows() const;

    void loadStatistici(const Subject &subject);
    void showFiltreDialog();
    void applyFiltre(const StatisticiFiltre &filtre);
    void backToSubjects();

private:
    QCoro::Task<> loadTask(Subject subject);
    void render();
    QWidget *buildSubjectList();
    QWidget *buildStatistici();
    QWidget *buildElevCard(const StatisticaElev &row, int position, QWidget *parent);

    AppContext &m_context;
    ClassRoom m_classRoom;
    QList<Subject> m_subjects;
    PageBar *m_bar;
    QToolButton *m_filterButton;
    QToolButton *m_subjectsButton;
    QStackedWidget *m_pages;
    QWidget *m_subjectPage;
    LoadStateView *m_statsView;

    std::optional<Subject> m_subject;
    QString m_subjectName;
    bool m_loading = false;
    std::optional<QString> m_error;
    std::optional<QList<StatisticaElev>> m_rows;
    StatisticiFiltre m_filtre;
    int m_loadGeneration = 0;
};

} // namespace zentrix::cadre
