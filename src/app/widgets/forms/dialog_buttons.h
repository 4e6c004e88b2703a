#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace zentrix {

// The two kinds of dialog buttons: a flat text button ("Anulează",
// "Închide") and a filled default button ("Salvează", "Adaugă").
QPushButton *makeTextButton(const QString &text, QWidget *parent, const QString &objectName);
QPushButton *makeFilledButton(const QString &text, QWidget *parent, const QString &objectName);

// Makes row the row of buttons at dialog's foot, read last: a screen reader
// walking the dialog's tree hears its title, message and fields first, then
// the row ("Anulează", the confirm button), and Tab reaches the row after
// every control shown above it. The tree lists a widget's children in the
// order they were made, so a dialog that makes its buttons before its
// message or fields (or a message that shows above the buttons later, a
// refusal) would otherwise read them first. Every dialog with a row of
// buttons at its foot calls it once, with the row's buttons left to right.
void keepButtonRowLast(QWidget *dialog, const QList<QPushButton *> &row);

// Where the keyboard starts in dialog: its first field (a box typed or
// chosen in) or list, in the keyboard's order, shown and enabled; nullptr
// when it has none (a question, a message). A dialog opens there, never on
// its row of buttons, where Return would cancel.
QWidget *dialogFirstField(QWidget *dialog);

} // namespace zentrix
