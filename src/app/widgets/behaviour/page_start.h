#pragma once

class QWidget;

namespace zentrix {

// Where the keyboard starts on a page that opens: its first control, the
// first Tab stop of the page below its title bar (a row of variant
// titleBar: the back arrow and the bar's actions come to the keyboard
// after the page's own controls, as its exit does) that is no way out
// (isWayOut, keyboard_keeper.h), or the bar's first such stop when the
// page has nothing else; none when all it has leaves.
QWidget *pageFirstControl(QWidget *page);

// Gives the keyboard to page's first control when the page opens (the
// router calls it for every page it shows), unless the page already put
// it on a control of its own below its bar (a form on its first field).
// While the page fills in (a list loaded, a control enabled or shown once
// its data came) and the user has neither pressed a key or a button nor
// moved the keyboard, it follows the page's first control; a page shown
// later takes it when it shows.
void startPageKeyboard(QWidget *page);

// Gives the keyboard back to widget, inside page, where the user left it
// before another page covered it; while the page's work has widget off or
// out of sight (the page reads again), once that work ended, to widget or
// what replaced it (waitForWorkOf); while widget stays in sight but off,
// to widget once it can take it (waitForControlOff); to page's first
// control when widget is gone or out of sight.
void returnPageKeyboard(QWidget *page, QWidget *widget);

} // namespace zentrix
