// The portfolio script's client: the request of every action, what it reads
// from the answers, and how it reads the script's refusals.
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

#include <functional>

namespace ZENTRIX_TEST_FILE_ID {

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
    void requests_data();
    void requests();
    void answersWithoutData();
    void generationWaitsLongerThanOtherActions();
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
    const ContactRaspuns raspuns = await(service->trimiteContact(message(name, content)));
    QVERIFY(raspuns.acceptat);
    QCOMPARE(raspuns.mesaj, std::optional<QString>(QStringLiteral("Trimis")));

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
    // A failure reads in its display form: "Exception: " + the message.

    QTest::newRow("success true, no message") << FakeReply::json(jsonObject(R"({"success":true})")) << kNoFailure;
    QTest::newRow("an empty body") << FakeReply::text(QByteArray()) << "Exception: Eroare server";
    QTest::newRow("refused with a message") << FakeReply::json(jsonObject(R"({"success":false,"message":"Prea lung"})"))
                                            << "Exception: Prea lung";
    QTest::newRow("refused without a message") << FakeReply::json(jsonObject(R"({"success":false})")) << "Exception: Eroare server";
    QTest::newRow("success 1") << FakeReply::json(jsonObject(R"({"success":1})")) << "Exception: Eroare server";
    QTest::newRow("success \"true\"") << FakeReply::json(jsonObject(R"({"success":"true","message":"x"})")) << "Exception: x";
    QTest::newRow("500 with a message") << FakeReply::json(jsonObject(R"({"message":"Baza de date indisponibilă"})"), 500)
                                        << "Exception: Baza de date indisponibilă";
    QTest::newRow("500 with an empty object") << FakeReply::json(QJsonObject(), 500) << "Exception: Eroare server (500)";
    QTest::newRow("403 with an empty object") << FakeReply::json(QJsonObject(), 403) << "Exception: Eroare server (403)";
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

using Call = std::function<void(PortofoliuApiService &)>;

void TestPortofoliuApiService::requests_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QJsonObject>("body");

    QTest::newRow("templates_list") << Call([](PortofoliuApiService &s) { await(s.templatesList()); })
                                    << jsonObject(R"({"action":"templates_list"})");
    QTest::newRow("docs_list, never the deleted ones") << Call([](PortofoliuApiService &s) { await(s.docsList()); })
                                                       << jsonObject(R"({"action":"docs_list","include_sterse":false})");
    QTest::newRow("template_get") << Call([](PortofoliuApiService &s) { await(s.templateGet(QStringLiteral("pii"))); })
                                  << jsonObject(R"({"action":"template_get","tip_document":"pii"})");
    QTest::newRow("doc_upload with a description")
        << Call([](PortofoliuApiService &s) {
               await(s.docUpload(QStringLiteral("diploma_concurs"), QStringLiteral("Diplomă & premiu"),
                                 QStringLiteral("Etapa județeană"), QStringLiteral("JVBERi0="),
                                 QStringLiteral("application/pdf")));
           })
        << jsonObject(R"({"action":"doc_upload","tip":"diploma_concurs","titlu":"Diplomă & premiu",
            "descriere":"Etapa județeană","fisier_base64":"JVBERi0=","mime":"application/pdf"})");
    QTest::newRow("doc_upload without a description")
        << Call([](PortofoliuApiService &s) {
               await(s.docUpload(QStringLiteral("alt_document"), QStringLiteral("Scan"), std::nullopt,
                                 QStringLiteral("iVBO"), QStringLiteral("image/png")));
           })
        << jsonObject(R"({"action":"doc_upload","tip":"alt_document","titlu":"Scan","fisier_base64":"iVBO",
            "mime":"image/png"})");
    QTest::newRow("doc_delete") << Call([](PortofoliuApiService &s) { await(s.docDelete(8101)); })
                                << jsonObject(R"({"action":"doc_delete","id_doc":8101})");
    QTest::newRow("document_genereaza without a pupil")
        << Call([](PortofoliuApiService &s) {
               CerereGenerare c;
               c.tipDocument = QStringLiteral("raport_final_diriginte");
               c.clasa = QStringLiteral("7B");
               c.anulScolar = QStringLiteral("2025-2026");
               c.judetCodElev = QStringLiteral("cj");
               c.campuriSpecifice = jsonObject(R"({"nr_elevi_clasa":28})");
               await(s.documentGenereaza(c));
           })
        << jsonObject(R"({"action":"document_genereaza","tip_document":"raport_final_diriginte","nume_elev":"",
            "clasa":"7B","anul_scolar":"2025-2026","judet_cod_elev":"cj","id_unit_sc_elev":0,"perioada":"anual",
            "campuri_specifice":{"nr_elevi_clasa":28}})");
    QTest::newRow("document_genereaza with everything")
        << Call([](PortofoliuApiService &s) {
               CerereGenerare c;
               c.tipDocument = QStringLiteral("pii");
               c.cnpElev = QStringLiteral("5080512040016");
               c.idEleviSiiir = 4101;
               c.numeElev = QStringLiteral("Dumitrescu M. Elena");
               c.clasa = QStringLiteral("7B");
               c.numarClasa = 7;
               c.anulScolar = QStringLiteral("2025-2026");
               c.judetCodElev = QStringLiteral("bc");
               c.idUnitScElev = 105;
               c.idDisciplina = 11;
               c.disciplina = QStringLiteral("Matematică");
               c.perioada = QStringLiteral("modul2");
               c.campuriSpecifice = jsonObject(R"({"categorie":"remediere"})");
               c.contextExtra = QStringLiteral("Lacune la fracții");
               await(s.documentGenereaza(c));
           })
        << jsonObject(R"({"action":"document_genereaza","tip_document":"pii","cnp_elev":"5080512040016",
            "id_elevi_siiir":4101,"nume_elev":"Dumitrescu M. Elena","clasa":"7B","numar_clasa":7,
            "anul_scolar":"2025-2026","judet_cod_elev":"bc","id_unit_sc_elev":105,"id_disciplina":11,
            "disciplina":"Matematică","perioada":"modul2","campuri_specifice":{"categorie":"remediere"},
            "context_extra":"Lacune la fracții"})");
}

void TestPortofoliuApiService::requests()
{
    QFETCH(Call, call);
    QFETCH(QJsonObject, body);
    TestEnv env;
    auto service = teacherService(env);
    env.backend().reply(kScript, {}, FakeReply::envelope(QJsonValue::Undefined, true));
    call(*service);
    const RecordedRequest r = env.backend().last(kScript);
    QCOMPARE(r.method, QByteArray("POST"));
    QVERIFY(r.query.isEmpty());
    QCOMPARE(r.json(), body);
    QCOMPARE(r.header("X-Cnp"), kTeacherCnp.toUtf8());
    QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok+/=1"));
}

void TestPortofoliuApiService::answersWithoutData()
{
    TestEnv env;
    auto service = teacherService(env);
    env.backend().reply(kScript, {}, FakeReply::json(jsonObject(R"({"success":true})")));
    QVERIFY(await(service->templatesList()).isEmpty());
    QVERIFY(await(service->docsList()).isEmpty());
    const PortofoliuTemplateSchema sablon = await(service->templateGet(QStringLiteral("pii")));
    QVERIFY(!sablon.schema);
    QVERIFY(sablon.problemaSchema.isEmpty());
    await(service->docUpload(QStringLiteral("alt_document"), QStringLiteral("t"), std::nullopt, QStringLiteral("AA=="),
                             QStringLiteral("image/jpeg")));
    const DocumentGenerat g = await(service->documentGenereaza(CerereGenerare{}));
    QVERIFY(!g.reusit());
    QVERIFY(g.titlu.isEmpty());

    // Rows that are not objects are skipped.
    env.backend().reply(kScript, {}, FakeReply::json(jsonObject(R"({"success":true,"data":[
        {"tip_document":"pii","denumire_oficiala":"PII","foloseste_ai":true},7,"x",
        {"tip_document":"pei","clase_aplicabile":"V, VI"}]})")));
    const QList<PortofoliuTemplate> tipuri = await(service->templatesList());
    QCOMPARE(tipuri.size(), 2);
    QVERIFY(tipuri.at(0).folosesteAi);
    QCOMPARE(tipuri.at(0).claseAplicabile, QStringLiteral("all"));
    QCOMPARE(tipuri.at(1).claseAplicabile, QStringLiteral("V, VI"));

    // A refused delete is a failure.
    env.backend().reply(kScript, {}, FakeReply::json(jsonObject(R"({"success":false,"message":"Document inexistent"})")));
    QCOMPARE(failureText(service->docDelete(1)), QStringLiteral("Exception: Document inexistent"));
}

void TestPortofoliuApiService::generationWaitsLongerThanOtherActions()
{
    // The test environment's receive time-out is short; a generation that
    // answers after it still succeeds, while another action gives up.
    TestEnv::Options options;
    options.receiveTimeoutMs = 300;
    TestEnv env(options);
    auto service = teacherService(env);
    env.backend().reply(kScript, {}, FakeReply::envelope(jsonObject(R"({"titlu":"Gata","id_doc":3})")).delayed(900));
    const DocumentGenerat g = await(service->documentGenereaza(CerereGenerare{}));
    QCOMPARE(g.titlu, QStringLiteral("Gata"));
    try {
        await(service->templatesList());
        QFAIL("the list did not time out");
    } catch (const HttpError &e) {
        QVERIFY(e.isTimeout());
    }
}

QTEST_GUILESS_MAIN(TestPortofoliuApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_portofoliu_api_service.moc"
