#include "screens/lucrari/lucrare_grid_accessible.h"

#include "screens/lucrari/lucrare_grid.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "widgets/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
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

class LucrareCellAccessible : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    LucrareCellAccessible(LucrareGridView *grid, int row, int column) : m_grid(grid), m_row(row), m_column(column) {}

    LucrareGridView *grid() const { return m_grid; }
    int row() const { return m_row; }
    int column() const { return m_column; }

    bool isValid() const override
    {
        return m_grid && m_grid->gridModel() && m_row < m_grid->gridModel()->rowCount()
               && m_column < m_grid->gridModel()->columnCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QModelIndex index() const { return isValid() ? m_grid->gridModel()->index(m_row, m_column) : QModelIndex(); }
    EditorColoana editor() const { return EditorColoana(index().data(LucrareTableModel::EditorRole).toInt()); }
    bool editable() const { return isValid() && !m_grid->gridModel()->isReadOnly(); }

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
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_grid->visualRect(index());
        return QRect(m_grid->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.selected = m_grid->selectedRow() == m_row;
        state.focused = m_grid->hasFocus() && m_grid->currentIndex() == index();
        state.editable = editable();
        state.readOnly = !editable();
        if (!m_grid->viewport()->rect().intersects(m_grid->visualRect(index()))) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // The cell.
    bool isSelected() const override { return isValid() && m_grid->selectedRow() == m_row; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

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
    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }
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
            m_grid->openCell(index());
        else if (name == kClearAction)
            m_grid->gridModel()->setData(index(), QString(), Qt::EditRole);
    }

private:
    QPointer<LucrareGridView> m_grid;
    int m_row;
    int m_column;
};

// The grid: its cells row by row, then the editor open over a cell.
class LucrareGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit LucrareGridAccessible(LucrareGridView *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    ~LucrareGridAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    LucrareGridView *grid() const { return static_cast<LucrareGridView *>(widget()); }
    LucrareTableModel *model() const { return grid()->gridModel(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int cellCount() const { return model() ? model()->rowCount() * model()->columnCount() : 0; }

    int childCount() const override { return cellCount() + (openEditor(grid()) ? 1 : 0); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < cellCount())
            return cellAt(index / model()->columnCount(), index % model()->columnCount());
        if (index == cellCount())
            if (QWidget *editor = openEditor(grid()))
                return QAccessible::queryAccessibleInterface(editor);
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *cell = dynamic_cast<const LucrareCellAccessible *>(child))
            return cell->grid() == grid() ? cell->row() * model()->columnCount() + cell->column() : -1;
        QWidget *editor = openEditor(grid());
        return editor && child && child->object() == editor ? cellCount() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (QWidget *editor = openEditor(grid()))
            if (QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(editor);
        const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (QWidget *editor = openEditor(grid()))
            return QAccessible::queryAccessibleInterface(editor);
        const QModelIndex current = grid()->currentIndex();
        return grid()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    // The table.
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (!model() || row < 0 || column < 0 || row >= model()->rowCount() || column >= model()->columnCount())
            return nullptr;
        const int key = row * model()->columnCount() + column;
        if (auto found = m_cells.constFind(key); found != m_cells.constEnd()) {
            QAccessibleInterface *cell = QAccessible::accessibleInterface(*found);
            if (auto *own = dynamic_cast<LucrareCellAccessible *>(cell); own && own->row() == row && own->column() == column)
                return cell;
        }
        auto *cell = new LucrareCellAccessible(grid(), row, column);
        if (auto old = m_cells.constFind(key); old != m_cells.constEnd())
            QAccessible::deleteAccessibleInterface(*old);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override { return QStringLiteral("Rândul %1").arg(row + 1); }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    int selectedCellCount() const override { return grid()->selectedRow() >= 0 ? columnCount() : 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return grid()->selectedRow() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        const int row = grid()->selectedRow();
        for (int column = 0; row >= 0 && column < columnCount(); ++column)
            cells << cellAt(row, column);
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        return grid()->selectedRow() >= 0 ? QList<int>{grid()->selectedRow()} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row >= 0 && grid()->selectedRow() == row; }
    bool selectRow(int row) override
    {
        grid()->chooseRow(row);
        return grid()->selectedRow() == row;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

private:
    mutable QHash<int, QAccessible::Id> m_cells;
};

} // namespace

void installLucrareGridAccessibility()
{
    installAccessibleFactoryFor<LucrareGridView, LucrareGridAccessible>();
}

} // namespace zentrix::lucrari
