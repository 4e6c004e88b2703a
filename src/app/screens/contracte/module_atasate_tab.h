#pragma once

#include "models/contracte/contracte_records.h"
#include "services/contracte/module_service_base.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace zentrix {
class AppContext;
class LoadStateView;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class ModuleAtasateModel;
class ModuleAtasateView;

// Where a record's modules live: its attached modules, the library they
// come from and the write that replaces the record's whole module list.
struct ModuleSource {
    std::function<QCoro::Task<QList<ModulAtasat>>(PageWork &)> attached;
    std::function<QCoro::Task<QList<ModulContract>>(PageWork &)> library;
    std::function<QCoro::Task<Saved>(PageWork &, QList<ModulOrdine>)> save;
    // Shown when no module is attached.
    QString emptyText;
    // Shown (orange, 5 s) instead of the offer when the library itself is
    // empty; none: the offer says every module is attached.
    QString emptyLibraryText;
};

// The "Module" tab of a contract, letter or report: the attached modules
// in order (a card each, opened to read its text and remove it), attaching
// from the library, reordering by dragging a card's handle (or "Mută sus" /
// "Mută jos") and removing. Every change sends the whole list, numbered
// 0..n in display order; a refusal shows the server's message, and a
// refused reorder brings back the server's order. While a change runs the
// tab's actions are disabled.
class ModuleAtasateTab : public QWidget {
    Q_OBJECT
public:
    ModuleAtasateTab(AppContext &context, ModuleSource source, QWidget *parent = nullptr);
    ~ModuleAtasateTab() override;

    // Reads the attached modules and the library again.
    void load();

    // The attached modules, in display order.
    const QList<ModulAtasat> &attached() const { return m_attached; }
    const QList<ModulContract> &library() const { return m_library; }
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }

    // "Adaugă modul": the library modules not attached yet, in a dialog.
    void offerModules();
    // The library modules the offer lists.
    QList<ModulContract> offered() const;
    void attach(const ModulContract &modul);
    void remove(int row);
    // Moves the module at oldIndex to the place before newIndex (an index of
    // the list as it was; the list's size puts it last).
    void reorder(int oldIndex, int newIndex);
    // Shows or hides the text of the module at row.
    void setExpanded(int row, bool expanded);

Q_SIGNALS:
    // A load ended (read or not).
    void loaded();

private:
    void show(const QList<ModulAtasat> &attached);
    void send(QList<ModulOrdine> module, bool reloadOnRefusal);
    void setBusy(bool busy);
    // Gives the keyboard to the row of the module just attached.
    void focusAttachedNow();

    AppContext &m_context;
    ModuleSource m_source;
    PageWork *m_work;
    LoadStateView *m_body;
    QPushButton *m_add;
    QLabel *m_count;
    QStackedWidget *m_stack;
    QLabel *m_empty;
    ModuleAtasateView *m_list;
    ModuleAtasateModel *m_model;
    QList<ModulAtasat> m_attached;
    QList<ModulContract> m_library;
    bool m_loading = false;
    bool m_busy = false;
    // The module just attached, whose row takes the keyboard once read.
    int m_attachedNow = 0;
};

} // namespace zentrix::contracte
