// The works actions against the demo back end: the list of a school year,
// a work loaded with its value lists fetched once each, the rows of the
// signed-in unit, saves that the server must confirm, and no save at all
// without a sign-in.
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/lucrari/lucrari_api_service.h"
#include "await.h"
#include "stall_probe.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::lucrari;
using namespace zentrix::testing;

class TestLucrariApiService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listOfTheSchoolYear();
    void refusedListCarriesTheServerMessage();
    void loadFetchesEachListOnceInColumnOrder();
    void loadFailsOnARefusedPart();
    void saveSendsEveryRowAndIsKept();
    void saveRefusedIsAFailure();
    void noSaveWithoutSignIn();
    void largeSaveHoldsNoWindow();

private:
    std::shared_ptr<LucrariApiService> service() { return LucrariApiService::create(m_env->context()); }

    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<DemoSchool> m_school;
};

void TestLucrariApiService::init()
{
    m_env = std::make_unique<TestEnv>();
    m_school = installDemoScenario(m_env->backend());
    QVERIFY(await(m_env->context().auth().loginDirect(demo::kSchoolUser, demo::kPassword, QStringLiteral("bc"),
                                                    UserType::zentrix3)));
}

void TestLucrariApiService::cleanup()
{
    m_env.reset();
    m_school.reset();
}

void TestLucrariApiService::listOfTheSchoolYear()
{
    const int year = m_school->years.first().id;
    const QList<LucrareRezumat> works = await(service()->getLucrari(year));
    QCOMPARE(works.size(), 3);
    QCOMPARE(works.first().titlu, QStringLiteral("Situația burselor școlare"));
    const RecordedRequest r = m_env->backend().requestsFor(paths::kMain, QStringLiteral("lucrari")).last();
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.queryValue(QStringLiteral("id_an_scolar")), QString::number(year));
    QVERIFY(!r.bearerToken().isEmpty());
    QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    QVERIFY(await(service()->getLucrari(year - 1)).isEmpty());

    // A reply without data.lucrari is an empty list.
    m_env->backend().reply(paths::kMain, QStringLiteral("lucrari"), FakeReply::envelope(QJsonObject()));
    QVERIFY(await(service()->getLucrari(year)).isEmpty());
}

void TestLucrariApiService::refusedListCarriesTheServerMessage()
{
    m_env->backend().reply(paths::kMain, QStringLiteral("lucrari"),
                           FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Anul școlar este închis.")));
    try {
        await(service()->getLucrari(7));
        QFAIL("a refused list must fail");
    } catch (const ServiceError &e) {
        QCOMPARE(e.text(), QStringLiteral("Anul școlar este închis."));
    }
}

void TestLucrariApiService::loadFetchesEachListOnceInColumnOrder()
{
    // Two columns share list 12; list 11 comes first in column order.
    DemoLucrare &w = m_school->lucrari.works[0];
    w.structura.insert(QStringLiteral("D9"), QStringLiteral("Stare dosar"));
    w.structura.insert(QStringLiteral("G9"), 12);
    w.structura.insert(QStringLiteral("D10"), QStringLiteral("Stare bursă"));
    w.structura.insert(QStringLiteral("G10"), QStringLiteral("12"));
    m_env->backend().clearRequests();
    const LucrareDate date = await(service()->incarcaLucrare(demo::kLucrareBurse));
    const QList<RecordedRequest> lists = m_env->backend().requestsFor(paths::kMain, QStringLiteral("listele"));
    QCOMPARE(lists.size(), 2);
    QCOMPARE(lists.at(0).queryValue(QStringLiteral("id_baza0")), QStringLiteral("11"));
    QCOMPARE(lists.at(1).queryValue(QStringLiteral("id_baza0")), QStringLiteral("12"));
    QCOMPARE(date.coloane.size(), 9); // D7 is "."
    QCOMPARE(date.liste.value(11).first(), QStringLiteral("Merit"));
    QCOMPARE(date.randuri.size(), 2);
    // d1 was renamed D1; D7 (no column) is kept.
    QCOMPARE(date.randuri.first().value(QStringLiteral("D1")).toString(), QStringLiteral("Popescu Ana"));
    QCOMPARE(date.randuri.first().value(QStringLiteral("D7")).toString(), QStringLiteral("intern"));
    const RecordedRequest rows = m_env->backend().requestsFor(paths::kMain, QStringLiteral("lucrare_date")).last();
    QCOMPARE(rows.queryValue(QStringLiteral("id_unitate")), QString::number(m_school->unitId));
}

void TestLucrariApiService::loadFailsOnARefusedPart()
{
    // A refused read is never taken for an empty work (a save would then
    // replace the school's rows with nothing).
    m_env->backend().reply(QByteArray("GET"), paths::kMain, QStringLiteral("lucrare_date"),
                           FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Baza de date indisponibilă")));
    try {
        await(service()->incarcaLucrare(demo::kLucrareBurse));
        QFAIL("the load must fail");
    } catch (const ServiceError &e) {
        QCOMPARE(e.text(), QStringLiteral("Baza de date indisponibilă"));
    }
    try {
        await(service()->incarcaLucrare(99));
        QFAIL("an unknown work must fail");
    } catch (const ServiceError &e) {
        QCOMPARE(e.text(), QStringLiteral("Lucrarea nu există."));
    }
}

void TestLucrariApiService::saveSendsEveryRowAndIsKept()
{
    const LucrareDate date = await(service()->incarcaLucrare(demo::kLucrareBurse));
    RanduriLucrare rows;
    rows.coloane = date.coloane;
    rows.inregistrari = date.randuri;
    for (const QJsonObject &r : date.randuri)
        rows.texte << texteDinInregistrare(date.coloane, r);
    rows.texte[1][0] = QStringLiteral("Ionescu Dan-Mihai");
    for (int i = 0; i < 200; ++i) {
        rows.inregistrari << QJsonObject();
        rows.texte << QStringList(date.coloane.size(), QString::number(i));
    }
    await(service()->saveLucrareDate(demo::kLucrareBurse, rows));
    const QList<RecordedRequest> posts = m_env->backend().requestsFor(paths::kMain, QStringLiteral("lucrare_date"));
    const RecordedRequest post = posts.last();
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.queryValue(QStringLiteral("action")), QStringLiteral("lucrare_date"));
    QCOMPARE(post.header("Content-Type"), QByteArray("application/json"));
    const QJsonObject body = post.json();
    QCOMPARE(body.value(QStringLiteral("id_lucrare")).toInt(), demo::kLucrareBurse);
    QCOMPARE(body.value(QStringLiteral("id_unitate")).toInt(), m_school->unitId);
    QCOMPARE(body.value(QStringLiteral("rows")).toArray().size(), 202);

    const LucrareDate again = await(service()->incarcaLucrare(demo::kLucrareBurse));
    QCOMPARE(again.randuri.size(), 202);
    QCOMPARE(again.randuri.at(1).value(QStringLiteral("D1")).toString(), QStringLiteral("Ionescu Dan-Mihai"));
    QCOMPARE(again.randuri.at(0).value(QStringLiteral("D7")).toString(), QStringLiteral("intern"));
    QCOMPARE(again.randuri.at(0).value(QStringLiteral("D5")).toString(), QStringLiteral("450"));
}

void TestLucrariApiService::saveRefusedIsAFailure()
{
    RanduriLucrare rows;
    m_env->backend().replyOnce(paths::kMain, QStringLiteral("lucrare_date"),
                               FakeReply::envelope(QJsonValue::Undefined, false, QStringLiteral("Termen expirat")));
    try {
        await(service()->saveLucrareDate(demo::kLucrareBurse, rows));
        QFAIL("a refused save must fail");
    } catch (const ServiceError &e) {
        QCOMPARE(e.text(), QStringLiteral("Termen expirat"));
    }
    // The blocked work is refused by the demo server itself.
    try {
        await(service()->saveLucrareDate(demo::kLucrareInventar, rows));
        QFAIL("a blocked work refuses saves");
    } catch (const ServiceError &e) {
        QCOMPARE(e.text(), QStringLiteral("Lucrarea este blocată."));
    }
}

void TestLucrariApiService::noSaveWithoutSignIn()
{
    await(m_env->context().auth().logout());
    QVERIFY(!m_env->context().auth().session());
    m_env->backend().clearRequests();
    const std::shared_ptr<LucrariApiService> api = LucrariApiService::create(m_env->context());
    QVERIFY(!api->signedIn());
    QCOMPARE(api->idUnitate(), 0);
    RanduriLucrare rows;
    try {
        await(api->saveLucrareDate(demo::kLucrareBurse, rows));
        QFAIL("no save without a sign-in");
    } catch (const ServiceError &e) {
        QVERIFY(e.text().contains(QStringLiteral("autentificat")));
    }
    QVERIFY(m_env->backend().requestsFor(paths::kMain, QStringLiteral("lucrare_date")).isEmpty());
}

void TestLucrariApiService::largeSaveHoldsNoWindow()
{
    // A work of 150 columns and 3,000 rows as loaded: the save's copy turns
    // every row into texts (450,000 of them) on the worker that builds the
    // body, and they are freed there too: the window's thread keeps turning
    // until the body is back, and after.
    constexpr int columns = 150;
    constexpr int rows = 3000;
    LucrareDate date;
    for (int c = 1; c <= columns; ++c) {
        Coloana coloana;
        coloana.numar = c;
        coloana.header = QStringLiteral("D%1").arg(c);
        date.coloane << coloana;
    }
    date.randuri.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QJsonObject row;
        for (int c = 1; c <= columns; ++c)
            row.insert(QStringLiteral("D%1").arg(c), QStringLiteral("r%1c%2").arg(r + 1).arg(c));
        date.randuri << row;
    }
    // The rows as the work's page holds them; a save sends a copy.
    const RanduriLucrare held = RanduriLucrare::dinLucrare(date);
    QByteArray body;
    qint64 mostAllocated = 0;
    qint64 mostFreed = 0;
    double longestBusy = 0;
    {
        const StallProbe stall;
        QCoro::Task<QByteArray> building = LucrariApiService::corpInFundal(11, 105, held);
        // (Minutes on a loaded machine under the sanitizers.)
        body = await(std::move(building), 240000);
        // The building's frame (and the worker's copy, were it still held)
        // is gone once its task is.
        mostAllocated = stall.mostAllocated();
        mostFreed = stall.mostFreed();
        longestBusy = stall.longestBusyMs();
        if (!stall.heapCounted())
            QSKIP("the window thread's heap is counted through AddressSanitizer");
    }
    qInfo("window's thread: at most %lld blocks allocated and %lld freed in one turn of its loop; %.1f ms of "
          "processor time",
          mostAllocated, mostFreed, longestBusy);
    const QJsonArray sent = QJsonDocument::fromJson(body).object().value(QStringLiteral("rows")).toArray();
    QCOMPARE(sent.size(), rows);
    QCOMPARE(sent.last().toObject().value(QStringLiteral("D150")).toString(), QStringLiteral("r3000c150"));
    // The page's rows stay as they were: the worker read its own copy.
    QCOMPARE(held.texte.rowsRead(), 0);
    // Freeing the worker's texts on the window's thread freed over 450,000
    // blocks in one turn (and held the thread over 130 ms under the
    // sanitizers); building them there would allocate as many. A turn of
    // the loop takes a handful either way.
    QVERIFY2(mostFreed < StallProbe::kWorkBlocks, qPrintable(QString::number(mostFreed)));
    QVERIFY2(mostAllocated < StallProbe::kWorkBlocks, qPrintable(QString::number(mostAllocated)));
    // Only a gross hold is bounded by time here, as in the screens' stall
    // checks: a loaded virtual machine charges a thread up to about 110 ms
    // for a processor its host took away. The hold's own bound is the
    // release benchmark's (docs/performance.md).
    QVERIFY2(longestBusy < 1000, qPrintable(QString::number(longestBusy, 'f', 1)));
}

QTEST_GUILESS_MAIN(TestLucrariApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_lucrari_api_service.moc"
