// Return and Enter press a focused button outside a dialog as Space does;
// inside a dialog Return keeps its default button, and a field keeps its
// own Return.

#include "keyboard_on.h"
#include "widgets/behaviour/return_press.h"
#include "widgets/behaviour/start_up.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

class TestReturnPress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void pageButtons_data();
    void pageButtons();
    void dialogKeepsItsDefaultButton();
    void fieldKeepsItsReturn();
};

void TestReturnPress::pageButtons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::newRow("push button, Return") << "push" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("push button, Enter") << "push" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("tool button (a tile), Return") << "tool" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("tool button, Enter") << "tool" << int(Qt::Key_Enter) << 0 << 1;
    QTest::newRow("check box, Return") << "check" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("Shift+Return is the control's own") << "push" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("Ctrl+Return is the control's own") << "tool" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
}

void TestReturnPress::pageButtons()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    QWidget page;
    auto *row = new QHBoxLayout(&page);
    QAbstractButton *button = nullptr;
    if (kind == QLatin1String("push"))
        button = new QPushButton(QStringLiteral("Contract nou"), &page);
    else if (kind == QLatin1String("tool"))
        button = new QToolButton(&page);
    else
        button = new QCheckBox(QStringLiteral("Aplică semnătura"), &page);
    button->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(button);
    row->addWidget(new QLineEdit(&page));
    QVERIFY(showWithKeyboardOn(page, button, Qt::TabFocusReason));
    QVERIFY(ReturnPress::presses(button));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.size(), presses);
    // Space presses it as before.
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicked.size(), presses + 1);
    // A disabled button is pressed by nothing.
    button->setEnabled(false);
    QVERIFY(!ReturnPress::presses(button));
}

void TestReturnPress::dialogKeepsItsDefaultButton()
{
    QDialog dialog;
    auto *row = new QHBoxLayout(&dialog);
    auto *tool = new QToolButton(&dialog);
    tool->setText(QStringLiteral("Alege"));
    tool->setFocusPolicy(Qt::StrongFocus);
    auto *ok = new QPushButton(QStringLiteral("Salvează"), &dialog);
    ok->setDefault(true);
    row->addWidget(tool);
    row->addWidget(ok);
    QVERIFY(showWithKeyboardOn(dialog, tool, Qt::TabFocusReason));
    QVERIFY(!ReturnPress::presses(tool));
    QSignalSpy toolClicked(tool, &QAbstractButton::clicked);
    QSignalSpy okClicked(ok, &QAbstractButton::clicked);
    QTest::keyClick(tool, Qt::Key_Return);
    QCOMPARE(toolClicked.size(), 0);
    QCOMPARE(okClicked.size(), 1);
}

void TestReturnPress::fieldKeepsItsReturn()
{
    QWidget page;
    auto *row = new QHBoxLayout(&page);
    auto *field = new QLineEdit(&page);
    auto *button = new QPushButton(QStringLiteral("Caută"), &page);
    row->addWidget(field);
    row->addWidget(button);
    QVERIFY(showWithKeyboardOn(page, field, Qt::TabFocusReason));
    QSignalSpy returned(field, &QLineEdit::returnPressed);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(returned.size(), 1);
    QCOMPARE(clicked.size(), 0);
}

QTEST_MAIN(TestReturnPress)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_return_press.moc"
