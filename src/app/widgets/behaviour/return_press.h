#pragma once

#include <QObject>

class QApplication;
class QWidget;

namespace zentrix {

// Return and Enter press the focused button as Space does, everywhere
// outside a dialog: a page's buttons, tool buttons and tiles answer both
// keys (Qt answers only Space there). Inside a dialog Return keeps Qt's
// meaning, the dialog's default button; a field or an item view keeps its
// own (neither is a button), and a key with Shift, Ctrl or Alt is left to
// the control. One filter for the whole program, installed by startWidgets.
class ReturnPress : public QObject {
    Q_OBJECT
public:
    // Installs the filter on app once.
    static void install(QApplication &app);
    // Whether Return on widget presses it by this rule.
    static bool presses(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReturnPress(QObject *parent);
};

} // namespace zentrix
