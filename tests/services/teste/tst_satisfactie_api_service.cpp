// The satisfaction client: its four actions (the report and the
// centraliser through the files made from them), how it judges a reply
// body, its headers and its long time-out; and how the centraliser's
// options are gathered.
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/office/xlsx_reader.h"
#include "services/teste/rezultate_lansare.h"
#include "services/teste/satisfactie_api_service.h"
#include "await.h"
#include "pdf_probe.h"
#include "test_env.h"

#include <QDir>
#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::teste;
using namespace zentrix::testing;

namespace {

const QString kScript = paths::cadreScript(QStringLiteral("ai_chestionar_satisfactie.php"));
const QString kToken = QStringLiteral("tok-sat");

std::shared_ptr<SatisfactieApiService> signedIn(TestEnv &env)
{
    const QJsonObject user{{QStringLiteral("cnp"), QStringLiteral("1800101040011")},
                           {QStringLiteral("nume_prenume"), QStringLiteral("Popescu Andrei")}};
    if (!env.signIn(UserType::cadre, user, kToken, QStringLiteral("bc")))
        qFatal("sign-in failed");
    return env.context().service<SatisfactieApiService>();
}

QList<IntrebareAI> intrebari()
{
    IntrebareAI q = IntrebareAI::fromJson(jsonObject(R"({"enunt":"Îți place?","variante":[
        {"text":"Deloc","punctaj_satisfactie":1},{"text":"Mult","punctaj_satisfactie":5}]})"));
    return {q};
}

// The report's PDF (genereaza_raport) for the classes "V A": its path.
QCoro::Task<QString> raport(std::shared_ptr<SatisfactieApiService> s, Platform &platform, int trimitereId = 51)
{
    co_return co_await genereazaRaportPdf(std::move(s), &platform, trimitereId, QStringLiteral("V A"));
}

// The centraliser's workbook (get_date_centralizator): its path.
QCoro::Task<QString> centralizator(std::shared_ptr<SatisfactieApiService> s, Platform &platform, int trimitereId = 51)
{
    co_return co_await exportaCentralizatorExcel(std::move(s), &platform, trimitereId, QStringLiteral("satisfactie_S"));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files the calls left in the reports' folder.
QStringList rapoarte(RecordingPlatform &platform)
{
    return QDir(QDir(platform.documentsDir()).filePath(QStringLiteral("Rapoarte"))).entryList(QDir::Files);
}

QCoro::Task<> invoke(std::shared_ptr<SatisfactieApiService> s, Platform &platform, QString name)
{
    if (name == QLatin1String("genereaza"))
        co_await s->genereaza(QStringLiteral("Ora de sport"), QStringLiteral("gimnaziu"), QStringLiteral("Sport"), 6);
    else if (name == QLatin1String("salveaza"))
        co_await s->salveaza(QStringLiteral("Sport"), QStringLiteral("Feedback"), QStringLiteral("Satisfacție"), intrebari());
    else if (name == QLatin1String("raport"))
        co_await raport(s, platform);
    else if (name == QLatin1String("centralizator"))
        co_await centralizator(s, platform);
    else
        qFatal("unknown action %s", qPrintable(name));
}

FakeReply anyReply()
{
    return FakeReply::json(jsonObject(R"({"success":true,"data":{"intrebari":[],"chestionar_id":9,"raport":{}}})"));
}

} // namespace

class TestSatisfactieApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requestBodies_data();
    void requestBodies();
    void replies();
    void headersWithoutSignIn();
    void judgingTheReply_data();
    void judgingTheReply();
    void longTimeout();
    void centraliserOptionsMerged();
};

void TestSatisfactieApiService::requestBodies_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("genereaza") << "genereaza"
                               << QByteArray(R"({"action":"genereaza","tema":"Ora de sport","nivel":"gimnaziu",
        "disciplina":"Sport","nr_intrebari":6})");
    QTest::newRow("salveaza") << "salveaza" << QByteArray(R"({"action":"salveaza","disciplina":"Sport",
        "capitol":"Feedback","titlu":"Satisfacție","intrebari":[{"enunt":"Îți place?","are_formula":false,
        "formula_latex":"","necesita_diagrama":false,"descriere_diagrama":"","svg_diagrama":"","tip_intrebare":"radio",
        "punctaj":1.0,"variante":[{"text":"Deloc","are_formula":false,"formula_latex":"","este_corecta":false,
        "punctaj_satisfactie":1},{"text":"Mult","are_formula":false,"formula_latex":"","este_corecta":false,
        "punctaj_satisfactie":5}]}]})");
    QTest::newRow("genereazaRaport") << "raport"
                                     << QByteArray(R"({"action":"genereaza_raport","trimitere_id":51})");
    QTest::newRow("getDateCentralizator") << "centralizator"
                                          << QByteArray(R"({"action":"get_date_centralizator","trimitere_id":51})");
}

void TestSatisfactieApiService::requestBodies()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, body);
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, anyReply());
    env.backend().clearRequests();
    await(invoke(service, env.platform(), call));
    QCOMPARE(env.backend().requests().size(), 1);
    const RecordedRequest r = env.backend().requests().first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, kScript);
    QCOMPARE(r.json(), jsonObject(body));
    for (const char *key : {"nr_intrebari", "trimitere_id"})
        if (r.json().contains(QLatin1String(key)))
            QVERIFY2(r.json().value(QLatin1String(key)).isDouble(), key);
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(r.header("X-Cnp"), QByteArray("1800101040011"));
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    QCOMPARE(r.bearerToken(), kToken);
}

void TestSatisfactieApiService::replies()
{
    TestEnv env;
    auto service = signedIn(env);
    QCOMPARE(service->session().numeProfesor(), QStringLiteral("Popescu Andrei"));
    FakeBackend &b = env.backend();
    b.reply(kScript, QStringLiteral("genereaza"), FakeReply::json(jsonObject(R"({"success":true,"data":{"intrebari":[
        {"enunt":"A","variante":[{"text":"x","punctaj_satisfactie":"3"}]},{"enunt":"B"}]}})")));
    const QList<IntrebareAI> list = await(service->genereaza(QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("d"), 2));
    QCOMPARE(list.size(), 2);
    QCOMPARE(*list.first().variante.first().punctajSatisfactie, 3.0);

    b.reply(kScript, QStringLiteral("salveaza"), FakeReply::json(jsonObject(R"({"success":true,"data":{"chestionar_id":31}})")));
    QCOMPARE(await(service->salveaza(QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("t"), list)), 31);

    const QJsonObject analiza = jsonObject(R"({"raport":{"scor_global_procent":72},"statistici":[],"meta":{"nr_lucrari":4}})");
    b.reply(kScript, QStringLiteral("genereaza_raport"), FakeReply::envelope(analiza));
    // The report shows the analysis as sent.
    const QStringList pages = pdfPageLines(bytesOf(await(raport(service, env.platform()))));
    QVERIFY(!pages.isEmpty());
    for (const QString &t : {QStringLiteral("SCOR GLOBAL 72%"), QStringLiteral("LUCRĂRI ANALIZATE 4"),
                             QStringLiteral("PROFESOR Popescu Andrei")})
        QVERIFY2(pages.first().normalized(QString::NormalizationForm_KC).contains(t), qPrintable(t + " | " + pages.first()));

    const QJsonObject date = jsonObject(R"({"info":{"chestionar_titlu":"S"},"intrebari":[],"elevi":[],"raspunsuri":[]})");
    b.reply(kScript, QStringLiteral("get_date_centralizator"), FakeReply::envelope(date));
    // The workbook shows the answers as sent.
    const auto workbook = office::XlsxReader::fromFile(await(centralizator(service, env.platform())));
    QCOMPARE(workbook->sheetNames().value(0), QStringLiteral("Raspunsuri"));
    const office::Worksheet raspunsuri = workbook->sheet(0);
    QCOMPARE(raspunsuri.text(0, 0), QStringLiteral("CHESTIONAR:"));
    QCOMPARE(raspunsuri.text(0, 1), QStringLiteral("S"));

    // A reply without the expected key fails as malformed.
    b.reply(kScript, QStringLiteral("salveaza"), FakeReply::json(jsonObject(R"({"success":true,"data":{}})")));
    bool badResponse = false;
    try {
        await(service->salveaza(QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("t"), list));
    } catch (const HttpError &e) {
        badResponse = e.kind() == HttpError::Kind::BadResponse;
    }
    QVERIFY(badResponse);
}

void TestSatisfactieApiService::headersWithoutSignIn()
{
    TestEnv env;
    auto service = env.context().service<SatisfactieApiService>();
    env.backend().reply(kScript, {}, anyReply());
    await(raport(service, env.platform(), 1));
    const RecordedRequest r = env.backend().last(kScript);
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    // Without a CNP the header has no value (Qt sends no empty header).
    QCOMPARE(r.header("X-Cnp"), QByteArray());
    QVERIFY(!r.hasHeader("Authorization"));
    QCOMPARE(service->session().numeProfesor(), QStringLiteral("Profesor"));
}

void TestSatisfactieApiService::judgingTheReply_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << FakeReply::text("") << "Exception: Server gol. Verifică conexiunea.";
    QTest::newRow("html") << FakeReply::text("  <!DOCTYPE html><html>404</html>")
                          << "Exception: Endpointul de satisfacție nu răspunde. Verifică dacă fișierul "
                             "ai_chestionar_satisfactie.php e publicat pe server.";
    QTest::newRow("plain text") << FakeReply::text(" ok \n") << "Exception: Răspuns invalid: ok";
    QTest::newRow("list") << FakeReply::json(QJsonArray{1}) << "Exception: Răspuns neașteptat de la server.";
    QTest::newRow("success 1") << FakeReply::json(jsonObject(R"({"success":1,"message":"Nu acum"})")) << "Exception: Nu acum";
    QTest::newRow("success 1 without message") << FakeReply::json(jsonObject(R"({"success":1})")) << "Exception: Eroare server";
    QTest::newRow("false without message") << FakeReply::json(jsonObject(R"({"success":false})"))
                                           << "Exception: Eroare server";
    QTest::newRow("500 with message") << FakeReply::json(jsonObject(R"({"message":"AI indisponibil"})"), 500)
                                      << "Exception: AI indisponibil";
    QTest::newRow("500 empty object") << FakeReply::json(QJsonObject(), 500) << "Exception: Eroare server (500)";
    QTest::newRow("500 html") << FakeReply::text("<html>oops</html>", 500) << "Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
    // Long bodies and messages reach the error text cut to a few hundred
    // characters.
    const QString cut = QString(300, QLatin1Char('m')) + QChar(0x2026);
    QTest::newRow("8 MB of plain text") << FakeReply::text(QByteArray(8 * 1000 * 1000, 'm'))
                                        << QStringLiteral("Exception: Răspuns invalid: ") + cut.right(284);
    const QJsonObject longMessage{{QStringLiteral("success"), false},
                                  {QStringLiteral("message"), QString(7700 * 1000, QLatin1Char('m'))}};
    QTest::newRow("long refusal") << FakeReply::json(longMessage) << QStringLiteral("Exception: ") + cut;
    QTest::newRow("500 with a long message") << FakeReply::json(longMessage, 500) << QStringLiteral("Exception: ") + cut;
}

void TestSatisfactieApiService::judgingTheReply()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, text);
    TestEnv env;
    auto service = signedIn(env);
    env.backend().reply(kScript, {}, reply);
    QCOMPARE(failureText(centralizator(service, env.platform())), text);
    QCOMPARE(rapoarte(env.platform()), QStringList());
}

void TestSatisfactieApiService::longTimeout()
{
    QCOMPARE(SatisfactieApiService::Timeouts().standardMs, 180000);
    TestEnv env;
    signedIn(env);
    auto quick = SatisfactieApiService::make(env.context().api(), TesteSession::fromContext(env.context()),
                                             SatisfactieApiService::Timeouts{300});
    auto patient = SatisfactieApiService::make(env.context().api(), TesteSession::fromContext(env.context()),
                                               SatisfactieApiService::Timeouts{3000});
    env.backend().reply(kScript, {}, anyReply().delayed(1000));
    bool timedOut = false;
    try {
        await(raport(quick, env.platform()));
    } catch (const HttpError &e) {
        timedOut = e.isTimeout();
    }
    QVERIFY(timedOut);
    QCOMPARE(rapoarte(env.platform()), QStringList());
    QVERIFY(bytesOf(await(raport(patient, env.platform()))).startsWith("%PDF"));
}

void TestSatisfactieApiService::centraliserOptionsMerged()
{
    const QJsonObject date = jsonObject(R"({
        "intrebari":[{"id":1,"optiuni":[{"id":11,"eticheta":"Deloc","punctaj_satisfactie":1},
                                         {"id":12,"eticheta":"Mult","punctaj_satisfactie":5}]},
                     {"id":2,"optiuni":null},{"id":3}],
        "optiuni":[{"id":"12","eticheta":"Foarte mult","punctaj_satisfactie":5},{"id":21,"eticheta":"Da"},7]})");
    const QHash<int, QJsonObject> options = optiuniCentralizator(date);
    QCOMPARE(options.size(), 3);
    QCOMPARE(options.value(11).value(QStringLiteral("eticheta")).toString(), QStringLiteral("Deloc"));
    QCOMPARE(options.value(12).value(QStringLiteral("eticheta")).toString(), QStringLiteral("Foarte mult"));
    QCOMPARE(options.value(21).value(QStringLiteral("eticheta")).toString(), QStringLiteral("Da"));
    QVERIFY(optiuniCentralizator(QJsonObject()).isEmpty());
}

QTEST_MAIN(TestSatisfactieApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_satisfactie_api_service.moc"
