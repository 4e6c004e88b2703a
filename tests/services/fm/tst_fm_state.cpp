// The record-sheet list state (its choices, the page read and its total)
// and the cached families. Reading the list through a page (debounced
// search, newest read wins) is tested with the list screen; the grade-book
// pupil search with the new-document dialog.
#include "core/api_service.h"
#include "core/app_context.h"
#include "services/fm/fm_api_service.h"
#include "services/fm/fm_lista.h"
#include "services/fm/fm_providers.h"
#include "await.h"
#include "test_env.h"

#include <QJsonArray>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;

namespace {

const QString kLista = QStringLiteral("fm_lista");

QJsonObject master(const QString &nivel, int id, const QString &name)
{
    const QString key = nivel == QLatin1String("primar") ? QStringLiteral("id_catalog_documente_elev_prim")
                        : nivel == QLatin1String("lic")  ? QStringLiteral("id_catalog_documente_elev_lic")
                                                         : QStringLiteral("id_catalog_documente_elev");
    return QJsonObject{{key, id}, {QStringLiteral("numele_prenumele"), name}, {QStringLiteral("cnp"), QJsonValue(Q_INT64_C(5080512040016))}};
}

// fm_lista answering one row named after the level and page, with total.
FakeReply listReply(const RecordedRequest &r, const QJsonValue &total)
{
    const QString nivel = r.text(QStringLiteral("nivel"));
    const QString name = nivel + QLatin1Char('/') + r.text(QStringLiteral("page")) + QLatin1Char('/')
                         + r.text(QStringLiteral("q"));
    return FakeReply::envelope(QJsonObject{{QStringLiteral("rows"), QJsonArray{master(nivel, 1, name)}},
                                           {QStringLiteral("total"), total}});
}

} // namespace

class TestFmState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void totalIsReadAsNumberOrText_data();
    void totalIsReadAsNumberOrText();
    void paging_data();
    void paging();
    void levelChange();
    void typeFilter();
    void searchIsTrimmedOnPageOne();
    void combinedLevelReadsIdGim();
    void familyCachesWhileListened();
    void familySharesOneLoadAndDropsWithoutListeners();
    void familyInvalidationDuringLoad();
    void ownBaseProviders();
    void templateProviders();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFmState::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->signIn(UserType::zentrix3));
    m_env->backend().clearRequests();
}

void TestFmState::cleanup()
{
    m_env.reset();
}

void TestFmState::totalIsReadAsNumberOrText_data()
{
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QJsonValue(120) << 120;
    QTest::newRow("numeric text") << QJsonValue(QStringLiteral("120")) << 120;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
    QTest::newRow("letters") << QJsonValue(QStringLiteral("mult")) << 0;
}

void TestFmState::totalIsReadAsNumberOrText()
{
    QFETCH(QJsonValue, total);
    QFETCH(int, expected);
    m_env->backend().on(paths::kMain, kLista, [total](const RecordedRequest &r) { return listReply(r, total); });
    const FmListaPage page = await(loadFmListaPage(fm::FmApiService::make(m_env->context().api()), NivelFM::gim, 1, QString(), std::nullopt));
    QCOMPARE(page.total, expected);
    QCOMPARE(page.rows.size(), 1);
    QCOMPARE(page.rows.first().id, 1);
}

void TestFmState::paging_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("loads");
    QTest::newRow("page 3 of 100") << 100 << 3 << false;
    QTest::newRow("page 3 of 101") << 101 << 3 << true;
    QTest::newRow("page 1 of 0") << 0 << 1 << true;
    QTest::newRow("page 0") << 500 << 0 << false;
    QTest::newRow("page 2 of 0") << 0 << 2 << false;
}

void TestFmState::paging()
{
    QFETCH(int, total);
    QFETCH(int, asked);
    QFETCH(bool, loads);
    FmListaState state;
    state.total = total;
    state.page = 2;
    QCOMPARE(state.selectPage(asked), loads);
    QCOMPARE(state.page, loads ? asked : 2);
    QCOMPARE(state.pageSize(), 50);
}

void TestFmState::levelChange()
{
    FmListaState state;
    state.search(QStringLiteral("Pop"));
    state.total = 200;
    QVERIFY(state.selectPage(2));
    state.rows.append(DocumentMaster());
    QVERIFY(!state.selectNivel(NivelFM::gim));
    QCOMPARE(state.page, 2);
    QVERIFY(state.selectNivel(NivelFM::primar));
    QVERIFY(state.rows.isEmpty());
    QCOMPARE(state.query, QString());
    QCOMPARE(state.page, 1);
    QCOMPARE(state.nivel, NivelFM::primar);
}

void TestFmState::typeFilter()
{
    FmListaState state;
    state.total = 200;
    QVERIFY(state.selectPage(3));
    const QString tip = QStringLiteral("ADEVERINȚĂ DE STUDII");
    QVERIFY(state.selectTip(tip));
    QCOMPARE(state.page, 1);
    QVERIFY(!state.selectTip(tip));
    QVERIFY(state.selectTip(std::nullopt));
    QCOMPARE(state.tipFiltru, std::nullopt);

    // Sent as the server reads it: tip only when one is chosen.
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) { return listReply(r, 1); });
    await(loadFmListaPage(fm::FmApiService::make(m_env->context().api()), NivelFM::gim, 1, QString(), tip));
    QCOMPARE(m_env->backend().last(paths::kMain, kLista).queryValue(QStringLiteral("tip")), tip);
    await(loadFmListaPage(fm::FmApiService::make(m_env->context().api()), NivelFM::gim, 1, QString(), std::nullopt));
    QVERIFY(!m_env->backend().last(paths::kMain, kLista).hasQuery(QStringLiteral("tip")));
}

void TestFmState::searchIsTrimmedOnPageOne()
{
    FmListaState state;
    state.total = 200;
    QVERIFY(state.selectPage(2));
    QVERIFY(state.search(QStringLiteral(" Popa ")));
    QCOMPARE(state.query, QStringLiteral("Popa"));
    QCOMPARE(state.page, 1);
}

void TestFmState::combinedLevelReadsIdGim()
{
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) { return listReply(r, 1); });
    m_env->backend().on(paths::kMain, QStringLiteral("fm_lista_combinata"), [](const RecordedRequest &) {
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("rows"),
             QJsonArray{QJsonObject{{QStringLiteral("id_gim"), 77}, {QStringLiteral("id_catalog_documente_elev"), 5}}}},
            {QStringLiteral("total"), 1}});
    });
    const FmListaPage page =
        await(loadFmListaPage(fm::FmApiService::make(m_env->context().api()), NivelFM::combinat, 1, QString(), std::nullopt));
    const RecordedRequest r = m_env->backend().last(paths::kMain, QStringLiteral("fm_lista_combinata"));
    QVERIFY(!r.hasQuery(QStringLiteral("nivel")));
    QCOMPARE(page.rows.first().id, 77);
    QCOMPARE(m_env->backend().count(paths::kMain, kLista), 0);
}

void TestFmState::familyCachesWhileListened()
{
    m_env->backend().on(paths::kMain, QStringLiteral("fm_obtine"), [](const RecordedRequest &r) {
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("nivel"), r.text(QStringLiteral("nivel"))},
            {QStringLiteral("master"), master(r.text(QStringLiteral("nivel")), r.number(QStringLiteral("id")), "X")}});
    });
    FmProviders providers(FmApiService::make(m_env->context().api()));
    auto &family = providers.documentCompletProvider();
    int invalidations = 0;
    const DocumentFamilyArgs args{41, NivelFM::lic};
    auto listener = family.listen(args, [&invalidations] { ++invalidations; });
    QCOMPARE(await(family.read(args)).master.id, 41);
    QCOMPARE(await(family.read(DocumentFamilyArgs{41, NivelFM::lic})).nivel, NivelFM::lic);
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_obtine")), 1);
    QVERIFY(family.peek(args).has_value());

    // Another level is another member.
    QCOMPARE(await(family.read(DocumentFamilyArgs{41, NivelFM::gim})).nivel, NivelFM::gim);
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_obtine")), 2);

    family.invalidate(args);
    QCOMPARE(invalidations, 1);
    QVERIFY(!family.peek(args).has_value());
    await(family.read(args));
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_obtine")), 3);

    listener.release();
    QVERIFY(!family.holds(args));
}

void TestFmState::familySharesOneLoadAndDropsWithoutListeners()
{
    m_env->backend().reply(paths::kMain, QStringLiteral("fm_template_obtine"),
                           FakeReply::envelope(QJsonObject{{QStringLiteral("id_template"), 12},
                                                           {QStringLiteral("denumire"), QStringLiteral("T")}})
                               .delayed(200));
    FmProviders providers(FmApiService::make(m_env->context().api()));
    auto &family = providers.fmTemplateObtineProvider();
    auto first = family.read(12);
    auto second = family.read(12);
    QCOMPARE(await(std::move(first)).denumire, QStringLiteral("T"));
    QCOMPARE(await(std::move(second)).idTemplate, 12);
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_template_obtine")), 1);
    // Nobody listened: nothing was kept.
    QVERIFY(!family.holds(12));
    await(family.read(12));
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_template_obtine")), 2);

    m_env->backend().reply(paths::kMain, QStringLiteral("fm_template_obtine"),
                           FakeReply::failure(QStringLiteral("Template inexistent.")));
    auto listener = family.listen(12);
    QCOMPARE(failureText(family.read(12)), QStringLiteral("Template inexistent."));
    QVERIFY(!family.peek(12).has_value());
}

void TestFmState::familyInvalidationDuringLoad()
{
    int served = 0;
    m_env->backend().on(paths::kMain, QStringLiteral("fm_baza_lista"), [&served](const RecordedRequest &) {
        ++served;
        return FakeReply::envelope(QJsonObject{{QStringLiteral("rows"), QJsonArray()},
                                               {QStringLiteral("total"), served}})
            .delayed(served == 1 ? 300 : 0);
    });
    FmProviders providers(FmApiService::make(m_env->context().api()));
    auto &family = providers.bazaProprieListaProvider();
    const BazaProprieListaArgs args{1, QString()};
    auto listener = family.listen(args);
    auto stale = family.read(args);
    QTRY_COMPARE(served, 1);
    family.invalidate(args);
    QCOMPARE(await(family.read(args)).total, 2);
    QCOMPARE(await(std::move(stale)).total, 1);
    // The overtaken answer was not kept.
    QCOMPARE(family.peek(args)->total, 2);
}

void TestFmState::ownBaseProviders()
{
    m_env->backend().reply(paths::kMain, QStringLiteral("fm_baza_lista"),
                           FakeReply::envelope(QJsonObject{
                               {QStringLiteral("rows"), QJsonArray{QJsonObject{{QStringLiteral("id_baza"), "3"},
                                                                               {QStringLiteral("nume"), "Albu"}}}},
                               {QStringLiteral("total"), QStringLiteral("130")}}));
    m_env->backend().reply(paths::kMain, QStringLiteral("fm_baza_cauta"),
                           FakeReply::envelope(QJsonObject{{QStringLiteral("rows"),
                                                            QJsonArray{QJsonObject{{QStringLiteral("id_baza"), 3}}}}}));
    FmProviders providers(FmApiService::make(m_env->context().api()));
    const BazaProprieListaPage page = await(providers.bazaProprieListaProvider().read({2, QStringLiteral("Al")}));
    QCOMPARE(page.total, 130);
    QCOMPARE(page.rows.first().idBaza, 3);
    const RecordedRequest r = m_env->backend().last(paths::kMain, QStringLiteral("fm_baza_lista"));
    QCOMPARE(r.queryValue(QStringLiteral("page")), QStringLiteral("2"));
    QCOMPARE(r.queryValue(QStringLiteral("q")), QStringLiteral("Al"));

    QVERIFY(await(providers.bazaProprieCautaProvider().read(QStringLiteral(" A "))).isEmpty());
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_baza_cauta")), 0);
    QCOMPARE(await(providers.bazaProprieCautaProvider().read(QStringLiteral(" Al "))).size(), 1);
    QCOMPARE(m_env->backend().last(paths::kMain, QStringLiteral("fm_baza_cauta")).queryValue(QStringLiteral("q")),
             QStringLiteral("Al"));
}

void TestFmState::templateProviders()
{
    m_env->backend().on(paths::kMain, QStringLiteral("fm_template_lista"), [](const RecordedRequest &r) {
        return FakeReply::envelope(QJsonObject{
            {QStringLiteral("templates"),
             QJsonArray{QJsonObject{{QStringLiteral("id_template"), 1},
                                    {QStringLiteral("nivel"), r.hasQuery(QStringLiteral("nivel"))
                                                                   ? r.text(QStringLiteral("nivel"))
                                                                   : QStringLiteral("lic")}}}}});
    });
    FmProviders providers(FmApiService::make(m_env->context().api()));
    auto &family = providers.fmTemplateListaProvider();
    auto all = family.listen(std::nullopt);
    auto primar = family.listen(NivelFM::primar);
    QCOMPARE(await(family.read(std::nullopt)).first().nivel, NivelFM::lic);
    QVERIFY(!m_env->backend().last(paths::kMain, QStringLiteral("fm_template_lista")).hasQuery(QStringLiteral("nivel")));
    QCOMPARE(await(family.read(NivelFM::primar)).first().nivel, NivelFM::primar);
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_template_lista")), 2);
    family.invalidateAll();
    QVERIFY(!family.peek(std::nullopt) && !family.peek(NivelFM::primar));
}

QTEST_GUILESS_MAIN(TestFmState)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_fm_state.moc"
