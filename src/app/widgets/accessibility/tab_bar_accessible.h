#pragma once

#include <QAccessible>

namespace zentrix {

// Stands for Qt's node of every tab bar (a page's tabs, a tab widget's),
// once per program (later calls do nothing): its tabs are page tabs read
// as the module rail's are (pageTabState): the tab shown is selected, not
// focused, and only while the bar holds the keyboard is the tab shown also
// focused (Qt's reported the tab shown focused at all times and never
// selected, so a screen reader heard a focus that was not there). A tab's
// press, which shows its page, is described "Deschide fila".
void installTabBarAccessibility();

// The state of a page tab, of a tab bar or a button that chooses a page:
// selectable, selected while its page shows, focused only while it holds
// the keyboard, never checked.
void setPageTabState(QAccessible::State &state, bool shown, bool holdsKeyboard);

} // namespace zentrix
