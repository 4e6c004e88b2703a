#pragma once

#include <QDate>

class QCalendarWidget;

namespace zentrix {

// Makes the accessibility tree read the day grid of every calendar as days,
// once per program (later calls do nothing): each day cell is named by its
// whole date ("vineri, 20 noiembrie 2027"), so the days of the months before
// and after read as what they are; its press (and toggle) action chooses that
// day as a click does, so the dialog's "Alege" takes it; the weekday row and
// the week numbers are headers, not days one could choose.
void installCalendarAccessibility();

// The day shown in the cell at row and column of calendar's day grid (a day
// of the month before or after included), or an invalid date for a caption
// cell (a weekday, a week number).
QDate calendarDayAt(const QCalendarWidget *calendar, int row, int column);

} // namespace zentrix
