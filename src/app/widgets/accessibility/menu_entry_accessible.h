#pragma once

namespace zentrix {

// Stands for Qt's node of every entry of a pop-up menu (but a separator or
// one that opens a menu of its own), once per program (later calls do
// nothing). It is read as Qt's: its text as its name, checkable and
// checked as it is, focused while it is the menu's active entry, "Press"
// running it. Its press is described by what it does (its tool tip, which
// is its text unless set), a ticked entry by its tick ("Alege" for one
// choice of an exclusive group, "Bifează" / "Debifează" else), never Qt's
// "Rulează comanda"; the line an ActionMenu entry shows under its text is
// its description. The menu's own node reports no focus while one of its
// entries is active: that entry alone is focused, and is the menu's
// focused child.
void installMenuEntryAccessibility();

} // namespace zentrix
