#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "route_table.h"
#include "screens/fm/baza_proprie_screen.h"
#include "screens/fm/foaie_matricola_editor_screen.h"
#include "screens/fm/foi_matricole_lista_screen.h"
#include "screens/fm/foi_matricole_rows.h"
#include "screens/fm/template_manager_screen.h"
#include "router.h"
#include "screens/registers/incadrare_screen.h"
#include "screens/secretariat/portofoliu_elev_detalii_screen.h"
#include "screens/login/login_screen.h"
#include "screens/lucrari/lucrare_detail_screen.h"
#include "widgets/pages/placeholder_page.h"
#include "await.h"
#include "card_list_probe.h"
#include "screen_fixture.h"
#include "test_env.h"
#include "core/constants.h"
#include "widgets/cards/card_list_view.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::login;
using namespace zentrix::registers;

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(QVariantMap)
namespace ZENTRIX_TEST_FILE_ID {

class TestRouter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableHasEighteenRoutes();
    void heldPagesFollowTheAccount_data();
    void heldPagesFollowTheAccount();
    void redirect_data();
    void redirect();
    void parameters_data();
    void parameters();
    void recordSheetScreensAreNotTheEditor();
    void backToTheListKeepsItsLevelAndPage();
    void wrongExtraTypeFailsNavigation();
    void signInAndOutFollowTheState();
    void plainPagesPushAndPop();
    void placeholderShowsTitle();
};

namespace {

// "none" = signed out.
void signInAs(TestEnv &env, const QString &who)
{
    if (who == QLatin1String("school"))
        QVERIFY(env.signIn(UserType::zentrix3));
    else if (who == QLatin1String("teacher"))
        QVERIFY(env.signIn(UserType::cadre));
    else if (who == QLatin1String("pupil"))
        QVERIFY(env.signIn(UserType::elev));
}

} // namespace

void TestRouter::tableHasEighteenRoutes()
{
    const QList<RouteDef> routes = appRoutes();
    QCOMPARE(routes.size(), 18);
    QStringList patterns;
    for (const RouteDef &route : routes)
        patterns << route.pattern;
    const QStringList expected{QStringLiteral("/login"), QStringLiteral("/meniu"), QStringLiteral("/cataloage"),
                               QStringLiteral("/incadrare"), QStringLiteral("/lucrari"), QStringLiteral("/lucrari/:id"),
                               QStringLiteral("/condica"), QStringLiteral("/scim"),
                               QStringLiteral("/secretariat-documente"), QStringLiteral("/secretariat-portofoliu-elev"),
                               QStringLiteral("/secretariat-portofoliu-elev/detalii"), QStringLiteral("/contracte"),
                               QStringLiteral("/foi-matricole"), QStringLiteral("/foi-matricole/templates"),
                               QStringLiteral("/foi-matricole/baza-proprie"), QStringLiteral("/foi-matricole/:id"),
                               QStringLiteral("/cadre"), QStringLiteral("/elev")};
    QCOMPARE(patterns, expected);
}

void TestRouter::heldPagesFollowTheAccount_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("page"); // class name, empty for none
    QTest::newRow("teacher forum") << "teacher" << "/cadre/forum" << "zentrix::forum::ForumScreen";
    QTest::newRow("teacher questionnaires") << "teacher" << "/cadre/chestionare" << "zentrix::teste::ChestionareScreen";
    QTest::newRow("pupil forum") << "pupil" << "/elev/forum" << "zentrix::forum::ForumScreen";
    QTest::newRow("pupil asks the teacher's") << "pupil" << "/cadre/portofoliu" << "";
    QTest::newRow("school asks the pupil's") << "school" << "/elev/forum" << "";
    QTest::newRow("signed out") << "none" << "/cadre/forum" << "";
    QTest::newRow("a route the account may open") << "school" << "/incadrare" << "zentrix::registers::IncadrareScreen";
    QTest::newRow("a route of another account") << "pupil" << "/incadrare" << "";
}

// A page held by another area's page is built only for the account it
// belongs to, and building it moves nothing.
void TestRouter::heldPagesFollowTheAccount()
{
    QFETCH(QString, who);
    QFETCH(QString, location);
    QFETCH(QString, page);
    TestEnv env;
    signInAs(env, who);
    Router router(env.context(), appRoutes());
    router.setHeldPages(heldPages());
    const int depth = router.depth();
    std::unique_ptr<QWidget> built(env.context().page(location));
    QCOMPARE(built ? QString::fromLatin1(built->metaObject()->className()) : QString(), page);
    QCOMPARE(router.depth(), depth);
}

void TestRouter::redirect_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("landsOn");
    QTest::newRow("signed out at /cataloage") << "none" << "/cataloage" << "/login";
    QTest::newRow("signed out at /foi-matricole/3") << "none" << "/foi-matricole/3" << "/login";
    QTest::newRow("signed out at /cadre") << "none" << "/cadre" << "/login";
    QTest::newRow("signed out at /login") << "none" << "/login" << "/login";
    QTest::newRow("pupil at /login") << "pupil" << "/login" << "/elev";
    QTest::newRow("teacher at /login") << "teacher" << "/login" << "/cadre";
    QTest::newRow("school at /login") << "school" << "/login" << "/meniu";
    QTest::newRow("teacher at /meniu") << "teacher" << "/meniu" << "/cadre";
    QTest::newRow("teacher at /foi-matricole") << "teacher" << "/foi-matricole" << "/cadre";
    QTest::newRow("pupil at /cadre") << "pupil" << "/cadre" << "/elev";
    QTest::newRow("school at /elev") << "school" << "/elev" << "/meniu";
    QTest::newRow("school at /scim") << "school" << "/scim" << "/scim";
    QTest::newRow("teacher at /cadre") << "teacher" << "/cadre" << "/cadre";
    QTest::newRow("school at unknown route") << "school" << "/nu-exista" << "/meniu";
}

void TestRouter::redirect()
{
    QFETCH(QString, who);
    QFETCH(QString, location);
    QFETCH(QString, landsOn);
    TestEnv env;
    signInAs(env, who);
    Router router(env.context(), appRoutes());
    router.go(location);
    QCOMPARE(router.location(), landsOn);
    QVERIFY(router.currentPage());
    if (landsOn == QLatin1String("/login"))
        QVERIFY(qobject_cast<LoginScreen *>(router.currentPage()));
    // push follows the same redirect.
    Router pushed(env.context(), appRoutes());
    pushed.go(QStringLiteral("/login"));
    pushed.push(location);
    QCOMPARE(pushed.location(), landsOn);
}

void TestRouter::parameters_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QVariantMap>("extra");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QVariantMap>("arguments");
    const auto fm = [](int id, const char *nivel, bool pdf) {
        return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("nivel"), QString::fromLatin1(nivel)},
                           {QStringLiteral("pdf"), pdf}};
    };
    const auto lucrare = [](int id, const QString &titlu, bool readonly) {
        return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("titlu"), titlu},
                           {QStringLiteral("readonly"), readonly}};
    };
    const QString editor = QStringLiteral("Editor foaie matricolă");
    QTest::newRow("fm lic pdf") << "/foi-matricole/12?nivel=lic&pdf=1" << QVariantMap() << editor << fm(12, "lic", true);
    QTest::newRow("fm LIC is gim") << "/foi-matricole/12?nivel=LIC" << QVariantMap() << editor << fm(12, "gim", false);
    QTest::newRow("fm pdf true is not 1") << "/foi-matricole/4?nivel=primar&pdf=true" << QVariantMap() << editor
                                          << fm(4, "primar", false);
    QTest::newRow("fm combinat") << "/foi-matricole/5?nivel=combinat" << QVariantMap() << editor
                                 << fm(5, "combinat", false);
    QTest::newRow("fm id abc") << "/foi-matricole/abc" << QVariantMap() << editor << fm(0, "gim", false);
    QTest::newRow("lucrare 7 no extra") << "/lucrari/7" << QVariantMap() << "Lucrare" << lucrare(7, QString(), false);
    QTest::newRow("lucrare abc") << "/lucrari/abc" << QVariantMap() << "Lucrare" << lucrare(0, QString(), false);
    QTest::newRow("lucrare with extra")
        << "/lucrari/9"
        << QVariantMap{{QStringLiteral("titlu"), QStringLiteral("Situație școlară")},
                       {QStringLiteral("readonly"), true}}
        << "Lucrare" << lucrare(9, QStringLiteral("Situație școlară"), true);
    QTest::newRow("detalii without query")
        << "/secretariat-portofoliu-elev/detalii" << QVariantMap() << "Portofoliu elev"
        << QVariantMap{{QStringLiteral("cnp"), QString()}, {QStringLiteral("nume"), QString()}};
    QTest::newRow("detalii encoded")
        << routeLocation(QStringLiteral("/secretariat-portofoliu-elev/detalii"),
                         {{QStringLiteral("cnp"), QStringLiteral("5080512040016")},
                          {QStringLiteral("nume"), QStringLiteral("Ana-Maria Ștefănescu & Co+")}})
        << QVariantMap() << "Portofoliu elev"
        << QVariantMap{{QStringLiteral("cnp"), QStringLiteral("5080512040016")},
                       {QStringLiteral("nume"), QStringLiteral("Ana-Maria Ștefănescu & Co+")}};
    QTest::newRow("incadrare default") << "/incadrare" << QVariantMap() << "Încadrare"
                                       << QVariantMap{{QStringLiteral("tip"), QStringLiteral("incadrare")}};
    QTest::newRow("incadrare tip") << "/incadrare" << QVariantMap{{QStringLiteral("tip"), QStringLiteral("vacante")}}
                                   << "Încadrare" << QVariantMap{{QStringLiteral("tip"), QStringLiteral("vacante")}};
}

void TestRouter::parameters()
{
    QFETCH(QString, location);
    QFETCH(QVariantMap, extra);
    QFETCH(QString, title);
    QFETCH(QVariantMap, arguments);
    TestEnv env;
    QVERIFY(env.signIn(UserType::zentrix3));
    Router router(env.context(), appRoutes());
    router.go(QStringLiteral("/meniu"));
    router.push(location, extra);
    QCOMPARE(router.location(), location);
    QCOMPARE(router.depth(), 2);
    // Routes whose screens exist receive the parsed arguments themselves.
    if (auto *incadrare = qobject_cast<IncadrareScreen *>(router.currentPage())) {
        QCOMPARE(incadrare->tip(), arguments.value(QStringLiteral("tip")).toString());
        return;
    }
    if (auto *file = qobject_cast<secretariat::PortofoliuElevDetaliiScreen *>(router.currentPage())) {
        QCOMPARE(file->cnp(), arguments.value(QStringLiteral("cnp")).toString());
        QCOMPARE(file->nume(), arguments.value(QStringLiteral("nume")).toString());
        return;
    }
    if (auto *editor = qobject_cast<fm::FoaieMatricolaEditorScreen *>(router.currentPage())) {
        QCOMPARE(editor->documentId(), arguments.value(QStringLiteral("id")).toLongLong());
        QCOMPARE(fm::nivelName(editor->nivel()), arguments.value(QStringLiteral("nivel")).toString());
        QCOMPARE(editor->printsOnOpen(), arguments.value(QStringLiteral("pdf")).toBool());
        return;
    }
    if (auto *work = qobject_cast<lucrari::LucrareDetailScreen *>(router.currentPage())) {
        QCOMPARE(work->idLucrare(), arguments.value(QStringLiteral("id")).toInt());
        QCOMPARE(work->titlu(), arguments.value(QStringLiteral("titlu")).toString());
        QCOMPARE(work->isReadOnly(), arguments.value(QStringLiteral("readonly")).toBool());
        return;
    }
    // Every route builds a page of the program: one of the above.
    QFAIL(qPrintable(QStringLiteral("no page checks the arguments of ") + title));
}

void TestRouter::recordSheetScreensAreNotTheEditor()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::zentrix3));
    Router router(env.context(), appRoutes());
    router.go(QStringLiteral("/meniu"));
    router.push(QStringLiteral("/foi-matricole/templates"));
    QVERIFY(qobject_cast<fm::TemplateManagerScreen *>(router.currentPage()));
    router.push(QStringLiteral("/foi-matricole/baza-proprie"));
    QVERIFY(qobject_cast<fm::BazaProprieScreen *>(router.currentPage()));
    QCOMPARE(router.depth(), 3);
    router.go(QStringLiteral("/foi-matricole"));
    QVERIFY(qobject_cast<fm::FoiMatricoleListaScreen *>(router.currentPage()));
}

// The editor's "Înapoi la listă" comes back to the list the user left, on
// its level and page, without reading it again; a list that is not on the
// stack any more is opened anew.
void TestRouter::backToTheListKeepsItsLevelAndPage()
{
    ScreenFixture::Options school;
    school.account = UserType::zentrix3;
    ScreenFixture f(school);
    Router router(f.context(), appRoutes());
    router.view()->resize(1280, 800);
    router.view()->show();
    router.go(QStringLiteral("/meniu"));
    router.push(QStringLiteral("/foi-matricole"));
    auto *list = qobject_cast<fm::FoiMatricoleListaScreen *>(router.currentPage());
    QVERIFY(list);
    QVERIFY(f.settle());
    // The level with more than one page, at its second page.
    QPushButton *chip = nullptr;
    for (const char *nivel : {"gim", "primar", "lic"}) {
        chip = list->findChild<QPushButton *>(QStringLiteral("nivel_") + QLatin1String(nivel));
        QVERIFY(chip);
        chip->click();
        QVERIFY(f.settle());
        if (list->state().total > 50)
            break;
    }
    QVERIFY2(list->state().total > 50, "no level of the demo school has two pages");
    list->findChild<QToolButton *>(QStringLiteral("nextPage"))->click();
    QVERIFY(f.settle());
    QCOMPARE(list->state().page, 2);
    const fm::NivelFM nivel = list->state().nivel;
    const QStringList rows = rowTexts(list->list());
    QVERIFY(!rows.isEmpty());

    clickAction(list->list(), 0, QStringLiteral("edit"));
    auto *editor = qobject_cast<fm::FoaieMatricolaEditorScreen *>(router.currentPage());
    QVERIFY(editor);
    QVERIFY(f.settle());
    f.backend().clearRequests();
    editor->findChild<QPushButton *>(QStringLiteral("backToList"))->click();
    QCOMPARE(router.currentPage(), list);
    QCOMPARE(router.view()->currentWidget(), list);
    QCOMPARE(router.depth(), 2);
    QVERIFY(f.settle());
    QCOMPARE(f.backend().count(paths::kMain, QStringLiteral("fm_lista")), 0);
    QCOMPARE(list->state().nivel, nivel);
    QVERIFY(chip->isChecked());
    QCOMPARE(list->state().page, 2);
    QCOMPARE(list->findChild<QLabel *>(QStringLiteral("pageText"))->text(), QStringLiteral("Pagina 2 / 2"));
    QCOMPARE(rowTexts(list->list()), rows);

    // Opened without the list below it: the list is opened.
    router.go(QStringLiteral("/foi-matricole/") + QString::number(list->model()->item(0).id)
              + QStringLiteral("?nivel=gim"));
    auto *alone = qobject_cast<fm::FoaieMatricolaEditorScreen *>(router.currentPage());
    QVERIFY(alone);
    QVERIFY(f.settle());
    alone->findChild<QPushButton *>(QStringLiteral("backToList"))->click();
    QVERIFY(qobject_cast<fm::FoiMatricoleListaScreen *>(router.currentPage()));
    QCOMPARE(router.depth(), 1);
}

void TestRouter::wrongExtraTypeFailsNavigation()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::zentrix3));
    Router router(env.context(), appRoutes());
    router.go(QStringLiteral("/lucrari"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Navigation to .* failed")));
    router.push(QStringLiteral("/lucrari/7"), {{QStringLiteral("titlu"), 17}});
    QCOMPARE(router.location(), QStringLiteral("/lucrari"));
    QCOMPARE(router.depth(), 1);
}

void TestRouter::signInAndOutFollowTheState()
{
    TestEnv env;
    Router router(env.context(), appRoutes());
    QCOMPARE(env.context().navigator(), static_cast<Navigator *>(&router));
    router.go(QStringLiteral("/login"));
    QCOMPARE(router.location(), QStringLiteral("/login"));

    // A failed sign-in keeps the user at /login.
    env.backend().replyOnce(paths::kMain, QStringLiteral("login"), FakeReply::envelope({}, false));
    QVERIFY(!await(env.context().auth().loginDirect(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("bc"),
                                                     UserType::zentrix3)));
    QCOMPARE(router.location(), QStringLiteral("/login"));

    // Signing in moves to the home of the account type.
    QVERIFY(env.signIn(UserType::zentrix3));
    QCOMPARE(router.location(), QStringLiteral("/meniu"));

    // Signing out from a deep route ends at /login.
    router.push(QStringLiteral("/foi-matricole/3?nivel=lic"));
    router.pushPage(new QLabel(QStringLiteral("o pagină")));
    QCOMPARE(router.depth(), 3);
    await(env.context().auth().logout());
    QCOMPARE(router.location(), QStringLiteral("/login"));
    QCOMPARE(router.depth(), 1);
    QVERIFY(qobject_cast<LoginScreen *>(router.currentPage()));
}

void TestRouter::plainPagesPushAndPop()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    Router router(env.context(), appRoutes());
    router.go(QStringLiteral("/cadre"));
    QWidget *home = router.currentPage();
    QVERIFY(!router.canPop());
    auto *page = new QLabel(QStringLiteral("Clasa a V-a A"));
    QPointer<QLabel> guard(page);
    router.pushPage(page);
    QCOMPARE(router.currentPage(), page);
    QCOMPARE(router.view()->currentWidget(), page);
    QCOMPARE(router.location(), QStringLiteral("/cadre"));
    QVERIFY(router.canPop());
    router.pop();
    QCOMPARE(router.currentPage(), home);
    QCOMPARE(router.view()->currentWidget(), home);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // Popping the last page does nothing.
    router.pop();
    QCOMPARE(router.currentPage(), home);
    // Going to the page already shown keeps it.
    router.go(QStringLiteral("/cadre"));
    QCOMPARE(router.currentPage(), home);
}

// A route whose screen is not built yet shows the shared placeholder page
// under the route's title.
void TestRouter::placeholderShowsTitle()
{
    TestEnv env;
    QVERIFY(env.signIn(UserType::zentrix3));
    QList<RouteDef> routes = appRoutes();
    for (RouteDef &route : routes) {
        if (route.pattern == QLatin1String("/contracte"))
            route.build = [](AppContext &context, const RouteMatch &match) -> QWidget * {
                return new PlaceholderPage(context, match.title);
            };
    }
    Router router(env.context(), routes);
    router.go(QStringLiteral("/contracte"));
    auto *page = qobject_cast<PlaceholderPage *>(router.currentPage());
    QVERIFY(page);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("comingSoonTitle"))->text(), QStringLiteral("Modul Contracte"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("comingSoonText"))->text(), QStringLiteral("Disponibil în curând."));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("pageTitle"))->text(), QStringLiteral("Modul Contracte"));
}

QTEST_MAIN(TestRouter)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_router.moc"
