// A control pressed through the accessibility tree (a screen reader's or
// another assistive tool's "press" on a button or a row the keyboard is
// not on) starts its work there, as a click does: once the dialog or the
// page it opened is closed by the keyboard, the keyboard is on that
// control (that row), not on the page's first control where the page
// started it. The window manager takes the main window's activation to
// the dialog while it shows and gives it back once it closes; the test
// does the same.

#include "card_list_probe.h"
#include "contracte_fixture.h"
#include "described_control.h"
#include "routed_window.h"
#include "screen_fixture.h"

#include "screens/contracte/dashboard_screen.h"
#include "screens/fm/foi_matricole_lista_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/meniu/meniu_screen.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/page_start.h"
#include "widgets/cards/card_list_view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

constexpr QSize kWindow(1280, 800);

struct TreePress {
    std::unique_ptr<ScreenFixture> fixture;
    std::unique_ptr<RoutedWindow> window;
    // The page the control is on.
    QPointer<QWidget> page;
    // The control pressed through the tree; for a list, its row.
    QPointer<QWidget> control;
    int row = -1;
};

using TreePressOpener = std::function<TreePress()>;

template <typename Page, typename... Args>
Page *pushed(TreePress &c, Args &&...args)
{
    c.window = std::make_unique<RoutedWindow>(*c.fixture);
    c.window->resize(kWindow);
    auto *page = new Page(c.fixture->context(), std::forward<Args>(args)...);
    c.window->pushPage(page);
    ScreenFixture::waitLoaded(page);
    c.fixture->settle();
    c.page = page;
    return page;
}

TreePress recordSheetsUnitData()
{
    TreePress c;
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    c.fixture = std::make_unique<ScreenFixture>(options);
    auto *page = pushed<fm::FoiMatricoleListaScreen>(c);
    c.control = page->findChild<QToolButton *>(QStringLiteral("unitData"));
    return c;
}

TreePress contracteUnitData()
{
    TreePress c;
    c.fixture = contracteSignedIn(demo::kSchoolUser);
    auto *page = pushed<contracte::DashboardScreen>(c);
    c.control = page->findChild<QToolButton *>(QStringLiteral("contracteDateUnitate"));
    return c;
}

TreePress menuContact()
{
    TreePress c;
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    c.fixture = std::make_unique<ScreenFixture>(options);
    auto *page = pushed<meniu::MeniuScreen>(c);
    waitUntil([page] { return page->yearBox()->isVisible() && page->yearBox()->count() > 0; });
    c.control = page->findChild<QPushButton *>(QStringLiteral("meniuTrimiteMesaj"));
    return c;
}

TreePress forumTopic()
{
    TreePress c;
    c.fixture = std::make_unique<ScreenFixture>();
    auto *page = pushed<forum::ForumScreen>(c, false, false);
    auto *list = page->findChild<CardListView *>(QStringLiteral("forumTemeList"));
    c.control = list;
    c.row = list && list->model()->rowCount() > 1 ? 1 : -1;
    return c;
}

} // namespace

class TestKeyboardTreePress : public QObject {
    Q_OBJECT
private slots:
    void keyboardComesBackToWhatWasPressed_data();
    void keyboardComesBackToWhatWasPressed();
};

void TestKeyboardTreePress::keyboardComesBackToWhatWasPressed_data()
{
    QTest::addColumn<TreePressOpener>("open");
    QTest::newRow("Foi matricole: Date unitate") << TreePressOpener(recordSheetsUnitData);
    QTest::newRow("Contracte: Date unitate școlară") << TreePressOpener(contracteUnitData);
    QTest::newRow("Meniu: Trimite mesaj") << TreePressOpener(menuContact);
    QTest::newRow("Forum: a topic") << TreePressOpener(forumTopic);
}

void TestKeyboardTreePress::keyboardComesBackToWhatWasPressed()
{
    QFETCH(TreePressOpener, open);
    TreePress c = open();
    QVERIFY(c.page && c.control && c.control->isVisible());
    QWidget *window = c.window.get();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The page started the keyboard on its first control, not on the one
    // pressed.
    QWidget *first = pageFirstControl(c.page);
    QVERIFY(first);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QVERIFY(first != c.control);

    // Pressed through the tree.
    QAccessibleInterface *node = c.row >= 0 ? rowAccessible(qobject_cast<CardListView *>(c.control.data()), c.row)
                                            : QAccessible::queryAccessibleInterface(c.control.data());
    QVERIFY(node && node->actionInterface());
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    // A dialog: the window manager activates it, Escape closes it, and the
    // main window is activated again.
    QDialog *dialog = nullptr;
    QWidget *covering = nullptr;
    QTRY_VERIFY([&] {
        for (QDialog *shown : window->findChildren<QDialog *>())
            if (shown->isVisible() && shown->isWindow())
                dialog = shown;
        covering = c.window->top() != c.page ? c.window->top() : nullptr;
        return dialog || covering;
    }());
    if (dialog) {
        QApplication::setActiveWindow(dialog);
        QTRY_VERIFY(dialog->isActiveWindow());
        QVERIFY(c.fixture->settle());
        QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        QTest::keyClick(at, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        QApplication::setActiveWindow(window);
        QTRY_VERIFY(window->isActiveWindow());
    } else {
        // A page: left by its "Înapoi", from the keyboard.
        ScreenFixture::waitLoaded(covering);
        QVERIFY(c.fixture->settle());
        auto *back = covering->findChild<QAbstractButton *>(QStringLiteral("backButton"));
        QVERIFY(back && back->isVisible());
        back->setFocus(Qt::BacktabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), back);
        QTest::keyClick(back, Qt::Key_Space);
        QTRY_COMPARE(c.window->top(), c.page.data());
    }
    QVERIFY(c.fixture->settle());

    // The keyboard is on what was pressed (its row), and stays there.
    QTRY_VERIFY2(keyboardHolder(window) == c.control,
                 qPrintable(QStringLiteral("the keyboard is on %1, not on %2")
                                .arg(describedControl(keyboardHolder(window)), describedControl(c.control))));
    if (c.row >= 0)
        QCOMPARE(qobject_cast<CardListView *>(c.control.data())->currentIndex().row(), c.row);
    QVERIFY(c.fixture->settle());
    QCOMPARE(keyboardHolder(window), c.control.data());
}

QTEST_MAIN(TestKeyboardTreePress)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_tree_press.moc"
