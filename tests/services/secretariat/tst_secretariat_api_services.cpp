// The secretariat, register and digital-file actions of the main client:
// what each request carries and how each reply is read.
#include "core/api_service.h"
#include "services/clase_api_service.h"
#include "services/registers/registre_api_service.h"
#include "services/secretariat/secretariat_api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "models/secretariat.h"
#include "await.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::secretariat;
using namespace zentrix::testing;

using Query = QList<QPair<QString, QString>>;

namespace {

const QString kCnp = QStringLiteral("5080512040016");

// The actions of the three services of the main back end, each call on a
// service made from the transport as it is at that moment.
struct Actions {
    ApiService &transport;

    QCoro::Task<QList<ClasaSecretariat>> getClase(int year) { return ClaseApiService::make(transport)->getClase(year); }
    QCoro::Task<QList<ElevSecretariat>> getCatalogElevi(int idClasa, int year)
    {
        return ClaseApiService::make(transport)->getCatalogElevi(idClasa, year);
    }
    std::shared_ptr<registers::RegistreApiService> registre() { return registers::RegistreApiService::make(transport); }
    std::shared_ptr<secretariat::SecretariatApiService> secretariat()
    {
        return secretariat::SecretariatApiService::make(transport);
    }
    QCoro::Task<QList<StructuraScolara>> getStructuri() { return registre()->getStructuri(); }
    QCoro::Task<QList<NivelInvatamant>> getNiveluri() { return registre()->getNiveluri(); }
    QCoro::Task<CatalogPdfState> checkCatalogPdf(int year, QString idClasa, int idJudet, int idUnitate)
    {
        return registre()->checkCatalogPdf(year, idClasa, idJudet, idUnitate);
    }
    QCoro::Task<QByteArray> getCatalogPdfBytes(int year, QString idClasa, int idJudet, int idUnitate)
    {
        return registre()->getCatalogPdfBytes(year, idClasa, idJudet, idUnitate);
    }
    QCoro::Task<QByteArray> getCondicaPdfBytes(registers::CondicaRequest request)
    {
        return registre()->getCondicaPdfBytes(request);
    }
    QCoro::Task<QByteArray> getIncadrarePdfBytes(int year, int idUnitate, QString tip)
    {
        return registre()->getIncadrarePdfBytes(year, idUnitate, tip);
    }
    QCoro::Task<QByteArray> fetchStoredCatalogPdf(QUrl address) { return registre()->fetchStoredCatalogPdf(address); }
    QCoro::Task<DateElevSecretariat> getSecretariatDateElev(QString cnp, int year, int idClasa)
    {
        return secretariat()->getSecretariatDateElev(cnp, year, idClasa);
    }
    QCoro::Task<QList<ElevPortofoliuGasit>> searchEleviPortofoliuSec(QString q)
    {
        return secretariat()->searchEleviPortofoliuSec(q);
    }
    QCoro::Task<PortofoliuElev> getDocsPortofoliuElev(QString cnp) { return secretariat()->getDocsPortofoliuElev(cnp); }
    QCoro::Task<ZipPortofoliu> getZipPortofoliuElev(QString cnp) { return secretariat()->getZipPortofoliuElev(cnp); }
};

// Sends the request the row names; answers nothing (the reply is not read).
QCoro::Task<> send(Actions api, QString name)
{
    if (name == QLatin1String("clase"))
        co_await api.getClase(7);
    else if (name == QLatin1String("elevi"))
        co_await api.getCatalogElevi(302, 7);
    else if (name == QLatin1String("sec_date_elev"))
        co_await api.getSecretariatDateElev(kCnp, 7, 302);
    else if (name == QLatin1String("structuri"))
        co_await api.getStructuri();
    else if (name == QLatin1String("niveluri"))
        co_await api.getNiveluri();
    else if (name == QLatin1String("catalog check"))
        co_await api.checkCatalogPdf(7, QStringLiteral("302"), 4, 105);
    else if (name == QLatin1String("catalog pdf"))
        co_await api.getCatalogPdfBytes(7, QStringLiteral("302"), 4, 105);
    else if (name.startsWith(QLatin1String("condica"))) {
        registers::CondicaRequest r;
        r.dataStart = QStringLiteral("2025-09-01");
        r.dataStop = QStringLiteral("2025-08-01");
        r.director = name.endsWith(QLatin1String("all")) ? QString() : QStringLiteral("Ionescu & Fiii+1");
        r.idAnScolar = 7;
        if (name.endsWith(QLatin1String("structure 2")))
            r.idStructura = 2;
        else if (name.endsWith(QLatin1String("structure 0")))
            r.idStructura = 0;
        r.idUnitate = 105;
        r.nivel = QStringLiteral("Gimnazial");
        r.tip = QStringLiteral("cadre");
        co_await api.getCondicaPdfBytes(r);
    } else if (name == QLatin1String("incadrare"))
        co_await api.getIncadrarePdfBytes(7, 105, QStringLiteral("incadrare_fisa"));
    else if (name == QLatin1String("search"))
        co_await api.searchEleviPortofoliuSec(QStringLiteral("Pop #1"));
    else if (name == QLatin1String("docs"))
        co_await api.getDocsPortofoliuElev(kCnp);
    else if (name == QLatin1String("zip"))
        co_await api.getZipPortofoliuElev(kCnp);
}

struct Demo {
    TestEnv env;
    std::shared_ptr<DemoSchool> school = installDemoScenario(env.backend());

    Demo()
    {
        const bool signedIn = await(env.context().auth().loginDirect(demo::kSchoolUser, demo::kPassword,
                                                                     demo::kCounty, UserType::zentrix3));
        if (!signedIn)
            qFatal("demo sign-in failed");
        env.backend().clearRequests();
    }
    Actions api() { return Actions{env.context().api()}; }
};

} // namespace

class TestSecretariatApiServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requestShapes_data();
    void requestShapes();
    void listReplies_data();
    void listReplies();
    void catalogCheckReplies_data();
    void catalogCheckReplies();
    void registersKeepTheBodyAsReceived();
    void registerCountyWithoutSignIn();
    void demoSchoolAnswers();
    void storedCatalogOnlyFromSafeAddresses_data();
    void storedCatalogOnlyFromSafeAddresses();
    void pupilDataModel();
};

void TestSecretariatApiServices::requestShapes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Query>("query");
    const QString main = paths::kMain;
    const auto sibling = [](const char *file) { return paths::mainSibling(QString::fromLatin1(file)); };
    const auto q = [](std::initializer_list<std::pair<const char *, QString>> items) {
        Query out;
        for (const auto &[key, value] : items)
            out.append({QString::fromLatin1(key), value});
        return out;
    };
    QTest::newRow("clase") << "clase" << main << q({{"action", "clase"}, {"id_an_scolar", "7"}});
    QTest::newRow("elevi") << "elevi" << main
                           << q({{"action", "elevi"}, {"id_clasa_siiir", "302"}, {"id_an_scolar", "7"}});
    QTest::newRow("sec_date_elev (CNP as its 13 digits)")
        << "sec_date_elev" << main
        << q({{"action", "sec_date_elev"}, {"cnp", kCnp}, {"id_an_scolar", "7"}, {"id_clasa_siiir", "302"}});
    QTest::newRow("structuri") << "structuri" << main << q({{"action", "structuri"}});
    QTest::newRow("niveluri") << "niveluri" << main << q({{"action", "niveluri"}});
    QTest::newRow("catalog check") << "catalog check" << sibling("catalog_pdf_check.php")
                                   << q({{"id_clasa_siiir", "302"}, {"id_unitate", "105"}, {"id_an_scolar", "7"},
                                         {"id_judet", "4"}});
    QTest::newRow("catalog pdf") << "catalog pdf" << sibling("catalog_pdf.php")
                                 << q({{"id_clasa_siiir", "302"}, {"id_unitate", "105"}, {"id_an_scolar", "7"},
                                       {"id_judet", "4"}, {"output", "inline"}});
    const Query condica = q({{"id_an_scolar", "7"}, {"id_unitate", "105"}, {"judet", "bc"},
                             {"data_start", "2025-09-01"}, {"data_stop", "2025-08-01"}, {"nivel", "Gimnazial"},
                             {"director", "Ionescu & Fiii+1"}, {"tip", "cadre"}, {"output", "inline"}});
    QTest::newRow("condica, structure 2") << "condica structure 2" << sibling("condica_pdf.php")
                                          << (Query(condica) << qMakePair(QStringLiteral("id_structura"),
                                                                          QStringLiteral("2")));
    QTest::newRow("condica, structure 0") << "condica structure 0" << sibling("condica_pdf.php")
                                          << (Query(condica) << qMakePair(QStringLiteral("id_structura"),
                                                                          QStringLiteral("0")));
    Query all = condica;
    all[6].second = QString();
    QTest::newRow("condica, every structure, no director") << "condica all" << sibling("condica_pdf.php") << all;
    QTest::newRow("incadrare") << "incadrare" << sibling("incadrare_pdf.php")
                               << q({{"id_an_scolar", "7"}, {"id_unitate", "105"}, {"judet", "bc"},
                                     {"tip", "incadrare_fisa"}, {"output", "inline"}});
    QTest::newRow("search") << "search" << main
                            << q({{"action", "portofoliu_sec_search_elevi"}, {"q", "Pop #1"}, {"limit", "100"}});
    QTest::newRow("docs") << "docs" << main << q({{"action", "portofoliu_sec_docs_elev"}, {"cnp_elev", kCnp}});
    QTest::newRow("zip") << "zip" << main << q({{"action", "portofoliu_sec_zip_elev"}, {"cnp_elev", kCnp}});
}

void TestSecretariatApiServices::requestShapes()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(Query, query);
    Demo d;
    await(send(d.api(), name));
    QCOMPARE(d.env.backend().requests().size(), 1);
    const RecordedRequest r = d.env.backend().requests().constFirst();
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.path, path);
    QCOMPARE(r.query, query);
    QVERIFY(r.body.isEmpty());
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    QVERIFY(r.bearerToken().size() > 0);
}

void TestSecretariatApiServices::listReplies_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("rows"); // -1: the call fails
    QTest::newRow("clase, empty data") << "clase" << QByteArray(R"({"success":true,"data":{}})") << 0;
    QTest::newRow("clase, null list") << "clase" << QByteArray(R"({"data":{"clase":null}})") << 0;
    QTest::newRow("clase, no data") << "clase" << QByteArray(R"({"success":true})") << -1;
    QTest::newRow("clase, not a list") << "clase" << QByteArray(R"({"data":{"clase":{"a":1}}})") << -1;
    QTest::newRow("clase, success false still read")
        << "clase" << QByteArray(R"({"success":false,"data":{"clase":[{"id_clasa_siiir":"9"}]}})") << 1;
    QTest::newRow("elevi") << "elevi" << QByteArray(R"({"data":{"elevi":[{"nume_prenume":"A"},{}]}})") << 2;
    QTest::newRow("structuri") << "structuri" << QByteArray(R"({"data":{"structuri":[{"id_structura":"3"}]}})")
                               << 1;
    QTest::newRow("structuri, member not an object")
        << "structuri" << QByteArray(R"({"data":{"structuri":[{"id_structura":1},7]}})") << -1;
    QTest::newRow("niveluri, missing") << "niveluri" << QByteArray(R"({"data":{}})") << 0;
    QTest::newRow("html error page") << "niveluri" << QByteArray("<html>Eroare</html>") << -1;
}

void TestSecretariatApiServices::listReplies()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, body);
    QFETCH(int, rows);
    Demo d;
    d.env.backend().reply(paths::kMain, action, FakeReply::text(body));
    int got = -1;
    try {
        if (action == QLatin1String("clase"))
            got = int(await(d.api().getClase(7)).size());
        else if (action == QLatin1String("elevi"))
            got = int(await(d.api().getCatalogElevi(302, 7)).size());
        else if (action == QLatin1String("structuri"))
            got = int(await(d.api().getStructuri()).size());
        else
            got = int(await(d.api().getNiveluri()).size());
    } catch (const ZentrixError &) {
        got = -1;
    }
    QCOMPARE(got, rows);
}

void TestSecretariatApiServices::catalogCheckReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("needsUpdate");
    QTest::addColumn<QString>("url");
    QTest::newRow("true") << QByteArray(R"({"pdf_exists":true,"needs_update":true,"pdf_url":"https://x/c.pdf"})")
                          << true << true << "https://x/c.pdf";
    QTest::newRow("1 is not true") << QByteArray(R"({"pdf_exists":1,"needs_update":"1"})") << false << false
                                   << QString();
    QTest::newRow("text true is not true") << QByteArray(R"({"pdf_exists":"true"})") << false << false << QString();
    QTest::newRow("not JSON") << QByteArray("<html>500</html>") << false << false << QString();
    QTest::newRow("a list") << QByteArray("[1,2]") << false << false << QString();
    QTest::newRow("empty") << QByteArray() << false << false << QString();
}

void TestSecretariatApiServices::catalogCheckReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, exists);
    QFETCH(bool, needsUpdate);
    QFETCH(QString, url);
    Demo d;
    d.env.backend().reply(paths::mainSibling(QStringLiteral("catalog_pdf_check.php")), QString(),
                          FakeReply::text(body));
    const CatalogPdfState state =
        await(d.api().checkCatalogPdf(7, QStringLiteral("302"), 4, 105));
    QCOMPARE(state.exists, exists);
    QCOMPARE(state.needsUpdate, needsUpdate);
    QCOMPARE(state.url.value_or(QString()), url);
}

void TestSecretariatApiServices::registersKeepTheBodyAsReceived()
{
    Demo d;
    const QString incadrare = paths::mainSibling(QStringLiteral("incadrare_pdf.php"));
    QVERIFY(await(d.api().getIncadrarePdfBytes(7, 105, QStringLiteral("incadrare"))).startsWith("%PDF"));
    d.school->secretariat.render = DemoSecretariat::Render::HtmlErrorPage;
    QVERIFY(await(d.api().getIncadrarePdfBytes(7, 105, QStringLiteral("incadrare"))).startsWith("<html>"));
    d.school->secretariat.render = DemoSecretariat::Render::Empty;
    QVERIFY(await(d.api().getIncadrarePdfBytes(7, 105, QStringLiteral("incadrare"))).isEmpty());
    // A refused status is the transport's error.
    d.env.backend().replyOnce(incadrare, QString(), FakeReply::text("down", 500));
    QVERIFY_THROWS_EXCEPTION(HttpError, await(d.api().getIncadrarePdfBytes(7, 105, QStringLiteral("x"))));
}

void TestSecretariatApiServices::registerCountyWithoutSignIn()
{
    TestEnv env;
    const QString incadrare = paths::mainSibling(QStringLiteral("incadrare_pdf.php"));
    env.backend().reply(incadrare, QString(), FakeReply::bytes("%PDF-1.4"));
    env.context().api().clearAuth();
    await(Actions{env.context().api()}.getIncadrarePdfBytes(7, 105, QStringLiteral("incadrare")));
    QCOMPARE(env.backend().last(incadrare).queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
    env.context().api().setAuth(QStringLiteral("t"), QStringLiteral("cj"), UserType::zentrix3);
    await(Actions{env.context().api()}.getIncadrarePdfBytes(7, 105, QStringLiteral("incadrare")));
    QCOMPARE(env.backend().last(incadrare).queryValue(QStringLiteral("judet")), QStringLiteral("cj"));
}

void TestSecretariatApiServices::demoSchoolAnswers()
{
    Demo d;
    const QList<ClasaSecretariat> classes = await(d.api().getClase(7));
    QCOMPARE(classes.size(), 3);
    QCOMPARE(classes.at(1).nume(), QStringLiteral("a VII-a B"));
    QCOMPARE(classes.at(2).idAsInt(), 303); // sent as text
    QVERIFY(await(d.api().getClase(99)).isEmpty());

    const QList<ElevSecretariat> pupils =
        await(d.api().getCatalogElevi(classes.at(1).idAsInt(), 7));
    QCOMPARE(pupils.size(), d.school->pupilsOf(302).size());
    QCOMPARE(pupils.first().cnp.size(), 13);

    const QList<StructuraScolara> structures = await(d.api().getStructuri());
    QCOMPARE(structures.size(), 2);
    QCOMPARE(structures.at(1).idStructura, 2);
    const QList<NivelInvatamant> levels = await(d.api().getNiveluri());
    QCOMPARE(levels.size(), 2);
    QCOMPARE(levels.at(1).nivelInv, QStringLiteral("Gimnazial"));

    // The stored copy of a generated grade book comes from the server itself.
    const CatalogPdfState state =
        await(d.api().checkCatalogPdf(7, QStringLiteral("302"), 4, 105));
    QVERIFY(state.exists);
    QVERIFY(!state.needsUpdate);
    QVERIFY(state.url.has_value());
    QVERIFY(await(d.api().fetchStoredCatalogPdf(QUrl(*state.url))).startsWith("%PDF"));
    const RecordedRequest stored = d.env.backend().requests().constLast();
    QVERIFY(!stored.hasHeader("Authorization"));
    QVERIFY(!stored.hasHeader("X-Judet"));

    // Generating marks the class's grade book as current.
    QVERIFY(!await(d.api().checkCatalogPdf(7, QStringLiteral("301"), 4, 105)).exists);
    QVERIFY(await(d.api().getCatalogPdfBytes(7, QStringLiteral("301"), 4, 105)).startsWith("%PDF"));
    QVERIFY(await(d.api().checkCatalogPdf(7, QStringLiteral("301"), 4, 105)).exists);

    const QList<ElevPortofoliuGasit> found = await(d.api().searchEleviPortofoliuSec(QStringLiteral("Dumitrescu")));
    QCOMPARE(found.size(), 1);
    const ZipPortofoliu zip = await(d.api().getZipPortofoliuElev(kCnp));
    QVERIFY(QByteArray::fromBase64(zip.base64.toLatin1()).startsWith("PK"));
}

void TestSecretariatApiServices::storedCatalogOnlyFromSafeAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("other http host") << "http://evil.example/c.pdf";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("relative") << "/cataloage/pdf/catalog_302.pdf";
}

void TestSecretariatApiServices::storedCatalogOnlyFromSafeAddresses()
{
    QFETCH(QString, address);
    Demo d;
    QVERIFY_THROWS_EXCEPTION(ServiceError, await(d.api().fetchStoredCatalogPdf(QUrl(address))));
    QCOMPARE(d.env.backend().requests().size(), 0);
}

void TestSecretariatApiServices::pupilDataModel()
{
    Demo d;
    const DateElevSecretariat pupil = await(d.api().getSecretariatDateElev(kCnp, 7, 302));
    QCOMPARE(pupil.cnp, kCnp);
    QCOMPARE(pupil.numePrenume, QStringLiteral("Dumitrescu M. Elena"));
    QCOMPARE(pupil.cif, d.school->secretariat.cif);
    QCOMPARE(pupil.anScolarLabel, QStringLiteral("2025-2026"));
    QVERIFY(!pupil.discipline.isEmpty());
    QVERIFY(pupil.dataSiLoculNasterii.startsWith(QStringLiteral("12.05.2008")));

    // cnp_formatat wins; a null one falls back to cnp.
    QJsonObject elev{{QStringLiteral("cnp"), QStringLiteral("1")}, {QStringLiteral("cnp_formatat"), QJsonValue()}};
    QCOMPARE(DateElevSecretariat::fromJson(QJsonObject{{QStringLiteral("elev"), elev}}).cnp, QStringLiteral("1"));
    elev.insert(QStringLiteral("cnp_formatat"), QStringLiteral("2"));
    QCOMPARE(DateElevSecretariat::fromJson(QJsonObject{{QStringLiteral("elev"), elev}}).cnp, QStringLiteral("2"));
    // A large CNP sent as a number keeps every digit.
    elev = QJsonObject{{QStringLiteral("cnp"), 5080512040016.0}};
    QCOMPARE(DateElevSecretariat::fromJson(QJsonObject{{QStringLiteral("elev"), elev}}).cnp, kCnp);

    // An unknown pupil is refused by the server (success false, no data):
    // the refusal's message is raised, so no document is built.
    try {
        await(d.api().getSecretariatDateElev(QStringLiteral("1"), 7, 302));
        QFAIL("a refusal was read as data");
    } catch (const ServiceError &error) {
        QCOMPARE(error.message(), QStringLiteral("Elevul nu a fost găsit în anul școlar selectat."));
    }
}

QTEST_GUILESS_MAIN(TestSecretariatApiServices)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_secretariat_api_services.moc"
