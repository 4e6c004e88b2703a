#pragma once

namespace zentrix::lucrari {

// Lets assistive technology fill a work's grid: the grid is a table whose
// cells read their column, text and check, and whose action ("Editează",
// or "Alege data" for a date) opens the cell's editor; the open editor is
// a child of the table, so it is reached, filled and confirmed through the
// tree as by the keyboard.
void installLucrareGridAccessibility();

} // namespace zentrix::lucrari
