// The contracts module's access to its back end: the bridge sign-in and its
// binding to the main sign-in, the module's client that turns every
// outcome into a reply envelope, the main back end's actions it calls and
// the downloads.
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/contracte/api_service.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"
#include "services/contracte/contracte_session.h"
#include "services/contracte/documente_service.h"
#include "services/contracte/template_uri_service.h"
#include "services/contracte/templates_service.h"
#include "await.h"
#include "http_log_capture.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

const QString kAuthPath = QStringLiteral("/contracte_admin/api/auth.php");
const QString kBridge = QStringLiteral("login_from_zentrix3");

QString accessErrorOf(QCoro::Task<> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return currentExceptionText();
    }
    return QString();
}

template <typename T>
QString accessErrorOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return currentExceptionText();
    }
    return QString();
}

// A call's failure as the user would see it, and whether it came as a
// request that failed on the way (HttpError) rather than as a refusal.
struct AccessFailure {
    QString text;
    bool transport = false;
};

template <typename T>
AccessFailure accessFailureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const HttpError &e) {
        return {e.text(), true};
    } catch (...) {
        return {currentExceptionText(), false};
    }
    return {};
}

} // namespace

class TestContracteAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void bridgeSignInHoldsTokenAndUnit();
    void bridgeReplies_data();
    void bridgeReplies();
    void withoutMainSignInTheBridgeIsRefused();
    void moduleTokenIsBoundToTheMainSignIn();
    void anotherSignInWithoutSignOutDropsTheToken();
    void simultaneousEntriesHoldOnePair();
    void moduleRequestsCarryTheModuleToken();
    void clearAuthForgetsTokenAndUnit();
    void envelopes_data();
    void envelopes();
    void jsonRefusalComesAsWritten_data();
    void jsonRefusalComesAsWritten();
    void requestsKeepTheTransportLimits();
    void getMergesTheAddressQuery();
    void queryValuesTravelExactly();
    void staffListAndUnitData();
    void mainActionFailures_data();
    void mainActionFailures();
    void unitValuesForDocumentsAreTexts();
    void staffSynchronisation();
    void downloads();

private:
    void signIn(const QString &account = demo::kSchoolUser);
    std::shared_ptr<ContracteAdminService> admin() { return ContracteAdminService::create(m_env->context()); }
    void bridge()
    {
        const auto service = admin();
        await(service->ensureLoggedIn());
    }

    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<DemoSchool> m_school;
};

void TestContracteAccess::init()
{
    m_env = std::make_unique<TestEnv>();
    m_school = installDemoScenario(m_env->backend());
}

void TestContracteAccess::cleanup()
{
    m_env.reset();
    m_school.reset();
}

void TestContracteAccess::signIn(const QString &account)
{
    QVERIFY(await(m_env->context().auth().loginDirect(account, demo::kPassword, demo::kCounty, UserType::zentrix3)));
}

void TestContracteAccess::bridgeSignInHoldsTokenAndUnit()
{
    signIn();
    const QString mainToken = m_env->context().auth().session()->token;
    const auto service = admin();
    QVERIFY(!service->isLoggedIn());
    // Before the bridge only the content type travels.
    QCOMPARE(service->session()->authHeaders().size(), 1);
    await(service->ensureLoggedIn());
    QVERIFY(service->isLoggedIn());
    QVERIFY(!service->token()->isEmpty());
    QVERIFY(*service->token() != mainToken);
    const std::optional<Abonat> abonat = service->abonat();
    QVERIFY(abonat);
    QCOMPARE(abonat->denumire, m_school->unitName);
    QVERIFY(abonat->esteUnitateScolara);
    QVERIFY(!abonat->isSuperadmin);

    const RecordedRequest r = m_env->backend().last(kAuthPath, kBridge);
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.queryValue(QStringLiteral("action")), kBridge);
    QCOMPARE(r.bearerToken(), mainToken);
    QCOMPARE(r.json().value(QStringLiteral("judet")).toString(), demo::kCounty);

    // Held: a second entry makes no request, from any service of the sign-in.
    await(admin()->ensureLoggedIn());
    QCOMPARE(m_env->backend().count(kAuthPath, kBridge), 1);
    QCOMPARE(m_env->context().service<ContracteSession>()->token(), service->token());
}

void TestContracteAccess::bridgeReplies_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("transport"); // raised as HttpError
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("unit");

    const auto json = [](const char *text, int status = 200) {
        return FakeReply::json(QJsonDocument::fromJson(QByteArray(text)).object(), status);
    };
    QTest::newRow("refused without message") << json("{\"success\": false}") << QStringLiteral("Bridge eșuat")
                                             << false << QString() << false;
    QTest::newRow("success as the number 1") << json("{\"success\": 1, \"data\": {\"token\": \"t\"}}")
                                             << QStringLiteral("Bridge eșuat") << false << QString() << false;
    QTest::newRow("refused with message") << json("{\"success\": false, \"message\": \"Abonament expirat\"}")
                                          << QStringLiteral("Abonament expirat") << false << QString() << false;
    QTest::newRow("numeric token, no unit") << json("{\"success\": true, \"data\": {\"token\": 42, \"abonat\": null}}")
                                            << QString() << false << QStringLiteral("42") << false;
    QTest::newRow("with unit") << json("{\"success\": true, \"data\": {\"token\": \"m1\", \"abonat\": {\"id\": 3},"
                                       " \"zentrix3\": {}}}")
                               << QString() << false << QStringLiteral("m1") << true;
    QTest::newRow("empty token") << json("{\"success\": true, \"data\": {\"token\": \"\"}}")
                                 << ContracteAdminService::kTokenLipsa << false << QString() << false;
    QTest::newRow("unreadable unit") << json("{\"success\": true, \"data\": {\"token\": \"m1\", \"abonat\": {\"denumire\": \"X\"}}}")
                                     << ContracteAdminService::kUnitateIlizibila << false << QString() << false;
    QTest::newRow("unit that is not an object") << json("{\"success\": true, \"data\": {\"token\": \"m1\", \"abonat\": \"X\"}}")
                                                << ContracteAdminService::kUnitateIlizibila << false << QString() << false;
    QTest::newRow("not JSON") << FakeReply::text("<html>eroare</html>")
                              << QStringLiteral("Răspuns API non-JSON (200)") << true << QString() << false;
    QTest::newRow("not JSON, status 201") << FakeReply::text("creat", 201)
                                          << QStringLiteral("Răspuns API non-JSON (201)") << true << QString() << false;
    QTest::newRow("a list, not an object") << FakeReply::json(QJsonArray{1, 2})
                                           << QStringLiteral("Răspuns API non-JSON (200)") << true << QString() << false;
    QTest::newRow("empty body") << FakeReply::text(QByteArray()) << QStringLiteral("Răspuns API non-JSON (200)")
                                << true << QString() << false;
    QTest::newRow("refused status with message")
        << json("{\"success\": false, \"message\": \"Serviciu indisponibil\"}", 503)
        << QStringLiteral("Serviciu indisponibil") << true << QString() << false;
    QTest::newRow("refused status without message") << FakeReply::text("down", 502)
                                                    << QStringLiteral("Serverul a răspuns cu eroarea 502 (răspuns greșit de la serverul următor).") << true << QString()
                                                    << false;
    // A connection that failed carries no words of the server's: the
    // bridge's own text.
    QTest::newRow("connection dropped") << FakeReply::dropped() << ContracteAdminService::kBridgeNeconectat
                                        << true << QString() << false;
}

void TestContracteAccess::bridgeReplies()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    QFETCH(bool, transport);
    QFETCH(QString, token);
    QFETCH(bool, unit);
    signIn();
    m_env->backend().reply(kAuthPath, kBridge, reply);
    const auto service = admin();
    const AccessFailure failure = accessFailureOf(service->ensureLoggedIn());
    QCOMPARE(failure.text, error);
    QCOMPARE(failure.transport, transport);
    QCOMPARE(service->token().value_or(QString()), token);
    QCOMPARE(service->abonat().has_value(), unit);
    if (!error.isEmpty()) {
        // Nothing held: the next entry asks again.
        QVERIFY(!service->isLoggedIn());
        QVERIFY(!service->session()->unitRecord());
        const int asked = m_env->backend().count(kAuthPath, kBridge);
        accessErrorOf(service->ensureLoggedIn());
        QVERIFY(m_env->backend().count(kAuthPath, kBridge) > asked);
    }
}

void TestContracteAccess::withoutMainSignInTheBridgeIsRefused()
{
    QCOMPARE(accessErrorOf(admin()->ensureLoggedIn()), ContracteAdminService::kSesiuneLipsa);
    QCOMPARE(accessErrorOf(admin()->fetchCadreFromZentrix3()), ContracteAdminService::kSesiuneLipsa);
    QCOMPARE(m_env->backend().requests().size(), 0);
}

void TestContracteAccess::moduleTokenIsBoundToTheMainSignIn()
{
    signIn();
    const auto school = admin();
    await(school->ensureLoggedIn());
    const QString schoolToken = *school->token();

    // A main sign-out leaves no module token for whoever comes next.
    await(m_env->context().auth().logout());
    QVERIFY(!m_env->context().service<ContracteSession>()->isSignedIn());
    QVERIFY(!admin()->abonat());

    // Another account enters as its own unit, through a new exchange.
    signIn(demo::kCompanyUser);
    const auto company = admin();
    QVERIFY(!company->isLoggedIn());
    await(company->ensureLoggedIn());
    QCOMPARE(m_env->backend().count(kAuthPath, kBridge), 2);
    QVERIFY(*company->token() != schoolToken);
    QCOMPARE(company->abonat()->denumire, QStringLiteral("Edu Soft Consulting SRL"));
    QVERIFY(company->abonat()->isSuperadmin);

    // The school's module token no longer opens anything for the company.
    const auto contracte = ContracteService::create(m_env->context());
    QCOMPARE(await(contracte->getContracte()).size(), 5);
    QCOMPARE(m_env->backend().last(QStringLiteral("/contracte_admin/api/contracte.php")).bearerToken(), *company->token());
}

void TestContracteAccess::anotherSignInWithoutSignOutDropsTheToken()
{
    signIn();
    bridge();
    QVERIFY(m_env->context().service<ContracteSession>()->isSignedIn());
    signIn(demo::kCompanyUser);
    QVERIFY(!m_env->context().service<ContracteSession>()->isSignedIn());
    QVERIFY(!admin()->abonat());
    bridge();
    QCOMPARE(admin()->abonat()->denumire, QStringLiteral("Edu Soft Consulting SRL"));
}

void TestContracteAccess::simultaneousEntriesHoldOnePair()
{
    signIn();
    const auto first = admin();
    const auto second = admin();
    QCoro::Task<> a = first->ensureLoggedIn();
    QCoro::Task<> b = second->ensureLoggedIn();
    await(std::move(a));
    await(std::move(b));
    const auto session = m_env->context().service<ContracteSession>();
    QVERIFY(session->isSignedIn());
    QVERIFY(session->abonat());
    QCOMPARE(session->abonat()->denumire, m_school->unitName);
    // The token held is one the bridge issued, and it opens the scripts.
    QVERIFY(!await(ContracteService::create(m_env->context())->getClienti()).isEmpty());
}

void TestContracteAccess::moduleRequestsCarryTheModuleToken()
{
    signIn();
    bridge();
    const QString moduleToken = *m_env->context().service<ContracteSession>()->token();
    const auto service = ContracteService::create(m_env->context());
    QCOMPARE(await(service->getClienti()).size(), 3);
    const RecordedRequest r = m_env->backend().last(QStringLiteral("/contracte_admin/api/clienti.php"));
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.bearerToken(), moduleToken);
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(!r.hasHeader("X-Judet"));

    // The main token does not open the module's scripts.
    const QString mainToken = m_env->context().auth().session()->token;
    m_env->context().service<ContracteSession>()->hold(mainToken, std::nullopt);
    QString refused;
    try {
        await(service->getClienti());
    } catch (const ServiceError &e) {
        refused = e.text();
    }
    QCOMPARE(refused, QStringLiteral("Sesiune invalidă. Autentificați-vă din nou."));
}

void TestContracteAccess::clearAuthForgetsTokenAndUnit()
{
    signIn();
    const auto service = admin();
    await(service->ensureLoggedIn());
    service->clearAuth();
    QVERIFY(!service->token());
    QVERIFY(!service->abonat());
    QVERIFY(!m_env->context().service<ContracteSession>()->isSignedIn());
    const int before = int(m_env->backend().requests().size());
    const auto templates = TemplatesService::create(m_env->context());
    QVERIFY(!await(templates->download(m_school->contracte.templatesGlobal.first().value(QStringLiteral("id")).toInt())));
    QCOMPARE(int(m_env->backend().requests().size()), before);
    // The next entry runs the exchange again.
    await(service->ensureLoggedIn());
    QCOMPARE(m_env->backend().count(kAuthPath, kBridge), 2);
}

void TestContracteAccess::envelopes_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("messageStart");
    QTest::addColumn<int>("rawStatus"); // 0: none
    QTest::addColumn<int>("messageLength"); // 0: not checked
    // A reply of the server's that refuses the read, as opposed to a
    // request that failed on the way.
    QTest::addColumn<bool>("refused");

    // A page that is not JSON reads "Server " + its status + ": " + its
    // short plain text (tags and runs of blanks gone, at most 120
    // characters and "..."); a page that names the server's files or its
    // query shows none of it.
    const QByteArray page = "<html><head><title>500 Internal Server Error</title></head><body><h1>Eroare</h1>"
                            "<p>Fatal error: Uncaught PDOException in /var/www/contracte_admin/api/categorii.php:42"
                            " SELECT * FROM abonati WHERE parola = 'x'</p>" + QByteArray(300, 'x') + "</body></html>";
    const QString internal = QStringLiteral("Server 500: Serverul a raportat o eroare internă.");
    QTest::newRow("HTML error page") << FakeReply::bytes(page, "text/html", 500) << internal << 500
                                     << int(internal.size()) << false;
    // JSON that does not decode, or that is not an object, says so, with
    // what was wrong in Romanian (never the parser's English).
    const QString notObject = QStringLiteral("Răspuns JSON invalid: răspunsul este o listă, nu un obiect");
    QTest::newRow("list after blanks, as text") << FakeReply::text("  [1, 2]") << notObject << 0
                                                << int(notObject.size()) << false;
    QTest::newRow("broken JSON") << FakeReply::bytes("{\"success\": tr", "application/json")
                                 << QStringLiteral("Răspuns JSON invalid: ") << 0 << 0 << false;
    QTest::newRow("illegal value") << FakeReply::bytes("{\"success\": nope}", "application/json")
                                   << QStringLiteral("Răspuns JSON invalid: valoare nepermisă (poziția ") << 0 << 0
                                   << false;
    QTest::newRow("unterminated string") << FakeReply::bytes("{\"message\": \"abc", "application/json")
                                         << QStringLiteral("Răspuns JSON invalid: text neterminat") << 0 << 0 << false;
    QTest::newRow("broken JSON with an error status")
        << FakeReply::bytes("{\"message\": ", "application/json", 500)
        << QStringLiteral("Răspuns JSON invalid: ") << 0 << 0 << false;
    // 1,000 characters: cut to 200 + "...", then to 120 + "...".
    const QString longText = QStringLiteral("Server 200: ") + QString(120, QLatin1Char('a')) + QStringLiteral("...");
    QTest::newRow("long plain text") << FakeReply::text(QByteArray(1000, 'a')) << longText << 200
                                     << int(longText.size()) << false;
    const QString words = QStringLiteral("Server 200: Mentenanță programată între 22:00 și 23:00");
    QTest::newRow("a page's words") << FakeReply::bytes("<html><body>\n  <h1>Mentenanță</h1>\n<p>programată</p>"
                                                       "  între   22:00 și 23:00</body></html>",
                                                       "text/html")
                                    << words << 200 << int(words.size()) << false;
    QTest::newRow("PHP warning before the reply")
        << FakeReply::text("<br />\n<b>Warning</b>: include(/home/contracte/config.php): failed in "
                           "<b>/var/www/contracte_admin/api/categorii.php</b> on line <b>7</b><br />")
        << QStringLiteral("Server 200: Serverul a raportat o eroare internă.") << 200 << 0 << false;
    // An address keeps no query, a token named in the page no value.
    const QString withAddress = QStringLiteral("Server 500: Cererea https://exemplu.ro/api/fisiere a eșuat, token=… invalid");
    QTest::newRow("an address with a token") << FakeReply::bytes("<p>Cererea https://exemplu.ro/api/fisiere?token=abc123"
                                                                 "&id=4 a eșuat, token=abc123 invalid</p>",
                                                                 "text/html", 500)
                                             << withAddress << 500 << int(withAddress.size()) << false;
    const QString emptyPage = QStringLiteral("Server 500: eroare internă a serverului");
    QTest::newRow("empty body") << FakeReply::text(QByteArray(), 500) << emptyPage << 500 << int(emptyPage.size())
                                << false;
    const QString redirect = QStringLiteral("Server 302: mutat temporar; operația nu a fost efectuată");
    FakeReply moved = FakeReply::text(QByteArray(), 302);
    moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("http://127.0.0.1:1/login.php")));
    QTest::newRow("redirect") << moved << redirect << 302 << int(redirect.size()) << false;
    // A page refusing the request says its status; one naming a server's
    // folder, a stack trace or a query stays hidden, said by what its
    // status means (4xx) or as the server's failure.
    const QString missing = QStringLiteral("Server 404: resursa nu există");
    QTest::newRow("page not found naming a folder")
        << FakeReply::bytes("<h1>Not Found</h1><p>/srv/www/api/x.php</p>", "text/html", 404) << missing << 404
        << int(missing.size()) << false;
    const QString asked = QStringLiteral("Server 404: 404 Not Found Not Found The requested URL "
                                         "/contracte_admin/api/categorii.php was not found on this server.");
    QTest::newRow("page not found naming the script asked for")
        << FakeReply::bytes("<!DOCTYPE HTML><html><head><title>404 Not Found</title></head><body><h1>Not Found</h1>"
                            "<p>The requested URL /contracte_admin/api/categorii.php was not found on this server.</p>"
                            "</body></html>",
                            "text/html", 404)
        << asked << 404 << int(asked.size()) << false;
    const QString hidden = QStringLiteral("Server 500: Serverul a raportat o eroare internă.");
    QTest::newRow("stack trace page")
        << FakeReply::bytes("<pre>Uncaught exception 'Exception'\nStack trace:\n#0 {main}\n  thrown</pre>",
                            "text/html", 500)
        << hidden << 500 << int(hidden.size()) << false;
    QTest::newRow("query page") << FakeReply::text("SQLSTATE[42S02]: Base table or view not found", 500) << hidden
                                << 500 << int(hidden.size()) << false;
    QTest::newRow("file path page") << FakeReply::text("Nu pot deschide /var/www/html/contracte_admin/config.ini", 500)
                                    << hidden << 500 << int(hidden.size()) << false;
    const QString sqlRefused = QStringLiteral("Server 400: cerere greșită");
    QTest::newRow("query page refusing the request")
        << FakeReply::text("You have an error in your SQL syntax near 'x'", 400) << sqlRefused << 400
        << int(sqlRefused.size()) << false;
    QTest::newRow("script name outside an address")
        << FakeReply::text("Eroare in config.php", 500) << hidden << 500 << int(hidden.size()) << false;
    const QString other = QStringLiteral("Server 418: teapot");
    QTest::newRow("status with a word of its own") << FakeReply::text("teapot", 418) << other << 418
                                                   << int(other.size()) << false;
    QTest::newRow("refusal as written")
        << FakeReply::json(QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Acces interzis")}}, 403)
        << QStringLiteral("Acces interzis") << 0 << 0 << true;
    QTest::newRow("connection dropped") << FakeReply::dropped() << QStringLiteral("Eroare rețea: Nu s-a putut comunica")
                                        << 0 << 0 << false;
    // A reply past the size cap is said as such, once, not as a network
    // failure; a refused one keeps its status, however large its body.
    const QByteArray overCap(9 * 1024 * 1024, 'x');
    const QString tooLarge = QStringLiteral("Răspunsul serverului este prea mare.");
    QTest::newRow("reply over the cap") << FakeReply::bytes("{\"data\": \"" + overCap + "\"}", "application/json")
                                        << tooLarge << 0 << int(tooLarge.size()) << false;
    QTest::newRow("401 over the cap") << FakeReply::bytes(overCap, "text/html", 401) << QStringLiteral("Server 401: ")
                                      << 401 << 0 << false;
    const QString forbidden = QStringLiteral("Server 403: Forbidden");
    QTest::newRow("403 error page") << FakeReply::bytes("<h1>Forbidden</h1>", "text/html", 403) << forbidden << 403
                                    << int(forbidden.size()) << false;
    QTest::newRow("server silent") << FakeReply::hanging()
                                   << QStringLiteral("Eroare rețea: Serverul nu a răspuns la timp.") << 0 << 0 << false;
}

void TestContracteAccess::envelopes()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, messageStart);
    QFETCH(int, rawStatus);
    QFETCH(int, messageLength);
    QFETCH(bool, refused);
    signIn();
    bridge();
    m_env->backend().reply(QStringLiteral("/contracte_admin/api/categorii.php"), QStringLiteral("list"), reply);
    const contracte::ApiService api = contracte::ApiService::forContext(m_env->context());
    const QString script = QStringLiteral("categorii.php");
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("list")}};
    const QJsonObject envelope = await(api.get(script, query));
    QCOMPARE(envelope.value(QStringLiteral("success")), QJsonValue(false));
    const QString message = envelope.value(QStringLiteral("message")).toString();
    QVERIFY2(message.startsWith(messageStart), qPrintable(message));
    if (messageLength)
        QCOMPARE(message.size(), messageLength);
    if (rawStatus) {
        QCOMPARE(envelope.value(QStringLiteral("_raw_status")).toInt(), rawStatus);
        QVERIFY(envelope.value(QStringLiteral("data")).isNull());
        QVERIFY(!message.contains(QLatin1Char('<')));
    } else {
        QVERIFY(!envelope.contains(QStringLiteral("_raw_status")));
    }
    QCOMPARE(contracte::ApiService::isFailedRequest(envelope), !refused);
    QVERIFY(!message.contains(QStringLiteral("127.0.0.1")));
    QVERIFY(!message.contains(QStringLiteral("/var/www")));
    QVERIFY(!message.contains(QStringLiteral("/srv/www")));
    // A list read raises the failure, with the same text: a refusal as
    // ServiceError, a request that failed on the way as HttpError.
    const auto service = ContracteService::create(m_env->context());
    QString failure;
    bool failedRequest = false;
    try {
        await(service->getCategorii());
    } catch (const ServiceError &e) {
        failure = e.text();
    } catch (const HttpError &e) {
        failure = e.text();
        failedRequest = true;
    }
    QCOMPARE(failure.left(messageStart.size()), messageStart);
    QCOMPARE(failedRequest, !refused);
}

// A JSON reply comes back as the server wrote it, whatever its status: no
// message is added to a refusal without one, and a list read says its own
// text for it; a message carrying the server's insides is passed over.
void TestContracteAccess::jsonRefusalComesAsWritten_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("failure");
    const QJsonObject bare{{QStringLiteral("success"), false}};
    QTest::newRow("500 without a message") << 500 << bare << ModuleServiceBase::kListaEsuata;
    QTest::newRow("404 without a message") << 404 << bare << ModuleServiceBase::kListaEsuata;
    QTest::newRow("200 without a message") << 200 << bare << ModuleServiceBase::kListaEsuata;
    QTest::newRow("500 with a message") << 500
                                        << QJsonObject{{QStringLiteral("success"), false},
                                                       {QStringLiteral("message"), QStringLiteral("Baza de date e oprită")}}
                                        << QStringLiteral("Baza de date e oprită");
    QTest::newRow("500 with a query as message")
        << 500
        << QJsonObject{{QStringLiteral("success"), false},
                       {QStringLiteral("message"), QStringLiteral("SQLSTATE[42S22]: Unknown column 'tip'")},
                       {QStringLiteral("data"), QJsonValue::Null}}
        << ModuleServiceBase::kListaEsuata;
}

void TestContracteAccess::jsonRefusalComesAsWritten()
{
    QFETCH(int, status);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, failure);
    signIn();
    bridge();
    m_env->backend().reply(QStringLiteral("/contracte_admin/api/categorii.php"), QStringLiteral("list"),
                           FakeReply::json(reply, status));
    const contracte::ApiService api = contracte::ApiService::forContext(m_env->context());
    const QString script = QStringLiteral("categorii.php");
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("list")}};
    QCOMPARE(await(api.get(script, query)), reply);
    const auto service = ContracteService::create(m_env->context());
    QString said;
    try {
        await(service->getCategorii());
    } catch (const ServiceError &e) {
        said = e.text();
    }
    QCOMPARE(said, failure);
}

void TestContracteAccess::requestsKeepTheTransportLimits()
{
    QCOMPARE(ApiConfig().connectTimeoutMs, 15000);
    QCOMPARE(ApiConfig().receiveTimeoutMs, 30000);
    signIn();
    const contracte::ApiService api = contracte::ApiService::forContext(m_env->context());
    const HttpClientConfig &config = api.client().config();
    QCOMPARE(config.connectTimeoutMs, m_env->apiConfig().connectTimeoutMs);
    QCOMPARE(config.receiveTimeoutMs, m_env->apiConfig().receiveTimeoutMs);
    QCOMPARE(config.baseUrl.path(), QStringLiteral("/contracte_admin/api/"));
    QCOMPARE(config.baseUrl.host(), m_env->context().serverUrl().host());
    // No interceptor of the main clients: the main token never reaches the
    // module's scripts.
    QVERIFY(!config.interceptor);
    QVERIFY(config.defaultHeaders.isEmpty());
}

void TestContracteAccess::getMergesTheAddressQuery()
{
    signIn();
    bridge();
    const contracte::ApiService api = contracte::ApiService::forContext(m_env->context());
    const QString script = QStringLiteral("contracte.php?action=list&contract_id=7");
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("get_module")}};
    const QJsonObject envelope = await(api.get(script, query));
    QCOMPARE(envelope.value(QStringLiteral("success")), QJsonValue(true));
    const RecordedRequest r = m_env->backend().last(QStringLiteral("/contracte_admin/api/contracte.php"));
    QCOMPARE(r.action(), QStringLiteral("get_module"));
    QCOMPARE(r.queryValue(QStringLiteral("contract_id")), QStringLiteral("7"));
    int actions = 0;
    for (const auto &item : r.query)
        actions += item.first == QLatin1String("action") ? 1 : 0;
    QCOMPARE(actions, 1);
}

void TestContracteAccess::queryValuesTravelExactly()
{
    signIn();
    bridge();
    const auto templates = TemplatesService::create(m_env->context());
    const QString q = QStringLiteral("a+b & c#d ăș");
    await(templates->list(q));
    QCOMPARE(m_env->backend().last(QStringLiteral("/contracte_admin/api/templates_global.php")).queryValue(QStringLiteral("q")), q);
}

void TestContracteAccess::staffListAndUnitData()
{
    signIn();
    const auto service = admin();
    const QList<CadruPentruContracte> cadre = await(service->fetchCadreFromZentrix3());
    QCOMPARE(cadre.size(), m_school->teachers.size());
    QCOMPARE(cadre.first().record.value(QStringLiteral("cnp")).toString(), m_school->teachers.first().cnp);
    const RecordedRequest r = m_env->backend().last(QStringLiteral("/cataloage/api/zentrix3/api.php"));
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.queryValue(QStringLiteral("action")), QStringLiteral("cadre_pentru_contracte"));
    // A read names its action in the query alone: its body is an empty object.
    QCOMPARE(r.body, QByteArray("{}"));
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    QCOMPARE(r.bearerToken(), m_env->context().auth().session()->token);

    const DateUnitateRaw raw = await(service->fetchDateUnitateRaw());
    QCOMPARE(raw.value(QStringLiteral("denumire")), m_school->unitName);
    QCOMPARE(m_env->backend().last(QStringLiteral("/cataloage/api/zentrix3/api.php"), QStringLiteral("date_unitate_raw")).body,
             QByteArray("{}"));
    // The fields go out in the order given, not sorted.
    const DateUnitateFields fields{{QStringLiteral("www"), QStringLiteral("https://exemplu.ro")},
                                   {QStringLiteral("telefon"), QStringLiteral("0234 000 999")}};
    await(service->updateDateUnitate(fields));
    const RecordedRequest u = m_env->backend().last(QStringLiteral("/cataloage/api/zentrix3/api.php"), QStringLiteral("date_unitate_update"));
    QCOMPARE(u.json().value(QStringLiteral("www")).toString(), QStringLiteral("https://exemplu.ro"));
    // The body is the unit's fields alone; the action is named in the query.
    QCOMPARE(u.json(), (QJsonObject{{QStringLiteral("telefon"), QStringLiteral("0234 000 999")},
                                    {QStringLiteral("www"), QStringLiteral("https://exemplu.ro")}}));
    QCOMPARE(u.queryValue(QStringLiteral("action")), QStringLiteral("date_unitate_update"));
    const QByteArray inOrder("{\"www\":\"https://exemplu.ro\",\"telefon\":\"0234 000 999\"}");
    QCOMPARE(u.body, inOrder);
    QCOMPARE(await(service->fetchDateUnitateRaw()).value(QStringLiteral("telefon")), QStringLiteral("0234 000 999"));
    // Numbers arrive as text, null as empty.
    m_env->backend().reply(QStringLiteral("/cataloage/api/zentrix3/api.php"), QStringLiteral("date_unitate_raw"),
                           FakeReply::json(QJsonDocument::fromJson("{\"success\": true, \"data\": {\"cif\": 4353125,"
                                                                   " \"fax\": null}}").object()));
    const DateUnitateRaw typed = await(service->fetchDateUnitateRaw());
    QCOMPARE(typed.value(QStringLiteral("cif")), QStringLiteral("4353125"));
    QCOMPARE(typed.value(QStringLiteral("fax")), QString());
    QCOMPARE(accessErrorOf(service->updateDateUnitate(DateUnitateFields{{QStringLiteral("denumire"), QString()}})),
             QStringLiteral("Denumirea unității este obligatorie."));
}

void TestContracteAccess::mainActionFailures_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("transport"); // raised as HttpError

    const FakeReply refused = FakeReply::json(QJsonObject{{QStringLiteral("success"), false}});
    QTest::newRow("staff refused") << QStringLiteral("cadre_pentru_contracte") << refused
                                   << QStringLiteral("Fetch cadre eșuat") << false;
    QTest::newRow("staff dropped") << QStringLiteral("cadre_pentru_contracte") << FakeReply::dropped()
                                   << QStringLiteral("Eroare fetch cadre ZENTRIX3") << true;
    QTest::newRow("staff not JSON") << QStringLiteral("cadre_pentru_contracte") << FakeReply::text("<b>x</b>")
                                    << QStringLiteral("Răspuns API non-JSON (200)") << true;
    QTest::newRow("staff refused status") << QStringLiteral("cadre_pentru_contracte") << FakeReply::text("down", 502)
                                          << QStringLiteral("Serverul a răspuns cu eroarea 502 (răspuns greșit de la serverul următor).")
                                          << true;
    QTest::newRow("raw refused") << QStringLiteral("date_unitate_raw") << refused << QStringLiteral("Fetch raw eșuat")
                                 << false;
    QTest::newRow("raw dropped") << QStringLiteral("date_unitate_raw") << FakeReply::dropped()
                                 << QStringLiteral("Nu s-a putut comunica cu serverul.") << true;
    QTest::newRow("raw without object") << QStringLiteral("date_unitate_raw")
                                        << FakeReply::json(QJsonObject{{QStringLiteral("success"), true}})
                                        << QStringLiteral("Răspunsul serverului nu are forma așteptată.") << true;
    QTest::newRow("values refused") << QStringLiteral("date_unitate_pentru_documente")
                                    << FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                                   {QStringLiteral("message"), QStringLiteral("Unitate necunoscută")}})
                                    << QStringLiteral("Unitate necunoscută") << false;
    QTest::newRow("values dropped") << QStringLiteral("date_unitate_pentru_documente") << FakeReply::dropped()
                                    << QStringLiteral("Eroare fetch date unitate") << true;
    QTest::newRow("values refused status with message")
        << QStringLiteral("date_unitate_pentru_documente")
        << FakeReply::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Token expirat")}}, 401)
        << QStringLiteral("Token expirat") << true;
    QTest::newRow("values not JSON") << QStringLiteral("date_unitate_pentru_documente") << FakeReply::text("<p>x</p>")
                                     << QStringLiteral("Răspuns API non-JSON (200)") << true;
    QTest::newRow("raw not JSON") << QStringLiteral("date_unitate_raw") << FakeReply::json(QJsonArray{})
                                  << QStringLiteral("Răspuns API non-JSON (200)") << true;
}

void TestContracteAccess::mainActionFailures()
{
    QFETCH(QString, action);
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    QFETCH(bool, transport);
    signIn();
    m_env->backend().reply(QStringLiteral("/cataloage/api/zentrix3/api.php"), action, reply);
    const auto service = admin();
    bool wasHttp = false;
    QString text;
    try {
        if (action == QLatin1String("cadre_pentru_contracte"))
            await(service->fetchCadreFromZentrix3());
        else if (action == QLatin1String("date_unitate_raw"))
            await(service->fetchDateUnitateRaw());
        else
            await(service->fetchDateUnitatePentruDocumente());
    } catch (const HttpError &e) {
        wasHttp = true;
        text = e.text();
    } catch (const ZentrixError &e) {
        text = e.text();
    }
    QCOMPARE(text, error);
    QCOMPARE(wasHttp, transport);
}

void TestContracteAccess::unitValuesForDocumentsAreTexts()
{
    signIn();
    const auto service = admin();
    const QMap<QString, QString> demoValues = await(service->fetchDateUnitatePentruDocumente());
    QCOMPARE(demoValues.value(QStringLiteral("nume_scoala")), m_school->unitName);
    QCOMPARE(demoValues.value(QStringLiteral("director_nume")), m_school->director);

    m_env->backend().reply(QStringLiteral("/cataloage/api/zentrix3/api.php"), QStringLiteral("date_unitate_pentru_documente"),
                           FakeReply::json(QJsonDocument::fromJson("{\"success\": true, \"data\": {\"cif\": 123,"
                                                                   " \"sirues\": null}}").object()));
    const QMap<QString, QString> values = await(service->fetchDateUnitatePentruDocumente());
    QCOMPARE(values.value(QStringLiteral("cif")), QStringLiteral("123"));
    QVERIFY(values.contains(QStringLiteral("sirues")));
    QCOMPARE(values.value(QStringLiteral("sirues")), QString());

    m_env->backend().reply(QStringLiteral("/cataloage/api/zentrix3/api.php"), QStringLiteral("cadre_pentru_contracte"),
                           FakeReply::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonObject()}}));
    QVERIFY(await(service->fetchCadreFromZentrix3()).isEmpty());
}

void TestContracteAccess::staffSynchronisation()
{
    signIn();
    const auto service = admin();
    await(service->ensureLoggedIn());
    QList<CadruPentruContracte> cadre = await(service->fetchCadreFromZentrix3());
    cadre << CadruPentruContracte{QJsonObject{{QStringLiteral("cnp"), QStringLiteral("123")}, {QStringLiteral("nume"), QStringLiteral("Fără")}}};
    const SyncCadreResult first = await(service->syncCadrePf(cadre));
    QCOMPARE(first.existau, 2);
    QCOMPARE(first.inserate, int(m_school->teachers.size()) - 2);
    QCOMPARE(first.erori, 1);
    const RecordedRequest r = m_env->backend().last(QStringLiteral("/contracte_admin/api/clienti.php"), QStringLiteral("sync_cadre_pf"));
    QCOMPARE(r.bearerToken(), *service->token());
    QCOMPARE(r.json().value(QStringLiteral("cadre")).toArray().size(), cadre.size());
    // Each staff record goes on as the main server sent it.
    QCOMPARE(r.json().value(QStringLiteral("cadre")).toArray().first().toObject(), cadre.first().record);
    QCOMPARE(r.json().value(QStringLiteral("cadre")).toArray().last().toObject(), cadre.last().record);
    const SyncCadreResult second = await(service->syncCadrePf(cadre));
    QCOMPARE(second.inserate, 0);
    QCOMPARE(second.existau, int(m_school->teachers.size()));

    m_env->backend().reply(QStringLiteral("/contracte_admin/api/clienti.php"), QStringLiteral("sync_cadre_pf"),
                           FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}));
    QCOMPARE(accessErrorOf(service->syncCadrePf(cadre)), QStringLiteral("Sync eșuat"));
}

void TestContracteAccess::downloads()
{
    signIn();
    const auto templates = TemplatesService::create(m_env->context());
    const int id = m_school->contracte.templatesGlobal.first().value(QStringLiteral("id")).toInt();
    // Before the bridge: nothing, and no request.
    QVERIFY(!await(templates->download(id)));
    QCOMPARE(m_env->backend().count(QStringLiteral("/contracte_admin/api/templates_global.php")), 0);

    bridge();
    const std::optional<QByteArray> file = await(templates->download(id));
    QVERIFY(file);
    QVERIFY(file->startsWith("PK"));
    QCOMPARE(*file, m_school->contracte.globalFiles.value(id));
    const RecordedRequest r = m_env->backend().last(QStringLiteral("/contracte_admin/api/templates_global.php"), QStringLiteral("download"));
    const QString moduleToken = *m_env->context().service<ContracteSession>()->token();
    QCOMPARE(r.method, QByteArray("GET"));
    // The token goes in the query alone: no header of ours.
    QVERIFY(!r.hasHeader("Authorization"));
    QVERIFY(!r.hasHeader("Content-Type"));
    QCOMPARE(r.queryValue(QStringLiteral("token")), moduleToken);
    QCOMPARE(r.queryValue(QStringLiteral("id")), QString::number(id));
    // The document store's download goes the same way.
    const auto documente = DocumenteService::create(m_env->context());
    const int document = m_school->contracte.unitFor(demo::kSchoolUser)->documenteMele.first().value(QStringLiteral("id")).toInt();
    QVERIFY(await(documente->download(document)));
    const RecordedRequest d =
        m_env->backend().last(QStringLiteral("/contracte_admin/api/documente_mele.php"), QStringLiteral("download"));
    QVERIFY(!d.hasHeader("Authorization"));
    QCOMPARE(d.queryValue(QStringLiteral("token")), moduleToken);
    QCOMPARE(d.queryValue(QStringLiteral("id")), QString::number(document));
    // And so does the unit's own templates' download: the token in its
    // address alone, no header of ours.
    const auto templateuri = TemplateUriService::create(m_env->context());
    const QByteArray own("PK\x03\x04 own template");
    m_school->contracte.unitFor(demo::kSchoolUser)->templateFiles.insert(9077, own);
    QCOMPARE(await(templateuri->download(9077)), std::optional<QByteArray>(own));
    const RecordedRequest t =
        m_env->backend().last(QStringLiteral("/contracte_admin/api/templateuri.php"), QStringLiteral("download"));
    QCOMPARE(t.method, QByteArray("GET"));
    QVERIFY(!t.hasHeader("Authorization"));
    QVERIFY(!t.hasHeader("Content-Type"));
    QCOMPARE(t.queryValue(QStringLiteral("token")), moduleToken);
    QCOMPARE(t.queryValue(QStringLiteral("id")), QStringLiteral("9077"));

    // The back end takes a download only with a valid token in its query,
    // as the real one does; a bearer header alone does not open it.
    const QUrl base = m_env->backend().baseUrl();
    struct Attempt {
        QString token;
        bool header;
        int status;
    };
    const QList<Attempt> attempts{{moduleToken, false, 200},
                                  {QString(), false, 401},
                                  {QString(), true, 401},
                                  {QStringLiteral("demo-contracte-999"), true, 401}};
    QNetworkAccessManager network;
    for (const Attempt &a : attempts) {
        QUrl url = base.resolved(QUrl(QStringLiteral("/contracte_admin/api/templates_global.php")));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("action"), QStringLiteral("download"));
        query.addQueryItem(QStringLiteral("id"), QString::number(id));
        if (!a.token.isEmpty())
            query.addQueryItem(QStringLiteral("token"), a.token);
        url.setQuery(query);
        QNetworkRequest request(url);
        if (a.header)
            request.setRawHeader("Authorization", "Bearer " + moduleToken.toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), a.status);
    }

    // The request log names the script and action, never the token the
    // address carries.
    QString log;
    {
        HttpLogCapture capture;
        QVERIFY(await(documente->download(document)));
        log = capture.text();
    }
    QVERIFY2(log.contains(QStringLiteral("GET /contracte_admin/api/documente_mele.php action=download status=200")),
             qPrintable(log));
    QVERIFY2(!log.contains(moduleToken), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("token"), Qt::CaseInsensitive), qPrintable(log));

    QVERIFY(!await(templates->download(987654)));
    // The connection drops (every attempt): a transport failure raises.
    m_env->backend().reply(QStringLiteral("/contracte_admin/api/templates_global.php"), QStringLiteral("download"),
                           FakeReply::dropped());
    QVERIFY(!accessErrorOf(templates->download(id)).isEmpty());
}

QTEST_GUILESS_MAIN(TestContracteAccess)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_contracte_access.moc"
