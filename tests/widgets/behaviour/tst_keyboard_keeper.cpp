// The keyboard of a control that work takes off or out of sight: Tab goes
// on from where it was, a control made anew in its stead takes it back, and
// a busy sign shown in its place is what a screen reader hears as focused.

#include "keyboard_on.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/theme/theme.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
}

bool readsFocused(QWidget *w)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(w);
    return node && node->state().focused;
}

// A page of a window: a field, a row of buttons whose middle one runs the
// work, a field after it, and the page's way out at the end.
struct WorkPage {
    QWidget window;
    QWidget *page = nullptr;
    QLineEdit *before = nullptr;
    QWidget *row = nullptr;
    QPushButton *work = nullptr;
    QProgressBar *busy = nullptr;
    QLineEdit *after = nullptr;
    QPushButton *back = nullptr;

    WorkPage()
    {
        auto *outer = new QVBoxLayout(&window);
        page = new QWidget(&window);
        outer->addWidget(page);
        markKeyboardPage(page);
        auto *column = new QVBoxLayout(page);
        before = new QLineEdit(page);
        before->setAccessibleName(QStringLiteral("Titlu"));
        column->addWidget(before);
        row = new QWidget(page);
        auto *buttons = new QHBoxLayout(row);
        work = new QPushButton(QStringLiteral("Generează"), row);
        buttons->addWidget(work);
        busy = new QProgressBar(row);
        busy->setRange(0, 0);
        busy->setAccessibleName(QStringLiteral("Se generează"));
        busy->hide();
        buttons->addWidget(busy);
        column->addWidget(row);
        after = new QLineEdit(page);
        after->setAccessibleName(QStringLiteral("Observații"));
        column->addWidget(after);
        back = new QPushButton(QStringLiteral("Înapoi"), page);
        column->addWidget(back);
    }
};

} // namespace

class TestKeyboardKeeper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void tabGoesOnFromTheControlWorkTook_data();
    void tabGoesOnFromTheControlWorkTook();
    void controlMadeAnewTakesTheKeyboardBack();
    void controlOfARecordIsFoundByItsRecord_data();
    void controlOfARecordIsFoundByItsRecord();
    void busySignInItsPlaceReadsFocused();
    void controlWaitedOnKeepsItsMark();
};

void TestKeyboardKeeper::tabGoesOnFromTheControlWorkTook_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("reached");
    QTest::newRow("off, Tab") << false << true << "Observații";
    QTest::newRow("off, Shift+Tab") << false << false << "Titlu";
    QTest::newRow("out of sight, Tab") << true << true << "Observații";
    QTest::newRow("out of sight, Shift+Tab") << true << false << "Titlu";
}

// While the work runs the keyboard waits on the window; a Tab there goes
// to the control after the one pressed, not back to the page's start (nor,
// by Shift+Tab, round to its way out).
void TestKeyboardKeeper::tabGoesOnFromTheControlWorkTook()
{
    QFETCH(bool, hidden);
    QFETCH(bool, forward);
    QFETCH(QString, reached);
    WorkPage p;
    QVERIFY(showWithKeyboardOn(p.window, p.work, Qt::TabFocusReason));
    KeyboardWork work(p.page);
    if (hidden)
        p.work->hide();
    else
        p.work->setEnabled(false);
    QTRY_COMPARE(keyboardWaitingFor(&p.window), p.work);
    QCOMPARE(QApplication::focusWidget(), &p.window);
    QTest::keyClick(&p.window, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    QTRY_COMPARE(nameOf(QApplication::focusWidget()), reached);
    QCOMPARE(keyboardWaitingFor(&p.window), nullptr);
}

// A row read again makes its buttons anew: once the work ended, the
// keyboard is on the new button of the same name and words, wherever it now
// stands in the row, not on the row's first.
void TestKeyboardKeeper::controlMadeAnewTakesTheKeyboardBack()
{
    QWidget window;
    auto *outer = new QVBoxLayout(&window);
    auto *page = new QWidget(&window);
    outer->addWidget(page);
    markKeyboardPage(page);
    auto *column = new QVBoxLayout(page);
    auto *list = new QWidget(page);
    column->addWidget(list);
    auto *rows = new QVBoxLayout(list);
    auto *back = new QPushButton(QStringLiteral("Înapoi"), page);
    column->addWidget(back);
    auto fill = [list, rows](const QStringList &names) {
        for (const QString &name : names) {
            auto *button = new QPushButton(name, list);
            button->setObjectName(QStringLiteral("rand"));
            rows->addWidget(button);
            button->show();
        }
    };
    fill({QStringLiteral("Ana"), QStringLiteral("Bogdan"), QStringLiteral("Carmen")});
    auto *pressed = list->findChildren<QPushButton *>().at(1);
    QVERIFY(showWithKeyboardOn(window, pressed, Qt::TabFocusReason));
    {
        KeyboardWork work(page);
        qDeleteAll(list->findChildren<QPushButton *>());
        QTRY_VERIFY(QApplication::focusWidget() == &window);
        fill({QStringLiteral("Bogdan"), QStringLiteral("Ana"), QStringLiteral("Carmen"), QStringLiteral("Dan")});
    }
    QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("Bogdan"));
    QVERIFY(QApplication::focusWidget() != list->findChildren<QPushButton *>().value(1));
}

void TestKeyboardKeeper::controlOfARecordIsFoundByItsRecord_data()
{
    QTest::addColumn<bool>("rowMarked"); // the record marked on the row, else on the button itself
    QTest::addColumn<QString>("pressed"); // the words of the button pressed, in the row of record 2
    QTest::newRow("the record's own button") << false << "Test comun";
    QTest::newRow("a button of the record's row") << true << "Prelungește";
}

// Rows of records read again after a write on record 2, whose title
// changed to one of its own while record 1 keeps the title record 2 had:
// the keyboard is on the new control of record 2, not on record 1's, which
// carries the words it had.
void TestKeyboardKeeper::controlOfARecordIsFoundByItsRecord()
{
    QFETCH(bool, rowMarked);
    QFETCH(QString, pressed);
    QWidget window;
    auto *outer = new QVBoxLayout(&window);
    auto *page = new QWidget(&window);
    outer->addWidget(page);
    markKeyboardPage(page);
    auto *column = new QVBoxLayout(page);
    auto *list = new QWidget(page);
    column->addWidget(list);
    auto *rows = new QVBoxLayout(list);
    auto *back = new QPushButton(QStringLiteral("Înapoi"), page);
    column->addWidget(back);
    // One row per record: its title's button, then "Prelungește".
    auto fill = [list, rows, rowMarked](const QList<QPair<int, QString>> &records) {
        for (const auto &[id, title] : records) {
            auto *row = new QWidget(list);
            auto *buttons = new QHBoxLayout(row);
            auto *open = new QPushButton(title, row);
            open->setObjectName(QStringLiteral("titlu"));
            buttons->addWidget(open);
            auto *extend = new QPushButton(QStringLiteral("Prelungește"), row);
            extend->setObjectName(QStringLiteral("prelungeste"));
            buttons->addWidget(extend);
            setKeyboardRecord(rowMarked ? row : static_cast<QWidget *>(open), id);
            if (!rowMarked)
                setKeyboardRecord(extend, id);
            rows->addWidget(row);
            row->show();
        }
    };
    fill({{1, QStringLiteral("Test comun")}, {2, QStringLiteral("Test comun")}, {3, QStringLiteral("Alt test")}});
    QPushButton *start = nullptr;
    for (QPushButton *b : list->findChildren<QPushButton *>())
        if (b->text() == pressed)
            start = b; // the last of those words: record 2's row
    if (pressed == QStringLiteral("Prelungește"))
        start = list->findChildren<QPushButton *>(QStringLiteral("prelungeste")).at(1);
    QVERIFY(start);
    QVERIFY(showWithKeyboardOn(window, start, Qt::TabFocusReason));
    {
        KeyboardWork work(page);
        qDeleteAll(list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        QTRY_VERIFY(QApplication::focusWidget() == &window);
        // Read again: a new record first, record 2 retitled.
        fill({{4, QStringLiteral("Nou")}, {1, QStringLiteral("Test comun")}, {2, QStringLiteral("Test nou")},
              {3, QStringLiteral("Alt test")}});
    }
    const QString expected = pressed == QStringLiteral("Prelungește") ? pressed : QStringLiteral("Test nou");
    QTRY_COMPARE(nameOf(QApplication::focusWidget()), expected);
    QWidget *row = QApplication::focusWidget()->parentWidget();
    QCOMPARE(row, list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(2));
}

// The work's button gives its place to a busy sign: the sign reads as the
// focused node (the window not), and the keyboard is back on the button
// once it shows again.
void TestKeyboardKeeper::busySignInItsPlaceReadsFocused()
{
    WorkPage p;
    QVERIFY(showWithKeyboardOn(p.window, p.work, Qt::TabFocusReason));
    {
        KeyboardWork work(p.page);
        p.work->hide();
        p.busy->show();
        QTRY_COMPARE(keyboardWaitingFor(&p.window), p.work);
        QTRY_VERIFY(readsFocused(p.busy));
        QVERIFY(!readsFocused(&p.window));
        QVERIFY(!readsFocused(p.back));
        p.busy->hide();
        p.work->show();
    }
    QTRY_COMPARE(QApplication::focusWidget(), p.work);
    QVERIFY(!readsFocused(p.busy));
}

// The pixels of the keyboard's mark (its dark band) drawn on control.
int markPixels(QWidget *control)
{
    const QImage shot = control->grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += QColor(shot.pixel(x, y)) == AppTheme::focusRingDark ? 1 : 0;
    return count;
}

// A control the work took keeps the keyboard's mark while the keyboard
// waits on it, as the tree keeps it focused; a Tab on from there takes the
// mark with it.
void TestKeyboardKeeper::controlWaitedOnKeepsItsMark()
{
    WorkPage p;
    QVERIFY(showWithKeyboardOn(p.window, p.work, Qt::TabFocusReason));
    const int marked = markPixels(p.work);
    QVERIFY(marked > 0);
    KeyboardWork work(p.page);
    p.work->setEnabled(false);
    QTRY_COMPARE(keyboardWaitingFor(&p.window), p.work);
    QVERIFY(readsFocused(p.work));
    QCOMPARE(markPixels(p.work), marked);
    QTest::keyClick(&p.window, Qt::Key_Tab);
    QTRY_COMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("Observații"));
    QCOMPARE(markPixels(p.work), 0);
}

QTEST_MAIN(TestKeyboardKeeper)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_keeper.moc"
