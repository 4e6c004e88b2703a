#pragma once

// A page's work run from the keyboard, as a user runs it: the keyboard on
// the control that starts it, Return (or the keys the case names) pressed;
// the server answering or refusing. Once the work ended the keyboard stands
// where the work started, or on what replaced it (a new step's first
// field, the control the page now shows in its place), never on a way out
// ("Înapoi", "Ieșire", "Anulează"...); and a second Return there leaves no
// page and drops nothing that was typed.
//
// A test file holds a table of openers, a row per screen whose button runs
// work, each run refused and answered:
//
//     addWorkColumns();
//     addWorkRows("Situație școlară", situatie);
//     ...
//     runWorkRow(); // in the test function

#include "described_control.h"
#include "screen_fixture.h"

#include "widgets/behaviour/keyboard_keeper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace zentrix::testing {

struct WorkCase {
    std::unique_ptr<ScreenFixture> fixture;
    // The page (its own window in the tests), and whatever else the case
    // keeps alive (a host under a dialog).
    std::unique_ptr<QWidget> page;
    std::unique_ptr<QWidget> keep;
    // The control the keyboard is on when the user starts the work.
    QPointer<QWidget> start;
    // The keys that run the work with the keyboard on start (and answer a
    // question it asks); Return on start when not given.
    std::function<void(WorkCase &)> press;
    // Whether the work ended and its outcome shows (a message, a file, a
    // step).
    std::function<bool(WorkCase &)> ended;
    // Where the keyboard belongs once the work ended: start, unless the
    // case names what replaced it.
    std::function<QWidget *(WorkCase &)> expected;
    // Whether the page still holds what was typed, after the second Return.
    std::function<bool(WorkCase &)> kept;
};

using WorkOpener = std::function<WorkCase(bool refused)>;

// The table's two columns: the case's opener and whether the server
// refuses.
inline void addWorkColumns()
{
    QTest::addColumn<WorkOpener>("open");
    QTest::addColumn<bool>("refused");
}

// Adds the rows "<name>, answered" and "<name>, refused".
inline void addWorkRows(const char *name, const WorkOpener &open)
{
    QTest::newRow(qPrintable(QStringLiteral("%1, answered").arg(QString::fromUtf8(name)))) << open << false;
    QTest::newRow(qPrintable(QStringLiteral("%1, refused").arg(QString::fromUtf8(name)))) << open << true;
}

// The control that has the keyboard of window for the user: the one it
// waits for (a control still off after the work), else its focus.
inline QWidget *keyboardOfWindow(QWidget *window)
{
    return keyboardHolder(window);
}

// Runs the case as described above; fails the running test where the
// keyboard goes elsewhere or a second Return leaves or drops the form.
inline void checkKeyboardAfterWork(WorkCase &c)
{
    QVERIFY2(c.start, "the case has no control to start from");
    QWidget *window = c.start->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    c.start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.start.data());

    if (c.press)
        c.press(c);
    else
        QTest::keyClick(c.start, Qt::Key_Return);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2(c.ended(c), "the work did not end");
    QVERIFY(c.fixture->settle());
    // A dialog the work showed and closed gives the window back.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    QWidget *expected = c.expected ? c.expected(c) : c.start.data();
    QVERIFY2(expected, "the case names no control to come back to");
    QTRY_VERIFY2(keyboardOfWindow(window) == expected,
                 qPrintable(QStringLiteral("the keyboard is on %1, not on %2")
                                .arg(describedControl(keyboardOfWindow(window)), describedControl(expected))));
    QVERIFY2(!isWayOut(QApplication::focusWidget()), qPrintable(describedControl(QApplication::focusWidget())));

    // A second Return where the keyboard stands leaves nothing.
    const QStringList moves = c.fixture->navigator.calls;
    QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(at, Qt::Key_Return);
    QVERIFY(c.fixture->settle());
    // Whatever the second Return started (the work again) has ended too.
    QTRY_VERIFY2(c.ended(c), "the second Return's work did not end");
    QVERIFY(c.fixture->settle());
    const QStringList after = c.fixture->navigator.calls.mid(moves.size());
    for (const QString &move : after)
        QVERIFY2(!move.startsWith(QLatin1String("pop")) && !move.startsWith(QLatin1String("go "))
                     && !move.startsWith(QLatin1String("returnTo")),
                 qPrintable(QStringLiteral("the second Return left the page: ") + move));
    QVERIFY2(window->isVisible(), "the second Return closed the window");
    if (c.kept)
        QVERIFY2(c.kept(c), "the second Return dropped what was typed");
}

// A row of the table: its case opened and run.
inline void runWorkRow()
{
    QFETCH(WorkOpener, open);
    QFETCH(bool, refused);
    WorkCase c = open(refused);
    if (QTest::currentTestFailed())
        return;
    checkKeyboardAfterWork(c);
}

} // namespace zentrix::testing
