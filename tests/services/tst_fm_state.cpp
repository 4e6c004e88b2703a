// The record-sheet list state (debounced search, paging, newest load
// wins), the grade-book pupil search and the cached families.
#include "core/api_service.h"
#include "core/app_context.h"
#include "services/fm_api_service.h"
#include "services/cautare_elevi_notifier.h"
#include "services/fm_lista_notifier.h"
#include "services/fm_providers.h"
#include "await.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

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

QString shownName(const FmListaNotifier &n)
{
    return n.state().rows.isEmpty() ? QString() : n.state().rows.first().numelePrenumele.value_or(QString());
}

} // namespace

class TestFmState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void firstLoadSendsOnlyTheDefaults();
    void totalIsReadAsNumberOrText_data();
    void totalIsReadAsNumberOrText();
    void paging_data();
    void paging();
    void levelChange();
    void typeFilter();
    void burstOfTypingMakesOneRequest();
    void combinedLevelReadsIdGim();
    void failedLoadKeepsTheLastRows();
    void newestLoadWins();
    void pupilSearchDebounceAndShortText();
    void pupilSearchNewestWins();
    void familyCachesWhileListened();
    void familySharesOneLoadAndDropsWithoutListeners();
    void familyInvalidationDuringLoad();
    void ownBaseProviders();
    void templateProviders();

private:
    int finishedReplies() const { return m_finished; }

    std::unique_ptr<TestEnv> m_env;
    int m_finished = 0;
};

void TestFmState::init()
{
    m_env = std::make_unique<TestEnv>();
    QVERIFY(m_env->signIn(UserType::zentrix3));
    m_env->backend().clearRequests();
    m_finished = 0;
    connect(&m_env->context().network(), &QNetworkAccessManager::finished, this, [this] { ++m_finished; });
}

void TestFmState::cleanup()
{
    m_env.reset();
}

void TestFmState::firstLoadSendsOnlyTheDefaults()
{
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) { return listReply(r, 1); });
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(notifier.state().loading);
    QVERIFY(loaded.wait());
    const RecordedRequest r = m_env->backend().last(paths::kMain, kLista);
    QCOMPARE(r.query.size(), 4);
    QCOMPARE(r.queryValue(QStringLiteral("nivel")), QStringLiteral("gim"));
    QCOMPARE(r.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(r.queryValue(QStringLiteral("per_page")), QStringLiteral("50"));
    QVERIFY(!notifier.state().loading);
    QCOMPARE(notifier.state().rows.size(), 1);
    QCOMPARE(notifier.state().rows.first().id, 1);
    QCOMPARE(notifier.state().pageSize(), 50);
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
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    QCOMPARE(notifier.state().error, std::nullopt);
    QCOMPARE(notifier.state().total, expected);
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
    m_env->backend().on(paths::kMain, kLista, [total](const RecordedRequest &r) { return listReply(r, total); });
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    notifier.setPage(asked);
    QCOMPARE(notifier.state().loading, loads);
    if (!loads) {
        QCOMPARE(notifier.state().page, 1);
        return;
    }
    QVERIFY(loaded.wait());
    QCOMPARE(m_env->backend().count(paths::kMain, kLista), 2);
    QCOMPARE(m_env->backend().last(paths::kMain, kLista).queryValue(QStringLiteral("page")), QString::number(asked));
    QCOMPARE(notifier.state().page, asked);
}

void TestFmState::levelChange()
{
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) { return listReply(r, 200); });
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    notifier.setQuery(QStringLiteral("Pop"));
    QVERIFY(loaded.wait());
    notifier.setPage(2);
    QVERIFY(loaded.wait());
    QCOMPARE(shownName(notifier), QStringLiteral("gim/2/Pop"));

    notifier.setNivel(NivelFM::gim);
    QVERIFY(!notifier.state().loading);
    notifier.setNivel(NivelFM::primar);
    QVERIFY(notifier.state().loading);
    QVERIFY(notifier.state().rows.isEmpty());
    QCOMPARE(notifier.state().query, QString());
    QCOMPARE(notifier.state().page, 1);
    QVERIFY(loaded.wait());
    const RecordedRequest r = m_env->backend().last(paths::kMain, kLista);
    QCOMPARE(r.queryValue(QStringLiteral("nivel")), QStringLiteral("primar"));
    QVERIFY(!r.hasQuery(QStringLiteral("q")));
    QCOMPARE(shownName(notifier), QStringLiteral("primar/1/"));
    QCOMPARE(m_env->backend().count(paths::kMain, kLista), 4);
}

void TestFmState::typeFilter()
{
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) { return listReply(r, 200); });
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    notifier.setPage(3);
    QVERIFY(loaded.wait());
    const QString tip = QStringLiteral("ADEVERINȚĂ DE STUDII");
    notifier.setTipFiltru(tip);
    QCOMPARE(notifier.state().page, 1);
    QVERIFY(loaded.wait());
    QCOMPARE(m_env->backend().last(paths::kMain, kLista).queryValue(QStringLiteral("tip")), tip);
    notifier.setTipFiltru(tip);
    QVERIFY(!notifier.state().loading);
    notifier.setTipFiltru(std::nullopt);
    QVERIFY(loaded.wait());
    QVERIFY(!m_env->backend().last(paths::kMain, kLista).hasQuery(QStringLiteral("tip")));
}

void TestFmState::burstOfTypingMakesOneRequest()
{
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) { return listReply(r, 200); });
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    notifier.setPage(2);
    QVERIFY(loaded.wait());
    QElapsedTimer sinceLastKey;
    const QStringList keystrokes = {" P", " Po", " Pop", " Popa", " Popa "};
    for (const QString &text : keystrokes) {
        if (!sinceLastKey.isValid())
            sinceLastKey.start();
        else
            QTest::qWait(100); // the pause between two keystrokes
        notifier.setQuery(text);
        sinceLastKey.restart();
    }
    QVERIFY(loaded.wait());
    // The wait counts from the last keystroke (a coarse timer may fire 5% early).
    QVERIFY(sinceLastKey.elapsed() >= FmListaNotifier::kDebounceMs * 95 / 100);
    QCOMPARE(m_env->backend().count(paths::kMain, kLista), 3);
    const RecordedRequest r = m_env->backend().last(paths::kMain, kLista);
    QCOMPARE(r.queryValue(QStringLiteral("q")), QStringLiteral("Popa"));
    QCOMPARE(r.queryValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(notifier.state().query, QStringLiteral("Popa"));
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
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    notifier.setNivel(NivelFM::combinat);
    QVERIFY(loaded.wait());
    const RecordedRequest r = m_env->backend().last(paths::kMain, QStringLiteral("fm_lista_combinata"));
    QVERIFY(!r.hasQuery(QStringLiteral("nivel")));
    QCOMPARE(notifier.state().rows.first().id, 77);
}

void TestFmState::failedLoadKeepsTheLastRows()
{
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) {
        if (r.text(QStringLiteral("page")) == QLatin1String("2"))
            return FakeReply::json(QJsonObject{{QStringLiteral("success"), true},
                                               {QStringLiteral("data"), QJsonObject{{QStringLiteral("rows"), 5}}}});
        return listReply(r, 80);
    });
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    notifier.setPage(2);
    QVERIFY(loaded.wait());
    QVERIFY(notifier.state().error.has_value());
    QVERIFY(!notifier.state().error->isEmpty());
    QCOMPARE(shownName(notifier), QStringLiteral("gim/1/"));
    QCOMPARE(notifier.state().total, 80);
    notifier.setPage(1);
    QCOMPARE(notifier.state().error, std::nullopt);
    QVERIFY(loaded.wait());
}

void TestFmState::newestLoadWins()
{
    // The older load (primar) answers last; the rows must stay those of lic.
    m_env->backend().on(paths::kMain, kLista, [](const RecordedRequest &r) {
        FakeReply reply = listReply(r, 10);
        if (r.text(QStringLiteral("nivel")) == QLatin1String("primar"))
            reply.delayed(600);
        return reply;
    });
    FmListaNotifier notifier(FmApiService::make(m_env->context().api()));
    QSignalSpy loaded(&notifier, &FmListaNotifier::loaded);
    QVERIFY(loaded.wait());
    QTRY_COMPARE(finishedReplies(), 1);
    notifier.setNivel(NivelFM::primar);
    notifier.setNivel(NivelFM::lic);
    QVERIFY(loaded.wait());
    QCOMPARE(shownName(notifier), QStringLiteral("lic/1/"));
    QTRY_COMPARE(finishedReplies(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(shownName(notifier), QStringLiteral("lic/1/"));
    QCOMPARE(notifier.state().nivel, NivelFM::lic);
    QVERIFY(!notifier.state().loading);
}

void TestFmState::pupilSearchDebounceAndShortText()
{
    m_env->backend().on(paths::kMain, QStringLiteral("fm_cauta_elev"), [](const RecordedRequest &r) {
        return FakeReply::envelope(QJsonArray{QJsonObject{{QStringLiteral("cnp"), QJsonValue(Q_INT64_C(5080512040016))},
                                                          {QStringLiteral("nume"), r.text(QStringLiteral("q"))}}});
    });
    m_env->backend().reply(paths::kMain, QStringLiteral("fm_date_suplimentare_get"),
                           FakeReply::envelope(QJsonObject()).delayed(CautareEleviNotifier::kDebounceMs + 300));
    CautareEleviNotifier search(FmApiService::make(m_env->context().api()));
    QSignalSpy changed(&search, &CautareEleviNotifier::changed);
    search.cauta(QStringLiteral("Pop"));
    search.cauta(QStringLiteral(" P "));
    QCOMPARE(search.state().status, CautareEleviState::Status::Data);
    QVERIFY(search.state().elevi.isEmpty());
    // Another request that outlasts the wait: the cancelled search never left.
    await(fm::FmApiService::make(m_env->context().api())->fmDateSuplimentareGet());
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_cauta_elev")), 0);

    search.cauta(QStringLiteral(" Pop "));
    QTRY_COMPARE(search.state().elevi.size(), 1);
    QCOMPARE(search.state().status, CautareEleviState::Status::Data);
    QCOMPARE(search.state().elevi.first().nume, QStringLiteral("Pop"));
    QCOMPARE(m_env->backend().last(paths::kMain, QStringLiteral("fm_cauta_elev")).queryValue(QStringLiteral("q")),
             QStringLiteral("Pop"));

    m_env->backend().reply(paths::kMain, QStringLiteral("fm_cauta_elev"), FakeReply::failure(QStringLiteral("Căutare indisponibilă")));
    search.cauta(QStringLiteral("Popa"));
    QTRY_COMPARE(search.state().status, CautareEleviState::Status::Error);
    QCOMPARE(search.state().error, QStringLiteral("Căutare indisponibilă"));
    search.clear();
    QCOMPARE(search.state().status, CautareEleviState::Status::Data);
}

void TestFmState::pupilSearchNewestWins()
{
    m_env->backend().on(paths::kMain, QStringLiteral("fm_cauta_elev"), [](const RecordedRequest &r) {
        FakeReply reply = FakeReply::envelope(
            QJsonArray{QJsonObject{{QStringLiteral("nume"), r.text(QStringLiteral("q"))}}});
        if (r.text(QStringLiteral("q")) == QLatin1String("Ana"))
            reply.delayed(700);
        return reply;
    });
    CautareEleviNotifier search(FmApiService::make(m_env->context().api()));
    search.cauta(QStringLiteral("Ana"));
    QTRY_COMPARE(search.state().status, CautareEleviState::Status::Loading);
    search.cauta(QStringLiteral("Ion"));
    QTRY_COMPARE(search.state().elevi.size(), 1);
    QTRY_COMPARE(search.state().elevi.first().nume, QStringLiteral("Ion"));
    QTRY_COMPARE(finishedReplies(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(search.state().elevi.first().nume, QStringLiteral("Ion"));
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
#include "tst_fm_state.moc"
