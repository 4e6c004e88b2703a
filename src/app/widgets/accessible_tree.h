#pragma once

#include <QString>

namespace zentrix {

// Installs what the program adds to Qt's accessibility tree, once (later
// calls do nothing):
// - the application's node lists, beside its windows, the pop-ups open at
//   the moment (a menu, a list of suggestions, a drop-down's list, a help
//   bubble), and tells assistive technology when one opens or closes; Qt
//   leaves pop-ups out of the tree, so a screen reader could not reach a
//   menu or a suggestion;
// - the card lists answer for their painted cards;
// - every calendar names its month arrows ("Luna anterioară", "Luna
//   următoare") and its days, which Qt leaves unnamed.
void installAccessibility();

// text without the decorative marks a screen reader would read aloud as
// symbols ("☷ CONTRACTE" is read "CONTRACTE"): pictographs, dingbats,
// geometric shapes and arrows drawn as icons, at the start or the end of
// the text. Letters, numbers and punctuation stay.
QString withoutDecorativeMarks(const QString &text);

// Whether c is such a decorative mark.
bool isDecorativeMark(char32_t c);

} // namespace zentrix
