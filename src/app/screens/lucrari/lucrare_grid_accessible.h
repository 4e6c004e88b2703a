#pragma once

class QModelIndex;

namespace zentrix::lucrari {

class LucrareGridView;

// Lets assistive technology fill a work's grid: the grid is a table whose
// cells read their column, text and check, and whose action ("Editează",
// or "Alege data" for a date) opens the cell's editor; the open editor is
// a child of the table, so it is reached, filled and confirmed through the
// tree as by the keyboard.
void installLucrareGridAccessibility();

// Tells assistive technology that the cell current has the keyboard (the
// grid has it, no editor is open over the cell), as the table's child that
// the cell is (after the headings).
void tellCurrentCell(LucrareGridView *grid, const QModelIndex &current);

} // namespace zentrix::lucrari
