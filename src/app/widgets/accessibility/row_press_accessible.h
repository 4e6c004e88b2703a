#pragma once

#include "widgets/accessible_marks.h"

namespace zentrix {

// Makes the rows of every plain Qt item view (a list, a tree, a table and
// their item-widget kinds, a drop-down's list) answer, once per program
// (later calls do nothing):
// - a view that does not show (a closed drop-down's list, a list on a
//   stack page or tab behind another) is not showing, nor are its rows;
// - the current row is focused only while its view holds the keyboard
//   (not while another field, or the field open over the row, has it), or
//   while its pop-up list shows;
// - a row with a tick is a check box, checked or not: assistive technology
//   tells a checkable item from its role;
// - Qt's "Toggle" of a row says what it does there: the row's command
//   where the toggle runs it (pressOnAccessibleToggle), "Bifează" or
//   "Debifează" on a row with a tick, else "Selectează" / "Deselectează";
// - a group of a tree reads collapsed while it is shut, expanded while
//   it is open;
// - a row the user can edit in place (an editable item of a view with edit
//   triggers) is editable, its text its value; a value written through the
//   tree changes the row as typing would.
// The rows of nameRowPress and addRowAction are the same rows, and their
// keys do what the tree reads: Return, Enter and Space on the current row
// run its press (a group folds, a tile opens), else its action read with
// Return (a document opens), Space on a row with a tick ticks it; a
// pop-up's list keeps its own keys.
void installItemViewAccessibility();

} // namespace zentrix
