#pragma once

#include "widgets/accessible_marks.h"

namespace zentrix {

// Stands for Qt's node of every plain label, push button, tool button,
// check box, radio button, drop-down and time field (their subclasses keep the node
// they are given), once per program (later calls do nothing):
// - a drop-down with a caption (its accessible name, or a label it is the
//   buddy of) is named by it whatever entry is chosen, and describes the
//   entry it shows ("Clasa", "7B (28 elevi)"), or its placeholder while
//   none is; Qt on Linux names it by its entry, so the caption was lost
//   once a choice was made;
// - its description adds to its name or is empty: Qt describes a widget by
//   its tool tip, which often says the name again;
// - a button drawn on two lines (a menu tile: "Generare" over "Cataloage
//   PDF & Web") is named on one, its lines parted by a comma;
// - its name and description carry words only (spokenWords): a label set
//   to "28 elevi  •  An: 2025/2026" is read "28 elevi, An: 2025/2026", a
//   button "📚 Bibliotecă ›" "Bibliotecă";
// - a tool button's accessible actions answer at once and run once the
//   event loop turns, as a push button's press does: Qt runs a tool
//   button's click inside its action, so a command that opened a modal
//   dialog (a file dialog) held the action, and the screen reader waiting
//   for its answer, until the dialog closed; "ShowMenu" of a tool button
//   whose menu opens as it is pressed (a calendar's month) opens it, where
//   Qt's node ran nothing;
// - a date field (QDateEdit with its calendar) offers "Alege data", which
//   opens the date picker (pickDate, titled by its caption) on its date
//   and takes the day chosen there; its date is read as its text, and it
//   answers no number (Qt's was always 0);
// - a drop-down takes the keyboard through the tree's focus action, as
//   every other control that takes it does (Qt's drop-down offers none);
// - a time field reads the time as it shows it, hour and minute ("09:30"),
//   and offers no number for it (Qt's reads 0 for every time);
// - a button's press is described by what it does (pressWords: its tool
//   tip, its description, else its name) and its toggle by what turning
//   it does (toggleWords), never Qt's generic words; a button of a class
//   of its own without a node of its own (Qt's calendar arrows, a field's
//   icon buttons, the program's switch) is read as its plain class;
// - a tool button that is a keyboard stop takes the keyboard through the
//   tree's focus action (Qt's of one whose menu opens as it is pressed
//   offers only "ShowMenu");
// - a spin box answers its own step as its value's step, and "Increase"
//   and "Decrease" step it once, as the arrow keys do (the AT-SPI bridge
//   stepped a value without a step by a tenth of its range).
void installPlainWidgetAccessibility();

} // namespace zentrix
