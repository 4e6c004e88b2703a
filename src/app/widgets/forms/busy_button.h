#pragma once

#include <QAccessible>
#include <QColor>

class QAbstractButton;
class QWidget;

namespace zentrix {

// While busy, button is disabled and shows a small turning progress
// indicator in place of its icon (its words stay); the tree reads it busy.
// Once no longer busy it is enabled again with its own icon. The
// indicator takes colour, else the colour of a disabled button's text.
void setButtonBusy(QAbstractButton *button, bool busy, const QColor &colour = QColor());

// Whether button shows the progress indicator now.
bool isButtonBusy(const QAbstractButton *button);

// Enables or disables control, the button (or field) whose work waits for
// the server, without handing the keyboard on. Qt gives the keyboard of a
// control it disables to the next one in the chain (a page's "Înapoi",
// another field), where the next Space or letter acts: it left the page
// and dropped what was typed. Here, while control is disabled, its
// window's keyboard waits on the window itself, where no key runs
// anything, and the tree still reads control as the one focused node;
// enabled again (a refusal), control takes the keyboard back unless the
// user moved it meanwhile, so a second Space retries. setButtonBusy
// disables its button so.
void setEnabledKeepingKeyboard(QWidget *control, bool enabled);

// The disabled control whose window's keyboard waits on the window for it
// (setEnabledKeepingKeyboard), or null.
QWidget *keyboardWaitingFor(const QWidget *window);

// Corrects a node's focus for a keyboard that waits: the control it waits
// for reads focused, its window does not. The program's nodes of windows
// and controls call it from their state().
void readWaitingKeyboard(const QWidget *widget, QAccessible::State &state);

} // namespace zentrix
