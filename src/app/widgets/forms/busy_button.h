#pragma once

#include <QColor>

class QAbstractButton;
class QWidget;

namespace zentrix {

// While busy, button is disabled and shows a small turning progress
// indicator in place of its icon (its words stay); the tree reads it busy.
// Once no longer busy it is enabled again with its own icon. The
// indicator takes colour, else the colour of a disabled button's text.
// The keyboard of a busy button waits on its window and comes back to it
// (installKeyboardKeeper, widgets/behaviour/keyboard_keeper.h).
void setButtonBusy(QAbstractButton *button, bool busy, const QColor &colour = QColor());

// Whether button shows the progress indicator now.
bool isButtonBusy(const QAbstractButton *button);

} // namespace zentrix
