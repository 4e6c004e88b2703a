// The student back end's client: the requests of every action, the reply
// shapes it accepts, and the pupil models it reads.
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/elev/elev_api_service.h"
#include "await.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::elev;
using namespace zentrix::testing;

namespace {

const QString kPupilCnp = QStringLiteral("5080512040016");
const QString kToken = QStringLiteral("tok+/=123");

QJsonObject pupil()
{
    return QJsonObject{{QStringLiteral("cnp"), kPupilCnp},
                       {QStringLiteral("id_unit_sc"), 105},
                       {QStringLiteral("nume_prenume"), QStringLiteral("Elena Dumitrescu")}};
}

QCoro::Task<> invoke(std::shared_ptr<ElevApiService> s, QString name)
{
    if (name == QLatin1String("getAniScolari"))
        co_await s->getAniScolari();
    else if (name == QLatin1String("getSituatieAzi"))
        co_await s->getSituatieAzi();
    else if (name == QLatin1String("getNoteAbsente"))
        co_await s->getNoteAbsente(7);
    else if (name == QLatin1String("getCarnetElev"))
        co_await s->getCarnetElev(7);
    else if (name == QLatin1String("getDetaliiElev"))
        co_await s->getDetaliiElev(7);
    else if (name == QLatin1String("changePassword"))
        co_await s->changePassword(QStringLiteral("vechi"), QStringLiteral("nou#1 +&"));
    else if (name == QLatin1String("getProfile"))
        co_await s->getProfile();
    else if (name == QLatin1String("updateEmail"))
        co_await s->updateEmail(QStringLiteral("a+b@x.ro"));
    else
        qFatal("unknown action %s", qPrintable(name));
}

QStringList queryOf(const RecordedRequest &r)
{
    QStringList out;
    for (const auto &item : r.query)
        out << item.first + QLatin1Char('=') + item.second;
    return out;
}

std::shared_ptr<ElevApiService> signedInService(TestEnv &env)
{
    if (!env.signIn(UserType::elev, pupil(), kToken, QStringLiteral("cj")))
        qFatal("sign-in failed");
    return env.context().service<ElevApiService>();
}

// The student back end answers every request with reply.
void answer(TestEnv &env, const QJsonObject &reply)
{
    env.backend().reply(paths::kElev, {}, FakeReply::json(reply));
}

QJsonObject okWith(const QJsonValue &data)
{
    return QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), data}};
}

} // namespace

class TestElevApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requests_data();
    void requests();
    void nobodySignedIn();
    void onlyTheBooleanTrueCounts_data();
    void onlyTheBooleanTrueCounts();
    void replyShapes();
    void wrongShapesFail_data();
    void wrongShapesFail();
    void accountAnswers();
    void transportFailurePassesThrough();
    void models();
    void numeComplet_data();
    void numeComplet();
};

void TestElevApiService::requests_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QStringList>("query");
    QTest::addColumn<QByteArray>("body"); // empty: no body

    const QStringList none;
    QTest::newRow("getAniScolari") << "getAniScolari" << QByteArray("POST") << none
                                   << QByteArray(R"({"action":"aniScolari","judet":"cj","token":"tok+/=123"})");
    QTest::newRow("getSituatieAzi") << "getSituatieAzi" << QByteArray("POST") << none
                                    << QByteArray(R"({"action":"situatieAzi","judet":"cj","token":"tok+/=123"})");
    QTest::newRow("getNoteAbsente")
        << "getNoteAbsente" << QByteArray("POST") << none
        << QByteArray(R"({"action":"noteAbsente","judet":"cj","token":"tok+/=123","an_scolar":7})");
    QTest::newRow("getCarnetElev")
        << "getCarnetElev" << QByteArray("POST") << none
        << QByteArray(R"({"action":"carnetElev","judet":"cj","token":"tok+/=123","an_scolar":7})");
    QTest::newRow("getDetaliiElev")
        << "getDetaliiElev" << QByteArray("POST") << none
        << QByteArray(R"({"action":"detaliiElev","judet":"cj","token":"tok+/=123","an_scolar":7})");
    QTest::newRow("changePassword")
        << "changePassword" << QByteArray("POST") << QStringList{"action=change_password", "judet=cj"}
        << QByteArray(R"({"parola_veche":"vechi","parola_noua":"nou#1 +&","judet":"cj","token":"tok+/=123"})");
    QTest::newRow("getProfile") << "getProfile" << QByteArray("GET") << QStringList{"action=profile", "judet=cj"}
                                << QByteArray();
    QTest::newRow("updateEmail") << "updateEmail" << QByteArray("PUT") << QStringList{"action=profile", "judet=cj"}
                                 << QByteArray(R"({"email":"a+b@x.ro","judet":"cj","token":"tok+/=123"})");
}

void TestElevApiService::requests()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, method);
    QFETCH(QStringList, query);
    QFETCH(QByteArray, body);
    TestEnv env;
    auto service = signedInService(env);
    answer(env, okWith(QJsonObject()));
    env.backend().clearRequests();

    await(invoke(service, call));

    QCOMPARE(env.backend().requests().size(), 1);
    const RecordedRequest r = env.backend().requests().first();
    QCOMPARE(r.path, paths::kElev);
    QCOMPARE(r.method, method);
    QCOMPARE(queryOf(r), query);
    if (body.isEmpty())
        QVERIFY(r.body.isEmpty());
    else
        QCOMPARE(r.json(), jsonObject(body));
    // The student client's own headers.
    QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok+/=123"));
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(!r.hasHeader("X-Cnp"));
}

void TestElevApiService::nobodySignedIn()
{
    TestEnv env;
    auto service = env.context().service<ElevApiService>();
    QCOMPARE(service->judet(), QStringLiteral("bc"));
    QVERIFY(!service->token());
    env.backend().reply(paths::kMain, {}, FakeReply::json(okWith(QJsonArray())));
    QVERIFY(await(service->getAniScolari()).isEmpty());
    const RecordedRequest r = env.backend().last(paths::kMain);
    QCOMPARE(r.json(), jsonObject(R"({"action":"aniScolari","judet":"bc"})"));
}

void TestElevApiService::onlyTheBooleanTrueCounts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("dataText");    // the data actions' failure
    QTest::addColumn<QString>("accountText"); // the account actions' failure

    QTest::newRow("success 1") << QByteArray(R"({"success":1,"data":[]})") << "Eroare necunoscută" << "Eroare";
    QTest::newRow("success \"true\"") << QByteArray(R"({"success":"true","data":[]})") << "Eroare necunoscută"
                                      << "Eroare";
    QTest::newRow("no success") << QByteArray(R"({"data":[]})") << "Eroare necunoscută" << "Eroare";
    QTest::newRow("message null") << QByteArray(R"({"success":false,"message":null})") << "Eroare necunoscută"
                                  << "Eroare";
    QTest::newRow("refused with a message") << QByteArray(R"({"success":false,"message":"Sesiune expirată"})")
                                            << "Sesiune expirată" << "Sesiune expirată";
}

// A refusal reads in its display form: "Exception: " + the server's message
// or the fixed text.
void TestElevApiService::onlyTheBooleanTrueCounts()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, dataText);
    QFETCH(QString, accountText);
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::kElev, {}, FakeReply::json(QJsonDocument::fromJson(reply).object()));
    for (const char *call : {"getAniScolari", "getSituatieAzi", "getNoteAbsente", "getCarnetElev", "getDetaliiElev"})
        QCOMPARE(failureText(invoke(service, QLatin1String(call))), QStringLiteral("Exception: ") + dataText);
    for (const char *call : {"changePassword", "getProfile", "updateEmail"})
        QCOMPARE(failureText(invoke(service, QLatin1String(call))), QStringLiteral("Exception: ") + accountText);
}

void TestElevApiService::replyShapes()
{
    TestEnv env;
    auto service = signedInService(env);

    // Lists in the server's order.
    env.backend().replyOnce(paths::kElev, QStringLiteral("aniScolari"),
                            FakeReply::json(jsonObject(R"({"success":true,"data":[{"id_an_scolar":7,"anull":2025},
                                                                              {"id_an_scolar":"6","anull":"2024"}]})")));
    const QList<AnScolar> years = await(service->getAniScolari());
    QCOMPARE(years.size(), 2);
    QCOMPARE(years.at(0).idAnScolar, 7);
    QCOMPARE(years.at(1).idAnScolar, 6);
    QCOMPARE(years.at(1).displayName(), QStringLiteral("2024 / 2025"));

    // A list action whose data is not a list: an empty list.
    for (const QJsonValue &data : {QJsonValue(QJsonValue::Null), QJsonValue(QJsonObject()), QJsonValue(5)}) {
        env.backend().replyOnce(paths::kElev, QStringLiteral("noteAbsente"), FakeReply::json(okWith(data)));
        QVERIFY(await(service->getNoteAbsente(7)).isEmpty());
    }
    env.backend().replyOnce(paths::kElev, QStringLiteral("carnetElev"),
                            FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    QVERIFY(await(service->getCarnetElev(7)).isEmpty());

    // Today's situation: data null reads as no grades and no absences.
    env.backend().replyOnce(paths::kElev, QStringLiteral("situatieAzi"), FakeReply::json(okWith(QJsonValue::Null)));
    SituatieAzi today = await(service->getSituatieAzi());
    QVERIFY(today.note.isEmpty() && today.absente.isEmpty());
    // Lists that are not lists read as empty; elements that are not objects are skipped.
    env.backend().replyOnce(
        paths::kElev, QStringLiteral("situatieAzi"),
        FakeReply::json(okWith(jsonObject(R"({"note":[{"disciplina":"Matematică","nota":"","data":"2025-10-01"},
                                               {"nota":9},3],
                                      "absente":"none"})"))));
    today = await(service->getSituatieAzi());
    QCOMPARE(today.note.size(), 2);
    QVERIFY(today.absente.isEmpty());
    QCOMPARE(today.note.at(0).disciplina, std::optional<QString>(QStringLiteral("Matematică")));
    QVERIFY(today.note.at(0).esteNota()); // an empty text is a grade here
    QCOMPARE(today.note.at(1).nota, std::optional<QString>(QStringLiteral("9")));
    QVERIFY(!today.note.at(1).disciplina);

    // The profile: its e-mail, empty when missing or not text.
    env.backend().replyOnce(paths::kElev, QStringLiteral("profile"),
                            FakeReply::json(okWith(jsonObject(R"({"email":"e@x.ro"})"))));
    QCOMPARE(await(service->getProfile()).email, QStringLiteral("e@x.ro"));
    env.backend().replyOnce(paths::kElev, QStringLiteral("profile"),
                            FakeReply::json(okWith(jsonObject(R"({"email":12})"))));
    QCOMPARE(await(service->getProfile()).email, QString());
    env.backend().replyOnce(paths::kElev, QStringLiteral("profile"),
                            FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    QCOMPARE(await(service->getProfile()).email, QString());
}

void TestElevApiService::wrongShapesFail_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("a year that is not an object") << "getAniScolari"
                                                  << QByteArray(R"({"success":true,"data":[{"anull":2024},7]})");
    QTest::newRow("a grade that is not an object") << "getNoteAbsente" << QByteArray(R"({"success":true,"data":["9"]})");
    QTest::newRow("a record-book line that is not an object")
        << "getCarnetElev" << QByteArray(R"({"success":true,"data":[null]})");
    QTest::newRow("details null") << "getDetaliiElev" << QByteArray(R"({"success":true,"data":null})");
    QTest::newRow("details as a list") << "getDetaliiElev" << QByteArray(R"({"success":true,"data":[{}]})");
    QTest::newRow("a reply that is not an object") << "getAniScolari" << QByteArray(R"([1,2])");
    QTest::newRow("a reply that is not JSON") << "getSituatieAzi" << QByteArray("<html>");
}

void TestElevApiService::wrongShapesFail()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, reply);
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::kElev, {}, FakeReply::text(reply));
    try {
        await(invoke(service, call));
        QFAIL("the call did not fail");
    } catch (const HttpError &e) {
        QCOMPARE(e.kind(), HttpError::Kind::BadResponse);
    }
}

void TestElevApiService::accountAnswers()
{
    TestEnv env;
    auto service = signedInService(env);
    env.backend().replyOnce(paths::kElev, QStringLiteral("change_password"),
                            FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    QCOMPARE(await(service->changePassword(QStringLiteral("a"), QStringLiteral("bbbb"))),
             QStringLiteral("Parola a fost schimbată"));
    env.backend().replyOnce(paths::kElev, QStringLiteral("change_password"),
                            FakeReply::envelope(QJsonValue::Undefined, true, QStringLiteral("Gata")));
    QCOMPARE(await(service->changePassword(QStringLiteral("a"), QStringLiteral("bbbb"))), QStringLiteral("Gata"));
    env.backend().replyOnce(paths::kElev, QStringLiteral("profile"),
                            FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));
    QCOMPARE(await(service->updateEmail(QStringLiteral("e@x.ro"))), QStringLiteral("Email actualizat"));
}

void TestElevApiService::transportFailurePassesThrough()
{
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::kElev, {}, FakeReply::json(QJsonObject(), 500));
    try {
        await(service->getAniScolari());
        QFAIL("the call did not fail");
    } catch (const HttpError &e) {
        QCOMPARE(e.kind(), HttpError::Kind::Status);
        QCOMPARE(e.status(), 500);
    }
}

void TestElevApiService::models()
{
    // School years: the start year as a number or text; unparsable gives 0.
    QCOMPARE(AnScolar::fromJson(jsonObject(R"({"anull":"2023"})")).displayName(), QStringLiteral("2023 / 2024"));
    QCOMPARE(AnScolar::fromJson(jsonObject(R"({"anull":"abc"})")).displayName(), QStringLiteral("0 / 1"));
    QCOMPARE(AnScolar::fromJson(jsonObject(R"({"id_an_scolar":"3.0"})")).idAnScolar, 0);

    // Grade-book rows.
    const NotaCatalog grade = NotaCatalog::fromJson(jsonObject(R"({"disciplina":"Istorie","data":"2025-10-01","nota":9,
                                                           "tip":"teza","id_note_catalog":5,"scutit":0})"));
    QCOMPARE(grade.nota, std::optional<QString>(QStringLiteral("9")));
    QCOMPARE(grade.tip, std::optional<QString>(QStringLiteral("teza")));
    QVERIFY(grade.esteNota());
    QVERIFY(!grade.absenta);
    const NotaCatalog empty = NotaCatalog::fromJson(jsonObject(R"({"nota":""})"));
    QVERIFY(!empty.esteNota());
    QCOMPARE(empty.disciplina, QString());
    const NotaCatalog absence = NotaCatalog::fromJson(jsonObject(R"({"nota":null,"absenta":"1","motivata":1})"));
    QVERIFY(!absence.esteNota());
    QCOMPARE(absence.absenta, std::optional<int>(1));
    QCOMPARE(absence.motivata, std::optional<int>(1));
    // absenta true is not a number: neither an absence nor, without nota, a grade.
    const NotaCatalog neither = NotaCatalog::fromJson(jsonObject(R"({"absenta":true})"));
    QVERIFY(!neither.absenta);
    QVERIFY(!neither.esteNota());

    // Record-book lines: only the numar_ counters count.
    const CarnetEntry line = CarnetEntry::fromJson(jsonObject(R"({"discipline_notare":"Matematică","nota":"9\n\n10",
        "numar_absente":"4","numar_absente_motivate":1,"media_note":9.5,"profesor":"Popescu Andrei"})"));
    QCOMPARE(line.disciplina, QStringLiteral("Matematică"));
    QCOMPARE(line.nota, QStringLiteral("9\n\n10"));
    QCOMPARE(line.numarAbsente, 4);
    QCOMPARE(line.numarAbsenteMotivate, 1);
    QCOMPARE(line.absenteNemotivate(), 3);
    QCOMPARE(line.mediaNote, QStringLiteral("9.5"));
    QCOMPARE(CarnetEntry::fromJson(jsonObject(R"({"numar_absente":"3.0"})")).numarAbsente, 0);
    QCOMPARE(CarnetEntry::fromJson(jsonObject(R"({"absente":5,"absente_motivate":2})")).numarAbsente, 0);

    // Details: every field text, empty when missing.
    const DetaliiElev d = DetaliiElev::fromJson(jsonObject(R"({"nume":"Pop","cnp_elev":5080512040016,"sex":"X",
                                                       "id_elevi_siiir":9})"));
    QCOMPARE(d.cnpElev, QStringLiteral("5080512040016"));
    QCOMPARE(d.sex, QStringLiteral("X"));
    QCOMPARE(d.clasa, QString());
}

void TestElevApiService::numeComplet_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name");
    QTest::newRow("with an initial") << QByteArray(R"({"nume":"Pop","initiala_tata":"A","prenume":"Dan"})")
                                     << "Pop A. Dan";
    QTest::newRow("without an initial") << QByteArray(R"({"nume":"Pop","prenume":"Dan"})") << "Pop Dan";
}

void TestElevApiService::numeComplet()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    QCOMPARE(DetaliiElev::fromJson(jsonObject(json)).numeComplet(), name);
}

QTEST_GUILESS_MAIN(TestElevApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_elev_api_service.moc"
