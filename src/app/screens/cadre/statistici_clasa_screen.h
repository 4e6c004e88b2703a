#pragma once

#include "models/class_room.h"
#include "models/cadre/statistici_clasa.h"
#include "models/cadre/subject.h"
#include "screens/cadre/statistici_filter.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {

class StatisticaListModel;

// Grades, averages and absences of a class in one of the teacher's
// subjects, narrowed on the client by an exact number of grades and a
// comparison on the average.
class StatisticiClasaScreen : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLoadError =
        QStringLiteral("Nu s-au putut încărca statisticile. Verificați conexiunea la internet.");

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
    void render();
    QWidget *buildSubjectList();
    QWidget *buildStatistici();

    AppContext &m_context;
    ClassRoom m_classRoom;
    QList<Subject> m_subjects;
    PageWork *m_work;
    PageBar *m_bar;
    QToolButton *m_filterButton;
    QToolButton *m_subjectsButton;
    QStackedWidget *m_pages;
    QWidget *m_subjectPage;
    LoadStateView *m_statsView;
    QFrame *m_filterBand = nullptr;
    QLabel *m_filterDescription = nullptr;
    QLabel *m_filterCount = nullptr;
    QStackedWidget *m_rowsStack = nullptr;
    QLabel *m_noMatch = nullptr;
    CardListView *m_list = nullptr;
    StatisticaListModel *m_rowsModel;

    std::optional<Subject> m_subject;
    QString m_subjectName;
    std::optional<QList<StatisticaElev>> m_rows;
    StatisticiFiltre m_filtre;
    std::optional<bool> m_filterIconActive;
};

} // namespace zentrix::cadre
