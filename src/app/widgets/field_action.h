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

} // namespace zentrix
