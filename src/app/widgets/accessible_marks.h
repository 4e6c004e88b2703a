#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QKeySequence;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeView;
class QWidget;

// What a widget or a screen tells the accessibility tree of itself (a
// label left out, a button that folds, a row's command, an alert), the
// words the tree speaks (spokenWords and its kin) and the keyboard's
// answers to it. Declared here, below every group of the widgets, so that
// any widget may mark itself; defined beside the adapters that read the
// marks (widgets/accessibility/), which the program installs once at its
// start (startWidgets, widgets/behaviour/start_up.h).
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
//   următoare") and its days, which Qt leaves unnamed, and a day is chosen
//   through its accessible action (installCalendarAccessibility);
// - a tool button's accessible action answers at once and runs after, so
//   one that opens a modal dialog does not hold the screen reader
//   (installPlainWidgetAccessibility);
// - the rows of a list, tree or table that does not show are not showing,
//   and a row with a tick is a check box (installItemViewAccessibility);
// - a tab bar's tabs are selected as their page shows and focused only
//   with the keyboard on the bar (installTabBarAccessibility);
// - a menu's entries say what they do (installMenuEntryAccessibility);
// - the focus a view tells as its keyboard moves is the node of its current
//   item (a day, a row, a card, a drop-down's entry), whatever number Qt
//   gives it, and the focus a tab bar tells as it takes the keyboard is
//   the tab shown; a list of suggestions tells the suggestion lit as selected,
//   never as focused (suggestsForField); a focus move is told once, not
//   again for the same node in the same turn of the event loop. Events
//   pass on to any update handler installed before, else to the platform.
void installAccessibility();

// Whether widget holds the keyboard as a screen reader is to hear it, the
// one control whose node reports the focus: it is the focus widget itself
// (a widget that has the focus through its focus proxy, a calendar whose
// days take it, a tab widget whose bar does, does not: the proxy holds
// it), and no menu open over another window takes the keys meanwhile (Qt
// leaves the focus on the widget a menu opened from).
bool holdsKeyboard(const QWidget *widget);

// Whether view is a list of suggestions whose keys stay with the field it
// suggests for (a type-ahead picker's list: the field keeps the keyboard
// and hands the list its arrows, as the list's focus proxy), open or
// opening. The field alone is then focused; the suggestion lit is only
// selected.
bool suggestsForField(const QWidget *view);

// Gives widget the keyboard as the tree's focus action asks for it (a
// screen reader's "grab focus"), drawn as after Tab: Qt draws a control's
// focus mark only once a key moved the keyboard in its window, so a
// button focused through the tree showed none and a sighted helper beside
// the user could not see where the keyboard was. A field's text is left
// as it is (not selected, as Tab would).
void takeKeyboardFromTree(QWidget *widget);

// Gives widget the keyboard before a command the tree runs on it (a
// press, a toggle, a menu it opens), as if the user had reached it by Tab
// and pressed it there: the work starts there, so the keyboard comes back
// there once the work is over (a dialog or a page closed), not to the
// control it was on before (the page's first control), which the user
// never aimed at. Nothing for a control Tab does not stop on.
void takeKeyboardForPress(QWidget *widget);
// The same for a row of view pressed through the tree: the view takes
// the keyboard on that row.
void takeKeyboardForRowPress(QAbstractItemView *view, const QModelIndex &row);

// Marks button as one whose press opens a menu it builds then (a "Meniu
// temă" that fills an ActionMenu on click). Such a button, like one that
// holds a menu of its own (setMenu), opens its menu from the keyboard with
// the Menu key and Shift+F10 as well as with Space.
void markOpensMenu(QAbstractButton *button);

// text without the decorative marks a screen reader would read aloud as
// symbols ("☷ CONTRACTE" is read "CONTRACTE", "Bun venit ›" "Bun venit"):
// pictographs, dingbats, geometric shapes, check marks and arrows drawn as
// icons, the pointers "›" and "»", at the start or the end of the text. A
// quotation ("«Nume»") keeps its marks; letters, numbers and punctuation
// stay.
QString withoutDecorativeMarks(const QString &text);

// Whether c is such a decorative mark: one of the listed marks (the dots
// that part a line's pieces, "•" and "·", the pointers "›", "‹", "»", "«")
// or a symbol of its own (Unicode's "other symbol" category, but for the
// degree, copyright, trade mark and numero signs), an arrow, a shape.
bool isDecorativeMark(char32_t c);

// Whether a screen reader would read a mark in text: one at its ends, or
// one between its words (an arrow between two words says something and
// stays).
bool readsDecorativeMark(const QString &text);

// text as a screen reader should read it, in words only: the marks at its
// ends go, a mark between two words parts them as a comma does ("Licență,
// an • 2400 RON" is read "Licență, an, 2400 RON", "Management (6 ·⚡1)"
// "Management (6, 1)"), an arrow between words stays. A text without such
// a mark is answered as it is.
QString spokenWords(const QString &text);

// The parts of a line read aloud that hold words, joined by separator:
// an empty or blank part leaves no separator behind ("5A" rather than
// "5A, " for a topic without a category).
QString joinSpoken(const QStringList &parts, const QString &separator);

// Whether description adds nothing to name: the same words, in any case,
// once full stops and an ellipsis ("Caută contract…" after "Caută
// contract"), the required mark "*" and a key in parentheses at the end
// ("Reîmprospătare (F5)": a key is read among the action's key bindings)
// are left aside. An empty description adds nothing either.
bool repeatsName(const QString &description, const QString &name);

// Whether a field's caption marks it required: a "*" at its end ("Mesaj
// *"), which a screen reader would read as a symbol.
bool marksRequired(const QString &caption);

// caption without the required mark ("Mesaj *" is read "Mesaj").
QString withoutRequiredMark(const QString &caption);

// What a required field says of itself first in its description, where the
// "*" of its caption stands on screen.
inline constexpr char kRequiredFieldWords[] = "Câmp obligatoriu";

// Sentences one after the other: blank ones left out, ". " between two
// unless the first already ends its sentence (".", "!", "?", "…"), which
// then takes a space only ("Model din biblioteca ZENTRIX. model.docx",
// never "ZENTRIX.. model.docx").
QString joinSentences(const QStringList &parts);

// The name of the field open over a cell of a grid the user fills (a
// work's, a record sheet's section): its column and its row, counted from
// 1 ("Observații, rândul 3"), so rows alike are told apart.
QString cellEditorName(const QString &column, int row);

// Shows a checkable tool button that chooses a page (a module's rail, its
// tabs) as what it is: a page tab, selected while checked, rather than a
// check box.
void setAccessiblePageTab(QToolButton *button);

// Whether a checkable button is one choice of several of which one only
// holds: a button of an exclusive group, one that unchecks its siblings
// (auto-exclusive), or one its screen keeps so (setAccessibleRadio). Such
// a button is a radio button in the tree, never a check box, so a screen
// reader says that one only holds.
bool isExclusiveChoice(const QAbstractButton *button);

// The key that runs button's command from elsewhere (a page's F5 beside
// its refresh button): read among the bindings of the button's press, so
// a screen reader says it, and never in its description.
void setAccessibleKey(QAbstractButton *button, const QKeySequence &key);

// Marks a checkable button as one of several choices of which one only
// holds where its screen keeps them so by hand (a row of filter chips
// built again on each choice) rather than through an exclusive group.
void setAccessibleRadio(QAbstractButton *button);

// Shows a checkable button that opens and folds a section of its page
// (its title: "Cadru legal aplicabil", a group of a catalogue, a page's
// "Filtre") as what it is: a button that expands, read expanded while
// checked and collapsed while not, never a check box; its one action
// presses it, described "Extinde" or "Restrânge" (foldWords), as a tree's
// groups and a card that opens in place are. Its command follows its
// state (connect to toggled).
void setAccessibleFold(QAbstractButton *button);

// Whether a button opens and folds a section so (setAccessibleFold).
bool isAccessibleFold(const QAbstractButton *button);

// Leaves a label (or a widget that only draws: a dialog's backdrop) out of
// what a screen reader reads (a caption its value reads already, a count a
// button's name says): its parent does not list it in the tree, and its
// node reports itself not showing.
void setAccessibleHidden(QWidget *widget);

// Whether widget is a label left out so (setAccessibleHidden).
bool isAccessibleHidden(const QWidget *widget);

// Shows a label that tells of a failure in place (a page's error banner, a
// form's error box) as an alert: role alert, and each time it comes into
// view a screen reader is told, with the text it holds by then.
void setAccessibleAlert(QLabel *label);

// Gives the rows of a plain item view that run a command (a document that
// opens, a tile that opens its class) an accessible action of their own,
// named name ("Deschide PDF", "Deschide clasa"), beside Qt's "Toggle":
// the view's node in the tree is Qt's own with that action added to every
// row that isCommand accepts; running it runs press(index), as Return,
// Enter and Space on the row do (outside a pop-up's list).
void nameRowPress(QAbstractItemView *view, const QString &name, std::function<bool(const QModelIndex &)> isCommand,
                  std::function<void(const QModelIndex &)> press);

// The same where the action's name depends on the row (a group that
// folds: "Extinde" or "Restrânge"; a document: "Deschide PDF"): nameOf
// names the action of a row that isCommand accepts.
void nameRowPress(QAbstractItemView *view, std::function<QString(const QModelIndex &)> nameOf,
                  std::function<bool(const QModelIndex &)> isCommand, std::function<void(const QModelIndex &)> press);

// A group of tree (a row that holds rows) folds and opens through its
// row's action, as the arrow beside it does: "Extinde" while shut,
// "Restrânge" while open (the portfolio's groups, a launch's classes).
// foldWords names that action for a group, toggleFold runs it; a tree
// whose rows run nothing else takes both at once from nameGroupFolding.
QString foldWords(const QTreeView *tree, const QModelIndex &group);
void toggleFold(QTreeView *tree, const QModelIndex &group);
bool isGroup(const QModelIndex &row);
void nameGroupFolding(QTreeView *tree);

// The rows of view that run no command (nameRowPress) offer no action at
// all, where selecting a row shows and does nothing (a document without
// its file among documents that open).
void offerOnlyRowCommands(QAbstractItemView *view);

// Gives every row of view that isOffered accepts one more accessible
// action, named name (a button drawn on the row: "Șterge disciplina"),
// listed after the row's other actions so that a row's first action stays
// what a click on it does; running it runs run(index) once the event loop
// turns (the row may go with it). keys names the key that does the same on
// the chosen row ("Alt+Delete"). A view holds any number of such actions,
// each with a name of its own.
void addRowAction(QAbstractItemView *view, const QString &name, const QString &keys,
                  std::function<bool(const QModelIndex &)> isOffered, std::function<void(const QModelIndex &)> run);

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
