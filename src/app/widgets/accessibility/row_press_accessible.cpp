#include "widgets/accessibility/row_press_accessible.h"

#include "widgets/behaviour/keyboard_keeper.h"

#include "widgets/accessible_marks.h"
#include "widgets/action_words.h"
#include "widgets/accessibility/inner_node_accessible.h"
#include "widgets/item_press.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QTreeView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace zentrix {

namespace {

// The property of a view whose rows offer their command only.
constexpr char kOnlyCommandsProperty[] = "rowsOfferOnlyCommands";

// What the rows of a view run, kept on the view.
class RowCommand : public QObject {
public:
    RowCommand(QAbstractItemView *view, std::function<QString(const QModelIndex &)> nameOf,
               std::function<bool(const QModelIndex &)> isCommand, std::function<void(const QModelIndex &)> press)
        : QObject(view), nameOf(std::move(nameOf)), isCommand(std::move(isCommand)), press(std::move(press))
    {
        setObjectName(QStringLiteral("rowCommand"));
    }
    const std::function<QString(const QModelIndex &)> nameOf;
    const std::function<bool(const QModelIndex &)> isCommand;
    const std::function<void(const QModelIndex &)> press;
};

// A further action of the rows of a view (addRowAction), kept on the view.
class RowAction : public QObject {
public:
    RowAction(QAbstractItemView *view, QString name, QString keys, std::function<bool(const QModelIndex &)> isOffered,
              std::function<void(const QModelIndex &)> run)
        : QObject(view), name(std::move(name)), keys(std::move(keys)), isOffered(std::move(isOffered)),
          run(std::move(run))
    {
        setObjectName(QStringLiteral("rowAction"));
    }
    const QString name;
    const QString keys;
    const std::function<bool(const QModelIndex &)> isOffered;
    const std::function<void(const QModelIndex &)> run;
};

// The further actions a row at index offers, in the order they were added.
QList<RowAction *> rowActionsAt(QObject *view, const QModelIndex &index)
{
    QList<RowAction *> offered;
    if (!view || !index.isValid())
        return offered;
    for (RowAction *action : view->findChildren<RowAction *>(QStringLiteral("rowAction"), Qt::FindDirectChildrenOnly))
        if (action->isOffered(index))
            offered << action;
    return offered;
}

RowAction *rowActionNamed(QObject *view, const QModelIndex &index, const QString &name)
{
    for (RowAction *action : rowActionsAt(view, index))
        if (action->name == name)
            return action;
    return nullptr;
}

RowCommand *commandOf(QObject *view)
{
    return view ? view->findChild<RowCommand *>(QStringLiteral("rowCommand"), Qt::FindDirectChildrenOnly) : nullptr;
}

// The keys of a view whose rows run a command: Return, Enter and Space on
// the current row run what the tree names its press (a group folds, a
// tile opens), or else the row's further action read with Return (a
// document opens), as the tree says. Qt's Return only activates a row,
// and its Space only selects it. Space on a row with a tick ticks it, as
// in Qt. A pop-up's list (a drop-down's, a list of suggestions) keeps its
// own keys: it chooses by them already.
class RowKeys : public QObject {
public:
    explicit RowKeys(QAbstractItemView *view) : QObject(view), m_view(view)
    {
        setObjectName(QStringLiteral("rowKeys"));
        view->installEventFilter(this);
    }

    static void install(QAbstractItemView *view)
    {
        if (!view->findChild<RowKeys *>(QStringLiteral("rowKeys"), Qt::FindDirectChildrenOnly))
            new RowKeys(view);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress || m_view->window()->windowType() == Qt::Popup)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Space)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return false;
        // Space ticks a row with a tick, as Qt does (a class of a launch
        // ticks by Space and folds by Return).
        if (key->key() == Qt::Key_Space && current.flags().testFlag(Qt::ItemIsUserCheckable)
            && current.data(Qt::CheckStateRole).isValid())
            return false;
        if (RowCommand *command = commandOf(m_view); command && command->isCommand(current)) {
            if (!key->isAutoRepeat())
                command->press(current);
            return true;
        }
        for (RowAction *action : rowActionsAt(m_view, current)) {
            if (action->keys != QStringLiteral("Return"))
                continue;
            if (!key->isAutoRepeat())
                action->run(current);
            return true;
        }
        return false;
    }

private:
    QAbstractItemView *m_view;
};

// The model index of a cell of Qt's own node: a tree counts its rows as
// shown (expanded rows included), a list or table by the model's rows.
QModelIndex indexOfCell(QAbstractItemView *view, QAccessibleTableCellInterface *cell)
{
    if (!view || !view->model() || !cell)
        return {};
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        QModelIndex index = view->model()->index(0, 0, view->rootIndex());
        for (int row = 0; row < cell->rowIndex() && index.isValid(); ++row)
            index = tree->indexBelow(index);
        return index.isValid() ? index.siblingAtColumn(cell->columnIndex()) : QModelIndex();
    }
    return view->model()->index(cell->rowIndex(), cell->columnIndex(), view->rootIndex());
}

// One row (a cell) of the view: Qt's own, with the command's action first.
class RowAccessible : public InnerNodeAccessible, public QAccessibleActionInterface, public QAccessibleTextInterface {
public:
    // The action that opens a row the user edits in place for editing, as
    // F2 or a double click does.
    static inline const QString kEditAction = QStringLiteral("Editează");

    RowAccessible(QAbstractItemView *view, QAccessible::Id inner) : InnerNodeAccessible(inner), m_view(view) {}

    bool isValid() const override { return m_view && inner() && inner()->isValid(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    // A row reads words only: the marks its text shows stay on screen. A
    // row the user can edit answers its text as its value, and takes a
    // value written through the tree as typed.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && isEditable())
            return index().data(Qt::EditRole).toString();
        return spokenText(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && isEditable()) {
            const QModelIndex i = index();
            const_cast<QAbstractItemModel *>(i.model())->setData(i, text, Qt::EditRole);
            return;
        }
        InnerNodeAccessible::setText(t, text);
    }
    // A row with a tick is a check box: assistive technology says it is
    // checked or not from its role.
    QAccessible::Role role() const override
    {
        QAccessibleInterface *i = inner();
        if (!i)
            return QAccessible::NoRole;
        const QAccessible::Role own = i->role();
        const bool row = own == QAccessible::Cell || own == QAccessible::ListItem || own == QAccessible::TreeItem;
        return row && i->state().checkable ? QAccessible::CheckBox : own;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = InnerNodeAccessible::state();
        if (state.invalid)
            return state;
        // A row of a view that does not show is not showing, nor focused
        // (a closed drop-down's entry that was current).
        if (!m_view || !m_view->isVisible()) {
            state.invisible = true;
            state.offscreen = true;
            state.focused = false;
        }
        // The current row is focused only while its view holds the
        // keyboard (Qt's says so at all times): not while the keyboard is
        // in another field, nor in the field open over the row (a new
        // folder's name being written), nor in a menu opened over the list.
        // An open drop-down's list takes the keys while it shows; a list of
        // suggestions leaves them in its field, which alone is focused.
        if (m_view && ((!holdsKeyboard(m_view) && m_view->window()->windowType() != Qt::Popup)
                       || suggestsForField(m_view)))
            state.focused = false;
        if (isEditable())
            state.editable = true;
        // A group of a tree that is shut says so (Qt tells only that it
        // can open, and that it is open).
        if (state.expandable && !state.expanded)
            state.collapsed = true;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        // A row the user edits reads its text as a field's.
        if (type == QAccessible::TextInterface)
            return isEditable() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return InnerNodeAccessible::interface_cast(type);
    }

    // The row's text, as a field that is not being edited shows it.
    QString editText() const { return index().data(Qt::EditRole).toString(); }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = editText();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(editText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override
    {
        if (m_view)
            m_view->scrollTo(index());
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QModelIndex index() const
    {
        QAccessibleInterface *i = inner();
        return i ? indexOfCell(m_view, i->tableCellInterface()) : QModelIndex();
    }
    // Whether the user can edit the row's text in place (Qt's node does
    // not say). The rows of a pop-up list (a drop-down's, a completer's)
    // are only chosen.
    bool isEditable() const
    {
        const QModelIndex i = index();
        return m_view && i.isValid() && i.flags().testFlag(Qt::ItemIsEditable)
            && m_view->editTriggers() != QAbstractItemView::NoEditTriggers
            && m_view->window()->windowType() != Qt::Popup;
    }
    bool runsCommand() const
    {
        RowCommand *command = commandOf(m_view);
        const QModelIndex i = index();
        return command && i.isValid() && command->isCommand(i);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (runsCommand())
            names << pressAction();
        if (isEditable())
            names << kEditAction;
        if (!runsCommand() && m_view && m_view->property(kOnlyCommandsProperty).toBool())
            return names + furtherActionNames();
        if (QAccessibleInterface *i = inner(); i && i->actionInterface())
            names += i->actionInterface()->actionNames();
        return names + furtherActionNames();
    }
    // The row's own further actions (addRowAction), by their names.
    QStringList furtherActionNames() const
    {
        QStringList names;
        for (const RowAction *action : rowActionsAt(m_view, index()))
            names << action->name;
        return names;
    }
    QString localizedActionName(const QString &name) const override
    {
        if (name == pressAction() && runsCommand())
            return commandOf(m_view)->nameOf(index());
        if (name == kEditAction)
            return kEditAction;
        if (rowActionNamed(m_view, index(), name))
            return name;
        if (name == toggleAction())
            if (const QString words = toggleWords(); !words.isEmpty())
                return words;
        if (QAccessibleInterface *i = inner(); i && i->actionInterface())
            return i->actionInterface()->localizedActionName(name);
        return QAccessibleActionInterface::localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }

    // What Qt's "Toggle" does on this row, in words: a tick or its
    // removal on a row with a tick (a launch's class ticks by it while its
    // press folds it), the row's command where the view runs it from that
    // action (pressOnAccessibleToggle), else a selection.
    QString toggleWords() const
    {
        const QModelIndex i = index();
        if (!i.isValid())
            return {};
        if ((i.flags() & Qt::ItemIsUserCheckable) && i.data(Qt::CheckStateRole).isValid())
            return zentrix::toggleWords(ToggleKind::Tick, i.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked);
        if (m_view->property(kAccessiblePressProperty).toBool() && runsCommand())
            return commandOf(m_view)->nameOf(i);
        const QItemSelectionModel *selection = m_view->selectionModel();
        return zentrix::toggleWords(ToggleKind::Select, selection && selection->isSelected(i));
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Return")};
        if (name == kEditAction)
            return {QStringLiteral("F2")};
        if (const RowAction *action = rowActionNamed(m_view, index(), name))
            return action->keys.isEmpty() ? QStringList() : QStringList{action->keys};
        if (QAccessibleInterface *i = inner(); i && i->actionInterface())
            return i->actionInterface()->keyBindingsForAction(name);
        return {};
    }
    void doAction(const QString &name) override
    {
        // The work its command starts starts on this row: the keyboard
        // comes back here (a group's fold opened or closed is no work).
        if (name == pressAction() && runsCommand() && !m_view->model()->hasChildren(index()))
            takeKeyboardForRowPress(m_view, index());
        if (name == pressAction() && runsCommand()) {
            commandOf(m_view)->press(index());
            return;
        }
        if (name == kEditAction && isEditable()) {
            // The keyboard goes to the row's field, as it does after F2.
            const QModelIndex i = index();
            m_view->setFocus(Qt::OtherFocusReason);
            m_view->setCurrentIndex(i);
            m_view->edit(i);
            return;
        }
        if (RowAction *action = rowActionNamed(m_view, index(), name)) {
            // Runs once the event loop turns: the row, and this node, may
            // go with what it does.
            QTimer::singleShot(0, action, [action, row = QPersistentModelIndex(index())] {
                if (row.isValid() && action->isOffered(row))
                    action->run(row);
            });
            return;
        }
        if (!runsCommand() && m_view && m_view->property(kOnlyCommandsProperty).toBool())
            return;
        if (QAccessibleInterface *i = inner(); i && i->actionInterface())
            i->actionInterface()->doAction(name);
    }

private:
    QPointer<QAbstractItemView> m_view;
};

// The view: Qt's own node, whose rows it hands out as RowAccessible.
class ViewAccessible : public InnerNodeAccessible, public QAccessibleTableInterface {
public:
    ViewAccessible(QAbstractItemView *view, QAccessible::Id inner) : InnerNodeAccessible(inner), m_view(view) {}

    ~ViewAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
        deleteInner();
    }

    // The row node standing for Qt's own cell node.
    QAccessibleInterface *wrap(QAccessibleInterface *cell) const
    {
        if (!cell || cell->object() || !cell->tableCellInterface())
            return cell;
        const QAccessible::Id id = QAccessible::uniqueId(cell);
        if (auto found = m_rows.constFind(id); found != m_rows.constEnd())
            if (QAccessibleInterface *row = QAccessible::accessibleInterface(*found))
                return row;
        auto *row = new RowAccessible(m_view, id);
        m_rows.insert(id, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    static QAccessibleInterface *unwrap(const QAccessibleInterface *node)
    {
        if (const auto *row = dynamic_cast<const RowAccessible *>(node))
            return row->inner();
        return const_cast<QAccessibleInterface *>(node);
    }

    bool isValid() const override { return m_view && inner() && inner()->isValid(); }
    QObject *object() const override { return m_view; }
    // A list without a name of its own that is a drop-down's open list is
    // read by the drop-down's name: the reader says what the list chooses.
    QString text(QAccessible::Text t) const override
    {
        const QString own = InnerNodeAccessible::text(t);
        if (t != QAccessible::Name || !own.trimmed().isEmpty())
            return own;
        if (const QComboBox *combo = comboOf(m_view))
            if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(const_cast<QComboBox *>(combo)))
                return node->text(QAccessible::Name);
        return own;
    }
    // The drop-down whose list view is (a drop-down's list sits in the
    // pop-up window it opens, a child of the drop-down).
    static const QComboBox *comboOf(const QAbstractItemView *view)
    {
        const QWidget *up = view ? view->parentWidget() : nullptr;
        for (int level = 0; up && level < 2; ++level, up = up->parentWidget())
            if (const auto *combo = qobject_cast<const QComboBox *>(up))
                return combo->view() == view ? combo : nullptr;
        return nullptr;
    }
    // A list that does not show (a closed drop-down's, a page behind
    // another) is not showing; Qt's node of a view says nothing of it.
    // A screen reader follows one focused node: with the keyboard on a
    // row, the row reports the focus and the list around it does not (Qt's
    // reports both); the list reports it only while it has no current row.
    QAccessible::State state() const override
    {
        QAccessible::State state = InnerNodeAccessible::state();
        if (!state.invalid && (!m_view || !m_view->isVisible())) {
            state.invisible = true;
            state.offscreen = true;
            state.focused = false;
        }
        if (state.focused && currentRow())
            state.focused = false;
        // A list the keyboard waits for (off while its page works) reads
        // focused, its window not.
        readWaitingKeyboard(m_view, state);
        return state;
    }
    QAccessibleInterface *focusChild() const override
    {
        // A field open over a row holds the keyboard while it is open.
        for (QWidget *editor : openEditors())
            if (editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()))
                return QAccessible::queryAccessibleInterface(editor);
        if (QAccessibleInterface *row = currentRow())
            return row;
        // A list of suggestions hands no focus out: its field keeps it.
        if (suggestsForField(m_view))
            return nullptr;
        QAccessibleInterface *own = inner() ? inner()->focusChild() : nullptr;
        return own && own->tableCellInterface() ? wrap(own) : nullptr;
    }
    // The current row's node while the keyboard is on the rows: the view
    // holds it, or the view is an open drop-down's list, which takes the
    // keys while it shows (a list of suggestions does not: its field keeps
    // them).
    QAccessibleInterface *currentRow() const
    {
        if (!m_view || !m_view->isVisible() || !m_view->model()
            || (!holdsKeyboard(m_view) && m_view->window()->windowType() != Qt::Popup)
            || suggestsForField(m_view))
            return nullptr;
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return nullptr;
        int row = current.row();
        // A tree counts its rows as shown, expanded rows included.
        if (auto *tree = qobject_cast<QTreeView *>(m_view.data())) {
            const QModelIndex wanted = current.siblingAtColumn(0);
            QModelIndex index = m_view->model()->index(0, 0, m_view->rootIndex());
            for (row = 0; index.isValid() && index != wanted; ++row)
                index = tree->indexBelow(index);
            if (!index.isValid())
                return nullptr;
        }
        return cellAt(row, current.column());
    }
    QAccessibleInterface *childAt(int x, int y) const override { return inner() ? wrap(inner()->childAt(x, y)) : nullptr; }
    QAccessibleInterface *parent() const override
    {
        // A list that is a window of its own (a pop-up) is a child of the
        // application, where the application lists it.
        if (m_view && m_view->isWindow())
            return QAccessible::queryAccessibleInterface(qApp);
        return InnerNodeAccessible::parent();
    }
    // Qt's node of a tree lists its column headers before the rows, shown
    // or not: a header the tree hides is left out ("1" read before a
    // list of classes).
    int hiddenHeaderCells() const
    {
        const auto *tree = qobject_cast<const QTreeView *>(m_view.data());
        if (!tree || !tree->isHeaderHidden() || !tree->model())
            return 0;
        return tree->model()->columnCount(tree->rootIndex());
    }
    // The fields open over rows (a row being edited in place), after the
    // rows: Qt's node leaves them out of the tree.
    QList<QWidget *> openEditors() const
    {
        QList<QWidget *> editors;
        if (m_view)
            for (QWidget *w : m_view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    editors << w;
        return editors;
    }
    int rowChildren() const { return inner() ? std::max(0, inner()->childCount() - hiddenHeaderCells()) : 0; }
    int childCount() const override { return inner() ? rowChildren() + int(openEditors().size()) : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (!inner() || index < 0)
            return nullptr;
        const int rows = rowChildren();
        if (index >= rows) {
            const QList<QWidget *> editors = openEditors();
            return index - rows < editors.size() ? QAccessible::queryAccessibleInterface(editors.at(index - rows))
                                                 : nullptr;
        }
        return wrap(live([&] { return inner()->child(index + hiddenHeaderCells()); }));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() && child->object()->isWidgetType()) {
            const int editor = int(openEditors().indexOf(static_cast<QWidget *>(child->object())));
            if (editor >= 0)
                return rowChildren() + editor;
        }
        const int index = inner() ? inner()->indexOfChild(unwrap(child)) : -1;
        const int skipped = hiddenHeaderCells();
        return index < skipped ? -1 : index - skipped;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return inner() && inner()->tableInterface() ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
        return InnerNodeAccessible::interface_cast(type);
    }

    // Qt's cell that ask answers, alive: Qt's node keeps the cell of a row
    // removed at the place the row had (its cells are told of a removal
    // before the row goes), so asked for the row now there it answered a
    // dead cell; then its cells are made anew, and asked again.
    template <typename Ask>
    QAccessibleInterface *live(Ask ask) const
    {
        QAccessibleInterface *cell = ask();
        if (!cell || cell->isValid() || !table() || !m_view)
            return cell;
        QAccessibleTableModelChangeEvent reset(m_view, QAccessibleTableModelChangeEvent::ModelReset);
        table()->modelChange(&reset);
        dropRowsOfGoneCells();
        return ask();
    }

    // The table, with its cells handed out as rows.
    QAccessibleTableInterface *table() const { return inner() ? inner()->tableInterface() : nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return table() ? wrap(live([&] { return table()->cellAt(row, column); })) : nullptr;
    }
    QAccessibleInterface *caption() const override { return table() ? table()->caption() : nullptr; }
    QAccessibleInterface *summary() const override { return table() ? table()->summary() : nullptr; }
    QString columnDescription(int column) const override { return table() ? table()->columnDescription(column) : QString(); }
    QString rowDescription(int row) const override { return table() ? table()->rowDescription(row) : QString(); }
    int columnCount() const override { return table() ? table()->columnCount() : 0; }
    int rowCount() const override { return table() ? table()->rowCount() : 0; }
    int selectedCellCount() const override { return table() ? table()->selectedCellCount() : 0; }
    int selectedColumnCount() const override { return table() ? table()->selectedColumnCount() : 0; }
    int selectedRowCount() const override { return table() ? table()->selectedRowCount() : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        if (table())
            for (QAccessibleInterface *cell : table()->selectedCells())
                cells << wrap(cell);
        return cells;
    }
    QList<int> selectedColumns() const override { return table() ? table()->selectedColumns() : QList<int>(); }
    QList<int> selectedRows() const override { return table() ? table()->selectedRows() : QList<int>(); }
    bool isColumnSelected(int column) const override { return table() && table()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return table() && table()->isRowSelected(row); }
    bool selectRow(int row) override { return table() && table()->selectRow(row); }
    bool selectColumn(int column) override { return table() && table()->selectColumn(column); }
    bool unselectRow(int row) override { return table() && table()->unselectRow(row); }
    bool unselectColumn(int column) override { return table() && table()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (table())
            table()->modelChange(event);
        dropRowsOfGoneCells();
    }
    // The row nodes whose Qt cell is gone go too.
    void dropRowsOfGoneCells() const
    {
        for (auto it = m_rows.begin(); it != m_rows.end();) {
            if (!QAccessible::accessibleInterface(it.key())) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = m_rows.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    QPointer<QAbstractItemView> m_view;
    // Qt's cell node → its row node.
    mutable QHash<QAccessible::Id, QAccessible::Id> m_rows;
};

bool g_buildingInner = false;

// Qt's own item views, whose rows Qt's nodes stand for (a view of the
// program's own, or a Qt subclass with a node of its own, keeps its node).
bool isPlainItemView(const QString &className)
{
    static const QStringList plain{QStringLiteral("QListView"),   QStringLiteral("QTreeView"),
                                   QStringLiteral("QTableView"),  QStringLiteral("QListWidget"),
                                   QStringLiteral("QTreeWidget"), QStringLiteral("QTableWidget"),
                                   QStringLiteral("QComboBoxListView"), QStringLiteral("QFileDialogTreeView"),
                                   QStringLiteral("QFileDialogListView")};
    return plain.contains(className);
}

QAccessibleInterface *rowPressFactory(const QString &className, QObject *object)
{
    auto *view = qobject_cast<QAbstractItemView *>(object);
    if (g_buildingInner || !view || className != QLatin1String(view->metaObject()->className())
        || (!commandOf(view) && !isPlainItemView(className)))
        return nullptr;
    // Qt's own node for the view (made by the factories after this one).
    QAccessibleInterface *inner = qtOwnNode(view, g_buildingInner);
    if (!inner)
        return nullptr;
    return new ViewAccessible(view, QAccessible::uniqueId(inner));
}

} // namespace

void nameRowPress(QAbstractItemView *view, const QString &name, std::function<bool(const QModelIndex &)> isCommand,
                  std::function<void(const QModelIndex &)> press)
{
    nameRowPress(
        view, [name](const QModelIndex &) { return name; }, std::move(isCommand), std::move(press));
}

void offerOnlyRowCommands(QAbstractItemView *view)
{
    view->setProperty(kOnlyCommandsProperty, true);
}

void addRowAction(QAbstractItemView *view, const QString &name, const QString &keys,
                  std::function<bool(const QModelIndex &)> isOffered, std::function<void(const QModelIndex &)> run)
{
    installItemViewAccessibility();
    for (RowAction *old : view->findChildren<RowAction *>(QStringLiteral("rowAction"), Qt::FindDirectChildrenOnly))
        if (old->name == name)
            delete old;
    new RowAction(view, name, keys, std::move(isOffered), std::move(run));
    RowKeys::install(view);
}

void installItemViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(rowPressFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void nameRowPress(QAbstractItemView *view, std::function<QString(const QModelIndex &)> nameOf,
                  std::function<bool(const QModelIndex &)> isCommand, std::function<void(const QModelIndex &)> press)
{
    installItemViewAccessibility();
    delete commandOf(view);
    new RowCommand(view, std::move(nameOf), std::move(isCommand), std::move(press));
    RowKeys::install(view);
    // A node Qt made for the view before now goes: the next one carries the
    // rows' action.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(view);
    if (current && !dynamic_cast<ViewAccessible *>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

QString foldWords(const QTreeView *tree, const QModelIndex &group)
{
    return zentrix::foldWords(tree->isExpanded(group));
}

void toggleFold(QTreeView *tree, const QModelIndex &group)
{
    tree->setExpanded(group, !tree->isExpanded(group));
}

bool isGroup(const QModelIndex &row)
{
    return row.isValid() && row.model()->hasChildren(row);
}

void nameGroupFolding(QTreeView *tree)
{
    nameRowPress(
        tree, [tree](const QModelIndex &group) { return foldWords(tree, group); }, isGroup,
        [tree](const QModelIndex &group) { toggleFold(tree, group); });
}

} // namespace zentrix
