#pragma once

#include <QTest>
#include <QWidget>

namespace zentrix::testing {

// window shown and made the active one.
inline bool showActive(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitFor([&window] { return window.isActiveWindow(); });
}

// window shown and active, control holding the keyboard as reason gives it.
inline bool showWithKeyboardOn(QWidget &window, QWidget *control, Qt::FocusReason reason)
{
    if (!showActive(window))
        return false;
    control->setFocus(reason);
    return QTest::qWaitFor([control] { return control->hasFocus(); });
}

} // namespace zentrix::testing
