#pragma once

// Checks, through the accessibility tree, that everything a user can click
// or fill can also be reached by assistive technology.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAccessibleInterface;
class QObject;
class QWidget;

namespace zentrix::testing {

// Whether w is clickable: a button, a widget with a press action, or a
// widget that shows a pointing-hand cursor of its own.
bool isClickable(QWidget *w);

// One line per problem among the widgets root shows (root included):
// - a clickable widget without an accessible name, without a role a
//   button can have, or (when enabled) without a press, toggle or menu
//   action;
// - a drop-down or text field without an accessible name (a label linked
//   with QLabel::setBuddy gives it one);
// - an item view without a name, or a row of it without a name;
// - a widget listed in the tree below root's node that does not show (a
//   hidden label, a page of a stack behind the current one) or that
//   reports itself not showing (a caption its value reads), and, while a
//   modal dialog is open, a window it blocks listed by the application;
// - a hidden button without a name (still a node whose action runs), a
//   group of a tree that reads neither expanded nor collapsed, a name that
//   reads two numbers in a row, a value beside its caption that does not
//   read it, a count beside a button that reads it already;
// - a floating message over a control that can be used, and a PDF view
//   whose pages' text the tree does not read, or not as a text (the text
//   interface a screen reader goes through by line and word);
// - a stop of the keyboard's chain (where Tab lands) whose node has no
//   name (a form's scroll area, a frame), and a stop that lies wholly to
//   the left of the one before it on the same line (Tab jumping back
//   within a row of fields instead of following the reading order);
// - a stop of root that the window's round leaves out, going forward or
//   back: from it, Tab (or Shift+Tab) pressed again and again does not
//   reach every other stop of root and come back to it (a tab widget
//   handing Tab to its bar, standing before the page's bar buttons in the
//   chain, sends Tab from the content to the tabs again and again);
// - of a dialog, a button of its row at the foot ("Anulează", the confirm
//   button, a button box's) that the tree reads before one of its fields;
//   and of every dialog (a form dialog's row, a button box's, else the
//   lowest line of its own buttons), a title, message, caption, field or
//   control shown above its row (or left of it on its line) that the tree
//   reads after the row's first button, or that Tab reaches after it;
// - a Qt date edit (QDateEdit, or a QDateTimeEdit holding a day) shown in
//   a page or dialog of the program: its one date control is DateBox;
// - a text field of several lines that can be typed into and takes Tab as
//   a character (not setTabChangesFocus): going forward, nothing after it
//   is reached.
// Empty when all is well. Use as
//   const QStringList problems = accessibilityProblems(page);
//   QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
QStringList accessibilityProblems(QWidget *root);

// One line per text among the widgets root shows (root included) that does
// not read on what it is drawn on, measured on the window as drawn: a
// label's text, a button's words and an empty field's placeholder, each
// against the colour most of its own area shows (its children's areas left
// out), refused below 4.5:1, or below 3:1 for large text (24 pixels, or
// 18.66 pixels in bold). Disabled controls and pictures are left out.
// Empty when all is well.
QStringList textContrastProblems(QWidget *root);

// One line per problem of the accessibility tree under root, walked node
// by node (a tab bar's tabs and a list's rows included), nodes that do not
// show left out; accessibilityProblems runs it on a root that shows:
// - more than one node reports the focus at once: a screen reader follows
//   one, the part the keyboard is on where a control hands out parts (a
//   list's, a table's or a tree's current row, a bar's tab shown, a
//   calendar's day), never the control around it as well; a list, table
//   or tree that reports the focus while it has a current row that shows;
//   while a menu shows, no node outside it may report the focus;
// - a node the keyboard can stop on (focusable) without a name, and a node
//   that holds the focus without a name (whether it is a stop or not);
// - a page tab that is not selectable, a tab shown that is not selected or
//   one not shown that is, or a tab reported checked;
// - a press or a toggle described only by Qt's generic words ("Rulează
//   comanda", "Schimbă starea") rather than by what the control does, or
//   an action named or described in pointer words ("click pentru …");
// - a description that repeats the node's name (compared without full
//   stops, an ellipsis, "*" and a key in parentheses at its end:
//   "Caută contract…", "Reîmprospătare (F5)"), a description in pointer
//   words ("dublu clic"), a name that reads a required field's "*", and a
//   button's name that holds a line break, or a row's;
// - a calendar without a name (a date picker of a screen's own rather
//   than the program's);
// - a name that ends with the words of one of the node's own actions (a
//   row read "…, Deschide PDF"): what it does is its action;
// - a node that opens and folds (expandable) that reads neither expanded
//   nor collapsed, or both, and a section's title (setAccessibleFold)
//   read as a check box or otherwise than open while checked;
// - a description the next node reads again as its name (a field's hint,
//   then a label with the same hint).
QStringList treeProblems(QWidget *root);

// One line per checkable button under root (one that shows and can be
// used; Qt's own parts aside) whose accessible action "Toggle" leaves the
// screen otherwise than a click does. Each button is toggled through the
// tree, then sent what a click sends on top of that (clicked, and its
// group's idClicked and buttonClicked); what the windows read (each node's
// role, name, description, value and state, and which windows show) must
// stay as the toggle left it: a command that waits for a click is never
// run by the toggle, and one run from both is run twice by a click. Each
// button is then put back through the tree (a window it opened closed);
// settle waits for the screen's work after each step.
QStringList toggleProblems(QWidget *root, const std::function<void()> &settle);

// What keyProblems needs from the walk around it.
struct KeyWalk {
    // Waits for the screen's work after a step.
    std::function<void()> settle;
    // Brings back the page the root lies on when a key or an action left
    // it (pops a page pushed over it).
    std::function<void()> back;
    // Everything the back end and the platform were asked so far, a line
    // each, in order.
    std::function<QStringList()> sent;
};

// One line per control under root (one that shows, can be used and takes
// the keyboard) whose keys do not do what the tree says of it:
// - a row of a list, table or tree (a card, a tile) that reads checkable
//   and that Space, with the keyboard on it, leaves as it was;
// - a row whose main action, as the tree says (its press, else the action
//   Return is said to run: a card's main button or switch, else the one
//   command it announces: a card's only button, or the only entry of its
//   menu, which a user would otherwise reach only through that menu),
//   Return or Space, with the keyboard on it, does not run (Space on a checkable row
//   only where that action turns its check: else Space is the check's):
//   each key and the action are run for real and what each changed is
//   compared (what the back end and the platform were asked, the windows
//   opened, what the page reads after, or the page left), each undone
//   after (windows closed, a page pushed gone, a dialog under check shown
//   again, a row changed in place run again); a try that starts where a
//   change that cannot be undone left the page is judged by where it ends.
//   Of each list the first row that shows of each kind (role, checkable,
//   its main action's keys and its number of actions) is tried, two kinds
//   at most. Excused, each for its reason: a cell that takes typed text (a
//   grid's: its keys edit it), a row whose main action deletes (the walk
//   cannot undo it; the page's own tests press its keys), and Return on a
//   row whose main action the tree reads with Space alone (a grid's date
//   cell: Return moves down the column);
// - a row that is not checkable, announces what it does (its buttons, the
//   entries of its menu, its menu) and names none of it its main action,
//   on which Return or Space, with the keyboard on it, runs nothing at all
//   (nothing asked, no window, the page as it was): tried as above;
// - a button (Qt's own parts aside) that Return or Space, with the
//   keyboard on it, does not click as its press or toggle action does:
//   tried with its command held back (its signals, and those of the
//   buttons its click could take the choice from, blocked; a button not
//   checkable is made so for the try, its click seen as its check). A
//   button whose press opens its menu is left to the walk of pop-ups, and
//   Return is not tried in a dialog on a button that does not take it (it
//   runs the dialog's default button, Qt's meaning, kept on purpose);
// - another control with a press action of its own (a card drawn as a
//   widget) that Return or Space does not run as its press does (run for
//   real and compared, as a row's). A drop-down is left out: Space, F4
//   and Alt+Down open its list (Qt's keys) and the walk of pop-ups reads
//   the list.
// The keyboard goes back where it was. Empty when all is well.
QStringList keyProblems(QWidget *root, const KeyWalk &walk);

// One line per problem of a pop-up that shows (a menu, a list of
// suggestions, a drop-down's list): it is not a child of the application's
// node in the accessibility tree (where a screen reader finds windows), it
// has no name or no role of a pop-up, or one of its entries has no name or
// no action that chooses it; of a menu, more than one entry reports the
// focus, the menu itself does while one of its entries does, or a node of
// the window it opened from does; of a list, more than one entry reports
// the focus, the list itself does while an entry is highlighted, or the
// highlighted entry does not, and a drop-down's open list does not read
// the drop-down's name. Empty when all is well.
QStringList popupProblems(QWidget *popup);

// The problem of a dialog that just opened, empty when none: the keyboard
// focus is not inside it, or the node that holds the focus (the focused
// widget, or its focused row or cell) has no name, so a screen reader has
// nothing to announce until the user moves.
QString openingFocusProblem(QWidget *dialog);

// The pop-up showing now (the newest) once its window holds the keyboard,
// or null.
QWidget *shownPopup();

// Whether the accessible node of w's window is a child of the
// application's node.
bool reachableFromApplication(QWidget *w);

// Walks the accessibility tree from node from down through the children
// each node lists, as a screen reader does: visit(node) for every node
// reached, once, whose answer says whether to go on into its children.
void walkListed(QAccessibleInterface *from, const std::function<bool(QAccessibleInterface *)> &visit);

// The shown buttons under widget named name, by the description each
// gives (two ways back both read "Înapoi", told apart by it).
QHash<QString, QAccessibleInterface *> shownButtonsNamed(QWidget *widget, const QString &name);

// Presses node as a screen reader does, through its accessible press
// action; false when it has none.
bool pressThroughTree(QAccessibleInterface *node);

// Turns a checkable button through the tree, as a screen reader does: its
// accessible action "Toggle" (which changes the state without a click);
// false when it has none.
bool toggleThroughTree(QAbstractButton *button);

// The ways a user turns a checkable button: a click of the mouse, Space
// with the keyboard on it (given it first), or its action "Toggle" through
// the tree. A command must run the same each way.
enum class TurnBy { Mouse, Space, Tree };

// Turns button by; false when it does not show, is disabled, or cannot be
// turned that way.
bool turnButton(QAbstractButton *button, TurnBy by);

// A test's table of the ways a toggle is turned without the mouse: the
// column "by" (a TurnBy), a row "through the tree" and a row "by Space".
void addTurnedWithoutTheMouseRows();

// Whether object's node is reached from the application's node through
// the children each node lists.
bool listedUnderApplication(const QObject *object);

// Clicks the middle of a row of an item view (first column).
bool clickRow(QAbstractItemView *view, int row);

} // namespace zentrix::testing
