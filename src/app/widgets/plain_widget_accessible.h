#pragma once

class QToolButton;

namespace zentrix {

// Stands for Qt's node of every plain label, push button, tool button,
// check box and radio button (their subclasses keep the node they are
// given), once per program (later calls do nothing):
// - its name and description carry words only (spokenWords): a label set
//   to "28 elevi  •  An: 2025/2026" is read "28 elevi, An: 2025/2026", a
//   button "📚 Bibliotecă ›" "Bibliotecă";
// - a tool button's accessible actions answer at once and run once the
//   event loop turns, as a push button's press does: Qt runs a tool
//   button's click inside its action, so a command that opened a modal
//   dialog (a file dialog) held the action, and the screen reader waiting
//   for its answer, until the dialog closed.
void installPlainWidgetAccessibility();

// Shows a checkable tool button that chooses a page (a module's rail, its
// tabs) as what it is: a page tab, selected while checked, rather than a
// check box.
void setAccessiblePageTab(QToolButton *button);

} // namespace zentrix
