// The SCIM catalogue actions of the main client: what each request carries
// and how each reply is read, the model download and its file name.
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "models/scim/scim_models.h"
#include "services/scim/scim_api_service.h"
#include "await.h"
#include "scenario/demo_files.h"
#include "scenario/demo_scim.h"
#include "test_env.h"

#include <QJsonArray>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::scim;
using namespace zentrix::testing;

using ScimQuery = QList<QPair<QString, QString>>;

namespace {

struct ScimEnv {
    ScimEnv()
    {
        // The SCIM actions use the main client whatever the account.
        QVERIFY(env.signIn(UserType::cadre));
    }
    std::shared_ptr<ScimApiService> api() { return ScimApiService::create(env.context()); }
    TestEnv env;
};

QJsonObject scimRow(int id, const QString &cod)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("cod"), cod}};
}

// A Word document's package, as the server sends a model.
QByteArray scimModel()
{
    return demo::simpleDocx({QStringLiteral("model")});
}

FakeReply scimDocx(const QByteArray &disposition, const QByteArray &bytes = scimModel())
{
    FakeReply reply = FakeReply::bytes(bytes);
    if (!disposition.isEmpty())
        reply.headers << qMakePair(QByteArrayLiteral("Content-Disposition"), disposition);
    return reply;
}

} // namespace

class TestScimApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requestsCarryTheirQuery_data();
    void requestsCarryTheirQuery();
    void searchSendsTheTextAsTyped();
    void listsReadData_data();
    void listsReadData();
    void detailReadsItsData();
    void downloadNamesTheFile_data();
    void downloadNamesTheFile();
    void downloadFailures_data();
    void downloadFailures();
};

void TestScimApiService::requestsCarryTheirQuery_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<ScimQuery>("query");
    const auto q = [](std::initializer_list<QPair<QString, QString>> items) { return ScimQuery(items); };
    QTest::newRow("compartimente") << "scim_compartimente" << q({{"action", "scim_compartimente"}});
    QTest::newRow("categorii") << "scim_categorii" << q({{"action", "scim_categorii"}, {"compartiment_id", "7"}});
    QTest::newRow("lista") << "scim_template_lista" << q({{"action", "scim_template_lista"}, {"categorie_id", "12"}});
    QTest::newRow("search") << "scim_template_search"
                            << q({{"action", "scim_template_search"}, {"q", "proc"}, {"status", "gata_utilizare"}});
    QTest::newRow("detaliu") << "scim_template_detaliu"
                             << q({{"action", "scim_template_detaliu"}, {"template_id", "15"}});
    QTest::newRow("descarca") << "scim_template_descarca"
                              << q({{"action", "scim_template_descarca"}, {"template_id", "15"}});
}

void TestScimApiService::requestsCarryTheirQuery()
{
    QFETCH(QString, action);
    QFETCH(ScimQuery, query);
    ScimEnv s;
    s.env.backend().reply(paths::kMain, action, FakeReply::envelope(QJsonArray()));
    s.env.backend().reply(paths::kMain, QStringLiteral("scim_template_detaliu"), FakeReply::envelope(QJsonObject()));
    s.env.backend().reply(paths::kMain, QStringLiteral("scim_template_descarca"),
                          scimDocx("attachment; filename=\"a.docx\""));
    const auto api = s.api();
    if (action == QLatin1String("scim_compartimente"))
        await(api->getScimCompartimente());
    else if (action == QLatin1String("scim_categorii"))
        await(api->getScimCategorii(7));
    else if (action == QLatin1String("scim_template_lista"))
        await(api->getScimTemplateLista(12));
    else if (action == QLatin1String("scim_template_search"))
        await(api->getScimTemplateSearch(QStringLiteral("proc")));
    else if (action == QLatin1String("scim_template_detaliu"))
        await(api->getScimTemplateDetaliu(15));
    else
        await(api->getScimTemplateDocx(15));
    const RecordedRequest r = s.env.backend().last(paths::kMain, action);
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.query, query);
    QVERIFY(r.body.isEmpty());
    QCOMPARE(r.bearerToken(), QStringLiteral("tok-123"));
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
}

void TestScimApiService::searchSendsTheTextAsTyped()
{
    ScimEnv s;
    s.env.backend().reply(paths::kMain, QStringLiteral("scim_template_search"), FakeReply::envelope(QJsonArray()));
    const QString q = QStringLiteral(" decizie + ț&x=1#2 ");
    await(s.api()->getScimTemplateSearch(q));
    QCOMPARE(s.env.backend().last(paths::kMain, QStringLiteral("scim_template_search")).queryValue(QStringLiteral("q")),
             q);
}

void TestScimApiService::listsReadData_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QStringList>("codes"); // "!" + text: the failure's text starts so
    QTest::newRow("a list") << FakeReply::envelope(QJsonArray{scimRow(1, QStringLiteral("PO-01")),
                                                              scimRow(2, QStringLiteral("PO-02"))})
                            << QStringList{QStringLiteral("PO-01"), QStringLiteral("PO-02")};
    QTest::newRow("refused without data, an empty list")
        << FakeReply::failure(QStringLiteral("Nu aveți acces.")) << QStringList();
    QTest::newRow("data null") << FakeReply::envelope(QJsonValue(QJsonValue::Null)) << QStringList();
    QTest::newRow("data not a list") << FakeReply::envelope(QJsonObject{{QStringLiteral("id"), 1}})
                                     << QStringList{QStringLiteral("!")};
    QTest::newRow("a row not an object") << FakeReply::envelope(QJsonArray{1, 2}) << QStringList{QStringLiteral("!")};
    QTest::newRow("not JSON") << FakeReply::text("<html>eroare</html>") << QStringList{QStringLiteral("!")};
}

void TestScimApiService::listsReadData()
{
    QFETCH(FakeReply, reply);
    QFETCH(QStringList, codes);
    ScimEnv s;
    s.env.backend().reply(paths::kMain, QStringLiteral("scim_template_lista"), reply);
    if (codes == QStringList{QStringLiteral("!")}) {
        QVERIFY(failureText(s.api()->getScimTemplateLista(3)) != kNoFailure);
        return;
    }
    QStringList got;
    for (const ScimTemplate &t : await(s.api()->getScimTemplateLista(3)))
        got << t.cod;
    QCOMPARE(got, codes);
}

void TestScimApiService::detailReadsItsData()
{
    ScimEnv s;
    s.env.backend().replyOnce(paths::kMain, QStringLiteral("scim_template_detaliu"),
                              FakeReply::envelope(QJsonValue(QJsonValue::Null)));
    const ScimTemplateDetaliu empty = await(s.api()->getScimTemplateDetaliu(4));
    QCOMPARE(empty.cod, QString());
    QCOMPARE(empty.status, QStringLiteral("neimplementat"));
    QVERIFY(empty.referinteLegale.isEmpty());

    const QJsonObject data{
        {QStringLiteral("cod"), QStringLiteral("DEC-01")},
        {QStringLiteral("denumire"), QStringLiteral("Decizie")},
        {QStringLiteral("status_implementare"), QStringLiteral("gata_utilizare")},
        {QStringLiteral("are_docx"), 1},
        {QStringLiteral("docx_size"), 2048},
        {QStringLiteral("parinte_nume"), QStringLiteral("Decizii")},
        {QStringLiteral("categorie_nume"), QStringLiteral("Numiri")},
        {QStringLiteral("referinte_legale"),
         QJsonArray{QJsonObject{{QStringLiteral("tip"), QStringLiteral("Legea")},
                                {QStringLiteral("numar"), QJsonValue(QJsonValue::Null)},
                                {QStringLiteral("an"), 2023},
                                {QStringLiteral("titlu"), QStringLiteral("Educației")},
                                {QStringLiteral("articol"), QStringLiteral("art. 5")}}}},
        {QStringLiteral("versiuni"),
         QJsonArray{QJsonObject{{QStringLiteral("versiune"), QStringLiteral("v2")},
                                {QStringLiteral("data_creare"), QStringLiteral("2024-01-02")},
                                {QStringLiteral("motiv_upgrade"), QJsonValue(QJsonValue::Null)}}}},
        {QStringLiteral("impacturi_active"),
         QJsonArray{QJsonObject{{QStringLiteral("severitate"), QStringLiteral("mare")},
                                {QStringLiteral("legislatie_tip"), QStringLiteral("OME")},
                                {QStringLiteral("legislatie_numar"), QStringLiteral("5")},
                                {QStringLiteral("legislatie_an"), QJsonValue(QJsonValue::Null)},
                                {QStringLiteral("descriere"), QStringLiteral("de refăcut")}}}},
    };
    s.env.backend().replyOnce(paths::kMain, QStringLiteral("scim_template_detaliu"), FakeReply::envelope(data));
    const ScimTemplateDetaliu d = await(s.api()->getScimTemplateDetaliu(4));
    QVERIFY(d.canOpen());
    QCOMPARE(d.docxText(), QStringLiteral("DA (2048 bytes)"));
    QCOMPARE(d.categorieText(), QStringLiteral("Decizii › Numiri"));
    QCOMPARE(d.referinteLegale, QStringList{QStringLiteral("• Legea /2023 — Educației  (art. 5)")});
    QCOMPARE(d.versiuni, QStringList{QStringLiteral("• v2 — 2024-01-02 ")});
    QCOMPARE(d.impacturi, QStringList{QStringLiteral("• [mare] OME 5 — de refăcut")});

    s.env.backend().replyOnce(paths::kMain, QStringLiteral("scim_template_detaliu"),
                              FakeReply::envelope(QJsonArray{1}));
    QVERIFY(failureText(s.api()->getScimTemplateDetaliu(4)) != kNoFailure);
}

void TestScimApiService::downloadNamesTheFile_data()
{
    QTest::addColumn<QByteArray>("disposition");
    QTest::addColumn<QString>("name");
    QTest::newRow("quoted") << QByteArray("attachment; filename=\"Decizie numire.docx\"")
                            << QStringLiteral("Decizie numire.docx");
    QTest::newRow("unquoted, more after") << QByteArray("attachment; filename=raport.docx; size=2")
                                          << QStringLiteral("raport.docx");
    QTest::newRow("extended form only") << QByteArray("attachment; filename*=UTF-8''Decizie%20nou.docx")
                                        << QStringLiteral("template_15.docx");
    QTest::newRow("no header") << QByteArray() << QStringLiteral("template_15.docx");
    QTest::newRow("UTF-8 name") << QString::fromUtf8("attachment; filename=\"Adeverință.docx\"").toUtf8()
                                << QStringLiteral("Adeverință.docx");
    // The whole name: the file written for it is named safely (the screen's test).
    QTest::newRow("a path: whole") << QByteArray("attachment; filename=\"../../.bashrc/x.docx\"")
                                   << QStringLiteral("../../.bashrc/x.docx");
    QTest::newRow("colon and slash") << QString::fromUtf8("attachment; filename=\"D-05: Decizie numire/comisie.docx\"").toUtf8()
                                     << QStringLiteral("D-05: Decizie numire/comisie.docx");
    QTest::newRow("control characters") << QByteArray("attachment; filename=\"a\tb\x01.docx\"")
                                        << QStringLiteral("ab.docx");
    QTest::newRow("only dots") << QByteArray("attachment; filename=\"..\"") << QStringLiteral("template_15.docx");
}

void TestScimApiService::downloadNamesTheFile()
{
    QFETCH(QByteArray, disposition);
    QFETCH(QString, name);
    ScimEnv s;
    s.env.backend().reply(paths::kMain, QStringLiteral("scim_template_descarca"), scimDocx(disposition));
    const ScimModelDocx model = await(s.api()->getScimTemplateDocx(15));
    QCOMPARE(model.fileName, name);
    QCOMPARE(model.bytes, scimModel());
}

void TestScimApiService::downloadFailures_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("text");
    QTest::newRow("204") << FakeReply::bytes(QByteArray(), "application/octet-stream", 204)
                         << QStringLiteral("Descărcare eșuată: status 204");
    QTest::newRow("200 without a body") << FakeReply::bytes(QByteArray())
                                        << QStringLiteral("Descărcare eșuată: status 200");
    QTest::newRow("201") << FakeReply::bytes(QByteArrayLiteral("x"), "application/octet-stream", 201)
                         << QStringLiteral("Descărcare eșuată: status 201");
    // Answered 200, but not a Word document: never handed on as the model.
    QTest::newRow("an HTML page") << FakeReply::bytes(QByteArrayLiteral("<!DOCTYPE html><html><body>Sesiune "
                                                                        "expirată</body></html>"),
                                                      "text/html")
                                  << ScimApiService::kNotAModel;
    QTest::newRow("a ZIP without a document")
        << FakeReply::bytes(demo::storedZip({{QStringLiteral("readme.txt"), QByteArrayLiteral("nimic")}}))
        << ScimApiService::kNotAModel;
    QTest::newRow("the signature only") << FakeReply::bytes(QByteArrayLiteral("PK\x03\x04model"))
                                        << ScimApiService::kNotAModel;
    // The file named twice, in either spelling of the header's name.
    FakeReply twice = scimDocx("attachment; filename=\"Decizie.docx\"");
    twice.headers << qMakePair(QByteArrayLiteral("content-disposition"), QByteArrayLiteral("attachment; filename=alt.docx"));
    QTest::newRow("two content-disposition headers") << twice << ScimApiService::kTwoFileNames;
    FakeReply same = scimDocx("attachment; filename=\"Decizie.docx\"");
    same.headers << same.headers.last();
    QTest::newRow("the same header twice") << same << ScimApiService::kTwoFileNames;
}

void TestScimApiService::downloadFailures()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, text);
    ScimEnv s;
    s.env.backend().reply(paths::kMain, QStringLiteral("scim_template_descarca"), reply);
    QCOMPARE(failureText(s.api()->getScimTemplateDocx(15)), text);

    // A refused status is the transport's failure, unchanged.
    s.env.backend().replyOnce(paths::kMain, QStringLiteral("scim_template_descarca"),
                              FakeReply::failure(QStringLiteral("lipsă"), 404));
    try {
        await(s.api()->getScimTemplateDocx(15));
        QFAIL("no failure");
    } catch (const HttpError &error) {
        QCOMPARE(error.status(), 404);
    }
}

QTEST_GUILESS_MAIN(TestScimApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_scim_api_service.moc"
