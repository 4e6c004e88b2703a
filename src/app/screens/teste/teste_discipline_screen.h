#pragma once

#include "models/teste/teste_models.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPoint;
class QToolButton;

namespace zentrix {
class AppContext;
class CardListView;
class LoadStateView;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::teste {
class ChestionareApiService;
}

namespace zentrix::teste {

class DisciplineListModel;

// The teacher's subjects and their chapters: one card per subject that
// opens to its chapters; subjects and chapters are added, renamed and
// deleted on the server, and every change is followed by a full reload.
class TesteDisciplineScreen : public QWidget {
    Q_OBJECT
public:
    explicit TesteDisciplineScreen(AppContext &context, QWidget *parent = nullptr);
    ~TesteDisciplineScreen() override;

    // Reads the subjects, then each subject's chapters one after another;
    // successText, when given, is shown once the list is read again.
    void reload(const QString &successText = {});

    // Writes a name the user typed.
    using NameWrite = std::function<QCoro::Task<>(QString)>;

    struct Data {
        QList<ElementDenumit> discipline;
        QHash<int, QList<ElementDenumit>> capitole;
    };

private:
    void render();
    void openRow(int row);
    void showMenu(int row, const QPoint &globalPos);
    void onAction(int row, const QString &actionId, const QPoint &globalPos);
    void addDisciplina();
    void renameDisciplina(const ElementDenumit &disciplina);
    void deleteDisciplina(const ElementDenumit &disciplina);
    void addCapitol(const ElementDenumit &disciplina);
    void renameCapitol(const ElementDenumit &capitol);
    void deleteCapitol(const ElementDenumit &capitol);
    // Asks for a name and writes it through the write made for the
    // writing service: trimmed, only when it is not empty and differs from
    // current (else the form closes without a write); then reloads and
    // shows successText. A refusal keeps the form open.
    void askName(const QString &objectName, const QString &title, const QString &hint, const QString &current,
                 const QString &confirmText, const QString &successText,
                 std::function<NameWrite(std::shared_ptr<teste::ChestionareApiService>)> write);
    void change(QCoro::Task<> task, const QString &successText);

    AppContext &m_context;
    PageWork *m_work;
    PageBar *m_bar;
    LoadStateView *m_state;
    CardListView *m_list;
    DisciplineListModel *m_model;
    QToolButton *m_add;
    Data m_data;
    QHash<int, bool> m_deschise;
};

} // namespace zentrix::teste
