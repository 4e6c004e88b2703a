#include "widgets/behaviour/return_press.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace zentrix {

namespace {

bool returnStaysInDialog(const QWidget *widget)
{
    for (const QWidget *up = widget; up; up = up->parentWidget()) {
        if (qobject_cast<const QDialog *>(up))
            return true;
        if (up->isWindow())
            break;
    }
    return false;
}

} // namespace

ReturnPress::ReturnPress(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("zentrixReturnPress"));
}

void ReturnPress::install(QApplication &app)
{
    if (app.findChild<ReturnPress *>(QStringLiteral("zentrixReturnPress"), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new ReturnPress(&app));
}

bool ReturnPress::presses(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    if (!button || !button->isEnabled() || returnStaysInDialog(button))
        return false;
    // A push button that is a default already takes Return itself.
    if (const auto *push = qobject_cast<const QPushButton *>(button); push && (push->autoDefault() || push->isDefault()))
        return false;
    return true;
}

bool ReturnPress::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!presses(widget))
        return false;
    event->accept();
    // A held key presses once, as Space does.
    if (!key->isAutoRepeat())
        static_cast<QAbstractButton *>(widget)->click();
    return true;
}

} // namespace zentrix
