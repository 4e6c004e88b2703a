#pragma once

#include "models/contracte/contracte_records.h"
#include "services/contracte/module_service_base.h"
#include "widgets/forms/page_work.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QPushButton;

namespace zentrix {
class FloatingButton;
class AppContext;
class LoadStateView;
} // namespace zentrix

namespace zentrix::contracte {

class ModuleCardList;
class ModuleListModel;

// One library of reusable text modules: its texts and the four calls of
// its server script. Reads take the page's services, writes its writers.
struct ModuleLibrary {
    // Prefix of the page's object names ("module", "moduleAdresa", "modulePv").
    QString name;
    // The list's accessible name.
    QString listName;
    QString emptyText;
    QString newTitle;
    QString editTitle;
    QString deleteTitle;
    std::function<QCoro::Task<QList<ModulContract>>(PageWork &)> list;
    std::function<QCoro::Task<Saved>(PageWork &, ModulContract)> add;
    std::function<QCoro::Task<Saved>(PageWork &, ModulContract)> update;
    // A refused deletion without a message reads "Eroare".
    std::function<QCoro::Task<Saved>(PageWork &, int)> remove;

    // The calls of service S (getModule, addModul, updateModul, deleteModul).
    template <typename S>
    void callsOf()
    {
        list = [](PageWork &work) { return work.service<S>()->getModule(); };
        add = [](PageWork &work, ModulContract m) { return work.writer<S>()->addModul(std::move(m)); };
        update = [](PageWork &work, ModulContract m) { return work.writer<S>()->updateModul(std::move(m)); };
        remove = [](PageWork &work, int id) { return work.writer<S>()->deleteModul(id, QStringLiteral("Eroare")); };
    }
};

// A library of text modules ("Module contracte" as built here): a card per
// module in the server's order (cards can be dragged, or moved with
// Alt+Up / Alt+Down, on screen only), a dialog to add or edit one and a
// confirmed delete.
class ModuleScreen : public QWidget {
    Q_OBJECT
public:
    explicit ModuleScreen(AppContext &context, QWidget *parent = nullptr);
    ~ModuleScreen() override;

    void load();
    // The modules on screen, in their on-screen order.
    QList<ModulContract> shown() const;
    // Opens the dialog on a module (none: a new one); the dialog is returned.
    QWidget *openForm(std::optional<ModulContract> modul);
    void confirmDelete(int row);
    // Moves a card on screen only: the module at from ends up at to.
    void moveRow(int from, int to);

protected:
    ModuleScreen(AppContext &context, ModuleLibrary library, QWidget *parent);

private:
    AppContext &m_context;
    ModuleLibrary m_library;
    PageWork *m_work;
    LoadStateView *m_body;
    ModuleCardList *m_list;
    ModuleListModel *m_model;
    FloatingButton *m_fab;
};

// The first 80 characters of a module's text, "..." after a longer one.
QString moduleExcerpt(const QString &continut);

} // namespace zentrix::contracte
