#include "widgets/calendar_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QTableView>

namespace zentrix {

namespace {

const QString kChooseDayName = QStringLiteral("Alege ziua");

// The day grid of calendar, a table view Qt keeps private.
QTableView *dayGrid(const QCalendarWidget *calendar)
{
    return calendar ? calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview")) : nullptr;
}

QCalendarWidget *calendarOf(const QWidget *grid)
{
    return grid ? qobject_cast<QCalendarWidget *>(grid->parentWidget()) : nullptr;
}

int firstDayRow(const QCalendarWidget *calendar)
{
    return calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
}

int firstDayColumn(const QCalendarWidget *calendar)
{
    return calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
}

// One cell of the grid: a day, a weekday of the caption row, a week number.
class CalendarCellAccessible : public QAccessibleInterface,
                               public QAccessibleTableCellInterface,
                               public QAccessibleActionInterface {
public:
    CalendarCellAccessible(QTableView *grid, int row, int column) : m_grid(grid), m_row(row), m_column(column) {}

    QTableView *grid() const { return m_grid; }
    int row() const { return m_row; }
    int column() const { return m_column; }

    bool isValid() const override
    {
        return m_grid && m_grid->model() && calendarOf(m_grid) && m_row < m_grid->model()->rowCount()
               && m_column < m_grid->model()->columnCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QModelIndex index() const { return isValid() ? m_grid->model()->index(m_row, m_column) : QModelIndex(); }
    QDate day() const { return isValid() ? calendarDayAt(calendarOf(m_grid), m_row, m_column) : QDate(); }
    bool choosable() const { return day().isValid() && index().flags().testFlag(Qt::ItemIsEnabled); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        const QCalendarWidget *calendar = calendarOf(m_grid);
        const QLocale locale = calendar->locale();
        if (const QDate shown = day(); shown.isValid())
            return locale.toString(shown, QStringLiteral("dddd, d MMMM yyyy"));
        if (m_row < firstDayRow(calendar) && m_column >= firstDayColumn(calendar)) {
            const int weekday = (int(calendar->firstDayOfWeek()) - 1 + m_column - firstDayColumn(calendar)) % 7 + 1;
            return locale.standaloneDayName(weekday, QLocale::LongFormat);
        }
        const QString week = index().data(Qt::DisplayRole).toString();
        return week.isEmpty() ? QStringLiteral("Săptămâna") : QStringLiteral("Săptămâna ") + week;
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_grid->visualRect(index());
        return QRect(m_grid->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        if (!isValid() || day().isValid())
            return QAccessible::Cell;
        return m_row < firstDayRow(calendarOf(m_grid)) ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (const QDate shown = day(); shown.isValid()) {
            state.focusable = true;
            state.selectable = true;
            state.selected = shown == calendarOf(m_grid)->selectedDate();
            state.focused = m_grid->hasFocus() && m_grid->currentIndex() == index();
            state.disabled = !choosable();
        }
        if (!m_grid->isVisible() || !m_grid->viewport()->rect().intersects(m_grid->visualRect(index()))) {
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
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // Its actions: both choose the day, as a click on it does.
    QStringList actionNames() const override
    {
        if (!choosable())
            return {};
        return {pressAction(), toggleAction()};
    }
    QString localizedActionName(const QString &name) const override
    {
        if (name == pressAction())
            return kChooseDayName;
        return QAccessibleActionInterface::localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        if ((name != pressAction() && name != toggleAction()) || !choosable())
            return;
        calendarOf(m_grid)->setSelectedDate(day());
    }

private:
    QPointer<QTableView> m_grid;
    int m_row;
    int m_column;
};

// The grid: its cells row by row, as the view counts them.
class CalendarGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CalendarGridAccessible(QTableView *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    ~CalendarGridAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTableView *grid() const { return static_cast<QTableView *>(widget()); }
    QAbstractItemModel *model() const { return grid()->model(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The day chosen, read with the grid.
        if (t == QAccessible::Description)
            if (const QCalendarWidget *calendar = calendarOf(grid()))
                return QStringLiteral("Ziua aleasă: ")
                       + calendar->locale().toString(calendar->selectedDate(), QStringLiteral("dddd, d MMMM yyyy"));
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return rowCount() * columnCount(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *cell = dynamic_cast<const CalendarCellAccessible *>(child);
        return cell && cell->grid() == grid() ? cell->row() * columnCount() + cell->column() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = grid()->currentIndex();
        return grid()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    // The table.
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const int key = row * columnCount() + column;
        if (auto found = m_cells.constFind(key); found != m_cells.constEnd()) {
            QAccessibleInterface *cell = QAccessible::accessibleInterface(*found);
            if (auto *own = dynamic_cast<CalendarCellAccessible *>(cell); own && own->row() == row && own->column() == column)
                return cell;
            QAccessible::deleteAccessibleInterface(*found);
        }
        auto *cell = new CalendarCellAccessible(grid(), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        const QAccessibleInterface *cell = cellAt(0, column);
        return cell && cell->role() == QAccessible::ColumnHeader ? cell->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *cell = child(i); cell && cell->state().selected)
                cells << cell;
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    mutable QHash<int, QAccessible::Id> m_cells;
};

QAccessibleInterface *calendarFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QCalendarView"))
        return nullptr;
    auto *grid = qobject_cast<QTableView *>(object);
    return grid && calendarOf(grid) ? new CalendarGridAccessible(grid) : nullptr;
}

} // namespace

QDate calendarDayAt(const QCalendarWidget *calendar, int row, int column)
{
    const QTableView *grid = dayGrid(calendar);
    const QAbstractItemModel *model = grid ? grid->model() : nullptr;
    if (!model)
        return {};
    const int firstRow = firstDayRow(calendar);
    const int firstColumn = firstDayColumn(calendar);
    if (row < firstRow || column < firstColumn || row >= model->rowCount() || column >= model->columnCount())
        return {};
    // The first of the month shown sits in the first or the second week
    // (a week of the month before always leads); every cell after it is
    // the next day.
    for (int r = firstRow; r < firstRow + 2 && r < model->rowCount(); ++r)
        for (int c = firstColumn; c < model->columnCount(); ++c)
            if (model->index(r, c).data(Qt::DisplayRole).toString() == QLatin1String("1"))
                return QDate(calendar->yearShown(), calendar->monthShown(), 1)
                    .addDays(qint64(row - r) * 7 + (column - c));
    return {};
}

void installCalendarAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(calendarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zentrix
