#include "widgets/accessibility/calendar_accessible.h"

#include "widgets/accessible_marks.h"
#include "widgets/accessibility/view_cell_accessible.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QLocale>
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
class CalendarCellAccessible : public ViewCellAccessible<QTableView> {
public:
    using ViewCellAccessible::ViewCellAccessible;

    bool isValid() const override { return ViewCellAccessible::isValid() && calendarOf(grid()); }

    QDate day() const { return isValid() ? calendarDayAt(calendarOf(grid()), row(), column()) : QDate(); }
    bool choosable() const { return day().isValid() && index().flags().testFlag(Qt::ItemIsEnabled); }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // Today is told beside its name (the name stays the date alone, as
        // the focus moves announce it).
        if (t == QAccessible::Description)
            return day().isValid() && day() == QDate::currentDate() ? QStringLiteral("astăzi") : QString();
        if (t != QAccessible::Name)
            return {};
        const QCalendarWidget *calendar = calendarOf(grid());
        const QLocale locale = calendar->locale();
        if (const QDate shown = day(); shown.isValid())
            return locale.toString(shown, QStringLiteral("dddd, d MMMM yyyy"));
        if (row() < firstDayRow(calendar) && column() >= firstDayColumn(calendar)) {
            const int weekday = (int(calendar->firstDayOfWeek()) - 1 + column() - firstDayColumn(calendar)) % 7 + 1;
            return locale.standaloneDayName(weekday, QLocale::LongFormat);
        }
        const QString week = index().data(Qt::DisplayRole).toString();
        return week.isEmpty() ? QStringLiteral("Săptămâna") : QStringLiteral("Săptămâna ") + week;
    }

    QAccessible::Role role() const override
    {
        if (!isValid() || day().isValid())
            return QAccessible::Cell;
        return row() < firstDayRow(calendarOf(grid())) ? QAccessible::ColumnHeader : QAccessible::RowHeader;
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
            state.selected = shown == calendarOf(grid())->selectedDate();
            state.focused = holdsKeyboard(grid()) && grid()->currentIndex() == index();
            state.disabled = !choosable();
        }
        if (!grid()->isVisible() || !grid()->viewport()->rect().intersects(grid()->visualRect(index()))) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    // Its actions: both choose the day, as a click on it does.
    QStringList actionNames() const override
    {
        if (!choosable())
            return {};
        return {pressAction(), toggleAction()};
    }
    QString localizedActionName(const QString &name) const override
    {
        if (name == pressAction() || name == toggleAction())
            return kChooseDayName;
        return QAccessibleActionInterface::localizedActionName(name);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        if ((name != pressAction() && name != toggleAction()) || !choosable())
            return;
        calendarOf(grid())->setSelectedDate(day());
    }
};

// The grid, read with the day chosen.
class CalendarGridAccessible : public ViewTableAccessible<QTableView, CalendarCellAccessible> {
public:
    using ViewTableAccessible::ViewTableAccessible;

    QString text(QAccessible::Text t) const override
    {
        // The day chosen, read with the grid.
        if (t == QAccessible::Description)
            if (const QCalendarWidget *calendar = calendarOf(grid()))
                return QStringLiteral("Ziua aleasă: ")
                       + calendar->locale().toString(calendar->selectedDate(), QStringLiteral("dddd, d MMMM yyyy"));
        return QAccessibleWidget::text(t);
    }

    QString columnDescription(int column) const override
    {
        const QAccessibleInterface *cell = cellAt(0, column);
        return cell && cell->role() == QAccessible::ColumnHeader ? cell->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *cell = child(i); cell && cell->state().selected)
                cells << cell;
        return cells;
    }
    QList<int> selectedRows() const override { return {}; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}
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
