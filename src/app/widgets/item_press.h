#pragma once

#include <QModelIndex>

#include <functional>

class QAbstractItemView;

namespace zentrix {

// The property a view carries once its rows answer assistive technology
// (checked by the accessibility walker of the tests).
inline constexpr char kAccessiblePressProperty[] = "accessiblePress";

// Lets assistive technology run what a click on a row does. Qt exposes a
// row of a plain item view (a table cell, a tree item, a tile) with one
// action, "Toggle", which only selects it. The mouse and the keyboard
// reach the view as input events, and the program moves the current row
// with its selection; the accessible action selects a row without either
// (the current row included). Such a selection of a row that isCommand
// accepts runs press(index) once the event loop turns, and is dropped. The view takes a selection of single items (a single one when
// it had none).
void pressOnAccessibleToggle(QAbstractItemView *view, std::function<bool(const QModelIndex &)> isCommand,
                             std::function<void(const QModelIndex &)> press);

// The same for rows that hold a tick: the accessible action flips the
// row's Qt::CheckStateRole as a click on the tick does (rows without a
// tick are left alone).
void tickOnAccessibleToggle(QAbstractItemView *view);

} // namespace zentrix
