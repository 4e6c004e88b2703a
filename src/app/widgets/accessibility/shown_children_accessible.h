#pragma once

class QLineEdit;
class QWidget;

namespace zentrix {

// Stands for Qt's node of every container widget (a plain widget, a frame,
// a stack of pages, a dialog, a main window, a scroll area, a group box, a
// splitter, a tab widget; a tab bar, whose arrows show only when its tabs
// do not fit; a text field, whose clear button and scroll bars show only
// at times; a calendar, whose year field shows only while the year is
// written; a dialog's row of buttons; and their subclasses that have no node of their own), once per
// program (later calls do nothing): its children in the
// accessibility tree are only the widgets it shows. A widget that is
// hidden (a page of a stack behind the current one, the navigator's pages
// below its top page among them, a label or a progress bar shown only at
// times) is not listed, so a screen reader neither reads nor runs what
// nobody sees; Qt's node listed every child widget, hidden or not. One that
// hands the keyboard to its focus proxy (a tab widget, a calendar) is no
// keyboard stop of its own: not focusable, no focus action, never focused.
void installShownChildrenAccessibility();

// Whether the accessibility tree leaves widget out of its parent's
// children: a widget (not a window) hidden on its own or as a page of a
// stack, or a label the tree leaves out though it shows
// (setAccessibleHidden: a caption its value reads).
bool leftOutOfTree(const QWidget *widget);

// The tree reads mark (a small sign without text of its own: a status
// dot) right after text, the sibling it qualifies, though it shows left of
// it: a listener hears the title, then what the dot says of it.
void readMarkAfter(QWidget *mark, QWidget *text);

// Text the accessibility tree writes into field (its value, or an
// insertion, deletion or replacement of its editable text) goes in as one
// edit, as typed or pasted text does: the field's checks apply and it says
// it was edited (textEdited), so what follows typing (a list of
// suggestions) follows the tree's text too. Text the program sets stays
// no edit.
void writeTreeTextAsTyped(QLineEdit *field);

// The modal dialog that blocks window (a window of its own) from the user
// now, or null: the application's node lists no window such a dialog
// blocks, so nothing outside the dialog can be read or run through the
// tree while it is open, as neither the mouse nor the keyboard can reach
// it.
QWidget *modalBlocking(const QWidget *window);

} // namespace zentrix
