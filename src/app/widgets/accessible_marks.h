#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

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

} // namespace zentrix
