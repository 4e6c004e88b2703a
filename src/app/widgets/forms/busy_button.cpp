#include "widgets/forms/busy_button.h"

#include "widgets/theme/icons.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zentrix {

namespace {

constexpr char kBusyProperty[] = "zentrixButtonBusy";
constexpr char kKeyboardWaitName[] = "keyboardWait";
constexpr int kStepMs = 80;

// Held by a window whose keyboard waits on it for a disabled control.
class KeyboardWait : public QObject {
public:
    KeyboardWait(QWidget *window, QWidget *control) : QObject(window), m_control(control)
    {
        setObjectName(QString::fromLatin1(kKeyboardWaitName));
    }
    QWidget *control() const { return m_control; }

private:
    QPointer<QWidget> m_control;
};

KeyboardWait *keyboardWaitOf(const QWidget *window)
{
    return window ? window->findChild<KeyboardWait *>(QString::fromLatin1(kKeyboardWaitName),
                                                      Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Tells assistive technology that the focus is on control (or that it
// left window).
void announceFocus(QWidget *control)
{
    QAccessibleEvent focus(control, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// The indicator on a button: the program's busy ring (progressCircleIcon)
// turned an eighth at a time, in the colour asked for (else a disabled
// button's text colour) at the button's icon size, kept while the button
// is busy.
class ButtonSpinner : public QObject {
public:
    ButtonSpinner(QAbstractButton *button, const QColor &colour)
        : QObject(button), m_button(button), m_icon(button->icon()),
          m_colour(colour.isValid() ? colour : button->palette().color(QPalette::Disabled, QPalette::ButtonText))
    {
        setObjectName(QStringLiteral("buttonSpinner"));
        m_timer.setInterval(kStepMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_step;
            draw();
        });
        draw();
        m_timer.start();
    }

    void stop()
    {
        m_timer.stop();
        m_button->setIcon(m_icon);
    }

private:
    void draw()
    {
        const int size = m_button->iconSize().isValid() ? m_button->iconSize().width() : 16;
        m_button->setIcon(progressCircleIcon(m_colour, size, m_step));
    }

    QAbstractButton *m_button;
    QIcon m_icon;
    QColor m_colour;
    QTimer m_timer;
    int m_step = 0;
};

} // namespace

void setButtonBusy(QAbstractButton *button, bool busy, const QColor &colour)
{
    if (!button || busy == isButtonBusy(button))
        return;
    button->setProperty(kBusyProperty, busy);
    setEnabledKeepingKeyboard(button, !busy);
    if (busy) {
        new ButtonSpinner(button, colour);
    } else if (auto *spinner = button->findChild<QObject *>(QStringLiteral("buttonSpinner"),
                                                            Qt::FindDirectChildrenOnly)) {
        static_cast<ButtonSpinner *>(spinner)->stop();
        delete spinner;
    }
    QAccessible::State changed;
    changed.busy = true;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

bool isButtonBusy(const QAbstractButton *button)
{
    return button && button->property(kBusyProperty).toBool();
}

void setEnabledKeepingKeyboard(QWidget *control, bool enabled)
{
    if (!control)
        return;
    QWidget *window = control->window();
    if (!enabled) {
        // Only the control that holds its window's keyboard (the window
        // active or not: a dialog that just closed gives it back later).
        const bool holds = control->isEnabled() && window != control && window->focusWidget() == control;
        if (holds && !keyboardWaitOf(window)) {
            new KeyboardWait(window, control);
            window->setFocus(Qt::OtherFocusReason);
        }
        control->setEnabled(false);
        if (holds)
            announceFocus(control);
        return;
    }
    control->setEnabled(true);
    KeyboardWait *wait = keyboardWaitOf(window);
    if (!wait || wait->control() != control)
        return;
    delete wait;
    // Back to the control, unless the user took the keyboard elsewhere.
    QWidget *now = window->isActiveWindow() ? QApplication::focusWidget() : window->focusWidget();
    if (!now || now == window)
        control->setFocus(Qt::OtherFocusReason);
}

QWidget *keyboardWaitingFor(const QWidget *window)
{
    KeyboardWait *wait = keyboardWaitOf(window);
    QWidget *control = wait ? wait->control() : nullptr;
    // Only while the keyboard still waits on the window.
    return control && window->focusWidget() == window ? control : nullptr;
}

void readWaitingKeyboard(const QWidget *widget, QAccessible::State &state)
{
    if (!widget)
        return;
    const QWidget *window = widget->window();
    QWidget *waiting = keyboardWaitingFor(window);
    if (!waiting)
        return;
    if (widget == window)
        state.focused = false;
    else if (widget == waiting)
        state.focused = window->isActiveWindow();
}

} // namespace zentrix
