#include "widgets/behaviour/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QSlider>
#include <QWheelEvent>

namespace zentrix {

namespace {

bool focusedWithin(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// Takes the focus by click or Tab, not by the wheel.
void keepFromWheelFocus(QWidget *widget)
{
    if (widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
}

// Hands wheel to the scroll areas around widget, nearest first, until one
// moves; answers whether one did.
bool scrollAround(QWidget *widget, const QWheelEvent &wheel)
{
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(up);
        if (!area || !area->viewport()->isAncestorOf(widget))
            continue;
        QWidget *viewport = area->viewport();
        QWheelEvent passed(viewport->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                           wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(), wheel.modifiers(),
                           wheel.phase(), wheel.inverted(), wheel.source());
        passed.setTimestamp(wheel.timestamp());
        passed.ignore();
        QCoreApplication::sendEvent(viewport, &passed);
        if (passed.isAccepted())
            return true;
        if (up->isWindow())
            break;
    }
    return false;
}

// The control a wheel over widget would change: the widget itself when it
// is one the guard keeps, or the calendar whose month grid widget is part
// of (the grid's view or its viewport: the wheel turns the month shown);
// null otherwise.
QWidget *turnedControl(QWidget *widget)
{
    if (WheelGuard::guards(widget))
        return widget;
    QWidget *grid = widget;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget()); area && area->viewport() == widget)
        grid = area;
    if (grid->objectName() != QLatin1String("qt_calendar_calendarview"))
        return nullptr;
    for (QWidget *up = grid->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (auto *calendar = qobject_cast<QCalendarWidget *>(up))
            return calendar;
    return nullptr;
}

} // namespace

WheelGuard::WheelGuard(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("zentrixWheelGuard"));
}

void WheelGuard::install(QApplication &app)
{
    if (app.findChild<WheelGuard *>(QStringLiteral("zentrixWheelGuard"), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new WheelGuard(&app));
    // Controls made before the guard came keep from the wheel too.
    for (QWidget *widget : QApplication::allWidgets())
        if (guards(widget))
            keepFromWheelFocus(widget);
}

bool WheelGuard::guards(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QSlider *>(widget) || qobject_cast<const QCalendarWidget *>(widget);
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Wheel && type != QEvent::Polish) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *control = turnedControl(widget);
    if (!control)
        return false;
    keepFromWheelFocus(widget);
    if (type == QEvent::Polish || focusedWithin(control))
        return false;
    // Not focused: the control keeps its value and the page under it
    // scrolls. Nothing else sees this event.
    scrollAround(control, *static_cast<QWheelEvent *>(event));
    event->accept();
    return true;
}

} // namespace zentrix
