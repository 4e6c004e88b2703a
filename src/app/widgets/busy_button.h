#pragma once

class QAbstractButton;

namespace zentrix {

// While busy, button is disabled and shows a small turning progress
// indicator in place of its icon (its words stay); the tree reads it busy.
// Once no longer busy it is enabled again with its own icon.
void setButtonBusy(QAbstractButton *button, bool busy);

// Whether button shows the progress indicator now.
bool isButtonBusy(const QAbstractButton *button);

} // namespace zentrix
