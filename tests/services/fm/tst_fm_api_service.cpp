// The record-sheet actions of the main client: what each sends (method,
// query, body) and how each reads the reply.
#include "core/api_service.h"
#include "services/fm/fm_api_service.h"
#include "core/errors.h"
#include "await.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// What a model read answers, as JSON: enough of it to see which reply it
// was read from.
QJsonValue summary(const fm::FmListaPage &v)
{
    QJsonArray ids;
    for (const fm::DocumentMaster &m : v.rows)
        ids << QJsonValue(m.id);
    return QJsonObject{{QStringLiteral("ids"), ids}, {QStringLiteral("total"), v.total}};
}
QJsonValue summary(const fm::BazaProprieListaPage &v)
{
    QJsonArray ids;
    for (const fm::BazaProprieElev &e : v.rows)
        ids << QJsonValue(e.idBaza);
    return QJsonObject{{QStringLiteral("ids"), ids}, {QStringLiteral("total"), v.total}};
}
QJsonValue summary(const fm::DocumentComplet &v)
{
    return QJsonObject{{QStringLiteral("id"), QJsonValue(v.master.id)}, {QStringLiteral("pag1"), v.pag1.size()}};
}
QJsonValue summary(const fm::ElevSearchResult &v)
{
    return v.cnpText();
}
QJsonValue summary(const fm::BazaProprieElev &v)
{
    return QJsonValue(v.idBaza);
}
QJsonValue summary(const fm::TemplateDisciplineSummary &v)
{
    return QJsonValue(v.idTemplate);
}
QJsonValue summary(const fm::TemplateDiscipline &v)
{
    return QJsonObject{{QStringLiteral("id"), QJsonValue(v.idTemplate)}, {QStringLiteral("denumire"), v.denumire}};
}
QJsonValue summary(const fm::DateUnitate &v)
{
    return QJsonObject{{QStringLiteral("antet"), v.antet},       {QStringLiteral("cif"), v.cif},
                       {QStringLiteral("director"), v.director}, {QStringLiteral("minister"), v.minister},
                       {QStringLiteral("secretar"), v.secretar}};
}
QJsonValue summary(const fm::DateUnitateSalvate &v)
{
    return QJsonObject{{QStringLiteral("randNou"), v.randNou}};
}
QJsonValue summary(const fm::BazaImportResult &v)
{
    return QJsonObject{{QStringLiteral("imported"), v.imported}, {QStringLiteral("skipped"), v.skipped}};
}
QJsonValue summary(qint64 v)
{
    return QJsonValue(v);
}
template <typename T>
QJsonValue summary(const QList<T> &v)
{
    QJsonArray out;
    for (const T &item : v)
        out << summary(item);
    return out;
}

// Runs one action and answers its result as JSON (a write that answers
// nothing: true once done) for comparison.
using Call = std::function<QJsonValue(fm::FmApiService &)>;

template <typename T>
QJsonValue asJson(QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        await(std::move(task));
        return true;
    } else {
        return summary(await(std::move(task)));
    }
}

// A lower-secondary document from the grade book (its record read, then
// the document built from it sent): true once created; a refused call
// raises as it was refused.
QJsonValue createdFromGradeBook(fm::FmApiService &a, qint64 cnp)
{
    fm::CrearePlan plan;
    plan.cnp = cnp;
    const fm::CreareRezultat rezultat = await(a.creeazaDocument(plan));
    if (rezultat.eroare)
        std::rethrow_exception(rezultat.eroare);
    return rezultat.documentCreat;
}

// One import row: a CNP, a name and a first name, the rest empty.
fm::ElevDeImportat elevDeImportat()
{
    fm::ElevDeImportat e;
    e.cnp = Q_INT64_C(6100514040012);
    e.nume = QStringLiteral("Albu");
    e.prenume1 = QStringLiteral("Ana");
    return e;
}

// A new template of the lower-secondary level with no subjects.
fm::TemplateDiscipline newTemplate()
{
    fm::TemplateDiscipline t;
    t.denumire = QStringLiteral("T");
    t.nivel = fm::NivelFM::gim;
    return t;
}

struct ActionCase {
    const char *name;
    QByteArray method;
    QString action;
    // The query after "action", in order ("k=v").
    QStringList query;
    // The JSON body (POST), as compact text; empty for a GET.
    QByteArray body;
    Call call;
    // The actions the call sends after this one, in order.
    QStringList then = {};
};

QList<ActionCase> actionCases()
{
    return {
        {"fm_lista plain", "GET", "fm_lista", {"nivel=gim", "page=1", "per_page=50"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmLista("gim", 1)); }},
        {"fm_lista search and type", "GET", "fm_lista",
         {"nivel=primar", "page=3", "per_page=50", "q=Pop+a & #ș", "tip=ADEVERINȚĂ DE STUDII"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmLista("primar", 3, "Pop+a & #ș", "ADEVERINȚĂ DE STUDII")); }},
        {"fm_lista_combinata", "GET", "fm_lista_combinata", {"page=2", "per_page=50", "q=Ion"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmListaCombinata(2, "Ion")); }},
        {"fm_obtine", "GET", "fm_obtine", {"id=41", "nivel=lic"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmObtine(41, "lic")); }},
        {"fm_obtine_combinat", "GET", "fm_obtine_combinat", {"cnp=5080512040016"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmObtineCombinat(Q_INT64_C(5080512040016))); }},
        {"fm_sterge", "POST", "fm_sterge", {}, R"({"id":41,"nivel":"gim"})",
         [](fm::FmApiService &a) { return asJson(a.fmSterge(41, "gim")); }},
        {"fm_cauta_elev", "GET", "fm_cauta_elev", {"q=Popa"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmCautaElev("Popa")); }},
        {"fm_brute_data", "GET", "fm_brute_data", {"cnp=6050317040013"}, {},
         [](fm::FmApiService &a) { return createdFromGradeBook(a, Q_INT64_C(6050317040013)); },
         {"fm_insert_brut"}},
        {"fm_insert_brut", "POST", "fm_insert_brut", {},
         R"({"discipline":[{"ordine":1}],"master":{"cnp":6050317040013},"nivel":"gim","pag1":[{"ordine":1}]})",
         [](fm::FmApiService &a) {
             return asJson(a.fmInsertBrut("gim", jsonObject(R"({"cnp":6050317040013})"),
                                          QJsonArray{jsonObject(R"({"ordine":1})")}, QJsonArray{jsonObject(R"({"ordine":1})")}));
         }},
        {"fm_actualizeaza_master", "POST", "fm_actualizeaza_master", {},
         R"({"id":41,"mentiuni":"-","nivel":"gim","tata":"Ion"})",
         [](fm::FmApiService &a) { return asJson(a.fmActualizeazaMaster(jsonObject(R"({"tata":"Ion","mentiuni":"-"})"), 41, "gim")); }},
        {"fm_actualizeaza_pag1", "POST", "fm_actualizeaza_pag1", {},
         R"({"cnp":5080512040016,"nivel":"gim","randuri":[{"id":3,"ordine":1}],"sterge_ids":[7,8]})",
         [](fm::FmApiService &a) {
             return asJson(a.fmActualizeazaPag1(Q_INT64_C(5080512040016), "gim",
                                                QJsonArray{jsonObject(R"({"id":3,"ordine":1})")}, {7, 8}));
         }},
        {"fm_actualizeaza_discipline", "POST", "fm_actualizeaza_discipline", {},
         R"({"cnp":5080512040016,"nivel":"lic","randuri":[],"sterge_ids":[]})",
         [](fm::FmApiService &a) {
             return asJson(a.fmActualizeazaDiscipline(Q_INT64_C(5080512040016), "lic", QJsonArray(), {}));
         }},
        {"fm_date_suplimentare_get", "GET", "fm_date_suplimentare_get", {}, {},
         [](fm::FmApiService &a) { return asJson(a.fmDateSuplimentareGet()); }},
        {"fm_date_suplimentare_save", "POST", "fm_date_suplimentare_save", {},
         R"({"antet":"A","cif":"C","director":"D","minister":"M","secretar":"S"})",
         [](fm::FmApiService &a) { return asJson(a.fmDateSuplimentareSave("A", "C", "D", "M", "S")); }},
        {"fm_baza_lista", "GET", "fm_baza_lista", {"page=2", "per_page=100"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmBazaLista(2)); }},
        {"fm_baza_lista search", "GET", "fm_baza_lista", {"page=1", "per_page=100", "q=Al"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmBazaLista(1, "Al")); }},
        {"fm_baza_cauta", "GET", "fm_baza_cauta", {"q=Albu"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmBazaCauta("Albu")); }},
        {"fm_baza_creeaza", "POST", "fm_baza_creeaza", {}, R"({"cnp":"6100514040012","nume":"Albu"})",
         [](fm::FmApiService &a) { return asJson(a.fmBazaCreeaza(jsonObject(R"({"cnp":"6100514040012","nume":"Albu"})"))); }},
        {"fm_baza_editeaza", "POST", "fm_baza_editeaza", {}, R"({"id_baza":3,"nume":"Albu"})",
         [](fm::FmApiService &a) { return asJson(a.fmBazaEditeaza(jsonObject(R"({"id_baza":3,"nume":"Albu"})"))); }},
        {"fm_baza_sterge", "POST", "fm_baza_sterge", {}, R"({"id_baza":3})",
         [](fm::FmApiService &a) { return asJson(a.fmBazaSterge(3)); }},
        {"fm_baza_import", "POST", "fm_baza_import", {},
         R"({"elevi":[{"cnp":6100514040012,"data_nasterii":"","initiala_tatalui":"","localitate_nasterii":"",)"
         R"("nationalitate":"","numarul":"","nume":"Albu","pagina":"","prenume1":"Ana","prenume2":"","prenume3":"",)"
         R"("volumul":""}]})",
         [](fm::FmApiService &a) { return asJson(a.fmBazaImport({elevDeImportat()})); }},
        {"fm_template_lista all", "GET", "fm_template_lista", {}, {},
         [](fm::FmApiService &a) { return asJson(a.fmTemplateLista()); }},
        {"fm_template_lista level", "GET", "fm_template_lista", {"nivel=primar"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmTemplateLista(QStringLiteral("primar"))); }},
        {"fm_template_obtine", "GET", "fm_template_obtine", {"id_template=12"}, {},
         [](fm::FmApiService &a) { return asJson(a.fmTemplateObtine(12)); }},
        {"fm_template_salveaza", "POST", "fm_template_salveaza", {}, R"({"denumire":"T","discipline":[],"nivel":"gim"})",
         [](fm::FmApiService &a) { return asJson(a.fmTemplateSalveaza(newTemplate())); }},
        {"fm_template_sterge", "POST", "fm_template_sterge", {}, R"({"id_template":12})",
         [](fm::FmApiService &a) { return asJson(a.fmTemplateSterge(12)); }},
    };
}

ActionCase caseNamed(const QString &name)
{
    for (const ActionCase &c : actionCases())
        if (QLatin1String(c.name) == name)
            return c;
    qFatal("no case %s", qPrintable(name));
}

QByteArray compact(const QJsonValue &v)
{
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    if (v.isBool())
        return v.toBool() ? "true" : "false";
    if (v.isDouble())
        return QByteArray::number(v.toInteger());
    if (v.isString())
        return v.toString().toUtf8();
    return "?";
}

} // namespace

class TestFmApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestShapes_data();
    void requestShapes();
    void alwaysTheMainClient();
    void readReplies_data();
    void readReplies();
    void refusalsRaiseWithTheServersMessage_data();
    void refusalsRaiseWithTheServersMessage();
    void transportErrorsPassThrough();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFmApiService::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->signIn(UserType::zentrix3));
    m_env->backend().clearRequests();
}

void TestFmApiService::cleanup()
{
    m_env.reset();
}

void TestFmApiService::requestShapes_data()
{
    QTest::addColumn<QString>("name");
    for (const ActionCase &c : actionCases())
        QTest::newRow(c.name) << QString::fromLatin1(c.name);
}

void TestFmApiService::requestShapes()
{
    QFETCH(QString, name);
    const ActionCase c = caseNamed(name);
    for (const QString &action : QStringList{c.action} + c.then)
        m_env->backend().reply(paths::kMain, action, FakeReply::json(jsonObject(R"({"success": true, "data": null})")));
    try {
        c.call(*fm::FmApiService::make(m_env->context().api()));
    } catch (const ServiceError &) {
        // A deletion is done only when confirmed; the request is what counts here.
    } catch (const HttpError &e) {
        // A document read needs its master; the request is what counts here.
        QCOMPARE(e.kind(), HttpError::Kind::BadResponse);
    }
    QStringList sent;
    for (const RecordedRequest &each : m_env->backend().requests())
        sent << each.action();
    QCOMPARE(sent, QStringList{c.action} + c.then);
    const RecordedRequest r = m_env->backend().requests().first();
    QCOMPARE(r.method, c.method);
    QCOMPARE(r.path, paths::kMain);
    QStringList query;
    for (const auto &[k, v] : r.query)
        query << k + QLatin1Char('=') + v;
    QCOMPARE(query.value(0), QStringLiteral("action=") + c.action);
    QCOMPARE(query.mid(1), c.query);
    if (c.body.isEmpty()) {
        QVERIFY(r.body.isEmpty());
    } else {
        QCOMPARE(QJsonDocument(r.json()).toJson(QJsonDocument::Compact), c.body);
    }
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    QCOMPARE(r.bearerToken(), QStringLiteral("tok-123"));
}

void TestFmApiService::alwaysTheMainClient()
{
    // A teacher signed in still reaches the record sheets on the main back end.
    TestEnv env;
    QVERIFY(env.signIn(UserType::cadre));
    env.backend().reply(paths::kMain, QStringLiteral("fm_lista"), FakeReply::envelope(QJsonObject()));
    await(fm::FmApiService::make(env.context().api())->fmLista(QStringLiteral("gim"), 1));
    QCOMPARE(env.backend().count(paths::kMain, QStringLiteral("fm_lista")), 1);
}

void TestFmApiService::readReplies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("result"); // compact JSON, or "error"
    const QByteArray rows = R"({"success":true,"data":{"rows":[{"_id":7},{"_id":"8"}],"total":"3"}})";
    QTest::newRow("document page") << "fm_lista plain" << rows << QByteArray(R"({"ids":[7,8],"total":3})");
    QTest::newRow("combined page") << "fm_lista_combinata"
                                   << QByteArray(R"({"success":true,"data":{"rows":[{"_id":9}],"total":1}})")
                                   << QByteArray(R"({"ids":[9],"total":1})");
    QTest::newRow("document page without data") << "fm_lista plain" << QByteArray(R"({"success":true})")
                                                << QByteArray(R"({"ids":[],"total":0})");
    QTest::newRow("document") << "fm_obtine"
                              << QByteArray(R"({"success":true,"data":{"nivel":"lic","master":{"_id":41},"pag1":[{"id":1}]}})")
                              << QByteArray(R"({"id":41,"pag1":1})");
    QTest::newRow("document without master") << "fm_obtine" << QByteArray(R"({"success":true,"data":{}})")
                                             << QByteArray("error");
    QTest::newRow("combined document") << "fm_obtine_combinat"
                                       << QByteArray(R"({"data":{"master":{"_id":5},"pag1_prim":[{"id":1}],"pag1_gim":[{"id":2}]}})")
                                       << QByteArray(R"({"id":5,"pag1":2})");
    QTest::newRow("object without data") << "fm_date_suplimentare_get" << QByteArray(R"({"success":true})")
                                         << QByteArray(R"({"antet":"","cif":"","director":"","minister":"","secretar":""})");
    QTest::newRow("object with null data") << "fm_date_suplimentare_get" << QByteArray(R"({"data":null})")
                                           << QByteArray(R"({"antet":"","cif":"","director":"","minister":"","secretar":""})");
    QTest::newRow("success missing reads data")
        << "fm_date_suplimentare_get" << QByteArray(R"({"data":{"cif":4353125,"director":"Ana","antet":"A\nB"}})")
        << QByteArray(R"({"antet":"A\nB","cif":"4353125","director":"Ana","minister":"","secretar":""})");
    QTest::newRow("list where object expected") << "fm_date_suplimentare_get"
                                                << QByteArray(R"({"success":true,"data":[]})") << QByteArray("error");
    QTest::newRow("body not an object") << "fm_obtine" << QByteArray(R"([1,2])") << QByteArray("error");
    QTest::newRow("unit data inserted") << "fm_date_suplimentare_save"
                                        << QByteArray(R"({"success":true,"data":{"mod":"insert"}})")
                                        << QByteArray(R"({"randNou":true})");
    QTest::newRow("unit data updated") << "fm_date_suplimentare_save"
                                       << QByteArray(R"({"success":true,"data":{"mod":"update"}})")
                                       << QByteArray(R"({"randNou":false})");
    QTest::newRow("pupil list") << "fm_cauta_elev"
                                << QByteArray(R"({"success":true,"data":[{"cnp":5080512040016},"x"]})")
                                << QByteArray(R"(["5080512040016"])");
    QTest::newRow("pupil list missing") << "fm_cauta_elev" << QByteArray(R"({"success":true})") << QByteArray("[]");
    QTest::newRow("pupil list an object") << "fm_cauta_elev" << QByteArray(R"({"success":true,"data":{}})")
                                          << QByteArray("error");
    QTest::newRow("new document id") << "fm_insert_brut" << QByteArray(R"({"success":true,"data":{"id":"41"}})")
                                     << QByteArray("41");
    QTest::newRow("section saved") << "fm_actualizeaza_pag1" << QByteArray(R"({"success":true})")
                                   << QByteArray("true");
    QTest::newRow("base page") << "fm_baza_lista"
                               << QByteArray(R"({"success":true,"data":{"rows":[{"id_baza":3},{"id_baza":"4"}],"total":"31"}})")
                               << QByteArray(R"({"ids":[3,4],"total":31})");
    QTest::newRow("base search rows") << "fm_baza_cauta" << QByteArray(R"({"success":true,"data":{"rows":[{"id_baza":1}]}})")
                                      << QByteArray(R"([1])");
    QTest::newRow("base search without data") << "fm_baza_cauta" << QByteArray(R"({"success":true})") << QByteArray("[]");
    QTest::newRow("base search without rows") << "fm_baza_cauta" << QByteArray(R"({"success":true,"data":{}})")
                                              << QByteArray("[]");
    QTest::newRow("base search rows not a list") << "fm_baza_cauta"
                                                 << QByteArray(R"({"success":true,"data":{"rows":"x"}})")
                                                 << QByteArray("error");
    QTest::newRow("new base record id") << "fm_baza_creeaza" << QByteArray(R"({"success":true,"data":{"id_baza":12}})")
                                        << QByteArray("12");
    QTest::newRow("templates") << "fm_template_lista all"
                               << QByteArray(R"({"success":true,"data":{"templates":[{"id_template":1}]}})")
                               << QByteArray(R"([1])");
    QTest::newRow("templates missing") << "fm_template_lista all" << QByteArray(R"({"success":true,"data":{}})")
                                       << QByteArray("[]");
    QTest::newRow("template") << "fm_template_obtine"
                              << QByteArray(R"({"success":true,"data":{"id_template":12,"denumire":"Gimnaziu"}})")
                              << QByteArray(R"({"denumire":"Gimnaziu","id":12})");
    QTest::newRow("template saved") << "fm_template_salveaza"
                                    << QByteArray(R"({"success":true,"data":{"id_template":"13"}})") << QByteArray("13");
    QTest::newRow("delete confirmed") << "fm_sterge" << QByteArray(R"({"success":true})") << QByteArray("true");
    QTest::newRow("template delete confirmed") << "fm_template_sterge" << QByteArray(R"({"success":true})")
                                               << QByteArray("true");
    QTest::newRow("own-base delete confirmed") << "fm_baza_sterge" << QByteArray(R"({"success":true,"data":null})")
                                               << QByteArray("true");
}

void TestFmApiService::readReplies()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, result);
    const ActionCase c = caseNamed(name);
    FakeReply r;
    r.body = reply;
    m_env->backend().reply(paths::kMain, c.action, r);
    QByteArray got;
    try {
        got = compact(c.call(*fm::FmApiService::make(m_env->context().api())));
    } catch (const HttpError &e) {
        QCOMPARE(e.kind(), HttpError::Kind::BadResponse);
        got = "error";
    }
    QCOMPARE(got, result);
}

void TestFmApiService::refusalsRaiseWithTheServersMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");
    QTest::newRow("brute data refused") << "fm_brute_data"
                                        << QByteArray(R"({"success":false,"message":"Elev inexistent","data":{}})")
                                        << "Elev inexistent";
    QTest::newRow("insert refused, mesaj") << "fm_insert_brut" << QByteArray(R"({"success":false,"mesaj":"CNP lipsă"})")
                                           << "CNP lipsă";
    QTest::newRow("save refused, error") << "fm_actualizeaza_pag1"
                                         << QByteArray(R"({"success":false,"error":"Rând străin"})") << "Rând străin";
    QTest::newRow("refused without a message") << "fm_date_suplimentare_save" << QByteArray(R"({"success":false})")
                                               << "Eroare server";
    QTest::newRow("delete refused with a reason") << "fm_sterge"
                                                  << QByteArray(R"({"success":false,"message":"Document semnat"})")
                                                  << "Document semnat";
    QTest::newRow("success 0") << "fm_lista plain" << QByteArray(R"({"success":0,"data":{"rows":[]}})")
                               << "Eroare server";
    QTest::newRow("delete refused") << "fm_sterge" << QByteArray(R"({"success":false,"message":"Nu se poate"})")
                                    << "Nu se poate";
    QTest::newRow("delete with success 1") << "fm_template_sterge" << QByteArray(R"({"success":1})")
                                           << "Eroare server";
    // A deletion the server did not confirm and gave no reason for.
    QTest::newRow("delete without success") << "fm_sterge" << QByteArray(R"({})") << "Ștergere eșuată";
    QTest::newRow("delete success null") << "fm_baza_sterge" << QByteArray(R"({"success":null})")
                                         << "Ștergere eșuată";
    QTest::newRow("delete without a verdict, with a message") << "fm_sterge" << QByteArray(R"({"message":"?"})")
                                                              << "Ștergere eșuată";
    QTest::newRow("delete refused without a reason") << "fm_sterge" << QByteArray(R"({"success":false})")
                                                     << "Ștergere eșuată";
    QTest::newRow("own-base delete refused") << "fm_baza_sterge" << QByteArray(R"({"success":false,"data":null})")
                                             << "Ștergere eșuată";
    QTest::newRow("own-base delete refused with a reason")
        << "fm_baza_sterge" << QByteArray(R"({"success":false,"message":"Elevul nu există în baza proprie."})")
        << "Elevul nu există în baza proprie.";
    QTest::newRow("template delete refused") << "fm_template_sterge"
                                             << QByteArray(R"({"success":false,"message":""})") << "Ștergere eșuată";
    QTest::newRow("template delete refused with a reason")
        << "fm_template_sterge" << QByteArray(R"({"success":false,"error":"Template folosit"})") << "Template folosit";
}

void TestFmApiService::refusalsRaiseWithTheServersMessage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    const ActionCase c = caseNamed(name);
    FakeReply r;
    r.body = reply;
    m_env->backend().reply(paths::kMain, c.action, r);
    try {
        c.call(*fm::FmApiService::make(m_env->context().api()));
        QFAIL("the refusal did not raise");
    } catch (const ServiceError &e) {
        QCOMPARE(e.text(), text);
    }
    // A refused call stops the ones after it.
    QCOMPARE(m_env->backend().requests().size(), 1);
}

void TestFmApiService::transportErrorsPassThrough()
{
    m_env->backend().reply(paths::kMain, QStringLiteral("fm_obtine"),
                           FakeReply::json(jsonObject(R"({"message":"Neautorizat"})"), 401));
    try {
        await(fm::FmApiService::make(m_env->context().api())->fmObtine(1, QStringLiteral("gim")));
        QFAIL("no error");
    } catch (const HttpError &e) {
        QCOMPARE(e.status(), 401);
    }
}

QTEST_GUILESS_MAIN(TestFmApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_fm_api_service.moc"
