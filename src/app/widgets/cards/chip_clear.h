#pragma once

#include "widgets/cards/filter_chip.h"

class QAbstractButton;
class QPushButton;

namespace zentrix {

// Puts clear (a small "×" button that empties the chip's choice) inside
// chip, at its right end, wherever the chip's row places it (the chip must
// be in its row already). While clear shows, the chip keeps room for it
// after its text; hidden, the chip is as any other of colors. The button
// stays a button of its own beside the chip in the row: reached by Tab
// after the chip and read by its own name.
void putClearInChip(QPushButton *chip, QAbstractButton *clear, const ChipColors &colors = {});

} // namespace zentrix
