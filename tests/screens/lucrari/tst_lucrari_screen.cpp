// The works list: the works of the selected school year, selection and who
// posted the work, blocked works opened read-only, and a refused list's
// message in the error banner.
#include "accessibility_walker.h"
#include "card_list_probe.h"
#include "screen_fixture.h"
#include "screen_reader.h"
#include "screenshot.h"
#include "scenario/demo_lucrari.h"
#include "scenario/demo_school.h"

#include "core/providers/an_scolar_provider.h"
#include "screens/lucrari/lucrari_rows.h"
#include "screens/lucrari/lucrari_screen.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::lucrari;
using namespace zentrix::testing;

namespace {

ScreenFixture::Options lucrariSchool()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    return options;
}

std::unique_ptr<LucrariScreen> openLucrari(ScreenFixture &f)
{
    // The main menu has loaded the school years and selected the current one.
    await(f.context().anScolar().load());
    auto screen = std::make_unique<LucrariScreen>(f.context());
    screen->resize(1280, 800);
    screen->show();
    if (!waitUntil([&] { return !screen->isLoading(); }, 10000))
        return nullptr;
    return screen;
}

} // namespace

class TestLucrariScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listAndSelection();
    void blockedWorkOpensReadOnly();
    void emptyAuthorStillOpens();
    void doubleClickOpensThatRow();
    void refusedListShowsTheMessage();
    void refusedListIsToldAsAnAlert_data();
    void refusedListIsToldAsAnAlert();
    void exitGoesToTheMenu();
};

void TestLucrariScreen::initTestCase()
{
    startWidgets(*qApp);
}

void TestLucrariScreen::listAndSelection()
{
    ScreenFixture f(lucrariSchool());
    auto screen = openLucrari(f);
    QVERIFY(screen);
    CardListView *list = screen->list();
    QCOMPARE(rowCount(list), 3);
    QCOMPARE(rowTexts(list).first(), QStringLiteral("Situația burselor școlare"));
    QCOMPARE(f.backend().requestsFor(paths::kMain, QStringLiteral("lucrari")).last().queryValue(QStringLiteral("id_an_scolar")),
             QString::number(f.context().anScolar().state().idSelectat));
    QCOMPARE(screen->bannerText(), QStringLiteral("Selectați o lucrare"));
    QVERIFY(!screen->openButton()->isEnabled());
    saveScreenshot(screen.get(), QStringLiteral("lucrari_lista"));

    list->openRow(0); // a click or Enter selects
    QCOMPARE(screen->bannerText(), QStringLiteral("Lucrare postată de: ISJ Bacău — Compartiment Financiar"));
    QVERIFY(screen->openButton()->isEnabled());
    QCOMPARE(screen->openButton()->text(), QStringLiteral("Deschid Lucrarea"));
    QVERIFY(rowData(list, 0, LucrariListModel::SelectedRole).toBool());
    const QStringList problems = accessibilityProblems(screen.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Two buttons read "Ieșire", the top bar's and the page's own: each says
    // where it leads, so a screen reader tells them apart.
    QStringList exits;
    walkListed(QAccessible::queryAccessibleInterface(screen.get()), [&exits](QAccessibleInterface *node) {
        if (node->text(QAccessible::Name) == QStringLiteral("Ieșire"))
            exits << node->text(QAccessible::Description);
        return true;
    });
    exits.sort();
    QCOMPARE(exits, (QStringList{QStringLiteral("Deconectare"), QStringLiteral("Înapoi la meniul principal")}));
    saveScreenshot(screen.get(), QStringLiteral("lucrari_lista_selectie"));

    screen->openButton()->click();
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("push /lucrari/1"));
    QCOMPARE(f.navigator.extras.last().value(QStringLiteral("titlu")).toString(), QStringLiteral("Situația burselor școlare"));
    QCOMPARE(f.navigator.extras.last().value(QStringLiteral("readonly")).toBool(), false);
}

void TestLucrariScreen::blockedWorkOpensReadOnly()
{
    ScreenFixture f(lucrariSchool());
    auto screen = openLucrari(f);
    QVERIFY(screen);
    screen->list()->openRow(1);
    QCOMPARE(screen->bannerText(), QStringLiteral("Lucrare blocată (citire) — postată de: ISJ Bacău — Informatizare"));
    QCOMPARE(screen->openButton()->text(), QStringLiteral("Vizualizez Lucrarea"));
    QVERIFY(rowData(screen->list(), 1, LucrariListModel::BlocatRole).toBool());
    saveScreenshot(screen.get(), QStringLiteral("lucrari_lista_blocata"));
    screen->openButton()->click();
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("push /lucrari/2"));
    QCOMPARE(f.navigator.extras.last().value(QStringLiteral("readonly")).toBool(), true);
}

void TestLucrariScreen::emptyAuthorStillOpens()
{
    ScreenFixture f(lucrariSchool());
    auto screen = openLucrari(f);
    QVERIFY(screen);
    screen->list()->openRow(2);
    QCOMPARE(screen->bannerText(), QStringLiteral("Selectați o lucrare"));
    QVERIFY(screen->openButton()->isEnabled());
    // blocat "0" is not blocked.
    QCOMPARE(screen->openButton()->text(), QStringLiteral("Deschid Lucrarea"));
    screen->openButton()->click();
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("push /lucrari/3"));
}

void TestLucrariScreen::doubleClickOpensThatRow()
{
    ScreenFixture f(lucrariSchool());
    auto screen = openLucrari(f);
    QVERIFY(screen);
    screen->list()->openRow(0);
    Q_EMIT screen->list()->doubleClicked(screen->list()->model()->index(1, 0));
    QCOMPARE(f.navigator.calls.value(f.navigator.calls.size() - 1), QStringLiteral("push /lucrari/2"));
    QCOMPARE(screen->bannerText(), QStringLiteral("Lucrare blocată (citire) — postată de: ISJ Bacău — Informatizare"));
}

void TestLucrariScreen::refusedListShowsTheMessage()
{
    ScreenFixture f(lucrariSchool());
    f.backend().reply(paths::kMain, QStringLiteral("lucrari"),
                      FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Anul școlar este închis.")));
    auto screen = openLucrari(f);
    QVERIFY(screen);
    QCOMPARE(screen->errorText(), QStringLiteral("Anul școlar este închis."));
    QCOMPARE(rowCount(screen->list()), 0);
    QCOMPARE(screen->bannerText(), QStringLiteral("Selectați o lucrare"));
    saveScreenshot(screen.get(), QStringLiteral("lucrari_lista_eroare"));
    screen->findChild<QToolButton *>(QStringLiteral("lucrariCloseError"))->click();
    QCOMPARE(screen->errorText(), QString());
}

void TestLucrariScreen::refusedListIsToldAsAnAlert_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("refused") << 200;
    QTest::newRow("server error") << 500;
}

// A screen reader hears the refusal as the banner comes up, as an alert
// that reads the banner's words.
void TestLucrariScreen::refusedListIsToldAsAnAlert()
{
    QFETCH(int, status);
    ScreenFixture f(lucrariSchool());
    f.backend().reply(paths::kMain, QStringLiteral("lucrari"),
                      FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                  {QStringLiteral("message"), QStringLiteral("Anul școlar este închis.")}},
                                      status));
    ScreenReader reader;
    QVERIFY(reader.attached());
    auto screen = openLucrari(f);
    QVERIFY(screen);
    QVERIFY(screen->errorText().contains(QStringLiteral("Anul școlar este închis.")));
    auto *text = screen->findChild<QLabel *>(QStringLiteral("lucrariErrorText"));
    QVERIFY(text && text->isVisible());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(text);
    QCOMPARE(node->role(), QAccessible::AlertMessage);
    QCOMPARE(node->text(QAccessible::Name), text->text());
    QTRY_VERIFY2(reader.alerts().contains(text->text()), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
}

void TestLucrariScreen::exitGoesToTheMenu()
{
    ScreenFixture f(lucrariSchool());
    auto screen = openLucrari(f);
    QVERIFY(screen);
    screen->findChild<QPushButton *>(QStringLiteral("lucrariExit"))->click();
    QCOMPARE(f.navigator.calls.last(), QStringLiteral("go /meniu"));
}

QTEST_MAIN(TestLucrariScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_lucrari_screen.moc"
