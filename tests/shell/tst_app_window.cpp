#include "app_window.h"
#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "router.h"
#include "screens/cadre/home_cadre_screen.h"
#include "screens/elev/home_elev_screen.h"
#include "screens/login/login_screen.h"
#include "screens/meniu/meniu_screen.h"
#include "screens/update/update_screen.h"
#include "screens/lucrari/lucrare_detail_screen.h"
#include "core/writes_on_their_way.h"
#include "scenario/demo_lucrari.h"
#include "await.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "screenshot.h"
#include "test_env.h"
#include "widgets/forms/snack_bar.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"
#include "services/contrast.h"
#include "widgets/theme/theme.h"

#include <QAccessible>
#include <QCheckBox>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QDialog>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::login;
using namespace zentrix::meniu;

class TestAppWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowIdentity();
    void versionGate_data();
    void versionGate();
    void checkingPageWhileWaiting();
    void timeoutOpensSignIn();
    void laterAnswersChangeNothing();
    void demoAccountsLandOnTheirHomes_data();
    void demoAccountsLandOnTheirHomes();
    void demoServerAnnouncingAnUpdate();
    void refusedPasswordStoreIsToldOnTheHome();
    void signInFitsAt1280x800_data();
    void signInFitsAt1280x800();
    void closingWaitsForASaveOnItsWay_data();
    void closingWaitsForASaveOnItsWay();
};

void TestAppWindow::initTestCase()
{
    // The program's look, as the host sets it.
    startWidgets(*qApp);
}

void TestAppWindow::windowIdentity()
{
    TestEnv env;
    installDemoScenario(env.backend());
    AppWindow window(env.context());
    QCOMPARE(window.windowTitle(), QStringLiteral("ZENTRIX III — v1.11.4 (build 22)"));
    QCOMPARE(window.minimumSize(), QSize(800, 600));
    window.showAndFocus();
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }));
}

void TestAppWindow::versionGate_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("update");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("mesaj");
    const auto answer = [](const QJsonObject &data) { return FakeReply::envelope(data); };
    QTest::newRow("current") << answer({{QStringLiteral("needs_update"), false}, {QStringLiteral("versiune_server"), 22}})
                             << false << 0 << "";
    QTest::newRow("update announced")
        << answer({{QStringLiteral("needs_update"), true}, {QStringLiteral("versiune_server"), 23},
                   {QStringLiteral("mesaj"), QStringLiteral("<b>Versiune nouă</b>")}})
        << true << 23 << "<b>Versiune nouă</b>";
    QTest::newRow("needs_update 1 is no update")
        << answer({{QStringLiteral("needs_update"), 1}, {QStringLiteral("versiune_server"), 23}}) << false << 0 << "";
    QTest::newRow("needs_update text is no update")
        << answer({{QStringLiteral("needs_update"), QStringLiteral("true")}}) << false << 0 << "";
    QTest::newRow("update without build or message") << answer({{QStringLiteral("needs_update"), true}}) << true << 0
                                                     << "";
    QTest::newRow("build as text fails the check")
        << answer({{QStringLiteral("needs_update"), true}, {QStringLiteral("versiune_server"), QStringLiteral("23")}})
        << false << 0 << "";
    QTest::newRow("largest build")
        << answer({{QStringLiteral("needs_update"), true}, {QStringLiteral("versiune_server"), 2147483647.0}})
        << true << 2147483647 << "";
    QTest::newRow("build past the int range fails the check")
        << answer({{QStringLiteral("needs_update"), true}, {QStringLiteral("versiune_server"), 2147483648.0}})
        << false << 0 << "";
    QTest::newRow("build 1e10 fails the check")
        << answer({{QStringLiteral("needs_update"), true}, {QStringLiteral("versiune_server"), 1e10}}) << false << 0
        << "";
    QTest::newRow("build -1e10 fails the check")
        << answer({{QStringLiteral("needs_update"), true}, {QStringLiteral("versiune_server"), -1e10}}) << false << 0
        << "";
    QTest::newRow("fractional build fails the check")
        << answer({{QStringLiteral("needs_update"), true}, {QStringLiteral("versiune_server"), 23.5}}) << false << 0
        << "";
    QTest::newRow("server error") << FakeReply::failure(QStringLiteral("x"), 500) << false << 0 << "";
    QTest::newRow("no data") << FakeReply::envelope() << false << 0 << "";
    QTest::newRow("connection dropped") << FakeReply::dropped() << false << 0 << "";
    QTest::newRow("not json") << FakeReply::text("<html>") << false << 0 << "";
}

void TestAppWindow::versionGate()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, update);
    QFETCH(int, build);
    QFETCH(QString, mesaj);
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("check_versiune"), reply);
    AppWindow window(env.context());
    window.resize(1000, 700);
    window.show();
    QVERIFY(waitUntil([&] { return window.mode() != AppWindow::Mode::checking; }));
    const RecordedRequest request = env.backend().last(paths::kMain, QStringLiteral("check_versiune"));
    QCOMPARE(request.queryValue(QStringLiteral("versiune")), QStringLiteral("22"));
    QCOMPARE(request.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
    if (update) {
        QCOMPARE(window.mode(), AppWindow::Mode::update);
        QVERIFY(window.updateScreen());
        QVERIFY(!window.router());
        QVERIFY(!env.context().navigator());
        QCOMPARE(window.updateScreen()->versiuneServer(), build);
        QCOMPARE(window.updateScreen()->mesaj(), mesaj);
        QVERIFY(window.updateScreen()->isVisible());
        auto *box = window.findChild<QLabel *>(QStringLiteral("mesaj"));
        QCOMPARE(box != nullptr, !mesaj.isEmpty());
        if (box)
            QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(!window.findChild<LoginScreen *>());
    } else {
        QCOMPARE(window.mode(), AppWindow::Mode::routed);
        QVERIFY(window.router());
        QCOMPARE(window.router()->location(), QStringLiteral("/login"));
        QVERIFY(qobject_cast<LoginScreen *>(window.router()->currentPage()));
        QVERIFY(window.router()->currentPage()->isVisible());
        QVERIFY(!window.updateScreen());
    }
}

void TestAppWindow::checkingPageWhileWaiting()
{
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("check_versiune"),
                        FakeReply::envelope(QJsonObject{{QStringLiteral("needs_update"), false}}).delayed(300));
    AppWindow window(env.context());
    window.resize(1000, 700);
    window.show();
    auto *text = window.findChild<QLabel *>(QStringLiteral("versionCheckText"));
    QVERIFY(text && text->isVisible());
    QCOMPARE(text->text(), QStringLiteral("Se verifică versiunea..."));
    QCOMPARE(window.mode(), AppWindow::Mode::checking);
    saveScreenshot(&window, QStringLiteral("version_check"));
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }));
    QVERIFY(!text->isVisible());
}

void TestAppWindow::timeoutOpensSignIn()
{
    TestEnv::Options options;
    options.connectTimeoutMs = 300;
    options.receiveTimeoutMs = 300;
    TestEnv env(options);
    env.backend().reply(paths::kMain, QStringLiteral("check_versiune"), FakeReply::hanging());
    AppWindow window(env.context());
    window.show();
    QCOMPARE(window.mode(), AppWindow::Mode::checking);
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }, 5000));
    QVERIFY(qobject_cast<LoginScreen *>(window.router()->currentPage()));
}

void TestAppWindow::laterAnswersChangeNothing()
{
    TestEnv env;
    installDemoScenario(env.backend());
    AppWindow window(env.context());
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }));
    window.applyVersionAnswer(QJsonObject{{QStringLiteral("needs_update"), true}});
    QCOMPARE(window.mode(), AppWindow::Mode::routed);
    QVERIFY(!window.updateScreen());
}

void TestAppWindow::demoAccountsLandOnTheirHomes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("title");
    QTest::newRow("school") << "tipCont_zentrix3" << demo::kSchoolUser << "/meniu" << "Meniu principal";
    QTest::newRow("teacher") << "tipCont_cadre" << demo::kTeacherCnp << "/cadre" << "Cadru didactic";
    QTest::newRow("pupil") << "tipCont_elev" << demo::kPupilCnp << "/elev" << "Catalog Elev VELMORA";
}

void TestAppWindow::demoAccountsLandOnTheirHomes()
{
    QFETCH(QString, type);
    QFETCH(QString, user);
    QFETCH(QString, home);
    QFETCH(QString, title);
    TestEnv env;
    installDemoScenario(env.backend());
    AppWindow window(env.context());
    window.resize(1100, 780);
    window.show();
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }));
    auto *login = qobject_cast<LoginScreen *>(window.router()->currentPage());
    QVERIFY(login);
    login->findChild<QAbstractButton *>(type)->click();
    QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("utilizator")), user);
    QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("parola")), demo::kPassword);
    if (type == QLatin1String("tipCont_zentrix3"))
        saveScreenshot(&window, QStringLiteral("login"));
    QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("autentificare")), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return window.router()->location() == home; }));
    QWidget *page = window.router()->currentPage();
    const bool teacher = home == QLatin1String("/cadre");
    const bool school = home == QLatin1String("/meniu");
    const bool pupil = home == QLatin1String("/elev");
    if (teacher) {
        QVERIFY(qobject_cast<cadre::HomeCadreScreen *>(page));
    } else if (school) {
        QVERIFY(qobject_cast<MeniuScreen *>(page));
    } else if (pupil) {
        QVERIFY(qobject_cast<elev::HomeElevScreen *>(page));
    } else {
        QFAIL(qPrintable(QStringLiteral("no home page for ") + title));
    }
    QVERIFY(page->isVisible());
    QVERIFY(ScreenFixture::waitLoaded(page));
    saveScreenshot(&window, QStringLiteral("home_") + home.mid(1));

    // Nobody but a school account reaches the main menu.
    window.router()->go(QStringLiteral("/meniu"));
    QCOMPARE(window.router()->location(), home);

    // Signing out from the home returns to the sign-in page.
    if (teacher || pupil) {
        window.router()->currentPage()->findChild<QToolButton *>(QStringLiteral("logoutButton"))->click();
        QDialog *confirm = nullptr;
        QVERIFY(waitUntil([&] {
            confirm = window.router()->currentPage()->findChild<QDialog *>(QStringLiteral("logoutDialog"));
            return confirm && confirm->isVisible();
        }));
        confirm->findChild<QPushButton *>(QStringLiteral("confirmLogoutButton"))->click();
    } else {
        auto *exit = window.router()->currentPage()->findChild<QToolButton *>(
            school ? QStringLiteral("meniuBarIesire") : QStringLiteral("appBarIesire"));
        QVERIFY(exit);
        QTest::mouseClick(exit, Qt::LeftButton);
    }
    QVERIFY(waitUntil([&] { return window.router()->location() == QLatin1String("/login"); }));
    QVERIFY(!env.context().auth().session());
    QVERIFY(qobject_cast<LoginScreen *>(window.router()->currentPage()));
}

void TestAppWindow::demoServerAnnouncingAnUpdate()
{
    TestEnv env;
    DemoOptions options;
    options.announceUpdate = true;
    installDemoScenario(env.backend(), options);
    AppWindow window(env.context());
    window.resize(1100, 780);
    window.show();
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::update; }));
    QCOMPARE(window.updateScreen()->versiuneServer(), 23);
    QVERIFY(!window.updateScreen()->mesaj().isEmpty());
    saveScreenshot(&window, QStringLiteral("update"));
}

// "Memorează credențialele" ticked and the system's credential store
// refusing the password (the user turned its prompt down): the sign-in goes
// on to the home, which says in orange that the password was not kept.
void TestAppWindow::refusedPasswordStoreIsToldOnTheHome()
{
    TestEnv env;
    installDemoScenario(env.backend());
    env.credentials().available = false;
    AppWindow window(env.context());
    window.resize(1100, 780);
    window.show();
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }));
    auto *login = qobject_cast<LoginScreen *>(window.router()->currentPage());
    QVERIFY(login);
    QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("utilizator")), demo::kSchoolUser);
    QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("parola")), demo::kPassword);
    login->findChild<QCheckBox *>(QStringLiteral("memoreaza"))->click();
    QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("autentificare")), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return window.router()->location() == QLatin1String("/meniu"); }));
    QWidget *home = window.router()->currentPage();
    QTRY_COMPARE(snackText(home), LoginScreen::kParolaNememorata);
    SnackBar *bar = SnackBar::current(home);
    QCOMPARE(bar->color(), SnackBar::orange);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->window(), &window);
    // The user name is remembered, the password is not.
    QCOMPARE(env.preferences().text(QStringLiteral("saved_user")), demo::kSchoolUser);
    QVERIFY(env.credentials().store()->isEmpty());
    saveScreenshot(&window, QStringLiteral("home_parola_nememorata"));
}

void TestAppWindow::signInFitsAt1280x800_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("first start") << false;
    QTest::newRow("after a refusal") << true;
}

// In a window of 1280 x 800 the sign-in card shows whole, "Renunțare"
// included, without scrolling; after a refusal too, its message above the
// buttons.
void TestAppWindow::signInFitsAt1280x800()
{
    QFETCH(bool, refused);
    TestEnv env;
    installDemoScenario(env.backend());
    AppWindow window(env.context());
    window.resize(1280, 800);
    window.show();
    QVERIFY(waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }));
    auto *login = qobject_cast<LoginScreen *>(window.router()->currentPage());
    QVERIFY(login);
    if (refused) {
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("utilizator")), demo::kSchoolUser);
        QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("parola")), QStringLiteral("gresit"));
        QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("autentificare")), Qt::LeftButton);
        QTRY_VERIFY(login->findChild<QLabel *>(QStringLiteral("errorBox"))->isVisible());
    }
    QCoreApplication::processEvents();
    auto *scroll = login->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    auto *renuntare = login->findChild<QPushButton *>(QStringLiteral("renuntare"));
    const QRect place(renuntare->mapTo(&window, QPoint(0, 0)), renuntare->size());
    QVERIFY2(window.rect().contains(place), qPrintable(QStringLiteral("Renunțare at %1,%2 %3x%4 in %5x%6")
                                                            .arg(place.x()).arg(place.y()).arg(place.width())
                                                            .arg(place.height()).arg(window.width()).arg(window.height())));
    // Drawn whole: its red outline runs along its bottom edge.
    const QImage shot = window.grab().toImage();
    int outlined = 0;
    for (int x = place.left() + 8; x < place.right() - 8; ++x)
        for (int y = place.bottom() - 1; y <= place.bottom(); ++y)
            if (contrastRatio(shot.pixelColor(x, y), AppTheme::surface) >= 3.0) {
                ++outlined;
                break;
            }
    QVERIFY2(outlined >= place.width() - 20, qPrintable(QString::number(outlined)));
    saveScreenshot(&window, QStringLiteral("login_1280x800") + (refused ? QStringLiteral("_refused") : QString()));
}

void TestAppWindow::closingWaitsForASaveOnItsWay_data()
{
    QTest::addColumn<int>("answerMs");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("closesAfterTheAnswer");
    QTest::newRow("the save answered") << 1500 << AppWindow::kCloseWaitMs << true;
    QTest::newRow("no answer within the wait") << 4000 << 800 << false;
}

// Closing the window as the title bar's button or Alt+F4 do while a works
// save waits for its answer: the window stays, says "Se salvează…" (an
// alert in the tree), ignores a second close, and closes once the server
// answered, the save recorded; an answer that does not come within the
// wait does not hold the window longer.
void TestAppWindow::closingWaitsForASaveOnItsWay()
{
    QFETCH(int, answerMs);
    QFETCH(int, waitMs);
    QFETCH(bool, closesAfterTheAnswer);
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    options.receiveTimeoutMs = 20000;
    ScreenFixture f(options);
    auto window = std::make_unique<AppWindow>(f.context());
    window->setCloseWait(waitMs);
    window->resize(1280, 800);
    window->show();
    QVERIFY(waitUntil([&] { return window->mode() == AppWindow::Mode::routed; }));
    auto *works = new lucrari::LucrareDetailScreen(f.context(), demo::kLucrareBurse,
                                                   QStringLiteral("Situația burselor școlare"), false);
    QVERIFY(f.context().push(works));
    QVERIFY(waitUntil([&] { return !works->isLoading(); }, 20000));
    const auto posts = [&f] {
        int count = 0;
        for (const RecordedRequest &r : f.backend().requestsFor(paths::kMain, QStringLiteral("lucrare_date")))
            count += r.method == "POST" ? 1 : 0;
        return count;
    };
    f.backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                          FakeReply::envelope(QJsonValue::Undefined, true).delayed(answerMs));
    works->saveButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(works->saveButton(), Qt::Key_Space);
    QTRY_COMPARE(posts(), 1);

    QVERIFY(window->windowHandle());
    QVERIFY(!window->windowHandle()->close());
    QVERIFY(window->isVisible());
    auto *saying = window->findChild<QLabel *>(QStringLiteral("windowClosingSaving"));
    QVERIFY(saying && saying->isVisible());
    QCOMPARE(saying->text(), QStringLiteral("Se salvează…"));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(saying);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::AlertMessage);
    QVERIFY2(node->text(QAccessible::Name).contains(QStringLiteral("Se salvează…")),
             qPrintable(node->text(QAccessible::Name)));
    const QRect shown(saying->mapTo(window.get(), QPoint(0, 0)), saying->size());
    QVERIFY(QRect(QPoint(0, 0), window->size()).contains(shown));
    // A second close while it waits changes nothing.
    QVERIFY(!window->windowHandle()->close());
    QVERIFY(window->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), waitMs + 5000);
    QCOMPARE(posts(), 1);
    QCOMPARE(f.context().writes().count() == 0, closesAfterTheAnswer);
    // The save, answered or not yet, ends before the fixture goes.
    QVERIFY(waitUntil([&f] { return f.context().writes().count() == 0; }, 20000));
}

QTEST_MAIN(TestAppWindow)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_app_window.moc"
