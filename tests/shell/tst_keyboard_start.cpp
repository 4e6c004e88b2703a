// Where the keyboard starts and stays as pages open and close: on the
// home's first control after a sign-in, on a page's first control as the
// router opens it, and back on the control that opened a page when that
// page closes (a contract created from "Contract nou").

#include "app_window.h"
#include "core/app_context.h"
#include "router.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/login/login_screen.h"
#include "await.h"
#include "contracte_fixture.h"
#include "keyboard_on.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "fake_backend.h"
#include "test_env.h"
#include "widgets/behaviour/page_start.h"
#include "widgets/behaviour/start_up.h"
#include "screens/contracte/record_form_kit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// Whether widget sits in a page's title bar (its back and exit actions).
bool inTitleBar(const QWidget *widget)
{
    for (const QWidget *up = widget; up; up = up->parentWidget())
        if (up->property("variant").toString() == QLatin1String("titleBar"))
            return true;
    return false;
}

// The control that has the keyboard of window's (the window active or not).
QWidget *keyboardIn(QWidget &window)
{
    return QApplication::activeWindow() == &window ? QApplication::focusWidget() : window.focusWidget();
}

QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("<nothing>");
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName() + QLatin1Char(' ')
        + widget->accessibleName();
}

// Signs in through the sign-in page as a user does and waits for home.
bool signIn(AppWindow &window, const QString &type, const QString &user, const QString &home)
{
    if (!waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }))
        return false;
    auto *login = qobject_cast<login::LoginScreen *>(window.router()->currentPage());
    if (!login)
        return false;
    login->findChild<QAbstractButton *>(type)->click();
    QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("utilizator")), user);
    QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("parola")), demo::kPassword);
    QPushButton *enter = login->findChild<QPushButton *>(QStringLiteral("autentificare"));
    enter->setFocus();
    QTest::keyClick(enter, Qt::Key_Space);
    return waitUntil([&] { return window.router()->location() == home; });
}

// The program's window at 1280×800, the demo company signed in on it.
struct CompanyWindow {
    TestEnv env;
    std::unique_ptr<AppWindow> window;

    bool signedIn()
    {
        installDemoScenario(env.backend());
        window = std::make_unique<AppWindow>(env.context());
        window->resize(1280, 800);
        return showActive(*window)
            && signIn(*window, QStringLiteral("tipCont_zentrix3"), demo::kCompanyUser, QStringLiteral("/meniu"));
    }
};

} // namespace

class TestKeyboardStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startWidgets(*qApp); }
    void signInStartsOnTheHome_data();
    void signInStartsOnTheHome();
    void openedPageStartsOnItsFirstControl();
    void createdContractGivesTheKeyboardBack();
    void backGivesTheKeyboardToTheOpener_data();
    void backGivesTheKeyboardToTheOpener();
    void signOutStartsOnTheUser_data();
    void signOutStartsOnTheUser();
};

void TestKeyboardStart::signInStartsOnTheHome_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("first"); // the first control's object name; empty: the page's first
    QTest::newRow("school") << "tipCont_zentrix3" << demo::kSchoolUser << "/meniu" << "meniuAnScolar";
    QTest::newRow("company") << "tipCont_zentrix3" << demo::kCompanyUser << "/meniu" << "meniuAnScolar";
    QTest::newRow("teacher") << "tipCont_cadre" << demo::kTeacherCnp << "/cadre" << "";
    QTest::newRow("pupil") << "tipCont_elev" << demo::kPupilCnp << "/elev" << "";
}

void TestKeyboardStart::signInStartsOnTheHome()
{
    QFETCH(QString, type);
    QFETCH(QString, user);
    QFETCH(QString, home);
    QFETCH(QString, first);
    TestEnv env;
    installDemoScenario(env.backend());
    AppWindow window(env.context());
    window.resize(1280, 800);
    QVERIFY(showActive(window));
    QVERIFY(signIn(window, type, user, home));
    QWidget *page = window.router()->currentPage();
    QVERIFY(ScreenFixture::waitLoaded(page));
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY2(keyboardIn(window) && page->isAncestorOf(keyboardIn(window)) && !inTitleBar(keyboardIn(window))
                     && (first.isEmpty() || keyboardIn(window)->objectName() == first),
                 qPrintable(nameOf(keyboardIn(window))));
    QWidget *focus = keyboardIn(window);
    QCOMPARE(focus, pageFirstControl(page));
    // Tab goes on from there, not back round from the bar.
    QTest::keyClick(focus, Qt::Key_Tab);
    QVERIFY2(keyboardIn(window) != focus, qPrintable(nameOf(keyboardIn(window))));
}

void TestKeyboardStart::openedPageStartsOnItsFirstControl()
{
    CompanyWindow company;
    QVERIFY(company.signedIn());
    AppWindow &window = *company.window;
    TestEnv &env = company.env;
    QWidget *menu = window.router()->currentPage();
    QVERIFY(ScreenFixture::waitLoaded(menu));
    auto *tile = menu->findChild<QAbstractButton *>(QStringLiteral("meniuTile9"));
    tile->setFocus();
    QTRY_COMPARE(keyboardIn(window), tile);
    QTest::keyClick(tile, Qt::Key_Return);
    QTRY_COMPARE(window.router()->location(), QStringLiteral("/contracte"));
    QWidget *page = window.router()->currentPage();
    auto *add = static_cast<QWidget *>(nullptr);
    QTRY_VERIFY((add = visibleChild<QAbstractButton>(page, QStringLiteral("contracteAdd"))) != nullptr);
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY2(keyboardIn(window) && keyboardIn(window) == pageFirstControl(page)
                     && !inTitleBar(keyboardIn(window)),
                 qPrintable(nameOf(keyboardIn(window))));

    // Back on the menu, the keyboard is on the tile that opened the module.
    window.router()->pop();
    QTRY_COMPARE(keyboardIn(window), tile);
}

void TestKeyboardStart::createdContractGivesTheKeyboardBack()
{
    CompanyWindow company;
    QVERIFY(company.signedIn());
    AppWindow &window = *company.window;
    TestEnv &env = company.env;
    window.router()->push(QStringLiteral("/contracte"));
    QWidget *module = window.router()->currentPage();
    QAbstractButton *add = nullptr;
    QTRY_VERIFY((add = visibleChild<QAbstractButton>(module, QStringLiteral("contracteAdd"))) != nullptr);
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    add->setFocus();
    QTRY_COMPARE(keyboardIn(window), add);
    QTest::keyClick(add, Qt::Key_Return);
    contracte::ContractFormScreen *form = nullptr;
    QTRY_VERIFY((form = qobject_cast<contracte::ContractFormScreen *>(window.router()->currentPage())) != nullptr);
    QVERIFY(ScreenFixture::waitLoaded(form));
    QTRY_VERIFY(!form->isLoading());
    // The form starts on its first field.
    QTRY_VERIFY2(qobject_cast<QLineEdit *>(keyboardIn(window)), qPrintable(nameOf(keyboardIn(window))));
    for (const auto &[name, text] : {std::pair{QStringLiteral("numar_contract"), QStringLiteral("ES-91/2026")},
                                     std::pair{QStringLiteral("titlu"), QStringLiteral("Mentenanță")}}) {
        QLineEdit *edit = form->findChild<QLineEdit *>(QStringLiteral("contract_") + name);
        QVERIFY2(edit, qPrintable(name));
        edit->setText(text);
    }
    auto *client = form->findChild<contracte::TypeAheadField *>(QStringLiteral("contractClient"));
    QVERIFY(client);
    client->edit()->setFocus();
    QTest::keyClicks(client->edit(), QStringLiteral("buhu"));
    QTRY_VERIFY(client->popup()->isVisible());
    client->chooseRow(0);
    QPushButton *save = form->saveButton();
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    QTRY_COMPARE(window.router()->currentPage(), module);
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    // The keyboard is back on "Contract nou", not on the bar's "Ajutor".
    QTRY_VERIFY2(keyboardIn(window) == add, qPrintable(nameOf(keyboardIn(window))));
}

void TestKeyboardStart::backGivesTheKeyboardToTheOpener_data()
{
    QTest::addColumn<bool>("heldCheck"); // the class-master check answers while the portfolio shows
    QTest::addColumn<QString>("way"); // what was opened and left: the portfolio, the contracts module, the message dialog
    QTest::newRow("the home read before") << false << "portfolio";
    QTest::newRow("the home made anew meanwhile") << true << "portfolio";
    QTest::newRow("Înapoi la meniu ZENTRIX3, the module read") << false << "module";
    QTest::newRow("Înapoi la meniu ZENTRIX3, its list still reading") << true << "module";
    QTest::newRow("a contract's Înapoi") << false << "contract";
    QTest::newRow("a contract's Înapoi, the list's answer late") << true << "contract";
    QTest::newRow("Trimite mesaj, the dialog closed") << false << "contact";
    QTest::newRow("Trimite mesaj, the dialog closed after its message was sent") << true << "contact";
}

// The message dialog, opened by "Trimite mesaj" on the menu and closed,
// gives the keyboard back to "Trimite mesaj" (also once its message was
// sent, its answer late).
void closeTheMessageDialog(bool sent)
{
    CompanyWindow company;
    QVERIFY(company.signedIn());
    AppWindow &window = *company.window;
    TestEnv &env = company.env;
    QWidget *menu = window.router()->currentPage();
    QVERIFY(ScreenFixture::waitLoaded(menu));
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    auto *send = menu->findChild<QAbstractButton *>(QStringLiteral("meniuTrimiteMesaj"));
    QVERIFY(send);
    send->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), static_cast<QWidget *>(send));
    QTest::keyClick(send, Qt::Key_Return);
    QPointer<QDialog> dialog;
    QTRY_VERIFY((dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) != nullptr);
    QTRY_VERIFY(dialog->isActiveWindow() && QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
    if (sent) {
        // Written and sent from the keyboard: the dialog closes by itself
        // once the server took the message.
        for (const auto &[name, text] :
             {std::pair{"numeField", "Popescu"}, std::pair{"prenumeField", "Ana"},
              std::pair{"scoalaField", "Scoala Gimnaziala Nr. 5"}, std::pair{"emailField", "ana.popescu@exemplu.ro"},
              std::pair{"mesajField", "Lipseste modelul de registru SCIM."}}) {
            QWidget *field = dialog->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(field, name);
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(field, QString::fromUtf8(text));
        }
        QWidget *sendMessage = dialog->findChild<QWidget *>(QStringLiteral("sendButton"));
        QVERIFY(sendMessage);
        sendMessage->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sendMessage, Qt::Key_Return);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), 10000);
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY2(keyboardIn(window) == send, qPrintable(nameOf(keyboardIn(window))));
}

// "Înapoi" from a contract gives the keyboard back to the contract's card
// in the module's list, which reads again as the contract closes (also
// while its answer is late).
void leaveAContract(bool heldList)
{
    CompanyWindow company;
    QVERIFY(company.signedIn());
    AppWindow &window = *company.window;
    TestEnv &env = company.env;
    auto gate = std::make_shared<ReplyGate>();
    const auto release = qScopeGuard([gate] { gate->open(); });
    window.router()->push(QStringLiteral("/contracte"));
    QWidget *module = window.router()->currentPage();
    QListView *list = nullptr;
    QTRY_VERIFY((list = visibleChild<QListView>(module, QStringLiteral("contracteList"))) != nullptr);
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY(list->model() && list->model()->rowCount() > 1);
    list->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), static_cast<QWidget *>(list));
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    const QString card = list->currentIndex().data(Qt::DisplayRole).toString();
    QVERIFY(list->currentIndex().row() == 1);
    // Late answers: the contract's own and the list's read again.
    if (heldList)
        env.backend().holdAnswers(kContracteScript, {}, gate);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(window.router()->currentPage() != module);
    QWidget *detail = window.router()->currentPage();
    if (!heldList) {
        QVERIFY(ScreenFixture::waitLoaded(detail));
        QVERIFY(networkSettled(env.context(), kEventWaitMs));
    }
    QAbstractButton *back = visibleChild<QAbstractButton>(detail, QStringLiteral("backButton"));
    QVERIFY(back);
    back->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), static_cast<QWidget *>(back));
    QTest::keyClick(back, Qt::Key_Return);
    QTRY_COMPARE(window.router()->currentPage(), module);
    gate->open();
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY2(keyboardIn(window) == list && list->currentIndex().data(Qt::DisplayRole).toString() == card,
                 qPrintable(nameOf(keyboardIn(window)) + QLatin1Char(' ') + list->currentIndex().data().toString()));
}

// "Înapoi la meniu ZENTRIX3" gives the keyboard back to "Modul Contracte",
// which opened the module, not to the menu's first control (also while the
// module's list still reads).
void leaveTheModuleByItsWayBack(bool heldList)
{
    CompanyWindow company;
    QVERIFY(company.signedIn());
    AppWindow &window = *company.window;
    TestEnv &env = company.env;
    auto gate = std::make_shared<ReplyGate>();
    const auto release = qScopeGuard([gate] { gate->open(); });
    QWidget *menu = window.router()->currentPage();
    QVERIFY(ScreenFixture::waitLoaded(menu));
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    auto *tile = menu->findChild<QAbstractButton *>(QStringLiteral("meniuTile9"));
    QVERIFY(tile);
    tile->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), static_cast<QWidget *>(tile));
    QTest::keyClick(tile, Qt::Key_Return);
    QTRY_COMPARE(window.router()->location(), QStringLiteral("/contracte"));
    QWidget *module = window.router()->currentPage();
    QTRY_VERIFY(visibleChild<QAbstractButton>(module, QStringLiteral("contracteAdd")) != nullptr);
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    if (heldList) {
        // The list reads again and its answer waits.
        env.backend().holdAnswers(kContracteScript, {}, gate);
        QAbstractButton *refresh = visibleChild<QAbstractButton>(module, QStringLiteral("contracteRefresh"));
        QVERIFY(refresh);
        refresh->setFocus(Qt::TabFocusReason);
        QTest::keyClick(refresh, Qt::Key_Space);
    }
    QAbstractButton *exit = visibleChild<QAbstractButton>(module, QStringLiteral("contracteExit"));
    QVERIFY(exit);
    exit->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), static_cast<QWidget *>(exit));
    const QPointer<QWidget> opener = tile;
    QTest::keyClick(exit, Qt::Key_Space);
    QTRY_COMPARE(window.router()->location(), QStringLiteral("/meniu"));
    gate->open();
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY2(opener && keyboardIn(window) == opener, qPrintable(nameOf(keyboardIn(window))));
}

// "Înapoi" from the portfolio gives the keyboard back to "Portofoliu
// Cadru Didactic", which opened it, also when the home made its cards anew
// meanwhile (the class-master check answered while the portfolio showed,
// adding "Diriginte — 7B" above it).
void TestKeyboardStart::backGivesTheKeyboardToTheOpener()
{
    QFETCH(bool, heldCheck);
    QFETCH(QString, way);
    if (way == QLatin1String("module")) {
        leaveTheModuleByItsWayBack(heldCheck);
        return;
    }
    if (way == QLatin1String("contract")) {
        leaveAContract(heldCheck);
        return;
    }
    if (way == QLatin1String("contact")) {
        closeTheMessageDialog(heldCheck);
        return;
    }
    TestEnv env;
    installDemoScenario(env.backend());
    auto gate = std::make_shared<ReplyGate>();
    // A failure on the way leaves no answer held.
    const auto release = qScopeGuard([gate] { gate->open(); });
    if (heldCheck)
        env.backend().holdAnswers(paths::cadreScript(QStringLiteral("absente_nemotivate.php")), {}, gate);
    AppWindow window(env.context());
    window.resize(1280, 800);
    QVERIFY(showActive(window));
    QVERIFY(signIn(window, QStringLiteral("tipCont_cadre"), demo::kTeacherCnp, QStringLiteral("/cadre")));
    QWidget *home = window.router()->currentPage();
    // The home's classes are shown (its check may still wait).
    QTRY_VERIFY(visibleChild<QWidget>(home, QStringLiteral("classGrid")) != nullptr);
    if (!heldCheck)
        QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QWidget *card = nullptr;
    QTRY_VERIFY((card = visibleChild<QWidget>(home, QStringLiteral("portofoliuCard"))) != nullptr);
    QCOMPARE(visibleChild<QWidget>(home, QStringLiteral("diriginteCard")) != nullptr, !heldCheck);
    card->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), card);
    QTest::keyClick(card, Qt::Key_Return);
    QTRY_COMPARE(window.router()->currentPage()->objectName(), QStringLiteral("portofoliuScreen"));
    QWidget *portfolio = window.router()->currentPage();
    QVERIFY(ScreenFixture::waitLoaded(portfolio));
    gate->open();
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY(home->findChild<QWidget *>(QStringLiteral("diriginteCard")) != nullptr);

    QAbstractButton *back = visibleChild<QAbstractButton>(portfolio, QStringLiteral("backButton"));
    QVERIFY(back);
    back->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), static_cast<QWidget *>(back));
    QTest::keyClick(back, Qt::Key_Return);
    QTRY_COMPARE(window.router()->currentPage(), home);
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QTRY_VERIFY2(keyboardIn(window) && keyboardIn(window)->objectName() == QStringLiteral("portofoliuCard")
                     && home->isAncestorOf(keyboardIn(window)),
                 qPrintable(nameOf(keyboardIn(window))));
}

void TestKeyboardStart::signOutStartsOnTheUser_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("exit"); // the control that signs out
    QTest::addColumn<QString>("confirm"); // the dialog's button that confirms, if one asks
    QTest::newRow("school, the page's Ieșire") << "tipCont_zentrix3" << demo::kSchoolUser << "/meniu" << "meniuIesire"
                                               << "";
    QTest::newRow("school, the bar's Ieșire") << "tipCont_zentrix3" << demo::kSchoolUser << "/meniu"
                                              << "meniuBarIesire" << "";
    QTest::newRow("teacher, Deconectare") << "tipCont_cadre" << demo::kTeacherCnp << "/cadre" << "logoutButton"
                                          << "confirmLogoutButton";
}

// Signed out from the keyboard, the sign-in page opens on the user's
// field, as at the start, whichever way the user left.
void TestKeyboardStart::signOutStartsOnTheUser()
{
    QFETCH(QString, type);
    QFETCH(QString, user);
    QFETCH(QString, home);
    QFETCH(QString, exit);
    QFETCH(QString, confirm);
    TestEnv env;
    installDemoScenario(env.backend());
    AppWindow window(env.context());
    window.resize(1280, 800);
    QVERIFY(showActive(window));
    // At the start: the user's field.
    QTRY_VERIFY(window.mode() == AppWindow::Mode::routed);
    QTRY_COMPARE(keyboardIn(window)->objectName(), QStringLiteral("utilizator"));
    QVERIFY(signIn(window, type, user, home));
    QWidget *page = window.router()->currentPage();
    QVERIFY(ScreenFixture::waitLoaded(page));
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    auto *leave = visibleChild<QAbstractButton>(page, exit);
    QVERIFY(leave);
    leave->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(keyboardIn(window), static_cast<QWidget *>(leave));
    QTest::keyClick(leave, Qt::Key_Return);
    if (!confirm.isEmpty()) {
        QAbstractButton *yes = nullptr;
        QTRY_VERIFY((yes = [&]() -> QAbstractButton * {
                         for (QWidget *top : QApplication::topLevelWidgets())
                             if (top->isVisible())
                                 if (auto *b = visibleChild<QAbstractButton>(top, confirm))
                                     return b;
                         return nullptr;
                     }()) != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(yes->window()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(yes));
        QTest::keyClick(yes, Qt::Key_Return);
    }
    QTRY_COMPARE(window.router()->location(), QStringLiteral("/login"));
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    if (!window.isActiveWindow()) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QTRY_VERIFY2(keyboardIn(window) && keyboardIn(window)->objectName() == QStringLiteral("utilizator"),
                 qPrintable(nameOf(keyboardIn(window))));
    // And stays there once everything has settled.
    QVERIFY(networkSettled(env.context(), kEventWaitMs));
    QCOMPARE(keyboardIn(window)->objectName(), QStringLiteral("utilizator"));
}

QTEST_MAIN(TestKeyboardStart)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_keyboard_start.moc"
