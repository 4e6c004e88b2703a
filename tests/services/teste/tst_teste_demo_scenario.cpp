// The demo back end answers every questionnaire and satisfaction action for
// the demo teacher, and its writes change what later reads return.
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/office/xlsx_reader.h"
#include "services/teste/chestionare_api_service.h"
#include "services/teste/rezultate_lansare.h"
#include "services/teste/satisfactie_api_service.h"
#include "await.h"
#include "pdf_probe.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QJsonArray>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::teste;
using namespace zentrix::testing;

namespace {

int named(const QList<ElementDenumit> &list, const QString &denumire)
{
    for (const ElementDenumit &o : list)
        if (o.denumire == denumire && o.id)
            return *o.id;
    qFatal("nothing named %s", qPrintable(denumire));
}

Chestionar titled(const QList<Chestionar> &list, const QString &prefix)
{
    for (const Chestionar &c : list)
        if (c.titlu.startsWith(prefix))
            return c;
    qFatal("no questionnaire %s", qPrintable(prefix));
}

} // namespace

class TestTesteDemoScenario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void subjectsAndChapters();
    void libraryQuestionsOptionsAndPictures();
    void generateAndSave();
    void launchesAndResults();
    void satisfaction();
    void otherTeacherSeesNothingOfTheDemoTeacher();
    void callerIsChecked();

private:
    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<DemoSchool> m_school;
    std::shared_ptr<ChestionareApiService> m_service;
};

void TestTesteDemoScenario::init()
{
    m_env = std::make_unique<TestEnv>();
    m_school = installDemoScenario(m_env->backend());
    QVERIFY(await(m_env->context().auth().loginDirect(demo::kTeacherCnp, demo::kPassword, QStringLiteral("bc"),
                                                    UserType::cadre)));
    m_service = m_env->context().service<ChestionareApiService>();
}

void TestTesteDemoScenario::cleanup()
{
    m_service.reset();
    m_env.reset();
}

void TestTesteDemoScenario::subjectsAndChapters()
{
    QList<ElementDenumit> discipline = await(m_service->getDiscipline());
    QCOMPARE(discipline.size(), 3);
    const int mate = named(discipline, QStringLiteral("Matematică"));
    QCOMPARE(await(m_service->getCapitole(mate)).size(), 3);

    const int fizica = await(m_service->addDisciplina(QStringLiteral("Fizică")));
    const int capitol = await(m_service->addCapitol(fizica, QStringLiteral("Optică")));
    await(m_service->updateCapitol(capitol, QStringLiteral("Optică geometrică")));
    QCOMPARE(await(m_service->getCapitole(fizica)).first().denumire, QStringLiteral("Optică geometrică"));
    await(m_service->updateDisciplina(fizica, QStringLiteral("Fizică aplicată")));
    QCOMPARE(await(m_service->getDiscipline()).size(), 4);
    await(m_service->deleteCapitol(capitol));
    QVERIFY(await(m_service->getCapitole(fizica)).isEmpty());
    await(m_service->deleteDisciplina(fizica));
    QCOMPARE(await(m_service->getDiscipline()).size(), 3);

    // A subject or chapter with questionnaires stays.
    QCOMPARE(failureText(m_service->deleteDisciplina(mate)),
             QStringLiteral("Exception: Disciplina are chestionare asociate și nu poate fi ștearsă"));
    const int fractii = named(await(m_service->getCapitole(mate)), QStringLiteral("Fracții"));
    QCOMPARE(failureText(m_service->deleteCapitol(fractii)),
             QStringLiteral("Exception: Capitolul are chestionare asociate și nu poate fi șters"));
    QCOMPARE(failureText(m_service->addDisciplina(QStringLiteral("  "))),
             QStringLiteral("Exception: Denumirea disciplinei este obligatorie"));
}

void TestTesteDemoScenario::libraryQuestionsOptionsAndPictures()
{
    const QList<Chestionar> biblioteca = await(m_service->getBiblioteca());
    QCOMPARE(biblioteca.size(), 4);
    const Chestionar fractii = titled(biblioteca, QStringLiteral("Test fracții"));
    QCOMPARE(fractii.nrIntrebari, 5);
    QVERIFY(titled(biblioteca, QStringLiteral("Satisfacția")).esteSatisfactie());

    ChestionarDetaliu detaliu = await(m_service->getChestionarDetaliu(fractii.id));
    QList<IntrebareDB> intrebari = detaliu.intrebari;
    QCOMPARE(intrebari.size(), 5);
    QStringList tipuri;
    for (const IntrebareDB &q : intrebari)
        tipuri << q.tipIntrebare;
    QCOMPARE(tipuri, (QStringList{QStringLiteral("radio"), QStringLiteral("checkbox"), QStringLiteral("numeric"),
                                  QStringLiteral("radio_text"), QStringLiteral("text")}));
    QVERIFY(intrebari.first().areImagine);
    QCOMPARE(intrebari.first().punctaj, 2.0);

    // The stored picture loads as an image.
    const QByteArray png = await(m_service->incarcaImagine(m_service->imagineIntrebareUrl(intrebari.first().id)));
    QVERIFY(!QImage::fromData(png).isNull());

    // A new question with an option and pictures.
    const int q = await(m_service->addIntrebare(fractii.id, QStringLiteral("Cât este 1/3 din 9?"),
                                                QStringLiteral("radio"), 1.0));
    const int o = await(m_service->addOptiune(q, QStringLiteral("3"), true, false));
    await(m_service->updateOptiune(o, QStringLiteral("3 (trei)"), true, false));
    await(m_service->updateIntrebare(q, QStringLiteral("Cât este 1/3 din 9?"), QStringLiteral("radio"), 2.0));
    const QString base64 = QString::fromLatin1(demoPng(10).toBase64());
    await(m_service->uploadImagineIntrebare(q, base64, QStringLiteral("image/png"), QStringLiteral("a.png")));
    await(m_service->uploadImagineOptiune(o, base64, QStringLiteral("image/png"), QStringLiteral("b.png")));
    QCOMPARE(await(m_service->incarcaImagine(m_service->imagineOptiuneUrl(o))), demoPng(10));
    detaliu = await(m_service->getChestionarDetaliu(fractii.id));
    intrebari = detaliu.intrebari;
    QCOMPARE(intrebari.size(), 6);
    QCOMPARE(intrebari.last().punctaj, 2.0);
    QVERIFY(intrebari.last().areImagine);
    QCOMPARE(intrebari.last().optiuni.first().eticheta, QStringLiteral("3 (trei)"));
    QVERIFY(intrebari.last().optiuni.first().areImagine);
    QCOMPARE(failureText(m_service->uploadImagineIntrebare(q, base64, QStringLiteral("image/bmp"), QStringLiteral("c.bmp"))),
             QStringLiteral("Exception: Tip de imagine neacceptat"));

    await(m_service->deleteImagineOptiune(o));
    await(m_service->deleteImagineIntrebare(q));
    // A question with options is refused; without them it goes.
    QCOMPARE(failureText(m_service->deleteIntrebare(q)),
             QStringLiteral("Exception: Întrebarea are opțiuni; ștergeți mai întâi opțiunile"));
    await(m_service->deleteOptiune(o));
    await(m_service->deleteIntrebare(q));
    QCOMPARE(await(m_service->getChestionarDetaliu(fractii.id)).intrebari.size(), 5);

    await(m_service->updateChestionar(fractii.id, QStringLiteral("Fracții — recapitulare"), std::nullopt));
    const Chestionar updated = titled(await(m_service->getBiblioteca()), QStringLiteral("Fracții — recapitulare"));
    QVERIFY(!updated.descriere);

    // A launched questionnaire stays; an unlaunched one goes.
    QCOMPARE(failureText(m_service->deleteChestionar(fractii.id)),
             QStringLiteral("Exception: Chestionarul a fost lansat și nu poate fi șters"));
    const Chestionar algoritmi = titled(await(m_service->getBiblioteca()), QStringLiteral("Algoritmi"));
    await(m_service->deleteChestionar(algoritmi.id));
    QCOMPARE(await(m_service->getBiblioteca()).size(), 3);
}

void TestTesteDemoScenario::generateAndSave()
{
    const QList<IntrebareAI> generate = await(m_service->genereaza(QStringLiteral("Fracții"), QStringLiteral("gimnaziu"),
                                                                   4, QStringLiteral("Matematică"), QStringLiteral("mix")));
    QCOMPARE(generate.size(), 4);
    QCOMPARE(generate.at(0).tipIntrebare, QStringLiteral("radio"));
    QCOMPARE(generate.at(1).tipIntrebare, QStringLiteral("checkbox"));
    QVERIFY(generate.at(1).areFormula);
    const int id = await(m_service->salveaza(QStringLiteral("Matematică"), QStringLiteral("Fracții"),
                                             QStringLiteral("Test generat"), generate.mid(0, 3)));
    const ChestionarDetaliu detaliu = await(m_service->getChestionarDetaliu(id));
    QCOMPARE(detaliu.intrebari.size(), 3);
    QCOMPARE(detaliu.intrebari.first().optiuni.size(), 4);
    QCOMPARE(failureText(m_service->genereaza(QString(), QString(), 3, QString(), QStringLiteral("radio"))),
             QStringLiteral("Exception: Tema este obligatorie"));
}

void TestTesteDemoScenario::launchesAndResults()
{
    const QList<Trimitere> trimiteri = await(m_service->getTrimiteri());
    QCOMPARE(trimiteri.size(), 3);
    int active = 0;
    bool martor = false;
    bool satisfactie = false;
    for (const Trimitere &t : trimiteri) {
        active += t.esteActiva ? 1 : 0;
        martor = martor || (t.pdfMartor && t.pdfMartor->startsWith(QStringLiteral("http://127.0.0.1")));
        satisfactie = satisfactie || t.esteSatisfactie();
        QVERIFY(t.nrDestinatari > 0);
    }
    QCOMPARE(active, 2);
    QVERIFY(martor);
    QVERIFY(satisfactie);

    const QList<ClasaLansare> clase = await(m_service->getClaseLansare());
    QVERIFY(!clase.isEmpty());
    const ClasaLansare clasa = clase.first();
    const QList<ElevLansare> elevi = await(m_service->getEleviClasa(clasa.idClasa, clasa.anull, clasa.idUnitSc, clasa.idJudet));
    QCOMPARE(elevi.size(), clasa.nrElevi);

    QJsonArray selectati;
    for (const ElevLansare &e : elevi.mid(0, 2))
        selectati.append(QJsonObject{{QStringLiteral("cnp"), e.cnp},
                                     {QStringLiteral("nume_prenume"), e.numePrenumeTrimis},
                                     {QStringLiteral("clasa"), clasa.numeClasa},
                                     {QStringLiteral("anull"), clasa.anull}});
    const Chestionar algoritmi = titled(await(m_service->getBiblioteca()), QStringLiteral("Algoritmi"));
    const LansareRezultat lansare = await(m_service->lansareChestionar(
        algoritmi.id, QStringLiteral("Algoritmi — lucrare"), QStringLiteral("Succes!"), QStringLiteral("2025-10-01 08:00:00"),
        QStringLiteral("2099-10-01 08:00:00"), true, QStringLiteral("cod"), {clasa}, selectati));
    QCOMPARE(lansare.nrDestinatari, QStringLiteral("2"));
    const int id = lansare.trimitereId.value_or(0);

    QJsonObject campuri{{QStringLiteral("titlu_afisat"), QStringLiteral("Algoritmi — lucrare 2")},
                        {QStringLiteral("parola"), QString()}};
    await(m_service->editTriimitere(id, campuri));
    await(m_service->prelungesteTriimitere(id, QStringLiteral("2099-12-01 08:00:00")));
    QCOMPARE(failureText(m_service->prelungesteTriimitere(id, QStringLiteral("2000-01-01 00:00:00"))),
             QStringLiteral("Exception: Data de expirare trebuie să fie după data de început"));
    Trimitere edited;
    for (const Trimitere &t : await(m_service->getTrimiteri()))
        if (t.id == id)
            edited = t;
    QCOMPARE(edited.titluAfisat, QStringLiteral("Algoritmi — lucrare 2"));
    QCOMPARE(edited.expiraLa, QStringLiteral("2099-12-01 08:00:00"));
    QCOMPARE(edited.chestionarTitlu, algoritmi.titlu);

    const RezultateLansare rezultate = await(m_service->getRezultate(id));
    QCOMPARE(rezultate.elevi.size(), 2);
    await(m_service->deleteTriimitere(id));
    QCOMPARE(await(m_service->getTrimiteri()).size(), 3);

    // The finished launch carries papers with PDFs and its answer key.
    for (const Trimitere &t : trimiteri) {
        if (!t.pdfMartor)
            continue;
        const RezultateLansare r = await(m_service->getRezultate(t.id));
        QVERIFY(!r.elevi.isEmpty());
        QVERIFY(r.elevi.first().pdf.startsWith(QStringLiteral("http")));
        QCOMPARE(r.pdfMartor, *t.pdfMartor);
    }
}

void TestTesteDemoScenario::satisfaction()
{
    auto sat = m_env->context().service<SatisfactieApiService>();
    const QList<IntrebareAI> generate =
        await(sat->genereaza(QStringLiteral("ora de sport"), QStringLiteral("gimnaziu"), QStringLiteral("Sport"), 3));
    QCOMPARE(generate.size(), 3);
    QCOMPARE(generate.first().variante.size(), 5);
    QCOMPARE(*generate.first().variante.last().punctajSatisfactie, 5.0);
    const int id = await(sat->salveaza(QStringLiteral("Matematică"), QStringLiteral("Feedback"),
                                       QStringLiteral("Satisfacție sport"), generate));
    const Chestionar saved = titled(await(m_service->getBiblioteca()), QStringLiteral("Satisfacție sport"));
    QCOMPARE(saved.id, id);
    QVERIFY(saved.esteSatisfactie());

    Trimitere launch;
    for (const Trimitere &t : await(m_service->getTrimiteri()))
        if (t.esteSatisfactie())
            launch = t;
    // The report carries the analysis: the global score on its cover and
    // the answers' distribution from its statistics.
    Platform *platform = &m_env->platform();
    QFile raport(await(genereazaRaportPdf(sat, platform, launch.id, QStringLiteral("V A"))));
    QVERIFY(raport.open(QIODevice::ReadOnly));
    const QStringList pages = pdfPageLines(raport.readAll());
    QVERIFY(!pages.isEmpty());
    QVERIFY2(pages.first().contains(QStringLiteral("72%")), qPrintable(pages.first()));
    QVERIFY(pages.join(QLatin1Char(' ')).contains(QStringLiteral("Distribuție răspunsuri")));
    // The centraliser lists the pupils and their answers, each named by its
    // option.
    const auto workbook = office::XlsxReader::fromFile(
        await(exportaCentralizatorExcel(sat, platform, launch.id, QStringLiteral("satisfactie"))));
    const office::Worksheet raspunsuri = workbook->sheet(0);
    int header = 0;
    while (header < raspunsuri.rowCount() && raspunsuri.text(header, 1) != QStringLiteral("Nume și prenume"))
        ++header;
    QVERIFY(raspunsuri.rowCount() > header + 1);
    QSet<QString> answered;
    int papers = 0;
    for (int r = header + 1; r < raspunsuri.rowCount(); ++r) {
        QVERIFY(!raspunsuri.text(r, 1).isEmpty());
        if (raspunsuri.text(r, 3) != QStringLiteral("Trimisă"))
            continue;
        ++papers;
        for (int c = 4; c <= 6; ++c)
            answered << raspunsuri.text(r, c);
    }
    QVERIFY(papers > 0);
    // The launch's three scale questions share the five options, found
    // inside each question and in the reply's own list alike.
    QCOMPARE(answered, (QSet<QString>{QStringLiteral("Deloc de acord (1)"), QStringLiteral("Dezacord (2)"),
                                      QStringLiteral("Neutru (3)"), QStringLiteral("De acord (4)"),
                                      QStringLiteral("Total de acord (5)")}));

    for (const Trimitere &t : await(m_service->getTrimiteri()))
        if (!t.esteSatisfactie()) {
            QCOMPARE(failureText(genereazaRaportPdf(sat, platform, t.id, QStringLiteral("V A"))),
                     QStringLiteral("Exception: Nu există suficiente răspunsuri pentru analiză"));
            break;
        }
}

void TestTesteDemoScenario::otherTeacherSeesNothingOfTheDemoTeacher()
{
    await(m_env->context().signOut());
    QVERIFY(await(m_env->context().auth().loginDirect(demo::kOtherTeacherCnp, demo::kPassword, QStringLiteral("bc"),
                                                    UserType::cadre)));
    auto other = m_env->context().service<ChestionareApiService>();
    QVERIFY(await(other->getDiscipline()).isEmpty());
    QVERIFY(await(other->getBiblioteca()).isEmpty());
    QVERIFY(await(other->getTrimiteri()).isEmpty());
    QCOMPARE(failureText(other->getChestionarDetaliu(m_school->teste.chestionare.first().value(QStringLiteral("id")).toInt())),
             QStringLiteral("Exception: Chestionarul nu a fost găsit"));
}

void TestTesteDemoScenario::callerIsChecked()
{
    // A service built without a sign-in carries no token: refused with 401.
    await(m_env->context().signOut());
    auto anonymous = m_env->context().service<ChestionareApiService>();
    int status = 0;
    try {
        await(anonymous->getDiscipline());
    } catch (const ZentrixError &e) {
        status = -1;
        if (const auto *http = dynamic_cast<const HttpError *>(&e))
            status = http->status();
    }
    QVERIFY(status == 401 || status == -1);
}

QTEST_MAIN(TestTesteDemoScenario)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teste_demo_scenario.moc"
