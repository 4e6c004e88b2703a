#pragma once

#include <QAccessible>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QApplication;
class QString;

namespace zentrix {

// Where the keyboard goes when the control that holds it can no longer
// take it: one rule for every window of the program, installed by
// startWidgets.
//
// Qt hands the keyboard of a control it disables, hides or destroys to the
// next control of the chain, often a page's "Înapoi" or "Ieșire", where the
// next Return left the page and dropped what was typed (a window that comes
// back to the front without a keyboard gives it to its first control the
// same way). Here the keyboard waits on the control's window instead, where
// no key runs anything, and the tree reads the control as the one focused
// node. It comes back:
// - to the control, as soon as it can take it again (enabled, shown);
// - to what replaced it when the control is hidden or gone and no work of
//   its page runs any more (keyboardWorkStarted / keyboardWorkEnded, which
//   the page runner tells): the first control, never a way out, of the
//   nearest part of the page that still shows and held it (a new step's
//   first field, a failed read's "Reîncearcă", the rows read again);
// - to a control made anew in place of one destroyed (the same name and
//   words: a row of buttons read again; for a control that shows a record,
//   the same record, whatever its words: setKeyboardRecord), before what
//   stands where it stood;
// - a control that stays in sight but off (a saved form's button) keeps it
//   waiting until the user moves it.
// While it waits, Return, Enter and Space on the window run nothing (not a
// dialog's default button), Tab and Shift+Tab go on from the control
// waited for, and
// a named busy sign shown in that control's own row in its stead reads as
// the focused node.
// It never goes by itself to a way out (isWayOut).
void installKeyboardKeeper(QApplication &app);

// Whether name is the name of a way out: a control that leaves its page,
// closes its window or goes back ("Înapoi", "Ieșire", "Închide", "Pasul
// anterior", "Anulează", "Renunță"…).
bool namesWayOut(const QString &name);

// Marks control as a way out (a bar's back arrow, whatever its name), or
// as none (a control whose name reads as one but stays on the page).
void setWayOut(QWidget *control, bool wayOut = true);
// Whether control leaves its page, closes its window or goes back: marked
// so, else named so (its accessible name, else its text, else its tool tip).
bool isWayOut(const QWidget *control);

// Marks widget (a control, or a row holding a record's controls) as
// showing record (its id): a control made anew in place of one destroyed
// is found by the record it shows, not by its words (a title just edited,
// or another record's of the same title). An invalid record unmarks it.
void setKeyboardRecord(QWidget *widget, const QVariant &record);

// What tells control from its neighbours: its name and words, or the record
// it shows. A control made anew in its stead (a page that built its
// controls again while another page covered it) has the same.
QString keyboardIdentity(const QWidget *control);
// The control Tab reaches now inside page whose identity is identity (one
// made anew in place of one that went), or null.
QWidget *controlOfIdentity(QWidget *page, const QString &identity);

// A page the router shows: the keyboard the keeper gives back stays inside
// it (the window's other pages and bars are not its own).
void markKeyboardPage(QWidget *page);

// Work of page started or ended: while any runs, a keyboard that waits for
// a control of page keeps waiting; once the last ends (its follow-up run),
// the keeper places it.
void keyboardWorkStarted(QWidget *page);
void keyboardWorkEnded(QWidget *page);

// One work of a page, for as long as the object lives.
class KeyboardWork {
public:
    explicit KeyboardWork(QWidget *page) : m_page(page) { keyboardWorkStarted(page); }
    ~KeyboardWork() { keyboardWorkEnded(m_page); }
    KeyboardWork(const KeyboardWork &) = delete;
    KeyboardWork &operator=(const KeyboardWork &) = delete;

private:
    QPointer<QWidget> m_page;
};

// Makes the keyboard of control's window wait for control while work of
// its page has it off or out of sight (a page shown again as it reads
// again), as for a control that work took: it comes back to control, or to
// what replaced it, once the work ended. False, and nothing done, when no
// work of its page runs.
bool waitForWorkOf(QWidget *control);

// Makes the keyboard of control's window wait for control, in sight but
// off with no work of its page running (a page given back while the
// outcome of the work it started still shows, its button off until then):
// it comes back to control as soon as control can take it. False, and
// nothing done, when control is out of sight or can take it now.
bool waitForControlOff(QWidget *control);

// The control whose window's keyboard waits on the window for it, or null.
QWidget *keyboardWaitingFor(const QWidget *window);

// The control that holds window's keyboard for the user: the one it waits
// for, else its focus widget.
QWidget *keyboardHolder(const QWidget *window);

// Corrects a node's focus for a keyboard that waits: the control it waits
// for reads focused, its window does not. The program's nodes of windows
// and controls call it from their state().
void readWaitingKeyboard(const QWidget *widget, QAccessible::State &state);

// Whether the keyboard moves now by the user's own doing: a key, a press,
// a click, or the tree's focus action, in this turn of the event loop.
bool keyboardMovedByUser();
// Tells that the keyboard moves now by the user's own doing (the tree's
// focus action, which no key or click brings).
void noteKeyboardMovedByUser();

// Whether w is a control Tab stops on now, inside within (within itself
// included): enabled, shown and taking the keyboard by Tab.
bool isKeyboardStop(const QWidget *w, const QWidget *within);
// Whether w lies in a title bar (a row of variant titleBar) below page.
bool inTitleBar(const QWidget *w, const QWidget *page);

} // namespace zentrix
