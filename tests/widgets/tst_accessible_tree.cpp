// What the program adds to the accessibility tree: open pop-ups are
// children of the application's node (menus, a drop-down's list) and leave
// it when they close; a menu entry or a drop-down entry chosen through its
// accessible action runs and closes the pop-up; names lose their decorative
// marks.

#include "widgets/accessible_tree.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

namespace {

// The application's children, as assistive technology lists them.
QList<QObject *> applicationChildren()
{
    QList<QObject *> children;
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; app && i < app->childCount(); ++i)
        if (QAccessibleInterface *child = app->child(i)) {
            children << child->object();
            // The tree is the same both ways.
            if (app->indexOfChild(child) != i || child->parent() != app)
                children << nullptr;
        }
    return children;
}

QAccessibleInterface *entryNamed(QAccessibleInterface *parent, const QString &name)
{
    if (QAccessibleTableInterface *table = parent->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (QAccessibleInterface *cell = table->cellAt(row, 0); cell && cell->text(QAccessible::Name) == name)
                return cell;
        return nullptr;
    }
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface *child = parent->child(i); child && child->text(QAccessible::Name) == name)
            return child;
    return nullptr;
}

} // namespace

class TestAccessibleTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppTheme::apply(*qApp); }
    void menusAreInTheTreeWhileOpen();
    void dropDownListIsChosenThroughTheTree();
    void decorativeMarksLeaveNames_data();
    void decorativeMarksLeaveNames();
    void labelsAreReadWithoutMarks();
};

void TestAccessibleTree::menusAreInTheTreeWhileOpen()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(applicationChildren().contains(&window));

    auto *menu = new QMenu(&window);
    QAction *first = menu->addAction(QStringLiteral("Editează"));
    menu->addAction(QStringLiteral("Șterge"));
    QSignalSpy triggered(first, &QAction::triggered);
    menu->popup(window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(applicationChildren().contains(menu));
    QVERIFY(!applicationChildren().contains(nullptr));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(node->role(), QAccessible::PopupMenu);
    QAccessibleInterface *entry = entryNamed(node, QStringLiteral("Editează"));
    QVERIFY(entry);
    // Chosen through its action: it runs, and the menu closes.
    entry->actionInterface()->doAction(entry->actionInterface()->actionNames().first());
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(!applicationChildren().contains(menu));
    QVERIFY(applicationChildren().contains(&window));
}

void TestAccessibleTree::dropDownListIsChosenThroughTheTree()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Merit"), QStringLiteral("Performanță"), QStringLiteral("Socială")});
    layout->addWidget(combo);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy activated(combo, &QComboBox::activated);
    QAccessible::queryAccessibleInterface(combo)->actionInterface()->doAction(
        QAccessibleActionInterface::showMenuAction());
    QWidget *popup = nullptr;
    QTRY_VERIFY((popup = QApplication::activePopupWidget()) != nullptr);
    QVERIFY(applicationChildren().contains(popup));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(combo->view());
    QAccessibleInterface *entry = entryNamed(list, QStringLiteral("Performanță"));
    QVERIFY(entry);
    QCOMPARE(entry->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
             QStringLiteral("Alege"));
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Performanță"));
    // Once: the drop-down taking the entry chooses nothing more.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(activated.count(), 1);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!applicationChildren().contains(popup));

    // "Toggle", the only action Qt gives the entry, chooses too.
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    entry = entryNamed(QAccessible::queryAccessibleInterface(combo->view()), QStringLiteral("Socială"));
    QVERIFY(entry);
    entry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(activated.count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Socială"));
}

void TestAccessibleTree::decorativeMarksLeaveNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("leading symbol") << QStringLiteral("\u2637 CONTRACTE") << QStringLiteral("CONTRACTE");
    QTest::newRow("pictograph") << QStringLiteral("\U0001F4DA Bibliotecă") << QStringLiteral("Bibliotecă");
    QTest::newRow("emoji with selector") << QStringLiteral("\u270D\uFE0F  Semnătură & Ștampilă")
                                         << QStringLiteral("Semnătură & Ștampilă");
    QTest::newRow("trailing mark") << QStringLiteral("Auto-populare \u26A1") << QStringLiteral("Auto-populare");
    QTest::newRow("arrow between words stays") << QStringLiteral("01.03 \u2192 05.03") << QStringLiteral("01.03 \u2192 05.03");
    QTest::newRow("punctuation stays") << QStringLiteral("— nespecificată —") << QStringLiteral("— nespecificată —");
    QTest::newRow("plain") << QStringLiteral("Data început *") << QStringLiteral("Data început *");
    QTest::newRow("only marks") << QStringLiteral("\u22EE") << QString();
}

void TestAccessibleTree::decorativeMarksLeaveNames()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QCOMPARE(withoutDecorativeMarks(text), read);
}

QTEST_MAIN(TestAccessibleTree)

void TestAccessibleTree::labelsAreReadWithoutMarks()
{
    QWidget window;
    QLabel *label = plainLabel(QStringLiteral("\u2637 CONTRACTE"), &window);
    QCOMPARE(label->text(), QStringLiteral("\u2637 CONTRACTE"));
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), QStringLiteral("CONTRACTE"));
    QLabel *plain = plainLabel(QStringLiteral("Data început"), &window);
    QVERIFY(plain->accessibleName().isEmpty());
}

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_accessible_tree.moc"
