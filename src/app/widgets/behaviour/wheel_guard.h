#pragma once

#include <QObject>

class QApplication;
class QWidget;

namespace zentrix {

// Nothing in a form changes by itself: a drop-down, spin box, date field,
// slider or calendar (its month grid, which the wheel turns a month at a
// time) takes the mouse wheel only while it has the keyboard focus. Over
// one that has not, the wheel scrolls the page it sits in (the nearest
// scroll area that can move), as it would over a label. Such controls take
// the focus by click or Tab only (Qt::StrongFocus), never by the wheel.
// One filter for the whole program, installed by startWidgets.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    // Installs the filter on app once.
    static void install(QApplication &app);
    // Whether widget is a control the guard keeps from the wheel.
    static bool guards(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelGuard(QObject *parent);
};

} // namespace zentrix
