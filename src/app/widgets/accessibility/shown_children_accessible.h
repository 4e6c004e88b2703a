#pragma once

#include "widgets/accessible_marks.h"

namespace zentrix {

// Stands for Qt's node of every container widget (a plain widget, a frame,
// a stack of pages, a dialog, a main window, a scroll area, a group box, a
// splitter, a tab widget; a tab bar, whose arrows show only when its tabs
// do not fit; a text field, whose clear button and scroll bars show only
// at times; a calendar, whose year field shows only while the year is
// written; a dialog's row of buttons; and their subclasses that have no node of their own), once per
// program (later calls do nothing): its children in the
// accessibility tree are only the widgets it shows. A widget that is
// hidden (a page of a stack behind the current one, the navigator's pages
// below its top page among them, a label or a progress bar shown only at
// times) is not listed, so a screen reader neither reads nor runs what
// nobody sees; Qt's node listed every child widget, hidden or not. One that
// hands the keyboard to its focus proxy (a tab widget, a calendar) is no
// keyboard stop of its own: not focusable, no focus action, never focused.
void installShownChildrenAccessibility();

} // namespace zentrix
