#pragma once

#include "models/cadre/disciplina_catalog.h"

#include <QCoroTask>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>


class QPushButton;

namespace zentrix {
class FloatingButton;
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::cadre {

class DisciplinaListModel;

// The teacher's own subjects used at grading ("Gestionare discipline"):
// add, rename, switch between active and inactive, delete. Every
// confirmed change reloads the list from the server and emits
// disciplineChanged.
class DisciplineManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit DisciplineManagementScreen(AppContext &context, QWidget *parent = nullptr);
    ~DisciplineManagementScreen() override;

    const QList<DisciplinaCatalog> &discipline() const;

    void load();
    void showAddDialog();
    void showEditDialog(const DisciplinaCatalog &disciplina);
    void toggleValid(const DisciplinaCatalog &disciplina);
    void confirmDelete(const DisciplinaCatalog &disciplina);
    // The row menu (objectName "disciplinaMenu"): "Editează", "Șterge".
    void showMenu(const DisciplinaCatalog &disciplina, const QPoint &globalPos);

signals:
    void disciplineChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A change went through: its text in green (none when empty), a reload
    // and disciplineChanged.
    void changed(const QString &successText);
    void placeFab();

    AppContext &m_context;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_body;
    CardListView *m_list;
    DisciplinaListModel *m_model;
    FloatingButton *m_fab;
    // Whether a list was read: until then a failed load shows its error
    // (with "Reîncearcă"), never the empty list's text.
    bool m_read = false;
};

} // namespace zentrix::cadre
