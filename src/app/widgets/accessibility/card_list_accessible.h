#pragma once

namespace zentrix {

// Makes the accessibility tree show every CardListView as a list whose
// items are its cards: named by the card's text, with "open", the "⋮" menu
// and the card's buttons as actions. Safe to call more than once.
void installCardListAccessibility();

} // namespace zentrix
