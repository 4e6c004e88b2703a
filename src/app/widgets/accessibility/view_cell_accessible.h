#pragma once

#include "widgets/accessible_marks.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace zentrix {

// One painted cell of a table view in the accessibility tree: its place, its
// box on screen and the table cell it is. A grid's own cell names it, says
// its state and runs its actions.
template <typename View>
class ViewCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    ViewCellAccessible(View *view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    View *grid() const { return m_view; }
    int row() const { return m_row; }
    int column() const { return m_column; }

    bool isValid() const override
    {
        return m_view && m_view->model() && m_row < m_view->model()->rowCount()
               && m_column < m_view->model()->columnCount();
    }
    QModelIndex index() const { return isValid() ? m_view->model()->index(m_row, m_column) : QModelIndex(); }

    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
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
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // An action is described by its own name.
    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }

private:
    QPointer<View> m_view;
    int m_row;
    int m_column;
};

// The table of a view whose cells are painted: its cells row by row, as the
// view counts them, each made once and kept while it stands where it was.
// Cell is the grid's own ViewCellAccessible, made as Cell(view, row, column).
template <typename View, typename Cell>
class ViewTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ViewTableAccessible(View *view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~ViewTableAccessible() override { forgetCells(); }

    View *grid() const { return static_cast<View *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int cellCount() const { return rowCount() * columnCount(); }

    int childCount() const override { return cellCount(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= cellCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = dynamic_cast<const Cell *>(child);
        return cell && cell->grid() == grid() ? cell->row() * columnCount() + cell->column() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    // A screen reader follows one focused node: with the keyboard on a
    // cell, the cell reports the focus and the grid around it does not; the
    // grid reports it only while it holds the keyboard itself (not while a
    // menu opened over it takes the keys) and has no current cell.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = state.focused && holdsKeyboard(grid()) && !focusChild();
        return state;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = grid()->currentIndex();
        return holdsKeyboard(grid()) && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    // The table.
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const int key = row * columnCount() + column;
        if (auto found = m_cells.constFind(key); found != m_cells.constEnd()) {
            QAccessibleInterface *cell = QAccessible::accessibleInterface(*found);
            if (auto *own = dynamic_cast<Cell *>(cell); own && own->row() == row && own->column() == column)
                return cell;
            QAccessible::deleteAccessibleInterface(*found);
        }
        auto *cell = new Cell(grid(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    int columnCount() const override { return grid()->model() ? grid()->model()->columnCount() : 0; }
    int rowCount() const override { return grid()->model() ? grid()->model()->rowCount() : 0; }
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

protected:
    // Drops every cell made so far (they are made again when asked for).
    void forgetCells()
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

private:
    mutable QHash<int, QAccessible::Id> m_cells;
};

} // namespace zentrix
