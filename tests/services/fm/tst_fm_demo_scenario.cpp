// The demo back end answers every record-sheet action for the school
// account, and its writes change what later reads return.
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "models/fm/fm_document.h"
#include "models/fm/fm_elev.h"
#include "services/fm/fm_api_service.h"
#include "services/fm/fm_lista.h"
#include "services/fm/fm_providers.h"
#include "await.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QJsonArray>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;
using namespace zentrix::testing;

class TestFmDemoScenario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsOfTheFourLevels();
    void searchAndTypeFilter();
    void oneDocumentWithReferenceAverages();
    void combinedData();
    void gradeBookSearchAndRawData();
    void createFromTheGradeBook();
    void sectionSavesRefuseForeignRows();
    void masterUpdateAndDelete();
    void unitData();
    void ownBase();
    void templates();
    void onlyTheSchoolAccountsTokenIsAnswered();

private:
    std::shared_ptr<fm::FmApiService> fmApi()
    {
        if (!m_fm)
            m_fm = fm::FmApiService::make(m_env->context().api());
        return m_fm;
    }
    fm::FmApiService &api() { return *fmApi(); }

    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<fm::FmApiService> m_fm;
    std::shared_ptr<DemoSchool> m_school;
};

void TestFmDemoScenario::init()
{
    m_env = std::make_unique<TestEnv>();
    m_school = installDemoScenario(m_env->backend());
    QVERIFY(await(m_env->context().auth().loginDirect(demo::kSchoolUser, demo::kPassword, QStringLiteral("bc"),
                                                    UserType::zentrix3)));
}

void TestFmDemoScenario::cleanup()
{
    m_fm.reset();
    m_env.reset();
    m_school.reset();
}

void TestFmDemoScenario::listsOfTheFourLevels()
{
    const FmListaPage gim1 = await(loadFmListaPage(fmApi(), NivelFM::gim, 1, QString(), std::nullopt));
    const int gimPupils = int(m_school->pupilsOf(301).size() + m_school->pupilsOf(302).size());
    QVERIFY(gimPupils > 50);
    QCOMPARE(gim1.total, gimPupils);
    QCOMPARE(gim1.rows.size(), 50);
    QVERIFY(gim1.rows.first().id > 0);
    QCOMPARE(await(loadFmListaPage(fmApi(), NivelFM::gim, 2, QString(), std::nullopt)).rows.size(), gimPupils - 50);
    const FmListaPage primar = await(loadFmListaPage(fmApi(), NivelFM::primar, 1, QString(), std::nullopt));
    QCOMPARE(primar.total, m_school->pupilsOf(303).size() + 3);
    QCOMPARE(await(loadFmListaPage(fmApi(), NivelFM::lic, 1, QString(), std::nullopt)).total, 4);
    const FmListaPage combinat = await(loadFmListaPage(fmApi(), NivelFM::combinat, 1, QString(), std::nullopt));
    QCOMPARE(combinat.total, 3);
    for (const DocumentMaster &m : combinat.rows) {
        QVERIFY(m.id > 0);
        QCOMPARE(m.cnpText().size(), 13);
    }
}

void TestFmDemoScenario::searchAndTypeFilter()
{
    const FmListaPage all = await(loadFmListaPage(fmApi(), NivelFM::gim, 1, QString(), std::nullopt));
    const QString name = *all.rows.first().numelePrenumele;
    const FmListaPage found =
        await(loadFmListaPage(fmApi(), NivelFM::gim, 1, name.left(5).toLower(), std::nullopt));
    QVERIFY(found.total >= 1);
    for (const DocumentMaster &m : found.rows)
        QVERIFY(m.numelePrenumele->contains(name.left(5), Qt::CaseInsensitive));
    const FmListaPage certificates =
        await(loadFmListaPage(fmApi(), NivelFM::gim, 1, QString(), QStringLiteral("ADEVERINȚĂ DE STUDII")));
    QVERIFY(certificates.total > 0 && certificates.total < all.total);
    for (const DocumentMaster &m : certificates.rows)
        QVERIFY(m.esteAdeverinta());
}

void TestFmDemoScenario::oneDocumentWithReferenceAverages()
{
    const QString cnp = m_school->pupilsOf(302).first().cnp;
    const DemoFmDocument *stored = m_school->fm.documentOf(QStringLiteral("gim"), cnp.toLongLong());
    QVERIFY(stored);
    const DocumentComplet d = await(loadDocumentComplet(fmApi(), {stored->id, NivelFM::gim}));
    QCOMPARE(d.nivel, NivelFM::gim);
    QCOMPARE(d.master.id, stored->id);
    QCOMPARE(d.master.cnpText(), cnp);
    QCOMPARE(d.pag1.size(), 4);
    QCOMPARE(d.discipline.size(), 8);
    QVERIFY(d.discipline.first().id > 0);
    QVERIFY(d.mediiRef.contains(5) && d.mediiRef.contains(6));
    // The archive keeps class V as computed and class VI a quarter higher.
    QVERIFY(std::abs(*d.mediaGeneralaPeClasa(QStringLiteral("5_media_numeric")) - d.mediiRef.value(5).media) < 0.006);
    QVERIFY(std::abs(*d.mediaGeneralaPeClasa(QStringLiteral("6_media_numeric")) - d.mediiRef.value(6).media) > 0.2);
    QCOMPARE(d.master.director, std::optional<QString>(m_school->director.toUpper()));
    QCOMPARE(failureText(loadDocumentComplet(fmApi(), {stored->id, NivelFM::lic})), QStringLiteral("Documentul nu există."));
}

void TestFmDemoScenario::combinedData()
{
    const FmListaPage combinat = await(loadFmListaPage(fmApi(), NivelFM::combinat, 1, QString(), std::nullopt));
    const DocumentMaster row = combinat.rows.first();
    const DocumentComplet data = await(api().fmObtineCombinat(row.cnp));
    // Five primary and four lower-secondary years, in order; the subjects
    // of both levels; the master of the lower-secondary document.
    QCOMPARE(data.nivel, NivelFM::combinat);
    QCOMPARE(data.pag1.size(), 9);
    QCOMPARE(data.pag1.last().ordine, 9);
    QVERIFY(data.discipline.size() >= 8);
    QCOMPARE(data.master.cnp, row.cnp);
    QVERIFY(!data.mediiRef.isEmpty());
}

void TestFmDemoScenario::gradeBookSearchAndRawData()
{
    const DemoPupil pupil = m_school->pupilsOf(302).at(4);
    const QList<ElevSearchResult> found = await(api().fmCautaElev(pupil.nume));
    QVERIFY(!found.isEmpty());
    bool seen = false;
    for (const ElevSearchResult &e : found) {
        if (e.cnpText() != pupil.cnp)
            continue;
        seen = true;
        QCOMPARE(e.nivel, std::optional<NivelFM>(NivelFM::gim));
        QCOMPARE(e.clasePerNivel.value(NivelFM::gim), (QList<int>{5, 6, 7}));
        QVERIFY(e.estePartialPentru(NivelFM::gim));
        QVERIFY(!e.nuAreLa(NivelFM::primar));
        QVERIFY(e.numeComplet().startsWith(pupil.nume));
    }
    QVERIFY(seen);

    // The document made from the grade book's record of the pupil: the
    // record is read for the pupil's CNP, and the document sent holds it.
    const qint64 cnp = pupil.cnp.toLongLong();
    // (The pupil's document is deleted first: a level holds one.)
    const DemoFmDocument *old = m_school->fm.documentOf(QStringLiteral("gim"), cnp);
    QVERIFY(old);
    await(api().fmSterge(old->id, QStringLiteral("gim")));
    QVERIFY(!m_school->fm.documentOf(QStringLiteral("gim"), cnp));
    m_env->backend().clearRequests();
    CrearePlan plan;
    plan.cnp = cnp;
    plan.nivel = NivelFM::gim;
    const CreareRezultat created = await(api().creeazaDocument(plan));
    QVERIFY(!created.eroare);
    QVERIFY(created.documentCreat);
    const RecordedRequest read = m_env->backend().last(paths::kMain, QStringLiteral("fm_brute_data"));
    QCOMPARE(read.text(QStringLiteral("cnp")), pupil.cnp);
    const DemoFmDocument *stored = m_school->fm.documentOf(QStringLiteral("gim"), cnp);
    QVERIFY(stored);
    const DocumentComplet d = await(loadDocumentComplet(fmApi(), {stored->id, NivelFM::gim}));
    QCOMPARE(d.master.cnp, cnp);
    // Section a) has a row per lower-secondary year, section b) the subjects
    // the grade book holds.
    QCOMPARE(d.pag1.size(), 4);
    QCOMPARE(d.discipline.size(), 8);

    // A CNP the grade book does not hold is refused with the server's
    // message, and no document is sent.
    plan.cnp = Q_INT64_C(1990101040017);
    m_env->backend().clearRequests();
    const CreareRezultat refused = await(api().creeazaDocument(plan));
    QVERIFY(!refused.documentCreat);
    QVERIFY(refused.eroare);
    QCOMPARE(exceptionText(refused.eroare), QStringLiteral("Elevul nu a fost găsit în catalog."));
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_brute_data")), 1);
    QCOMPARE(m_env->backend().count(paths::kMain, QStringLiteral("fm_insert_brut")), 0);
}

void TestFmDemoScenario::createFromTheGradeBook()
{
    const DemoPupil pupil = m_school->pupilsOf(301).first(); // 5A: no primary document yet
    const qint64 cnp = pupil.cnp.toLongLong();
    QVERIFY(!m_school->fm.documentOf(QStringLiteral("primar"), cnp));
    const QJsonObject master{{QStringLiteral("cnp"), QJsonValue(cnp)},
                             {QStringLiteral("adeve_matrico"), QStringLiteral("FOAIE MATRICOLĂ")},
                             {QStringLiteral("numele_prenumele"), pupil.fullName()}};
    const QJsonArray pag1{QJsonObject{{QStringLiteral("ordine"), 1}, {QStringLiteral("anul_scolar"), "2020-2021"}}};
    const QJsonArray discipline{QJsonObject{{QStringLiteral("ordine"), 1},
                                            {QStringLiteral("disciplina"), "CLR"},
                                            {QStringLiteral("medii"), QJsonObject{{QStringLiteral("1_media"), "FB"}}},
                                            {QStringLiteral("diferente"), QJsonValue::Null}}};
    const qint64 id = await(api().fmInsertBrut(QStringLiteral("primar"), master, pag1, discipline));
    QVERIFY(id > 0);
    const DocumentComplet d = await(loadDocumentComplet(fmApi(), {id, NivelFM::primar}));
    QCOMPARE(d.master.cnp, cnp);
    QCOMPARE(d.pag1.size(), 1);
    QCOMPARE(d.discipline.first().media(QStringLiteral("1_media")), std::optional<QString>("FB"));
    QCOMPARE(await(loadFmListaPage(fmApi(), NivelFM::primar, 1, QString(), std::nullopt)).total,
             m_school->pupilsOf(303).size() + 4);

    // No second document of the level, and none without a CNP.
    QCOMPARE(failureText(api().fmInsertBrut(QStringLiteral("primar"), master, pag1, discipline)),
             QStringLiteral("Există deja un document pentru acest elev pe acest nivel."));
    QCOMPARE(failureText(api().fmInsertBrut(QStringLiteral("gim"), QJsonObject(), QJsonArray(), QJsonArray())),
             QStringLiteral("CNP lipsă."));
}

void TestFmDemoScenario::sectionSavesRefuseForeignRows()
{
    const QList<const DemoFmDocument *> docs = m_school->fm.documentsOf(QStringLiteral("gim"));
    const DocumentComplet mine = await(loadDocumentComplet(fmApi(), {docs.at(0)->id, NivelFM::gim}));
    const DocumentComplet other = await(loadDocumentComplet(fmApi(), {docs.at(1)->id, NivelFM::gim}));

    // Deleting a row of another document is refused and changes nothing.
    QString refused = failureText(api().fmActualizeazaPag1(mine.master.cnp, QStringLiteral("gim"), QJsonArray(),
                                                           {other.pag1.first().id}));
    QVERIFY(refused.contains(QStringLiteral("nu aparține")));
    RandPag1 foreign = other.pag1.first();
    foreign.observatii = QStringLiteral("x");
    refused = failureText(api().fmActualizeazaPag1(mine.master.cnp, QStringLiteral("gim"),
                                                   QJsonArray{foreign.toUpdatePayload()}, {}));
    QVERIFY(refused.contains(QStringLiteral("nu aparține")));
    QCOMPARE(await(loadDocumentComplet(fmApi(), {other.master.id, NivelFM::gim})).pag1.first().observatii, std::nullopt);

    // A real save: one row changed, one deleted, one added.
    RandPag1 changed = mine.pag1.at(0);
    changed.observatii = QStringLiteral("Transferat");
    RandPag1 added;
    added.ordine = 9;
    added.anulScolar = QStringLiteral("2026-2027");
    await(api().fmActualizeazaPag1(mine.master.cnp, QStringLiteral("gim"),
                                   QJsonArray{changed.toUpdatePayload(), added.toUpdatePayload()},
                                   {mine.pag1.at(3).id}));
    const DocumentComplet after = await(loadDocumentComplet(fmApi(), {mine.master.id, NivelFM::gim}));
    QCOMPARE(after.pag1.size(), 4);
    QCOMPARE(after.pag1.first().observatii, std::optional<QString>("Transferat"));
    QCOMPARE(after.pag1.last().anulScolar, std::optional<QString>("2026-2027"));
    QVERIFY(after.pag1.last().id > 0);

    RandDisciplina subject = after.discipline.first();
    subject.setMedia(QStringLiteral("7_media_numeric"), QStringLiteral("9,33"));
    subject.diferente = QStringLiteral("Dif.");
    await(api().fmActualizeazaDiscipline(mine.master.cnp, QStringLiteral("gim"),
                                         QJsonArray{subject.toUpdatePayload(NivelFM::gim)}, {}));
    const DocumentComplet again = await(loadDocumentComplet(fmApi(), {mine.master.id, NivelFM::gim}));
    QCOMPARE(again.discipline.first().media(QStringLiteral("7_media_numeric")), std::optional<QString>("9,33"));
    QCOMPARE(again.discipline.first().diferente, std::optional<QString>("Dif."));
    QCOMPARE(again.discipline.size(), after.discipline.size());
}

void TestFmDemoScenario::masterUpdateAndDelete()
{
    const qint64 id = m_school->fm.documentsOf(QStringLiteral("lic")).first()->id;
    await(api().fmActualizeazaMaster(QJsonObject{{QStringLiteral("mentiuni"), QStringLiteral("Repetent")}}, id,
                                     QStringLiteral("lic")));
    QCOMPARE(await(loadDocumentComplet(fmApi(), {id, NivelFM::lic})).master.mentiuni,
             std::optional<QString>("Repetent"));
    await(api().fmSterge(id, QStringLiteral("lic")));
    QCOMPARE(await(loadFmListaPage(fmApi(), NivelFM::lic, 1, QString(), std::nullopt)).total, 3);
    QCOMPARE(failureText(api().fmSterge(id, QStringLiteral("lic"))), QStringLiteral("Documentul nu există."));
}

void TestFmDemoScenario::unitData()
{
    QCOMPARE(await(api().fmDateSuplimentareGet()).cif, QStringLiteral("4353125"));
    m_school->fm.dateUnitate.reset();
    QVERIFY(await(api().fmDateSuplimentareGet()).gol());
    QVERIFY(await(api().fmDateSuplimentareSave("Antet", "123", "DIR", "MIN", "SEC")).randNou);
    QVERIFY(!await(api().fmDateSuplimentareSave("Antet", "124", "DIR", "MIN", "SEC")).randNou);
    const fm::DateUnitate saved = await(api().fmDateSuplimentareGet());
    QCOMPARE(saved.cif, QStringLiteral("124"));
    QCOMPARE(saved.antet, QStringLiteral("Antet"));
    QCOMPARE(saved.director, QStringLiteral("DIR"));
    QCOMPARE(saved.minister, QStringLiteral("MIN"));
    QCOMPARE(saved.secretar, QStringLiteral("SEC"));
}

void TestFmDemoScenario::ownBase()
{
    const BazaProprieListaPage page = await(loadBazaProprieLista(fmApi(), {1, QString()}));
    QCOMPARE(page.total, 30);
    QCOMPARE(page.rows.size(), 30);
    const BazaProprieElev first = page.rows.first();
    QVERIFY(!first.matricolFormatat().isEmpty());
    QVERIFY(first.dataSiLoculNasterii().endsWith(QStringLiteral(", Bacău")));
    QVERIFY(!await(loadBazaProprieCauta(fmApi(), first.nume)).isEmpty());

    const QJsonObject body{{QStringLiteral("cnp"), QStringLiteral("6100514040012")},
                           {QStringLiteral("nume"), QStringLiteral("Zamfir")},
                           {QStringLiteral("prenume1"), QStringLiteral("Ioana")}};
    const qint64 id = await(api().fmBazaCreeaza(body));
    QVERIFY(id > 0);
    QCOMPARE(failureText(api().fmBazaCreeaza(body)), QStringLiteral("Există deja un elev cu acest CNP."));
    QJsonObject edited = body;
    edited.insert(QStringLiteral("id_baza"), QJsonValue(id));
    edited.insert(QStringLiteral("prenume1"), QStringLiteral("Ilinca"));
    await(api().fmBazaEditeaza(edited));
    QCOMPARE(await(loadBazaProprieCauta(fmApi(), QStringLiteral("Zamfir"))).first().prenume1, QStringLiteral("Ilinca"));
    // The edit form sends no CNP: the record keeps its own.
    QJsonObject withoutCnp = edited;
    withoutCnp.remove(QStringLiteral("cnp"));
    withoutCnp.insert(QStringLiteral("prenume1"), QStringLiteral("Irina"));
    await(api().fmBazaEditeaza(withoutCnp));
    const QList<BazaProprieElev> kept = await(loadBazaProprieCauta(fmApi(), QStringLiteral("Zamfir")));
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().prenume1, QStringLiteral("Irina"));
    QCOMPARE(kept.first().cnpText(), QStringLiteral("6100514040012"));
    await(api().fmBazaSterge(id));
    QCOMPARE(failureText(api().fmBazaSterge(id)), QStringLiteral("Elevul nu există în baza proprie."));

    const auto row = [](qint64 cnp, const QString &nume) {
        ElevDeImportat e;
        e.cnp = cnp;
        e.nume = nume;
        return e;
    };
    const QList<ElevDeImportat> elevi{row(Q_INT64_C(5100514040013), QStringLiteral("Nou")),
                                      row(first.cnpText().toLongLong(), first.nume),
                                      row(123, QStringLiteral("X"))};
    const fm::BazaImportResult report = await(api().fmBazaImport(elevi));
    QCOMPARE(report.imported, 1);
    QCOMPARE(report.skipped, 1);
    QCOMPARE(report.errors.size(), 1);
    QCOMPARE(await(loadBazaProprieLista(fmApi(), {1, QString()})).total, 31);
}

void TestFmDemoScenario::templates()
{
    const QList<TemplateDisciplineSummary> all = await(loadFmTemplateLista(fmApi(), std::nullopt));
    QCOMPARE(all.size(), 3);
    const QList<TemplateDisciplineSummary> gim = await(loadFmTemplateLista(fmApi(), NivelFM::gim));
    QCOMPARE(gim.size(), 1);
    QCOMPARE(gim.first().nrDiscipline, 8);
    TemplateDiscipline t = await(loadFmTemplateObtine(fmApi(), gim.first().idTemplate));
    QCOMPARE(t.discipline.size(), 8);
    const TemplateDiscipline copy = t.copyWith(QStringLiteral("Copie"));
    const qint64 id = await(api().fmTemplateSalveaza(copy));
    QVERIFY(id > t.idTemplate);
    QCOMPARE(await(loadFmTemplateLista(fmApi(), NivelFM::gim)).size(), 2);
    t.denumire = QStringLiteral("Redenumit");
    QCOMPARE(await(api().fmTemplateSalveaza(t)), t.idTemplate);
    QCOMPARE(await(loadFmTemplateObtine(fmApi(), t.idTemplate)).denumire, QStringLiteral("Redenumit"));
    await(api().fmTemplateSterge(id));
    QCOMPARE(await(loadFmTemplateLista(fmApi(), std::nullopt)).size(), 3);
}

void TestFmDemoScenario::onlyTheSchoolAccountsTokenIsAnswered()
{
    m_env->context().api().setAuth(QStringLiteral("not-issued"), QStringLiteral("bc"), UserType::zentrix3);
    try {
        await(api().fmLista(QStringLiteral("gim"), 1));
        QFAIL("answered an unknown token");
    } catch (const HttpError &e) {
        QCOMPARE(e.status(), 401);
    }
}

QTEST_GUILESS_MAIN(TestFmDemoScenario)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_fm_demo_scenario.moc"
