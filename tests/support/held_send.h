#pragma once

// A form's write sent from the keyboard while the server is slow, as a user
// meets it: the answer held by the fake back end (ReplyGate), Return pressed
// again and words typed into every field while it waits. The form holds
// what it sends (FormHold, widgets/forms/form_hold.h):
// - while the write runs no field it reads takes typing (openToTyping
//   lists the ones that do), the keyboard stays where the user sent from,
//   and a second Return sends nothing: the back end records one write;
// - answered, the form is cleared or closed over what was sent, and words
//   typed afterwards stay where they were typed (a reload that follows
//   wipes nothing);
// - refused, every field holds what was typed, the refusal shows, and the
//   field takes typing again.
//
// A test file holds a table of openers, a row per form that writes:
//
//     addHeldSendColumns();
//     addHeldSendRows("Observație text", observation);
//     ...
//     runHeldSendRow(); // in the test function

#include "busy_button_probe.h"
#include "described_control.h"
#include "fake_backend.h"
#include "screen_fixture.h"

#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/forms/form_hold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <memory>

namespace zentrix::testing {

// The fields among fields that would take the user's input now: a text
// field shown, enabled and not read-only, any other control shown and
// enabled. Empty while the form is held.
inline QStringList openToTyping(const QList<QPointer<QWidget>> &fields)
{
    QStringList open;
    for (const QPointer<QWidget> &field : fields) {
        if (!field || !field->isVisible() || !field->isEnabled())
            continue;
        if (FormHold::takesTyping(field) && FormHold::isReadOnly(field))
            continue;
        open << describedControl(field);
    }
    return open;
}

// The text a field holds (a line, a text box, a drop-down's choice).
inline QString heldText(const QWidget *field)
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    return {};
}

struct HeldSend {
    std::unique_ptr<ScreenFixture> fixture;
    // The page (its own window in the tests), and whatever else the case
    // keeps alive (a host under a dialog).
    std::unique_ptr<QWidget> page;
    std::unique_ptr<QWidget> keep;
    // The control the keyboard is on when the user sends.
    QPointer<QWidget> start;
    // Every field the write reads, filled.
    QList<QPointer<QWidget>> fields;
    // The write as the back end sees it.
    QString path;
    QString action;
    // The server's refusal of this write.
    FakeReply refusal = FakeReply::failure(QStringLiteral("Refuzat de test"));
    QString refusalText = QStringLiteral("Refuzat de test");
    // The keys that send with the keyboard on start (and answer a question
    // the send asks); Return on start when not given.
    std::function<void(HeldSend &)> send;
    // Whether the refusal shows (the page's or the dialog's message).
    std::function<bool(HeldSend &)> refusalShown;
    // Whether the answered write cleared or closed the form.
    std::function<bool(HeldSend &)> sentAway;
    // The field that stays open after a success for the next words (the
    // one it cleared); none when the form closes.
    QPointer<QWidget> next;
    // What the back end received of the field's text, to compare with what
    // was typed before the send.
    std::function<QString(HeldSend &)> sentText;
    // The button that shows the send's work while it runs, in the one busy
    // look (setButtonBusy), keeping busyWords (none for a button of an icon
    // alone, whose words are not drawn); no button when the form shows its
    // work otherwise.
    QPointer<QAbstractButton> busy;
    QString busyWords;
};

using HeldSendOpener = std::function<HeldSend()>;

inline void addHeldSendColumns()
{
    QTest::addColumn<HeldSendOpener>("open");
    QTest::addColumn<bool>("refused");
}

// Adds the rows "<name>, answered" and "<name>, refused".
inline void addHeldSendRows(const char *name, const HeldSendOpener &open)
{
    QTest::newRow(qPrintable(QStringLiteral("%1, answered").arg(QString::fromUtf8(name)))) << open << false;
    QTest::newRow(qPrintable(QStringLiteral("%1, refused").arg(QString::fromUtf8(name)))) << open << true;
}

// Words typed by key presses into each field that takes typing, as a user
// who goes on writing while the form is sent.
inline void typeIntoFields(const QList<QPointer<QWidget>> &fields, const QString &words)
{
    for (const QPointer<QWidget> &field : fields) {
        if (field && field->isVisible() && FormHold::takesTyping(field))
            typeText(field, words);
    }
}

inline void runHeldSend(HeldSend &c, bool refused)
{
    QVERIFY2(c.start, "the case has no control to send from");
    QVERIFY(!c.fields.isEmpty());
    ScreenFixture &f = *c.fixture;
    auto gate = std::make_shared<ReplyGate>();
    f.backend().holdAnswers(c.path, c.action, gate);
    if (refused)
        f.backend().replyOnce(c.path, c.action, c.refusal);
    const int before = f.backend().count(c.path, c.action);

    QWidget *window = c.start->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    c.start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), c.start.data());
    QStringList typed;
    for (const QPointer<QWidget> &field : std::as_const(c.fields))
        typed << heldText(field);
    QVERIFY2(openToTyping(c.fields).size() > 0, "the form takes no typing before it is sent");
    const QImage idle = c.busy ? drawnIcon(c.busy) : QImage();

    if (c.send)
        c.send(c);
    else
        QTest::keyClick(c.start, Qt::Key_Return);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(f.backend().count(c.path, c.action), before + 1);

    // While it is sent: held, the keyboard where it was.
    const QStringList open = openToTyping(c.fields);
    QVERIFY2(open.isEmpty(), qPrintable(QStringLiteral("while the write runs, fields take typing: ") + open.join(QStringLiteral(", "))));
    QWidget *holder = keyboardHolder(window);
    QVERIFY2(!isWayOut(holder), qPrintable(QStringLiteral("the keyboard went to ") + describedControl(holder)));
    if (c.busy) {
        const QStringList busy = c.busyWords.isEmpty() ? busyButtonProblems(c.busy, c.busyWords, idle)
                                                       : busyLookProblems(c.busy, c.busyWords, idle);
        QVERIFY2(busy.isEmpty(), qPrintable(describedControl(c.busy) + QStringLiteral(": ") + busy.join(QStringLiteral("; "))));
    }
    // Return again where the keyboard is, twice, and words in every field.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Return);
    typeIntoFields(c.fields, QStringLiteral(" și încă"));
    // (No settling here: the answer is held, and the client's wait for it
    // is short in the tests.)
    QCoreApplication::processEvents();
    for (int i = 0; i < c.fields.size(); ++i)
        if (c.fields.at(i))
            QCOMPARE(heldText(c.fields.at(i)), typed.at(i));
    QCOMPARE(f.backend().count(c.path, c.action), before + 1);

    gate->open();
    if (refused) {
        QTRY_VERIFY2(c.refusalShown(c), "the refusal does not show");
        QVERIFY(f.settle());
        for (int i = 0; i < c.fields.size(); ++i)
            if (c.fields.at(i))
                QCOMPARE(heldText(c.fields.at(i)), typed.at(i));
        // The form is the user's again, the keyboard where it was sent from.
        QTRY_VERIFY2(openToTyping(c.fields).size() > 0, "the refused form stays held");
        QTRY_COMPARE(keyboardHolder(window), c.start.data());
    } else {
        QTRY_VERIFY2(c.sentAway(c), qPrintable(QStringLiteral("the answered form was neither cleared nor closed; shown: ")
                                               + (c.page ? snackText(c.page.get()) : QString())));
        if (c.sentText)
            QCOMPARE(c.sentText(c), typed.first().trimmed());
        if (c.next) {
            // Words typed once it went stay, whatever follows (a reload).
            QTRY_VERIFY(!FormHold::isReadOnly(c.next));
            c.next->setFocus(Qt::TabFocusReason);
            typeText(c.next, QStringLiteral("după"));
            QVERIFY(f.settle());
            QCOMPARE(heldText(c.next), QStringLiteral("după"));
        }
    }
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(c.path, c.action), before + 1);
}

// A row of the table: its case opened and run.
inline void runHeldSendRow()
{
    QFETCH(HeldSendOpener, open);
    QFETCH(bool, refused);
    HeldSend c = open();
    if (QTest::currentTestFailed())
        return;
    runHeldSend(c, refused);
}

} // namespace zentrix::testing
