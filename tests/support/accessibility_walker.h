#pragma once

// Checks, through the accessibility tree, that everything a user can click
// or fill can also be reached by assistive technology.

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

namespace zentrix::testing {

// Whether w is clickable: a button, a widget with a press action, or a
// widget that shows a pointing-hand cursor of its own.
bool isClickable(QWidget *w);

// One line per problem among the widgets root shows (root included):
// - a clickable widget without an accessible name, without a role a
//   button can have, or (when enabled) without a press, toggle or menu
//   action;
// - a drop-down or text field without an accessible name (a label linked
//   with QLabel::setBuddy gives it one);
// - an item view without a name, or a row of it without a name.
// Empty when all is well. Use as
//   const QStringList problems = accessibilityProblems(page);
//   QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
QStringList accessibilityProblems(QWidget *root);

// Clicks the middle of a row of an item view (first column).
bool clickRow(QAbstractItemView *view, int row);

} // namespace zentrix::testing
