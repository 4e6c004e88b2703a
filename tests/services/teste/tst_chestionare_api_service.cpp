// The questionnaire client: request bodies, reply reading, headers, the
// strict success rule, the error texts and the time-outs per phase.
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/teste_error.h"
#include "await.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::teste;
using namespace zentrix::testing;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("ai_chestionar_v3.php"));
const QString kTeacherCnp = QStringLiteral("1800101040011");
const QString kToken = QStringLiteral("tok+/=123");

QJsonObject teacher()
{
    return QJsonObject{{QStringLiteral("cnp"), kTeacherCnp},
                       {QStringLiteral("id_unitate"), 105},
                       {QStringLiteral("nume"), QStringLiteral("Popescu")},
                       {QStringLiteral("prenume"), QStringLiteral("Andrei")}};
}

std::shared_ptr<ChestionareApiService> signedIn(TestEnv &env)
{
    if (!env.signIn(UserType::cadre, teacher(), kToken, QStringLiteral("cj")))
        qFatal("sign-in failed");
    return env.context().service<ChestionareApiService>();
}

QList<ClasaLansare> clase()
{
    return {ClasaLansare::fromJson(jsonObject(R"({"id_clase":301,"anull":2025,"id_unit_sc":105,"id_judet":4,"id_clasa":301,"nume_clasa":"5A","nr_elevi":24})"))};
}

QJsonArray elevi()
{
    return QJsonArray{jsonObject(R"({"cnp":"5140101040011","nume_prenume":"Ana Pop","clasa":"5A","anull":2025})")};
}

QList<IntrebareAI> generate()
{
    IntrebareAI q = IntrebareAI::fromJson(jsonObject(R"({"enunt":"1 + 1 = ?","punctaj":2.0,"variante":[{"text":"2","este_corecta":true}]})"));
    return {q};
}

QJsonObject campuri()
{
    return jsonObject(R"({"titlu_afisat":"T & #1","nota_profesor":"N","parola":"p+q","incepe_la":"2025-10-01 08:00:00","expira_la":"2025-10-02 08:00:00"})");
}

// Calls one action by name; results are dropped.
QCoro::Task<> invoke(std::shared_ptr<ChestionareApiService> s, QString name)
{
    if (name == QLatin1String("getDiscipline"))
        co_await s->getDiscipline();
    else if (name == QLatin1String("addDisciplina"))
        co_await s->addDisciplina(QStringLiteral("Matematică & co"));
    else if (name == QLatin1String("updateDisciplina"))
        co_await s->updateDisciplina(4, QStringLiteral("Fizică"));
    else if (name == QLatin1String("deleteDisciplina"))
        co_await s->deleteDisciplina(4);
    else if (name == QLatin1String("getCapitole"))
        co_await s->getCapitole(4);
    else if (name == QLatin1String("addCapitol"))
        co_await s->addCapitol(4, QStringLiteral("Algebră"));
    else if (name == QLatin1String("updateCapitol"))
        co_await s->updateCapitol(9, QStringLiteral("Geometrie"));
    else if (name == QLatin1String("deleteCapitol"))
        co_await s->deleteCapitol(9);
    else if (name == QLatin1String("getBiblioteca"))
        co_await s->getBiblioteca();
    else if (name == QLatin1String("getChestionarDetaliu"))
        co_await s->getChestionarDetaliu(21);
    else if (name == QLatin1String("updateChestionar"))
        co_await s->updateChestionar(21, QStringLiteral("Titlu"), QStringLiteral("Descriere"));
    else if (name == QLatin1String("updateChestionarFaraDescriere"))
        co_await s->updateChestionar(21, QStringLiteral("Titlu"), std::nullopt);
    else if (name == QLatin1String("deleteChestionar"))
        co_await s->deleteChestionar(21);
    else if (name == QLatin1String("addIntrebare"))
        co_await s->addIntrebare(21, QStringLiteral("Cât fac 2+2?"), QStringLiteral("radio"), 1.5);
    else if (name == QLatin1String("addIntrebareUnPunct"))
        co_await s->addIntrebare(21, QStringLiteral("Q"), QStringLiteral("radio"), 1.0);
    else if (name == QLatin1String("updateIntrebare"))
        co_await s->updateIntrebare(31, QStringLiteral("Enunț"), QStringLiteral("checkbox"), 2.0);
    else if (name == QLatin1String("deleteIntrebare"))
        co_await s->deleteIntrebare(31);
    else if (name == QLatin1String("addOptiune"))
        co_await s->addOptiune(31, QStringLiteral("4"), true, false);
    else if (name == QLatin1String("addOptiuneSatisfactie"))
        co_await s->addOptiune(31, QStringLiteral("Mult"), false, true, 4.0, QStringLiteral("4"));
    else if (name == QLatin1String("updateOptiune"))
        co_await s->updateOptiune(41, QStringLiteral("5"), false, false);
    else if (name == QLatin1String("updateOptiuneSatisfactie"))
        co_await s->updateOptiune(41, QStringLiteral("Puțin"), false, false, 2.0, std::nullopt);
    else if (name == QLatin1String("deleteOptiune"))
        co_await s->deleteOptiune(41);
    else if (name == QLatin1String("uploadImagineIntrebare"))
        co_await s->uploadImagineIntrebare(31, QStringLiteral("iVBORw0KGgo="), QStringLiteral("image/png"),
                                           QStringLiteral("a.png"));
    else if (name == QLatin1String("deleteImagineIntrebare"))
        co_await s->deleteImagineIntrebare(31);
    else if (name == QLatin1String("uploadImagineOptiune"))
        co_await s->uploadImagineOptiune(41, QStringLiteral("R0lGODlh"), QStringLiteral("image/gif"),
                                         QStringLiteral("b.gif"));
    else if (name == QLatin1String("deleteImagineOptiune"))
        co_await s->deleteImagineOptiune(41);
    else if (name == QLatin1String("genereaza"))
        co_await s->genereaza(QStringLiteral("Fracții"), QStringLiteral("gimnaziu"), 5, QStringLiteral("Matematică"),
                              QStringLiteral("mix"));
    else if (name == QLatin1String("salveaza"))
        co_await s->salveaza(QStringLiteral("Matematică"), QStringLiteral("Fracții"), QStringLiteral("Test"), generate());
    else if (name == QLatin1String("getTrimiteri"))
        co_await s->getTrimiteri();
    else if (name == QLatin1String("getClaseLansare"))
        co_await s->getClaseLansare();
    else if (name == QLatin1String("getEleviClasa"))
        co_await s->getEleviClasa(301, 2025, 105, 4);
    else if (name == QLatin1String("lansareChestionar"))
        co_await s->lansareChestionar(21, QStringLiteral("Test 5A"), QStringLiteral("Succes"),
                                      QStringLiteral("2025-10-01 08:00:00"), QStringLiteral("2025-10-02 08:00:00"),
                                      true, QString(), clase(), elevi());
    else if (name == QLatin1String("editTriimitere"))
        co_await s->editTriimitere(51, campuri());
    else if (name == QLatin1String("prelungesteTriimitere"))
        co_await s->prelungesteTriimitere(51, QStringLiteral("2025-10-09 08:00:00"));
    else if (name == QLatin1String("deleteTriimitere"))
        co_await s->deleteTriimitere(51);
    else if (name == QLatin1String("getRezultate"))
        co_await s->getRezultate(51);
    else
        qFatal("unknown action %s", qPrintable(name));
}

// A reply every action can read: lists under every key, every id.
FakeReply anyObjectReply()
{
    return FakeReply::json(jsonObject(R"({"success":true,"data":{"discipline":[],"capitole":[],"intrebari":[],"id":5,
        "intrebare_id":6,"optiune_id":7,"chestionar_id":8,"nr_destinatari":3}})"));
}

FakeReply listReply()
{
    return FakeReply::json(jsonObject(R"({"success":true,"data":[]})"));
}

int headerCount(const RecordedRequest &r, const QByteArray &name)
{
    int n = 0;
    for (const auto &h : r.headers)
        if (h.first.toLower() == name.toLower())
            ++n;
    return n;
}

} // namespace

class TestChestionareApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requestBodies_data();
    void requestBodies();
    void scoresKeepTheirDecimalPoint_data();
    void scoresKeepTheirDecimalPoint();
    void staffHeaders();
    void headersWithoutSignIn();
    void serviceFollowsSignIn();
    void replies();
    void resultsFallBackWhenDataIsNotAnObject_data();
    void resultsFallBackWhenDataIsNotAnObject();
    void malformedListsFail_data();
    void malformedListsFail();
    void errorTexts_data();
    void errorTexts();
    void phaseTimeouts();
    void pictureAddresses();
    void pictureHeadersOnlyForTheServer();
    void callOutlivesItsCallers();
};

// --- requests --------------------------------------------------------------------

void TestChestionareApiService::requestBodies_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("listData");
    QTest::addColumn<QByteArray>("body");

    const auto row = [](const char *call, bool list, const char *body) {
        QTest::newRow(call) << QString::fromLatin1(call) << list << QByteArray(body);
    };
    row("getDiscipline", false, R"({"action":"get_discipline"})");
    row("addDisciplina", false, R"({"action":"add_disciplina","denumire":"Matematică & co"})");
    row("updateDisciplina", false, R"({"action":"update_disciplina","disciplina_id":4,"denumire":"Fizică"})");
    row("deleteDisciplina", false, R"({"action":"delete_disciplina","disciplina_id":4})");
    row("getCapitole", false, R"({"action":"get_capitole","disciplina_id":4})");
    row("addCapitol", false, R"({"action":"add_capitol","disciplina_id":4,"denumire":"Algebră"})");
    row("updateCapitol", false, R"({"action":"update_capitol","capitol_id":9,"denumire":"Geometrie"})");
    row("deleteCapitol", false, R"({"action":"delete_capitol","capitol_id":9})");
    row("getBiblioteca", true, R"({"action":"get_biblioteca"})");
    row("getChestionarDetaliu", false, R"({"action":"get_chestionar_detaliu","chestionar_id":21})");
    row("updateChestionar", false,
        R"({"action":"update_chestionar","chestionar_id":21,"titlu":"Titlu","descriere":"Descriere"})");
    row("updateChestionarFaraDescriere", false,
        R"({"action":"update_chestionar","chestionar_id":21,"titlu":"Titlu","descriere":null})");
    row("deleteChestionar", false, R"({"action":"delete_chestionar","chestionar_id":21})");
    row("addIntrebare", false, R"({"action":"add_intrebare","chestionar_id":21,"enunt":"Cât fac 2+2?",
        "tip_intrebare":"radio","punctaj":1.5,"obligatorie":1})");
    row("updateIntrebare", false, R"({"action":"update_intrebare","intrebare_id":31,"enunt":"Enunț",
        "punctaj":2.0,"tip_intrebare":"checkbox","obligatorie":1})");
    row("deleteIntrebare", false, R"({"action":"delete_intrebare","intrebare_id":31})");
    row("addOptiune", false, R"({"action":"add_optiune","intrebare_id":31,"eticheta":"4","este_corecta":1,
        "necesita_text":0})");
    row("addOptiuneSatisfactie", false, R"({"action":"add_optiune","intrebare_id":31,"eticheta":"Mult",
        "este_corecta":0,"necesita_text":1,"punctaj_satisfactie":4.0,"valoare":"4"})");
    row("updateOptiune", false, R"({"action":"update_optiune","optiune_id":41,"eticheta":"5","este_corecta":0,
        "necesita_text":0})");
    row("updateOptiuneSatisfactie", false, R"({"action":"update_optiune","optiune_id":41,"eticheta":"Puțin",
        "este_corecta":0,"necesita_text":0,"punctaj_satisfactie":2.0})");
    row("deleteOptiune", false, R"({"action":"delete_optiune","optiune_id":41})");
    row("uploadImagineIntrebare", false, R"({"action":"upload_imagine_intrebare","intrebare_id":31,
        "imagine_base64":"iVBORw0KGgo=","imagine_mime":"image/png","imagine_name":"a.png"})");
    row("deleteImagineIntrebare", false,
        R"({"action":"upload_imagine_intrebare","intrebare_id":31,"delete_imagine":true})");
    row("uploadImagineOptiune", false, R"({"action":"upload_imagine_optiune","optiune_id":41,
        "imagine_base64":"R0lGODlh","imagine_mime":"image/gif","imagine_name":"b.gif"})");
    row("deleteImagineOptiune", false,
        R"({"action":"upload_imagine_optiune","optiune_id":41,"delete_imagine":true})");
    row("genereaza", false, R"({"action":"genereaza","tema":"Fracții","nivel":"gimnaziu","nr_intrebari":5,
        "disciplina":"Matematică","tip_intrebare":"mix"})");
    row("salveaza", false, R"({"action":"salveaza","disciplina":"Matematică","capitol":"Fracții","titlu":"Test",
        "intrebari":[{"enunt":"1 + 1 = ?","are_formula":false,"formula_latex":"","necesita_diagrama":false,
        "descriere_diagrama":"","svg_diagrama":"","tip_intrebare":"radio","punctaj":2.0,
        "variante":[{"text":"2","are_formula":false,"formula_latex":"","este_corecta":true}]}]})");
    row("getTrimiteri", true, R"({"action":"get_trimiteri"})");
    row("getClaseLansare", true, R"({"action":"get_clase_lansare"})");
    row("getEleviClasa", true,
        R"({"action":"get_elevi_clasa","id_clasa":301,"anull":2025,"id_unit_sc":105,"id_judet":4})");
    row("lansareChestionar", false, R"({"action":"lansare_chestionar","chestionar_id":21,"titlu_afisat":"Test 5A",
        "nota_profesor":"Succes","incepe_la":"2025-10-01 08:00:00","expira_la":"2025-10-02 08:00:00",
        "o_singura_incercare":1,"randomizat":1,"parola":"",
        "clase":[{"id_clase":301,"id_clasa":301,"anull":2025,"id_unit_sc":105,"id_judet":4}],
        "elevi_selectati":[{"cnp":"5140101040011","nume_prenume":"Ana Pop","clasa":"5A","anull":2025}]})");
    row("editTriimitere", false, R"({"action":"edit_trimitere","trimitere_id":51,"titlu_afisat":"T & #1",
        "nota_profesor":"N","parola":"p+q","incepe_la":"2025-10-01 08:00:00","expira_la":"2025-10-02 08:00:00"})");
    row("prelungesteTriimitere", false,
        R"({"action":"prelungeste_trimitere","trimitere_id":51,"expira_la":"2025-10-09 08:00:00"})");
    row("deleteTriimitere", false, R"({"action":"delete_trimitere","trimitere_id":51})");
    row("getRezultate", false, R"({"action":"get_rezultate_trimitere","trimitere_id":51})");
}

void TestChestionareApiService::requestBodies()
{
    QFETCH(QString, call);
    QFETCH(bool, listData);
    QFETCH(QByteArray, body);
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, listData ? listReply() : anyObjectReply());
    env.backend().clearRequests();

    await(invoke(service, call));

    QCOMPARE(env.backend().requests().size(), 1);
    const RecordedRequest r = env.backend().requests().first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, kScript);
    QVERIFY(r.query.isEmpty());
    QCOMPARE(r.json(), jsonObject(body));
    // Identifiers and counts travel as JSON numbers, never as texts.
    for (const char *key : {"disciplina_id", "capitol_id", "chestionar_id", "intrebare_id", "optiune_id",
                            "trimitere_id", "nr_intrebari", "id_clasa", "este_corecta", "obligatorie"})
        if (r.json().contains(QLatin1String(key)))
            QVERIFY2(r.json().value(QLatin1String(key)).isDouble(), key);
}

void TestChestionareApiService::scoresKeepTheirDecimalPoint_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("fragment");
    QTest::newRow("one point") << QStringLiteral("addIntrebareUnPunct") << QByteArray(R"("punctaj":1.0,)");
    QTest::newRow("a half") << QStringLiteral("addIntrebare") << QByteArray(R"("punctaj":1.5,)");
    QTest::newRow("update") << QStringLiteral("updateIntrebare") << QByteArray(R"("punctaj":2.0,)");
    QTest::newRow("saved questions") << QStringLiteral("salveaza") << QByteArray(R"("punctaj":2.0,)");
}

// The server tells a decimal score from a whole number: a whole score goes
// out with its decimal point, other whole numbers without one.
void TestChestionareApiService::scoresKeepTheirDecimalPoint()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, fragment);
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, anyObjectReply());
    env.backend().clearRequests();

    await(invoke(service, call));

    QCOMPARE(env.backend().requests().size(), 1);
    const QByteArray body = env.backend().requests().first().body;
    QVERIFY2(body.contains(fragment), body.constData());
    QVERIFY2(body.contains(R"("obligatorie":1)") || call == QLatin1String("salveaza"), body.constData());
    QVERIFY2(!body.contains(R"("obligatorie":1.0)"), body.constData());
}

void TestChestionareApiService::staffHeaders()
{
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, anyObjectReply());
    await(service->getDiscipline());
    const RecordedRequest r = env.backend().last(kScript);
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(r.header("X-Cnp"), kTeacherCnp.toUtf8());
    QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
    QCOMPARE(r.bearerToken(), kToken);
    QCOMPARE(headerCount(r, "Authorization"), 1);
    QCOMPARE(service->session().numeProfesor(), QStringLiteral("Popescu Andrei"));
}

void TestChestionareApiService::headersWithoutSignIn()
{
    TestEnv env;
    auto service = env.context().service<ChestionareApiService>();
    env.backend().reply(kScript, {}, anyObjectReply());
    await(service->getDiscipline());
    const RecordedRequest r = env.backend().last(kScript);
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    // Without a CNP the header has no value (Qt sends no empty header).
    QCOMPARE(r.header("X-Cnp"), QByteArray());
    QVERIFY(!r.hasHeader("Authorization"));
    QCOMPARE(service->session().numeProfesor(), QStringLiteral("Profesor"));
}

void TestChestionareApiService::serviceFollowsSignIn()
{
    TestEnv env;
    auto before = env.context().service<ChestionareApiService>();
    QVERIFY(!before->session().token);
    auto after = signedIn(env);
    QVERIFY(before != after);
    QCOMPARE(*after->session().token, kToken);
    QCOMPARE(*after->session().cnp, kTeacherCnp);
    QCOMPARE(after->session().judet, QStringLiteral("cj"));
    await(env.context().signOut());
    auto signedOut = env.context().service<ChestionareApiService>();
    QVERIFY(signedOut != after);
    QVERIFY(!signedOut->session().token);
    QVERIFY(!signedOut->session().user);
}

// --- replies -----------------------------------------------------------------------

void TestChestionareApiService::replies()
{
    TestEnv env;
    auto service = signedIn(env);
    FakeBackend &b = env.backend();
    b.reply(kScript, QStringLiteral("get_discipline"),
            FakeReply::json(jsonObject(R"({"success":true,"data":{"discipline":[{"id":"4","denumire":"Mate"}]}})")));
    const QList<ElementDenumit> discipline = await(service->getDiscipline());
    QCOMPARE(discipline.size(), 1);
    QCOMPARE(discipline.first().id, std::optional<int>(4));
    QCOMPARE(discipline.first().denumire, QStringLiteral("Mate"));

    b.reply(kScript, QStringLiteral("add_capitol"), FakeReply::json(jsonObject(R"({"success":true,"data":{"id":12}})")));
    QCOMPARE(await(service->addCapitol(4, QStringLiteral("X"))), 12);

    b.reply(kScript, QStringLiteral("get_biblioteca"), FakeReply::json(jsonObject(R"({"success":true,"data":[
        {"id":21,"titlu":"A","numar_intrebari":"3","activ":1},{"id":22,"titlu":"B","tip_chestionar":"satisfactie"}]})")));
    const QList<Chestionar> biblioteca = await(service->getBiblioteca());
    QCOMPARE(biblioteca.size(), 2);
    QCOMPARE(biblioteca.at(0).nrIntrebari, 3);
    QVERIFY(biblioteca.at(1).esteSatisfactie());

    b.reply(kScript, QStringLiteral("get_chestionar_detaliu"), FakeReply::json(jsonObject(R"({"success":true,"data":
        {"id":21,"titlu":"A","extra":"kept","intrebari":[{"id":31,"enunt":"E","optiuni":[{"id":41,"eticheta":"x"}]}]}})")));
    const ChestionarDetaliu detaliu = await(service->getChestionarDetaliu(21));
    QCOMPARE(detaliu.titlu, QStringLiteral("A"));
    QCOMPARE(detaliu.intrebari.first().optiuni.first().id, 41);

    b.reply(kScript, QStringLiteral("genereaza"), FakeReply::json(jsonObject(R"({"success":true,"data":{"intrebari":[
        {"enunt":"Q","tip_intrebare":"checkbox","punctaj":2,"variante":[{"text":"a","este_corecta":true}]}]}})")));
    const QList<IntrebareAI> generate =
        await(service->genereaza(QStringLiteral("t"), QStringLiteral("n"), 1, QStringLiteral("d"), QStringLiteral("checkbox")));
    QCOMPARE(generate.size(), 1);
    QCOMPARE(generate.first().punctaj, 2.0);
    QVERIFY(generate.first().variante.first().esteCorecta);

    b.reply(kScript, QStringLiteral("salveaza"), FakeReply::json(jsonObject(R"({"success":true,"data":{"chestionar_id":"77"}})")));
    QCOMPARE(await(service->salveaza(QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("t"), generate)), 77);

    b.reply(kScript, QStringLiteral("get_trimiteri"), FakeReply::json(jsonObject(R"({"success":true,"data":[
        {"id":51,"chestionar_id":21,"titlu_afisat":"L","este_activa":1,"nr_destinatari":"24"}]})")));
    const QList<Trimitere> trimiteri = await(service->getTrimiteri());
    QCOMPARE(trimiteri.first().nrDestinatari, 24);
    QVERIFY(trimiteri.first().esteActiva);

    b.reply(kScript, QStringLiteral("get_clase_lansare"),
            FakeReply::json(jsonObject(R"({"success":true,"data":[{"id_clase":301,"nume_clasa":"5A"}]})")));
    QCOMPARE(await(service->getClaseLansare()).first().numeClasa, QStringLiteral("5A"));

    b.reply(kScript, QStringLiteral("get_elevi_clasa"),
            FakeReply::json(jsonObject(R"({"success":true,"data":[{"cnp":"5140101040011","nume_prenume":"Ana Pop"}]})")));
    QCOMPARE(await(service->getEleviClasa(301, 2025, 105, 4)).first().numePrenume, QStringLiteral("Ana Pop"));

    b.reply(kScript, QStringLiteral("lansare_chestionar"),
            FakeReply::json(jsonObject(R"({"success":true,"data":{"nr_destinatari":24}})")));
    const LansareRezultat lansare = await(service->lansareChestionar(
        21, QStringLiteral("T"), QString(), QStringLiteral("a"), QStringLiteral("b"), false, QString(), clase(), QJsonArray()));
    QCOMPARE(lansare.nrDestinatari, QStringLiteral("24"));

    b.reply(kScript, QStringLiteral("get_rezultate_trimitere"), FakeReply::json(jsonObject(R"({"success":true,"data":
        {"info":{"pdf_martor_trimitere":"https://x/m.pdf"},"rezultate":[{"elev_nume_prenume":"Ana"}]}})")));
    const RezultateLansare rezultate = await(service->getRezultate(51));
    QCOMPARE(rezultate.elevi.size(), 1);
    QCOMPARE(rezultate.elevi.first().numePrenume, std::optional<QString>(QStringLiteral("Ana")));
    QCOMPARE(rezultate.pdfMartor, QStringLiteral("https://x/m.pdf"));
}

void TestChestionareApiService::resultsFallBackWhenDataIsNotAnObject_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("list") << QByteArray(R"({"success":true,"data":[]})");
    QTest::newRow("null") << QByteArray(R"({"success":true,"data":null})");
    QTest::newRow("missing") << QByteArray(R"({"success":true})");
}

void TestChestionareApiService::resultsFallBackWhenDataIsNotAnObject()
{
    QFETCH(QByteArray, reply);
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, FakeReply::json(jsonObject(reply)));
    const RezultateLansare result = await(service->getRezultate(51));
    QVERIFY(result.elevi.isEmpty());
    QCOMPARE(result.pdfMartor, QString());
}

void TestChestionareApiService::malformedListsFail_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("library not a list") << "getBiblioteca" << QByteArray(R"({"success":true,"data":{}})");
    QTest::newRow("library element not an object") << "getBiblioteca" << QByteArray(R"({"success":true,"data":[1]})");
    QTest::newRow("subjects missing") << "getDiscipline" << QByteArray(R"({"success":true,"data":{}})");
    QTest::newRow("subjects without data") << "getDiscipline" << QByteArray(R"({"success":true})");
    QTest::newRow("generated variants not a list")
        << "genereaza" << QByteArray(R"({"success":true,"data":{"intrebari":[{"variante":5}]}})");
    QTest::newRow("id missing") << "addDisciplina" << QByteArray(R"({"success":true,"data":{}})");
    QTest::newRow("detail not an object") << "getChestionarDetaliu" << QByteArray(R"({"success":true,"data":[]})");
}

void TestChestionareApiService::malformedListsFail()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, reply);
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, FakeReply::json(jsonObject(reply)));
    bool badResponse = false;
    try {
        await(invoke(service, call));
    } catch (const HttpError &e) {
        badResponse = e.kind() == HttpError::Kind::BadResponse;
    }
    QVERIFY(badResponse);
}

// --- failures ------------------------------------------------------------------------

void TestChestionareApiService::errorTexts_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("text");
    QTest::newRow("success 1") << FakeReply::json(jsonObject(R"({"success":1,"message":"Nu"})")) << "Exception: Nu";
    QTest::newRow("success true text")
        << FakeReply::json(jsonObject(R"({"success":"true"})")) << "Exception: Eroare server";
    QTest::newRow("success false, no message")
        << FakeReply::json(jsonObject(R"({"success":false})")) << "Exception: Eroare server";
    QTest::newRow("missing success") << FakeReply::json(jsonObject(R"({"data":{}})")) << "Exception: Eroare server";
    QTest::newRow("empty body") << FakeReply::text("") << "Exception: Eroare server";
    QTest::newRow("refusal with message")
        << FakeReply::json(jsonObject(R"({"success":false,"message":"Disciplina are chestionare"})"))
        << "Exception: Disciplina are chestionare";
    QTest::newRow("500 with message")
        << FakeReply::json(jsonObject(R"({"message":"Baza de date indisponibilă"})"), 500)
        << "Exception: Baza de date indisponibilă";
    QTest::newRow("500 empty object") << FakeReply::json(QJsonObject(), 500) << "Exception: Eroare server (500)";
    QTest::newRow("500 html") << FakeReply::text("<html>Internal error</html>", 500)
                              << "Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
    QTest::newRow("200 html") << FakeReply::text("<html>PHP warning</html>")
                              << "Răspunsul serverului nu are forma așteptată.";
    QTest::newRow("200 list") << FakeReply::json(QJsonArray()) << "Răspunsul serverului nu are forma așteptată.";
}

void TestChestionareApiService::errorTexts()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, text);
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, reply);
    QCOMPARE(failureText(service->deleteCapitol(9)), text);
    QCOMPARE(withoutExceptionPrefix(failureText(service->deleteCapitol(9))),
             text.startsWith(kExceptionPrefix) ? text.mid(kExceptionPrefix.size()) : text);
}

void TestChestionareApiService::phaseTimeouts()
{
    TestEnv env;
    signedIn(env);
    const TesteSession session = TesteSession::fromContext(env.context());
    auto service = ChestionareApiService::make(env.context().api(), session, ChestionareApiService::Timeouts{300, 3000});
    FakeBackend &b = env.backend();
    b.reply(kScript, QStringLiteral("get_discipline"), anyObjectReply().delayed(1200));
    b.reply(kScript, QStringLiteral("genereaza"), anyObjectReply().delayed(1200));
    b.reply(kScript, QStringLiteral("salveaza"), anyObjectReply().delayed(1200));

    bool timedOut = false;
    try {
        await(service->getDiscipline());
    } catch (const HttpError &e) {
        timedOut = e.isTimeout();
    }
    QVERIFY(timedOut);
    // Generation and saving wait for the long phase.
    QCOMPARE(await(service->genereaza(QStringLiteral("t"), QStringLiteral("n"), 1, QStringLiteral("d"),
                                      QStringLiteral("radio"))).size(),
             0);
    QCOMPARE(await(service->salveaza(QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("t"), generate())), 8);

    QCOMPARE(ChestionareApiService::Timeouts().standardMs, 30000);
    QCOMPARE(ChestionareApiService::Timeouts().longMs, 120000);
}

// --- pictures ---------------------------------------------------------------------------

void TestChestionareApiService::pictureAddresses()
{
    TestEnv env;
    auto service = signedIn(env);
    const QUrl enunt = service->imagineIntrebareUrl(31);
    QCOMPARE(enunt.path(), QStringLiteral("/cataloage/api_cadre/imagine_blob_v3.php"));
    QCOMPARE(enunt.query(), QStringLiteral("tip=enunt&id=31"));
    QCOMPARE(enunt.host(), env.context().api().config().serverUrl.host());
    QCOMPARE(enunt.port(), env.context().api().config().serverUrl.port());
    QCOMPARE(service->imagineOptiuneUrl(41).query(), QStringLiteral("tip=optiune&id=41"));
}

void TestChestionareApiService::pictureHeadersOnlyForTheServer()
{
    TestEnv env;
    auto service = signedIn(env);
    const QString imagine = paths::cadreScript(QStringLiteral("imagine_blob_v3.php"));
    env.backend().reply("GET", imagine, {}, FakeReply::bytes("PNGDATA", "image/png"));
    QCOMPARE(await(service->incarcaImagine(service->imagineIntrebareUrl(31))), QByteArray("PNGDATA"));
    const RecordedRequest own = env.backend().last(imagine);
    QCOMPARE(own.queryValue(QStringLiteral("tip")), QStringLiteral("enunt"));
    QCOMPARE(own.bearerToken(), kToken);
    QCOMPARE(own.header("X-Cnp"), kTeacherCnp.toUtf8());

    // A picture address on another host gets no staff headers.
    FakeBackend other;
    other.start();
    other.reply("GET", QStringLiteral("/img.png"), {}, FakeReply::bytes("OTHER", "image/png"));
    QUrl elsewhere = other.baseUrl();
    elsewhere.setPath(QStringLiteral("/img.png"));
    QVERIFY(service->imagineHeaders(elsewhere).isEmpty());
    QCOMPARE(await(service->incarcaImagine(elsewhere)), QByteArray("OTHER"));
    const RecordedRequest foreign = other.last(QStringLiteral("/img.png"));
    QVERIFY(!foreign.hasHeader("Authorization"));
    QVERIFY(!foreign.hasHeader("X-Cnp"));
    QVERIFY(!foreign.hasHeader("X-Judet"));

    // The same host on another scheme or port is another address.
    QUrl https = service->imagineIntrebareUrl(31);
    https.setScheme(QStringLiteral("https"));
    QVERIFY(service->imagineHeaders(https).isEmpty());
    QVERIFY(!service->imagineHeaders(service->imagineOptiuneUrl(41)).isEmpty());
}

void TestChestionareApiService::callOutlivesItsCallers()
{
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, anyObjectReply().delayed(200));
    QCoro::Task<int> task = service->addDisciplina(QStringLiteral("X"));
    service.reset();
    await(env.context().signOut());
    QCOMPARE(await(std::move(task)), 5);
}

QTEST_GUILESS_MAIN(TestChestionareApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_chestionare_api_service.moc"
