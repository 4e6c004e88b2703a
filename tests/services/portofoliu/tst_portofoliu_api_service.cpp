// The portfolio script's client: the contact message it sends and how it
// reads the script's answers and refusals.
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/portofoliu/portofoliu_api_service.h"
#include "await.h"
#include "test_env.h"

#include <QJsonDocument>
#include <QTest>
#include "json_literal.h"

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::portofoliu;
using namespace zentrix::testing;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("portofoliu_api.php"));
const QString kTeacherCnp = QStringLiteral("1800101040011");

ContactMessage message(std::optional<QString> name = std::nullopt, std::optional<QString> content = std::nullopt)
{
    ContactMessage m;
    m.nume = QStringLiteral("Popescu");
    m.prenume = QStringLiteral("Andrei");
    m.scoala = QStringLiteral("Școala Gimnazială Nr. 5");
    m.email = QStringLiteral("a+b@x.ro");
    m.mesaj = QStringLiteral("Lipsește modelul SCIM & altele");
    m.atasamentNume = std::move(name);
    m.atasamentBase64 = std::move(content);
    return m;
}

std::shared_ptr<PortofoliuApiService> teacherService(TestEnv &env)
{
    const QJsonObject teacher{{QStringLiteral("cnp"), kTeacherCnp},
                              {QStringLiteral("nume"), QStringLiteral("Popescu")},
                              {QStringLiteral("prenume"), QStringLiteral("Andrei")}};
    if (!env.signIn(UserType::cadre, teacher, QStringLiteral("tok+/=1"), QStringLiteral("cj")))
        qFatal("sign-in failed");
    return env.context().service<PortofoliuApiService>();
}

} // namespace

class TestPortofoliuApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contactRequest_data();
    void contactRequest();
    void withoutSession();
    void answers_data();
    void answers();
    void otherTransportFailuresPassThrough();
};

void TestPortofoliuApiService::contactRequest_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("content");
    QTest::addColumn<bool>("attached");
    const std::optional<QString> none;
    const std::optional<QString> name = QStringLiteral("model.docx");
    const std::optional<QString> content = QStringLiteral("UEsDBA==");
    QTest::newRow("no attachment") << none << none << false;
    QTest::newRow("an attachment") << name << content << true;
    QTest::newRow("a name without content") << name << none << false;
    QTest::newRow("content without a name") << none << content << false;
}

void TestPortofoliuApiService::contactRequest()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, content);
    QFETCH(bool, attached);
    TestEnv env;
    auto service = teacherService(env);
    env.backend().reply(kScript, {}, FakeReply::envelope(QJsonValue::Undefined, true, QStringLiteral("Trimis")));
    const QJsonObject reply = await(service->trimiteContact(message(name, content)));
    QCOMPARE(reply.value(QStringLiteral("message")).toString(), QStringLiteral("Trimis"));

    const RecordedRequest r = env.backend().last(kScript);
    QCOMPARE(r.method, QByteArray("POST"));
    QVERIFY(r.query.isEmpty());
    QJsonObject expected = jsonObject(R"({"action":"trimite_contact","nume":"Popescu","prenume":"Andrei",
        "scoala":"Școala Gimnazială Nr. 5","email":"a+b@x.ro","mesaj":"Lipsește modelul SCIM & altele"})");
    if (attached) {
        expected.insert(QStringLiteral("atasament_nume"), QStringLiteral("model.docx"));
        expected.insert(QStringLiteral("atasament_base64"), QStringLiteral("UEsDBA=="));
    }
    QCOMPARE(r.json(), expected);
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(r.header("X-Cnp"), kTeacherCnp.toUtf8());
    QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok+/=1"));
}

void TestPortofoliuApiService::withoutSession()
{
    TestEnv env;
    auto service = env.context().service<PortofoliuApiService>();
    env.backend().reply(kScript, {}, FakeReply::envelope());
    await(service->trimiteContact(message()));
    const RecordedRequest r = env.backend().last(kScript);
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    QVERIFY(r.hasHeader("X-Cnp"));
    QCOMPARE(r.header("X-Cnp"), QByteArray());
    QVERIFY(!r.hasHeader("Authorization"));
}

void TestPortofoliuApiService::answers_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("failure");

    QTest::newRow("success true, no message") << FakeReply::json(jsonObject(R"({"success":true})")) << kNoFailure;
    QTest::newRow("an empty body") << FakeReply::text(QByteArray()) << "Eroare server";
    QTest::newRow("refused with a message") << FakeReply::json(jsonObject(R"({"success":false,"message":"Prea lung"})"))
                                            << "Prea lung";
    QTest::newRow("refused without a message") << FakeReply::json(jsonObject(R"({"success":false})")) << "Eroare server";
    QTest::newRow("success 1") << FakeReply::json(jsonObject(R"({"success":1})")) << "Eroare server";
    QTest::newRow("success \"true\"") << FakeReply::json(jsonObject(R"({"success":"true","message":"x"})")) << "x";
    QTest::newRow("500 with a message") << FakeReply::json(jsonObject(R"({"message":"Baza de date indisponibilă"})"), 500)
                                        << "Baza de date indisponibilă";
    QTest::newRow("500 with an empty object") << FakeReply::json(QJsonObject(), 500) << "Eroare server (500)";
    QTest::newRow("403 with an empty object") << FakeReply::json(QJsonObject(), 403) << "Eroare server (403)";
}

void TestPortofoliuApiService::answers()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, failure);
    TestEnv env;
    auto service = teacherService(env);
    env.backend().reply(kScript, {}, reply);
    QCOMPARE(failureText(service->trimiteContact(message())), failure);
}

void TestPortofoliuApiService::otherTransportFailuresPassThrough()
{
    TestEnv env;
    auto service = teacherService(env);
    env.backend().reply(kScript, {}, FakeReply::text(QByteArrayLiteral("<html>Eroare</html>"), 500));
    try {
        await(service->trimiteContact(message()));
        QFAIL("the call did not fail");
    } catch (const ServiceError &) {
        QFAIL("an HTML body became a refusal");
    } catch (const HttpError &e) {
        QCOMPARE(e.kind(), HttpError::Kind::Status);
        QCOMPARE(e.status(), 500);
    }
}

QTEST_GUILESS_MAIN(TestPortofoliuApiService)
#include "tst_portofoliu_api_service.moc"
