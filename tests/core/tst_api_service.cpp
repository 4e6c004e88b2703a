#include "core/api_service.h"
#include "services/contact_api_service.h"
#include "services/update/update_api_service.h"
#include "core/errors.h"
#include "await.h"
#include "reply_reading.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::update;

class TestApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headersFollowSignInState_data();
    void headersFollowSignInState();
    void activeDioPerAccountType_data();
    void activeDioPerAccountType();
    void queryValuesAreFullyEncoded();
    void checkVersiuneSendsShellQueryWithoutAuth();
    void checkVersiuneFallsBack_data();
    void checkVersiuneFallsBack();
    void downloadUpdate_data();
    void downloadUpdate();
    void loginRequests_data();
    void loginRequests();
    void aniScolariUnwrapping_data();
    void aniScolariUnwrapping();
    void unwrapForms_data();
    void unwrapForms();
    void statusAndTimeoutErrors_data();
    void statusAndTimeoutErrors();
    void trimiteContactAttachment_data();
    void trimiteContactAttachment();
    void trimiteContactAnswers_data();
    void trimiteContactAnswers();
    void siblingScriptAddress();
};

void TestApiService::headersFollowSignInState_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("judet");
    QTest::addColumn<QByteArray>("authorization");
    QTest::newRow("before sign-in") << "none" << QByteArray() << QByteArray();
    QTest::newRow("after setAuth") << "set" << QByteArray("cj") << QByteArray("Bearer abc+/=");
    QTest::newRow("empty token") << "empty" << QByteArray("bc") << QByteArray("Bearer ");
    QTest::newRow("after clearAuth") << "cleared" << QByteArray() << QByteArray();
}

void TestApiService::headersFollowSignInState()
{
    QFETCH(QString, step);
    QFETCH(QByteArray, judet);
    QFETCH(QByteArray, authorization);
    TestEnv env;
    ApiService &api = env.context().api();
    if (step == QLatin1String("set"))
        api.setAuth(QStringLiteral("abc+/="), QStringLiteral("cj"), UserType::zentrix3);
    if (step == QLatin1String("empty"))
        api.setAuth(QString(), QStringLiteral("bc"), UserType::zentrix3);
    if (step == QLatin1String("cleared")) {
        api.setAuth(QStringLiteral("abc"), QStringLiteral("cj"), UserType::cadre);
        api.clearAuth();
    }
    env.backend().reply(paths::kMain, {}, FakeReply::envelope(QJsonObject()));
    env.backend().reply(paths::kCadre, {}, FakeReply::envelope(QJsonObject()));
    env.backend().reply(paths::kElev, {}, FakeReply::envelope(QJsonObject()));
    for (HttpClient *client : {&api.mainClient(), &api.cadreClient(), &api.elevClient()}) {
        env.backend().clearRequests();
        await(client->get(QString(), {{QStringLiteral("action"), QStringLiteral("x")}}));
        QCOMPARE(env.backend().requests().size(), 1);
        const RecordedRequest r = env.backend().requests().first();
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.hasHeader("X-Judet"), !judet.isNull());
        QCOMPARE(r.header("X-Judet"), judet);
        QCOMPARE(r.hasHeader("Authorization"), !authorization.isNull());
        // HTTP servers trim a header value's trailing blank.
        QCOMPARE(r.header("Authorization"), authorization.trimmed());
        QNetworkRequest request;
        client->config().interceptor(request);
        QCOMPARE(request.rawHeader("Authorization"), authorization);
    }
}

void TestApiService::activeDioPerAccountType_data()
{
    QTest::addColumn<int>("type"); // -1: nobody
    QTest::addColumn<QString>("path");
    QTest::newRow("nobody") << -1 << paths::kMain;
    QTest::newRow("school") << int(UserType::zentrix3) << paths::kMain;
    QTest::newRow("teacher") << int(UserType::cadre) << paths::kCadre;
    QTest::newRow("pupil") << int(UserType::elev) << paths::kElev;
}

void TestApiService::activeDioPerAccountType()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    TestEnv env;
    if (type >= 0)
        env.context().api().setAuth(QStringLiteral("t"), QStringLiteral("bc"), static_cast<UserType>(type));
    QCOMPARE(env.context().api().activeDio().config().baseUrl.path(), path);
}

void TestApiService::queryValuesAreFullyEncoded()
{
    TestEnv env;
    env.backend().reply(paths::kMain, {}, FakeReply::envelope(QJsonObject()));
    const QString tricky = QStringLiteral("a+b & c#d=e ăîșțâ/?%");
    await(env.context().api().mainClient().get(
        QString(), {{QStringLiteral("action"), QStringLiteral("x")}, {QStringLiteral("q"), tricky}}));
    const RecordedRequest r = env.backend().requests().first();
    QCOMPARE(r.queryValue(QStringLiteral("q")), tricky);
    QCOMPARE(r.queryValue(QStringLiteral("action")), QStringLiteral("x"));
}

void TestApiService::checkVersiuneSendsShellQueryWithoutAuth()
{
    TestEnv env;
    env.context().api().setAuth(QStringLiteral("secret"), QStringLiteral("cj"), UserType::cadre);
    env.backend().reply(paths::kMain, QStringLiteral("check_versiune"),
                        FakeReply::envelope(QJsonObject{{QStringLiteral("needs_update"), true},
                                                        {QStringLiteral("versiune_server"), 23},
                                                        {QStringLiteral("mesaj"), QStringLiteral("Nou")}}));
    const QJsonObject answer = await(env.context().api().checkVersiune());
    QCOMPARE(answer.value(QStringLiteral("needs_update")).toBool(), true);
    QCOMPARE(answer.value(QStringLiteral("versiune_server")).toInt(), 23);
    const RecordedRequest r = env.backend().last(paths::kMain, QStringLiteral("check_versiune"));
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
    QCOMPARE(r.queryValue(QStringLiteral("versiune")), QStringLiteral("22"));
    QVERIFY(!r.hasHeader("Authorization"));
    QVERIFY(!r.hasHeader("X-Judet"));
    QVERIFY(!r.hasHeader("Content-Type"));
}

void TestApiService::checkVersiuneFallsBack_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("never answers") << FakeReply::hanging();
    QTest::newRow("500") << FakeReply::failure(QStringLiteral("boom"), 500);
    QTest::newRow("dropped") << FakeReply::dropped();
    QTest::newRow("not json") << FakeReply::text("<html>");
    QTest::newRow("data not object") << FakeReply::envelope(QJsonArray{1, 2});
}

void TestApiService::checkVersiuneFallsBack()
{
    QFETCH(FakeReply, reply);
    TestEnv::Options options;
    options.connectTimeoutMs = 500;
    options.receiveTimeoutMs = 500;
    TestEnv env(options);
    env.backend().reply(paths::kMain, QStringLiteral("check_versiune"), reply);
    QElapsedTimer timer;
    timer.start();
    const QJsonObject answer = await(env.context().api().checkVersiune());
    QCOMPARE(answer, (QJsonObject{{QStringLiteral("needs_update"), false}}));
    QVERIFY(timer.elapsed() < 5000);
}

void TestApiService::downloadUpdate_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<bool>("saved");
    QTest::newRow("disk image") << FakeReply::bytes(demo::diskImage(QByteArrayLiteral("IMG\x00\x01\xFF\x00end"))) << true;
    QTest::newRow("html page") << FakeReply::text("<html><body>Pagina nu există</body></html>") << false;
    QTest::newRow("html page, octet-stream")
        << FakeReply::bytes(QByteArray(2048, 'x').prepend("<html>")) << false;
    QTest::newRow("empty") << FakeReply::bytes(QByteArray()) << false;
    QTest::newRow("silent") << FakeReply::hanging() << false;
    QTest::newRow("404") << FakeReply::failure("x", 404) << false;
}

void TestApiService::downloadUpdate()
{
    QFETCH(FakeReply, reply);
    QFETCH(bool, saved);
    TestEnv::Options options;
    options.receiveTimeoutMs = 500;
    TestEnv env(options);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("update.dmg"));
    // An older image stays unless a complete new one replaces it.
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    env.backend().reply(paths::kMain, QStringLiteral("download_update"), reply);
    QCOMPARE(await(UpdateApiService::make(env.context().api())->downloadUpdate(target)), saved);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved ? reply.body : QByteArray("old"));
    if (saved)
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("update.dmg")});
    const RecordedRequest r = env.backend().last(paths::kMain, QStringLiteral("download_update"));
    QCOMPARE(r.queryValue(QStringLiteral("platforma")), QStringLiteral("macos"));
    QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
}

void TestApiService::loginRequests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("judetInQuery");
    QTest::addColumn<QStringList>("bodyKeys");
    QTest::newRow("school") << int(UserType::zentrix3) << paths::kMain << false
                            << QStringList{"judet", "parola", "utilizator"};
    QTest::newRow("teacher") << int(UserType::cadre) << paths::kCadre << true
                             << QStringList{"cnp", "judet", "password"};
    QTest::newRow("pupil") << int(UserType::elev) << paths::kElev << true
                           << QStringList{"action", "cnp", "judet", "password"};
}

void TestApiService::loginRequests()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(bool, judetInQuery);
    QFETCH(QStringList, bodyKeys);
    TestEnv env;
    env.backend().reply(path, QStringLiteral("login"), FakeReply::envelope(QJsonObject{}));
    ApiService &api = env.context().api();
    const QString user = QStringLiteral("u+1");
    const QString pass = QStringLiteral("p&2");
    QJsonObject reply;
    switch (static_cast<UserType>(type)) {
    case UserType::zentrix3:
        reply = await(api.loginZentrix3(user, pass, QStringLiteral("cj")));
        break;
    case UserType::cadre:
        reply = await(api.loginCadre(user, pass, QStringLiteral("cj")));
        break;
    case UserType::elev:
        reply = await(api.loginElev(user, pass, QStringLiteral("cj")));
        break;
    }
    QCOMPARE(reply.value(QStringLiteral("success")).toBool(), true);
    const RecordedRequest r = env.backend().last(path, QStringLiteral("login"));
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.queryValue(QStringLiteral("action")), QStringLiteral("login"));
    QCOMPARE(r.hasQuery(QStringLiteral("judet")), judetInQuery);
    if (judetInQuery)
        QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("cj"));
    const QJsonObject body = r.json();
    QCOMPARE(body.keys(), bodyKeys);
    QCOMPARE(body.value(QStringLiteral("judet")).toString(), QStringLiteral("cj"));
    QVERIFY(body.value(type == int(UserType::zentrix3) ? QStringLiteral("parola") : QStringLiteral("password"))
                .toString() == pass);
    QVERIFY(!r.hasHeader("Authorization"));
    QVERIFY(!r.hasHeader("X-Judet"));
}

void TestApiService::aniScolariUnwrapping_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("count"); // -1: fails
    QTest::newRow("list") << FakeReply::envelope(QJsonObject{{"ani", QJsonArray{QJsonObject{{"an", 2024}}}}}) << 1;
    QTest::newRow("no ani") << FakeReply::envelope(QJsonObject{}) << 0;
    QTest::newRow("ani null") << FakeReply::envelope(QJsonObject{{"ani", QJsonValue::Null}}) << 0;
    QTest::newRow("no data") << FakeReply::envelope() << -1;
    QTest::newRow("ani not list") << FakeReply::envelope(QJsonObject{{"ani", 3}}) << -1;
    QTest::newRow("not json") << FakeReply::text("oops") << -1;
}

void TestApiService::aniScolariUnwrapping()
{
    QFETCH(FakeReply, reply);
    QFETCH(int, count);
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("an_scolar"), reply);
    try {
        const QJsonArray ani = await(env.context().api().getAniScolari());
        QCOMPARE(ani.size(), count);
    } catch (const HttpError &e) {
        QCOMPARE(count, -1);
        QCOMPARE(e.kind(), HttpError::Kind::BadResponse);
    }
    QCOMPARE(env.backend().last(paths::kMain, QStringLiteral("an_scolar")).method, QByteArray("GET"));
}

void TestApiService::unwrapForms_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("expected"); // compact JSON of the result, or "fail"
    QTest::newRow("object absent") << QByteArray(R"({"success":true})") << "object" << "{}";
    QTest::newRow("object null") << QByteArray(R"({"data":null})") << "object" << "{}";
    QTest::newRow("object ok") << QByteArray(R"({"data":{"a":1}})") << "object" << R"({"a":1})";
    QTest::newRow("object is list") << QByteArray(R"({"data":[1]})") << "object" << "fail";
    QTest::newRow("list absent") << QByteArray(R"({})") << "list" << "[]";
    QTest::newRow("list ok") << QByteArray(R"({"data":[1,2]})") << "list" << "[1,2]";
    QTest::newRow("list is object") << QByteArray(R"({"data":{"a":1}})") << "list" << "fail";
    QTest::newRow("success true") << QByteArray(R"({"success":true})") << "flag" << "true";
    QTest::newRow("success absent") << QByteArray(R"({})") << "flag" << "false";
    QTest::newRow("success 1") << QByteArray(R"({"success":1})") << "flag" << "fail";
    QTest::newRow("whole list") << QByteArray(R"([1])") << "whole" << "fail";
}

void TestApiService::unwrapForms()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, form);
    QFETCH(QString, expected);
    QString got;
    if (form == QLatin1String("whole"))
        got = readReply(reply, [](const HttpResponse &r) { return ApiService::wholeReply(r); }).text;
    else if (form == QLatin1String("object"))
        got = readReply(reply, [](const HttpResponse &r) { return ApiService::objectPayload(r.jsonObject()); }).text;
    else if (form == QLatin1String("list"))
        got = readReply(reply, [](const HttpResponse &r) { return ApiService::listPayload(r.jsonObject()); }).text;
    else
        got = readReply(reply, [](const HttpResponse &r) { return ApiService::successFlag(r.jsonObject()); }).text;
    QCOMPARE(got, expected);
}

void TestApiService::statusAndTimeoutErrors_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("401") << FakeReply::failure("no", 401) << int(HttpError::Kind::Status) << 401;
    QTest::newRow("403") << FakeReply::failure("no", 403) << int(HttpError::Kind::Status) << 403;
    QTest::newRow("500") << FakeReply::failure("boom", 500) << int(HttpError::Kind::Status) << 500;
    QTest::newRow("silent server") << FakeReply::hanging() << int(HttpError::Kind::ReceiveTimeout) << 0;
    QTest::newRow("dropped") << FakeReply::dropped() << int(HttpError::Kind::Connection) << 0;
}

void TestApiService::statusAndTimeoutErrors()
{
    QFETCH(FakeReply, reply);
    QFETCH(int, kind);
    QFETCH(int, status);
    TestEnv::Options options;
    options.receiveTimeoutMs = 400;
    TestEnv env(options);
    env.backend().reply(paths::kMain, QStringLiteral("x"), reply);
    try {
        await(env.context().api().mainClient().getObject(QString(), {{QStringLiteral("action"), QStringLiteral("x")}}));
        QFAIL("expected a failure");
    } catch (const HttpError &e) {
        QCOMPARE(int(e.kind()), kind);
        QCOMPARE(e.status(), status);
        // The server's own message, whatever the status.
        if (status)
            QCOMPARE(e.text(), QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("message")).toString());
        // The address (which may carry a token) is never part of the text.
        QVERIFY(!e.text().contains(QStringLiteral("127.0.0.1")));
    }
}

void TestApiService::trimiteContactAttachment_data()
{
    QTest::addColumn<bool>("withName");
    QTest::addColumn<bool>("withContent");
    QTest::addColumn<bool>("sent");
    QTest::newRow("both") << true << true << true;
    QTest::newRow("name only") << true << false << false;
    QTest::newRow("content only") << false << true << false;
    QTest::newRow("none") << false << false << false;
}

void TestApiService::trimiteContactAttachment()
{
    QFETCH(bool, withName);
    QFETCH(bool, withContent);
    QFETCH(bool, sent);
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("mesaj_contact"), FakeReply::envelope());
    ContactMessage m{QStringLiteral("Pop"), QStringLiteral("Ion"), QStringLiteral("Școala 1"),
                     QStringLiteral("a@b.ro"), QStringLiteral("Salut"), std::nullopt, std::nullopt};
    if (withName)
        m.atasamentNume = QStringLiteral("doc.pdf");
    if (withContent)
        m.atasamentBase64 = QStringLiteral("QUJD");
    await(ContactApiService::make(env.context().api())->trimiteContact(m));
    const QJsonObject body = env.backend().last(paths::kMain, QStringLiteral("mesaj_contact")).json();
    QCOMPARE(body.value(QStringLiteral("mesaj")).toString(), QStringLiteral("Salut"));
    QCOMPARE(body.contains(QStringLiteral("atasament_nume")), sent);
    QCOMPARE(body.contains(QStringLiteral("atasament_base64")), sent);
}

void TestApiService::trimiteContactAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text"); // "-" when the server gave none
    QTest::newRow("accepted with a message") << QByteArray(R"({"success":true,"message":"Primit"})") << true
                                             << "Primit";
    QTest::newRow("accepted without one") << QByteArray(R"({"success":true})") << true << "-";
    QTest::newRow("refused with a message") << QByteArray(R"({"success":false,"message":"Prea lung"})") << false
                                            << "Prea lung";
    QTest::newRow("refused without one") << QByteArray(R"({"success":false})") << false << "-";
    QTest::newRow("a number as the message") << QByteArray(R"({"success":false,"message":42})") << false << "42";
    QTest::newRow("null message") << QByteArray(R"({"success":true,"message":null})") << true << "-";
    QTest::newRow("flag 1 is no confirmation") << QByteArray(R"({"success":1})") << false << "-";
}

void TestApiService::trimiteContactAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    TestEnv env;
    FakeReply r;
    r.body = reply;
    env.backend().reply(paths::kMain, QStringLiteral("mesaj_contact"), r);
    ContactMessage m{QStringLiteral("Pop"), QStringLiteral("Ion"), QStringLiteral("Școala 1"),
                     QStringLiteral("a@b.ro"), QStringLiteral("Salut"), std::nullopt, std::nullopt};
    const ContactRaspuns raspuns = await(ContactApiService::make(env.context().api())->trimiteContact(m));
    QCOMPARE(raspuns.acceptat, accepted);
    QCOMPARE(raspuns.mesaj.value_or(QStringLiteral("-")), text);
}

void TestApiService::siblingScriptAddress()
{
    TestEnv env;
    const QUrl url = env.context().api().siblingScriptUrl(QStringLiteral("condica_pdf.php"));
    QCOMPARE(url.path(), QStringLiteral("/cataloage/api/zentrix3/condica_pdf.php"));
    QCOMPARE(url.host(), env.backend().baseUrl().host());
    QCOMPARE(url.port(), env.backend().baseUrl().port());
}

QTEST_GUILESS_MAIN(TestApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_api_service.moc"
