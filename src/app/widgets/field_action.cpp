#include "widgets/field_action.h"

#include <QAction>
#include <QToolButton>

namespace zentrix {

QAction *addFieldAction(QLineEdit *field, const QIcon &icon, QLineEdit::ActionPosition position,
                        const QString &name)
{
    QAction *action = field->addAction(icon, position);
    renameFieldAction(field, action, name);
    return action;
}

void renameFieldAction(QLineEdit *field, QAction *action, const QString &name)
{
    action->setToolTip(name);
    // The field shows the action through a small tool button of its own.
    for (QToolButton *button : field->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action)
            button->setAccessibleName(name);
    }
}

} // namespace zentrix
