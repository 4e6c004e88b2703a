#pragma once

#include <QList>

class QWidget;

namespace zentrix {

// The keyboard stops inside holder (holder itself when it is one), in the
// order Tab goes through them now: from holder on, or from `from` on when
// given (the window, to read them in the order of the window's round).
QList<QWidget *> tabStopsIn(QWidget *holder, QWidget *from = nullptr);

// The same, with the widgets that hand the keyboard on to a part inside
// them (a tab widget to its bar) where they stand: Tab going forward lands
// there first, so a stop meant to come before such a part goes before them.
QList<QWidget *> tabEntriesIn(QWidget *holder, QWidget *from = nullptr);

// Tab goes through stops in this order, one after the other.
void chainTabStops(const QList<QWidget *> &stops);

// Tab reaches the stops inside group, in their order, just before next: a
// part made after what it shows above (chips or sections that come with a
// load) is reached where it shows, not after everything made before it.
void reachBefore(QWidget *group, QWidget *next);
// The same for stops (in this order) gathered from several places.
void reachBefore(const QList<QWidget *> &stops, QWidget *next);

} // namespace zentrix
