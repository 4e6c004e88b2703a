#pragma once

#include <QRect>
#include <QString>

class QCompleter;
class QLineEdit;

namespace zentrix {

// Makes completer's pop-up the program's list of suggestions for field
// (every picker's, whatever fills it): named "Sugestii"; inside the
// window, above the field where the room under it is short, at most
// maxHeight high (keepPopupInWindow); its rows as wide as the list, with
// no sideways scroll bar; a row chosen through its accessible action
// ("Alege", or Qt's "Toggle") as by a click: the list closes and the
// completer says the row was activated (activated(index) with the row of
// its completion model, activated(text) with the row's text, which a field
// the completer is set on takes); text written into field through the
// tree filters the list as typing does (writeTreeTextAsTyped). Call it
// after the completer has its pop-up.
void makeSuggestionList(QCompleter *completer, QLineEdit *field, int maxHeight);

// Opens completer's list on every suggestion, under rect of its widget
// (the whole widget when rect is null); the row whose text is current,
// when there is one, is the list's current row and scrolled into view.
void openAllSuggestions(QCompleter *completer, const QString &current, const QRect &rect = {});

// Down in field while its list is closed opens every suggestion, the row
// of the field's text (a choice made before) current (openAllSuggestions);
// on an empty field it opens nothing, as typing suggests nothing there.
void reopenSuggestionsOnDown(QCompleter *completer, QLineEdit *field);

} // namespace zentrix
