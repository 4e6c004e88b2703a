// Carried by the programs that test widgets (widgets, screens, shell): every
// TestEnv they make installs the program's accessibility tree, the Romanian
// texts of Qt's own widgets and actions and the keyboard's keeper, as the
// window has them from start; before anything else, the screen reader
// stand-in (screen_reader.h). Every test of them fails where the keyboard
// goes by itself to a way out (a page's "Înapoi", a dialog's "Anulează"):
// neither Qt nor a screen may put it there, only the user.

#include "described_control.h"
#include "screen_reader.h"
#include "test_env.h"

#include "widgets/accessible_marks.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/theme/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

namespace {

// Fails the running test when the keyboard lands on a way out that the
// user did not move it to (a key, a click, the tree's focus action) and
// that is not a window's own keyboard given back as it comes to the front.
class WayOutWatch : public QObject {
public:
    explicit WayOutWatch(QApplication &app) : QObject(&app)
    {
        app.installEventFilter(this);
        connect(&app, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            // A click, Tab and Shift+Tab are the user's (a test moving the
            // keyboard so says it); Qt's own moves of that reason, from a
            // control it disables or hides, never reach a way out (the
            // keeper holds them). A window coming to the front gets its own
            // keyboard back.
            // Qt tells a move after the keyboard moved on inside it: only
            // where it stays counts.
            if (!now || now != QApplication::focusWidget() || !zentrix::isWayOut(now)
                || zentrix::keyboardMovedByUser() || !byTheProgram(m_reason))
                return;
            const QString said = QStringLiteral("the keyboard went by itself to a way out: %1, from %2 (reason %3)")
                                     .arg(zentrix::testing::describedControl(now), zentrix::testing::describedControl(old))
                                     .arg(int(m_reason));
            QTest::qFail(qPrintable(said), __FILE__, __LINE__);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            m_reason = static_cast<QFocusEvent *>(event)->reason();
        return false;
    }

private:
    static bool byTheProgram(Qt::FocusReason reason)
    {
        return reason == Qt::OtherFocusReason || reason == Qt::NoFocusReason;
    }

    Qt::FocusReason m_reason = Qt::NoFocusReason;
};

void setUpGui()
{
    zentrix::installAccessibility();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        zentrix::AppTheme::installTranslations(*app);
        zentrix::installKeyboardKeeper(*app);
        static const bool watching = [app] {
            new WayOutWatch(*app);
            return true;
        }();
        Q_UNUSED(watching);
    }
}

[[maybe_unused]] const bool guiSetUpRegistered = [] {
    // Before the program's accessibility, whoever installs it first: the
    // stand-in hears what the program passes on to the platform.
    zentrix::testing::installScreenReaderStandIn();
    zentrix::testing::setGuiSetUp(&setUpGui);
    return true;
}();

} // namespace
