#include "screens/lucrari/lucrare_grid_accessible.h"

#include "screens/lucrari/lucrare_grid.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "widgets/accessible_factory.h"
#include "widgets/accessibility/inner_node_accessible.h"
#include "widgets/accessibility/view_cell_accessible.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>

namespace zentrix::lucrari {

namespace {

const QString kEditName = QStringLiteral("Editează");
const QString kPickDateName = QStringLiteral("Alege data");
// A date cell's second action is named in the words a screen reader says.
const QString kClearAction = QStringLiteral("Golește data");
const QString kClearName = QStringLiteral("Golește data");

// The editor the grid shows over its cell, if any.
QWidget *openEditor(LucrareGridView *grid)
{
    if (!grid->isEditing())
        return nullptr;
    const QList<QWidget *> children = grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        if (child->isVisible())
            return child;
    return nullptr;
}

// A heading of the grid: the corner "#" over the row numbers (place 0) or
// the header of column place - 1. It belongs to the table, which lists the
// headings before its cells.
class LucrareHeaderAccessible : public QAccessibleInterface {
public:
    LucrareHeaderAccessible(LucrareGridView *grid, int place) : m_grid(grid), m_place(place) {}

    LucrareGridView *grid() const { return m_grid; }
    int place() const { return m_place; }

    bool isValid() const override
    {
        return m_grid && m_grid->gridModel() && m_place <= m_grid->gridModel()->columnCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_place == 0 ? QStringLiteral("#")
                                : m_grid->gridModel()->headerData(m_place - 1, Qt::Horizontal).toString();
        if (t == QAccessible::Description && m_place == 0)
            return m_grid->verticalHeader()->accessibleName();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QHeaderView *columns = m_grid->horizontalHeader();
        if (m_place == 0) {
            const QPoint corner = columns->mapTo(m_grid, QPoint(0, 0)) - QPoint(m_grid->verticalHeader()->width(), 0);
            return QRect(m_grid->mapToGlobal(corner), QSize(m_grid->verticalHeader()->width(), columns->height()));
        }
        return QRect(columns->mapToGlobal(QPoint(columns->sectionViewportPosition(m_place - 1), 0)),
                     QSize(columns->sectionSize(m_place - 1), columns->height()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.readOnly = true;
        const QRect local(m_grid->mapFromGlobal(rect().topLeft()), rect().size());
        if (!m_grid->isVisible() || !m_grid->rect().intersects(local)) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

private:
    QPointer<LucrareGridView> m_grid;
    int m_place;
};

// The heading at place of grid's table (0: the corner), made once.
QAccessibleInterface *lucrareHeader(LucrareGridView *grid, int place);

class LucrareCellAccessible : public ViewCellAccessible<LucrareGridView> {
public:
    using ViewCellAccessible::ViewCellAccessible;

    EditorColoana editor() const { return EditorColoana(index().data(LucrareTableModel::EditorRole).toInt()); }
    bool editable() const { return isValid() && grid()->gridModel()->acceptsEdits(); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return index().data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description:
            return index().data(Qt::AccessibleDescriptionRole).toString();
        case QAccessible::Value:
            return index().data(LucrareTableModel::ShownRole).toString();
        default:
            return {};
        }
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QAccessibleInterface *header = isValid() ? lucrareHeader(grid(), column() + 1) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.selected = grid()->selectedRow() == row();
        state.focused = grid()->hasFocus() && grid()->currentIndex() == index();
        state.editable = editable();
        state.readOnly = !editable();
        if (!grid()->viewport()->rect().intersects(grid()->visualRect(index()))) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    // Its actions.
    QStringList actionNames() const override
    {
        if (!editable())
            return {};
        QStringList names{pressAction()};
        if (editor() == EditorColoana::data && !index().data(Qt::EditRole).toString().isEmpty())
            names << kClearAction;
        return names;
    }
    QString localizedActionName(const QString &name) const override
    {
        if (name == pressAction())
            return isValid() && editor() == EditorColoana::data ? kPickDateName : kEditName;
        if (name == kClearAction)
            return kClearName;
        return QAccessibleActionInterface::localizedActionName(name);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {isValid() && editor() == EditorColoana::data ? QStringLiteral("Space") : QStringLiteral("Return")};
        if (name == kClearAction)
            return {QStringLiteral("Delete")};
        return {};
    }
    void doAction(const QString &name) override
    {
        if (!editable())
            return;
        if (name == pressAction())
            grid()->openCell(index());
        else if (name == kClearAction)
            grid()->gridModel()->setData(index(), QString(), Qt::EditRole);
    }
};

// The grid: its cells row by row, then the editor open over a cell.
class LucrareGridAccessible : public ViewTableAccessible<LucrareGridView, LucrareCellAccessible> {
public:
    using ViewTableAccessible::ViewTableAccessible;

    ~LucrareGridAccessible() override { forgetHeaders(); }

    LucrareTableModel *model() const { return grid()->gridModel(); }

    // The corner and one heading per column, before the cells.
    int headerCount() const { return columnCount() > 0 ? columnCount() + 1 : 0; }

    QAccessibleInterface *header(int place) const
    {
        if (place < 0 || place >= headerCount())
            return nullptr;
        if (auto found = m_headers.constFind(place); found != m_headers.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto *node = new LucrareHeaderAccessible(grid(), place);
        m_headers.insert(place, QAccessible::registerAccessibleInterface(node));
        return node;
    }

    int childCount() const override { return headerCount() + cellCount() + (openEditor(grid()) ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < headerCount())
            return header(index);
        index -= headerCount();
        if (index == cellCount())
            if (QWidget *editor = openEditor(grid()))
                return QAccessible::queryAccessibleInterface(editor);
        return ViewTableAccessible::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *heading = dynamic_cast<const LucrareHeaderAccessible *>(child))
            return heading->grid() == grid() && heading->place() < headerCount() ? heading->place() : -1;
        if (dynamic_cast<const LucrareCellAccessible *>(child)) {
            const int index = ViewTableAccessible::indexOfChild(child);
            return index < 0 ? -1 : headerCount() + index;
        }
        QWidget *editor = openEditor(grid());
        return editor && child && child->object() == editor ? headerCount() + cellCount() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (QWidget *editor = openEditor(grid()))
            if (QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(editor);
        for (int place = 0; place < headerCount(); ++place)
            if (QAccessibleInterface *heading = header(place); heading->rect().contains(x, y))
                return heading;
        return ViewTableAccessible::childAt(x, y);
    }

    // The toolkit says a table with the keyboard is focused; a reader then
    // hears two nodes. The cell it stands on (or the editor open over it)
    // is the one said to be focused.
    QAccessible::State state() const override
    {
        QAccessible::State state = ViewTableAccessible::state();
        if (state.focused && focusChild())
            state.focused = false;
        return state;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (QWidget *editor = openEditor(grid()))
            return QAccessible::queryAccessibleInterface(editor);
        return ViewTableAccessible::focusChild();
    }

    // The table.
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override { return QStringLiteral("Rândul %1").arg(row + 1); }
    int selectedCellCount() const override { return grid()->selectedRow() >= 0 ? columnCount() : 0; }
    int selectedRowCount() const override { return grid()->selectedRow() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        const int row = grid()->selectedRow();
        for (int column = 0; row >= 0 && column < columnCount(); ++column)
            cells << cellAt(row, column);
        return cells;
    }
    QList<int> selectedRows() const override
    {
        return grid()->selectedRow() >= 0 ? QList<int>{grid()->selectedRow()} : QList<int>{};
    }
    bool isRowSelected(int row) const override { return row >= 0 && grid()->selectedRow() == row; }
    bool selectRow(int row) override
    {
        grid()->chooseRow(row);
        return grid()->selectedRow() == row;
    }
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        forgetCells();
        forgetHeaders();
    }

private:
    void forgetHeaders()
    {
        for (const QAccessible::Id id : std::as_const(m_headers))
            QAccessible::deleteAccessibleInterface(id);
        m_headers.clear();
    }

    mutable QHash<int, QAccessible::Id> m_headers;
};

QAccessibleInterface *lucrareHeader(LucrareGridView *grid, int place)
{
    auto *table = dynamic_cast<LucrareGridAccessible *>(QAccessible::queryAccessibleInterface(grid));
    return table ? table->header(place) : nullptr;
}

// The grid that edits a cell with editor, if any (an editor lies on the
// grid's viewport).
LucrareGridView *gridOf(const QWidget *editor)
{
    QWidget *viewport = editor ? editor->parentWidget() : nullptr;
    return viewport ? qobject_cast<LucrareGridView *>(viewport->parentWidget()) : nullptr;
}

// A typed cell's editor: Qt's line node, a child of the grid's table (which
// lists it after the cells) rather than of the viewport it lies on, which
// is no node of the tree; so the field with the keyboard is reached both
// ways, from the window down and from the field up.
class LucrareEditorAccessible : public InnerNodeAccessible {
public:
    LucrareEditorAccessible(LucrareTextEditor *editor, QAccessible::Id inner)
        : InnerNodeAccessible(inner), m_editor(editor)
    {
    }
    ~LucrareEditorAccessible() override { deleteInner(); }

    bool isValid() const override { return m_editor && inner() && inner()->isValid(); }
    QObject *object() const override { return m_editor; }
    QAccessibleInterface *parent() const override
    {
        if (LucrareGridView *grid = gridOf(m_editor))
            return QAccessible::queryAccessibleInterface(grid);
        return InnerNodeAccessible::parent();
    }

private:
    QPointer<LucrareTextEditor> m_editor;
};

bool g_buildingEditor = false;

QAccessibleInterface *editorFactory(const QString &className, QObject *object)
{
    if (g_buildingEditor || className != QLatin1String(LucrareTextEditor::staticMetaObject.className()))
        return nullptr;
    auto *editor = qobject_cast<LucrareTextEditor *>(object);
    QAccessibleInterface *inner = editor ? qtOwnNode(editor, g_buildingEditor) : nullptr;
    return inner ? new LucrareEditorAccessible(editor, QAccessible::uniqueId(inner)) : nullptr;
}

} // namespace

void installLucrareGridAccessibility()
{
    installAccessibleFactoryFor<LucrareGridView, LucrareGridAccessible>();
    static const bool installed = [] {
        QAccessible::installFactory(editorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void tellCurrentCell(LucrareGridView *grid, const QModelIndex &current)
{
    if (!QAccessible::isActive() || !grid || !grid->model() || !current.isValid() || !grid->hasFocus())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface *cell =
        table && table->tableInterface() ? table->tableInterface()->cellAt(current.row(), current.column()) : nullptr;
    const int child = cell ? table->indexOfChild(cell) : -1;
    if (child < 0)
        return;
    QAccessibleEvent focus(grid, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

} // namespace zentrix::lucrari
