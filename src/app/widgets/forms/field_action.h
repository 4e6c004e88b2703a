#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QString>

class QAction;

namespace zentrix {

// An icon button inside a text field (an eye, a leading e-mail sign) with
// a name for assistive technology; rename() keeps the button's name in
// step when the action's meaning changes.
QAction *addFieldAction(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position,
                        const QString &name);
void renameFieldAction(QLineEdit *field, QAction *action, const QString &name);

// A picture inside a text field that runs nothing (a telephone, a
// magnifier): drawn at the field's start or end, never a button, so
// assistive technology meets no control that does nothing.
void addFieldDecoration(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position, int size = 18);

// A search field's sign: the magnifier in grey at the field's start, a
// decoration as above.
void addSearchIcon(QLineEdit *field);

} // namespace zentrix
