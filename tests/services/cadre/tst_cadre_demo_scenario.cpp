// The demo back end answers every staff action for the demo teacher, and
// its writes change what later reads return.
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/http_client.h"
#include "core/providers/auth_provider.h"
#include "services/cadre/cadre_api_service.h"
#include "await.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonArray>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::cadre;
using namespace zentrix::testing;

namespace {

ClassRoom classNamed(const QList<ClassRoom> &classes, const QString &name)
{
    for (const ClassRoom &c : classes)
        if (c.numeClasa == name)
            return c;
    qFatal("no class %s", qPrintable(name));
}

} // namespace

class TestCadreDemoScenario : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void classesPupilsAndValues();
    void gradesAndAbsencesRoundTrip();
    void refusalsOfTheDemo();
    void subjectsAndProgress();
    void accountActions();
    void classMasterAbsences();
    void classMasterRegisters();
    void catalogOrdine();
    void observations();
    void otherTeacherIsNoClassMaster();
    void passwordChangeIsReal();
    void everyActionChecksTheCaller_data();
    void everyActionChecksTheCaller();
    void unknownMethodOrActionIsRefused();

private:
    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<CadreApiService> m_service;
};

void TestCadreDemoScenario::init()
{
    m_env = std::make_unique<TestEnv>();
    installDemoScenario(m_env->backend());
    QVERIFY(await(m_env->context().auth().loginDirect(demo::kTeacherCnp, demo::kPassword, QStringLiteral("bc"),
                                                    UserType::cadre)));
    m_service = m_env->context().service<CadreApiService>();
}

void TestCadreDemoScenario::cleanup()
{
    m_service.reset();
    m_env.reset();
}

void TestCadreDemoScenario::classesPupilsAndValues()
{
    const QList<ClassRoom> classes = await(m_service->getClasses());
    QCOMPARE(classes.size(), 3);
    bool qualifierClass = false;
    for (const ClassRoom &c : classes) {
        const QList<Student> pupils =
            await(m_service->getStudents(c.anullOrZero(), c.idUnitScOrZero(), c.judetOrZero(), c.numarClasaOrZero()));
        QVERIFY(pupils.size() >= 20 && pupils.size() <= 30);
        QCOMPARE(pupils.size(), c.numarElevi);
        for (const Student &p : pupils) {
            QCOMPARE(p.cnp.size(), 13);
            QVERIFY(!p.displayName().trimmed().isEmpty());
        }
        qualifierClass = qualifierClass || pupils.first().usesQualifiers();
    }
    QVERIFY(qualifierClass);
    QCOMPARE(await(m_service->getSubjects()).size(), 3);
    const QList<GradeValue> values = await(m_service->getGradeValues());
    QCOMPARE(gradeValuesFor(values, false).size(), 10);
    QCOMPARE(gradeValuesFor(values, true).size(), 5);
}

void TestCadreDemoScenario::gradesAndAbsencesRoundTrip()
{
    const ClassRoom c = classNamed(await(m_service->getClasses()), QStringLiteral("5A"));
    const QList<Student> pupils = await(m_service->getStudents(c.anullOrZero(), c.idUnitScOrZero(), c.judetOrZero(),
                                                             c.numarClasaOrZero()));
    const Student pupil = pupils.first();
    const int before = await(m_service->getGrades(pupil.idEleviSiiir)).size();
    QVERIFY(before > 0);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    await(m_service->addGrade(pupil.idEleviSiiir, 11, 11, today));
    QList<Grade> grades = await(m_service->getGrades(pupil.idEleviSiiir));
    QCOMPARE(grades.size(), before + 1);
    const Grade added = grades.last();
    QCOMPARE(added.nota, std::optional<QString>(QStringLiteral("10")));
    QVERIFY(added.esteAzi);
    await(m_service->updateGrade(added.idNoteCatalog, 10, today));
    QCOMPARE(await(m_service->getGrades(pupil.idEleviSiiir)).last().nota, std::optional<QString>(QStringLiteral("9")));
    await(m_service->deleteGrade(added.idNoteCatalog));
    QCOMPARE(await(m_service->getGrades(pupil.idEleviSiiir)).size(), before);

    const AbsenceSummary absBefore = await(m_service->getAbsences(pupil.idEleviSiiir));
    await(m_service->addAbsence(pupil.idEleviSiiir, 12));
    const AbsenceSummary absAfter = await(m_service->getAbsences(pupil.idEleviSiiir));
    QCOMPARE(absAfter.totalCount(), absBefore.totalCount() + 1);
    QCOMPARE(absAfter.nemotivateCount(), absBefore.nemotivateCount() + 1);
    await(m_service->deleteAbsence(absAfter.absences.last().idAbsenta));
    QCOMPARE(await(m_service->getAbsences(pupil.idEleviSiiir)).totalCount(), absBefore.totalCount());

    const QString notare = await(m_service->getStudentAllGrades(pupil.idEleviSiiir)).notare;
    QVERIFY(notare.contains(QStringLiteral("<br>")));
    const StatisticiClasa stats = await(m_service->getStatisticiClasa(c.anullOrZero(), c.idUnitScOrZero(),
                                                                    c.judetOrZero(), c.numarClasaOrZero(), 11));
    QVERIFY(stats.elevi);
    QCOMPARE(stats.elevi->size(), pupils.size());
    QCOMPARE(stats.disciplina, QStringLiteral("Matematică"));
}

void TestCadreDemoScenario::refusalsOfTheDemo()
{
    const ClassRoom c = classNamed(await(m_service->getClasses()), QStringLiteral("5A"));
    const QList<Student> pupils = await(m_service->getStudents(c.anullOrZero(), c.idUnitScOrZero(), c.judetOrZero(),
                                                             c.numarClasaOrZero()));
    const auto blocked = std::find_if(pupils.begin(), pupils.end(), [](const Student &s) { return s.blocat; });
    QVERIFY(blocked != pupils.end());
    QCOMPARE(failureText(m_service->addGrade(blocked->idEleviSiiir, 11, 10, QStringLiteral("2025-10-01"))),
             QStringLiteral("Exception: Elevul este blocat de administrator"));
    QCOMPARE(failureText(m_service->deleteGrade(1)), QStringLiteral("Exception: Nota nu există"));
    QCOMPARE(failureText(m_service->motiveazaAbsente(QList<int>())),
             QStringLiteral("Exception: Nu a fost selectată nicio absență"));
}

void TestCadreDemoScenario::subjectsAndProgress()
{
    const int before = await(m_service->getDiscipline()).size();
    const DisciplinaCatalog created = await(m_service->addDisciplina(QStringLiteral("Robotică")));
    const int id = created.id;
    QVERIFY(id > 0);
    QCOMPARE(created.denumire, QStringLiteral("Robotică"));
    QList<DisciplinaCatalog> list = await(m_service->getDiscipline());
    QVERIFY(list.last().valid);
    await(m_service->updateDisciplina(id, std::nullopt, 0));
    list = await(m_service->getDiscipline());
    QCOMPARE(list.size(), before + 1);
    QCOMPARE(list.last().id, id);
    QVERIFY(!list.last().valid);
    await(m_service->deleteDisciplina(id));
    QCOMPARE(await(m_service->getDiscipline()).size(), before);
    QCOMPARE(failureText(m_service->addDisciplina(QStringLiteral(" "))),
             QStringLiteral("Exception: Denumirea disciplinei este obligatorie"));

    const QList<ElevClasa> elevi = await(m_service->getEleviClasa());
    const int pupilId = elevi.first().idEleviSiiir;
    QVERIFY(pupilId > 0);
    const ProgresElev progress = await(m_service->getStudentProgress(pupilId, 11));
    QVERIFY(!progress.note.isEmpty());
    QCOMPARE(progress.clasa, std::optional<QString>(QStringLiteral("7B")));
}

void TestCadreDemoScenario::accountActions()
{
    QVERIFY(await(m_service->getProfile()).email.contains(QLatin1Char('@')));
    await(m_service->updateEmail(QStringLiteral("nou@scoala.ro")));
    QCOMPARE(await(m_service->getProfile()).email, QStringLiteral("nou@scoala.ro"));
    QCOMPARE(failureText(m_service->changePassword(QStringLiteral("gresit"), QStringLiteral("parola2"))),
             QStringLiteral("Exception: Parola veche este incorectă"));
    QCOMPARE(await(m_service->changePassword(demo::kPassword, QStringLiteral("parola2"))),
             QStringLiteral("Parola a fost schimbată cu succes"));
}

void TestCadreDemoScenario::classMasterAbsences()
{
    const DiriginteStatus check = await(m_service->checkDiriginte());
    QVERIFY(check.isDiriginte);
    QCOMPARE(check.clasaDenumire, QStringLiteral("7B"));

    const AbsenteNemotivate open = await(m_service->getAbsenteNemotivate());
    const int total = open.totalCount().value_or(0);
    QVERIFY(total > 0);
    bool grouped = false;
    bool flatOnly = false;
    for (const ElevAbsente &e : open.elevi) {
        grouped = grouped || !e.discipline.isEmpty();
        flatOnly = flatOnly || e.discipline.isEmpty();
        QVERIFY(!e.nume.isEmpty());
        QVERIFY(!e.absente.isEmpty());
    }
    QVERIFY(grouped && flatOnly);

    QList<int> ids;
    for (const AbsentaNemotivata &a : open.elevi.first().absente)
        ids << a.idOrZero();
    QVERIFY(!ids.contains(0));
    await(m_service->motiveazaAbsente(ids));
    QCOMPARE(await(m_service->getAbsenteNemotivate()).totalCount(), std::optional<int>(total - int(ids.size())));

    const QList<ElevClasa> pupils = await(m_service->getEleviClasa());
    QVERIFY(pupils.size() >= 20);
    QVERIFY(!pupils.first().nume.isEmpty());
    const CarnetElev carnet = await(m_service->getCarnetElev(pupils.first().idEleviSiiir));
    QVERIFY(!carnet.numeElev.isEmpty());
    QVERIFY(carnet.discipline.size() >= 5);
    QVERIFY(!carnet.discipline.first().disciplina.isEmpty());
}

void TestCadreDemoScenario::classMasterRegisters()
{
    QList<AdresaElev> adrese = await(m_service->getDiriginteAdrese());
    QVERIFY(adrese.size() >= 20);
    const auto missing = std::find_if(adrese.begin(), adrese.end(), [](const AdresaElev &r) { return !r.complete(); });
    QVERIFY(missing != adrese.end());
    const QString cnp = missing->cnp.toString();
    QJsonObject body{{QStringLiteral("cnp"), cnp},
                     {QStringLiteral("judet"), QStringLiteral("Neamț")},
                     {QStringLiteral("localitate"), QStringLiteral("Roman")}};
    QCOMPARE(await(m_service->saveDiriginteAdresa(body)), QStringLiteral("Adresa a fost salvată"));
    adrese = await(m_service->getDiriginteAdrese());
    for (const AdresaElev &r : adrese)
        if (r.cnp.toString() == cnp) {
            QVERIFY(r.complete());
            // The county the user typed reaches the server.
            QVERIFY(r.adresa);
            QCOMPARE(r.adresa->judet, QStringLiteral("Neamț"));
            QCOMPARE(r.adresa->localitate, QStringLiteral("Roman"));
        }

    const QList<RegistruElev> registru = await(m_service->getDiriginteRegistru());
    QJsonObject entry{{QStringLiteral("cnp"), registru.last().cnp},
                      {QStringLiteral("numar"), 1500},
                      {QStringLiteral("volumul"), QStringLiteral("V")},
                      {QStringLiteral("pagina"), 12}};
    await(m_service->saveDiriginteRegistru(entry));
    const RegistruElev saved = await(m_service->getDiriginteRegistru()).last();
    QVERIFY(saved.complete());
    QCOMPARE(saved.registru.numar, std::optional<QString>(QStringLiteral("1500")));
    QCOMPARE(saved.registru.volumul, std::optional<QString>(QStringLiteral("V")));

    const QList<ContactElev> contacte = await(m_service->getDiriginteContacte());
    QJsonObject contact{{QStringLiteral("id_elevi_siiir"), contacte.first().idEleviSiiir},
                        {QStringLiteral("telefon"), QStringLiteral("0744 123 456")},
                        {QStringLiteral("email"), QStringLiteral("parinte@example.ro")},
                        {QStringLiteral("primesc_email"), 1}};
    await(m_service->saveDiriginteContact(contact));
    const ContactElev savedContact = await(m_service->getDiriginteContacte()).first();
    QCOMPARE(savedContact.telefon, QStringLiteral("0744 123 456"));
    QVERIFY(savedContact.hasEmail());
    QVERIFY(savedContact.primescEmail);
    QJsonObject stranger{{QStringLiteral("cnp"), QStringLiteral("0000000000000")}};
    QCOMPARE(failureText(m_service->saveDiriginteRegistru(stranger)),
             QStringLiteral("Exception: Elevul nu a fost găsit în clasa dumneavoastră"));
}

void TestCadreDemoScenario::catalogOrdine()
{
    CatalogOrdine catalog = await(m_service->getCatalogOrdine());
    QVERIFY(catalog.header);
    QVERIFY(!catalog.header->denumireMinister.isEmpty());
    const int rows = int(catalog.profesori.size());
    QVERIFY(rows > 5);
    const CatalogLookups lookups = await(m_service->getCatalogOrdineLookups());
    QVERIFY(!lookups.filiere.isEmpty());
    QVERIFY(!lookups.profiluri.isEmpty());
    QVERIFY(!lookups.specializari.isEmpty());
    QVERIFY(!lookups.domenii.isEmpty());
    QVERIFY(!lookups.domenii.first().denumire.isEmpty());
    QVERIFY(!lookups.disciplineFm.isEmpty());
    const QList<CadruDisciplina> cadre = await(m_service->getCatalogOrdineCadreDiscipline());
    QVERIFY(!cadre.isEmpty());

    QJsonObject header{{QStringLiteral("denumire_minister"), catalog.header->denumireMinister},
                       {QStringLiteral("unitatea_de_invatamant"), catalog.header->unitateaDeInvatamant},
                       {QStringLiteral("judet"), QStringLiteral("Vaslui")}};
    await(m_service->saveCatalogHeader(header));
    catalog = await(m_service->getCatalogOrdine());
    QCOMPARE(catalog.header->judet, QStringLiteral("Vaslui"));

    QJsonObject column{{QStringLiteral("ordine"), 9},
                       {QStringLiteral("cadru_disciplina"), QString::number(cadre.first().idDisciplineNotare)},
                       {QStringLiteral("numele_prenumele"), QStringLiteral("Vasilescu Elena")},
                       {QStringLiteral("disci_standard"), QStringLiteral("Limba și literatura română")}};
    await(m_service->saveCatalogProfesor(column));
    const QList<ProfesorColoana> profesori = await(m_service->getCatalogOrdine()).profesori;
    QCOMPARE(profesori.size(), rows + 1);
    int newId = 0;
    for (const ProfesorColoana &p : profesori)
        if (p.ordine == 9)
            newId = p.idCatalogOrdineProfesoriLaCatedra;
    QVERIFY(newId > 0);
    QCOMPARE(await(m_service->deleteCatalogProfesor(newId)), QStringLiteral("Coloana a fost ștearsă"));
    QCOMPARE(failureText(m_service->deleteCatalogProfesor(newId)), QStringLiteral("Exception: Rândul nu există"));

    const CatalogOrdinePdf pdf = await(m_service->getCatalogOrdinePdf());
    QVERIFY(pdf.existaFisier);
    QVERIFY(pdf.url.has_value());
    HttpClientConfig config;
    config.baseUrl = QUrl(*pdf.url);
    HttpClient client(&m_env->context().network(), config);
    const HttpResponse file = await(client.get());
    QVERIFY(file.body.startsWith("%PDF-"));
}

void TestCadreDemoScenario::observations()
{
    const QString cnp = await(m_service->getDiriginteAdrese()).first().cnp.toString();
    const int before = await(m_service->getObservatii(cnp)).size();
    ObservatieNoua o;
    o.elevCnp = cnp;
    o.elevNume = QStringLiteral("Elev");
    o.categorie = QStringLiteral("Atent");
    o.emoji = QStringLiteral("👀");
    o.tip = QStringLiteral("pozitiv");
    await(m_service->addObservatie(o));
    const QList<Observatie> list = await(m_service->getObservatii(cnp));
    QCOMPARE(list.size(), before + 1);
    QCOMPARE(list.first().titlu, QStringLiteral("👀 Atent"));
    await(m_service->deleteObservatie(list.first().id));
    QCOMPARE(await(m_service->getObservatii(cnp)).size(), before);
    QCOMPARE(failureText(m_service->deleteObservatie(list.first().id)), QStringLiteral("Exception: Observația nu există"));
}

void TestCadreDemoScenario::otherTeacherIsNoClassMaster()
{
    // The same scripts for another teacher of the school, signed in.
    const QJsonObject login = await(m_env->context().api().loginCadre(demo::kOtherTeacherCnp, demo::kPassword,
                                                                     QStringLiteral("bc")));
    const QString token = login.value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString();
    QVERIFY(!token.isEmpty());
    const auto other = CadreApiService::make(m_env->context().api(), QStringLiteral("bc"), token,
                                             demo::kOtherTeacherCnp);
    QVERIFY(!await(other->checkDiriginte()).isDiriginte);
    // The registers refuse a teacher who leads no class; the refusal's
    // message reaches the caller.
    QCOMPARE(failureText(other->getDiriginteAdrese()), QStringLiteral("Exception: Nu sunteți diriginte al unei clase"));
    QCOMPARE(failureText(other->getAbsenteNemotivate()), QStringLiteral("Exception: Nu sunteți diriginte al unei clase"));
}

void TestCadreDemoScenario::passwordChangeIsReal()
{
    ApiService &api = m_env->context().api();
    // Whether the teacher signs in with password in county; a refusal is a 401.
    const auto signsIn = [&api](const QString &password, const QString &county) {
        try {
            return await(api.loginCadre(demo::kTeacherCnp, password, county)).value(QStringLiteral("success")).toBool();
        } catch (const HttpError &e) {
            if (e.status() != 401)
                throw;
        }
        return false;
    };
    QVERIFY(signsIn(demo::kPassword, QStringLiteral("bc")));
    QVERIFY(!signsIn(QStringLiteral("parola2"), QStringLiteral("bc")));
    await(m_service->changePassword(demo::kPassword, QStringLiteral("parola2")));
    QVERIFY(signsIn(QStringLiteral("parola2"), QStringLiteral("bc")));
    QVERIFY(!signsIn(demo::kPassword, QStringLiteral("bc")));
    // Another county does not know the account.
    QVERIFY(!signsIn(QStringLiteral("parola2"), QStringLiteral("cj")));
}

// A request of the staff back end as the client sends it, less what a row
// takes away.
void TestCadreDemoScenario::everyActionChecksTheCaller_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("status");
    const QString api = paths::kCadre;
    const QString diriginte = paths::cadreScript(QStringLiteral("diriginte.php"));
    const QString registers = paths::cadreScript(QStringLiteral("diriginte_date.php"));
    const QString observatii = paths::cadreScript(QStringLiteral("observatii.php"));
    for (const QString &change : {QStringLiteral("none"), QStringLiteral("no token"), QStringLiteral("unknown token"),
                                  QStringLiteral("no county header"), QStringLiteral("other county")}) {
        const int status = change == QLatin1String("none") ? 200
            : change.contains(QLatin1String("token"))     ? 401
                                                           : 403;
        const auto tag = [&change](const char *what) { return QByteArray(what) + ", " + change.toUtf8(); };
        QTest::newRow(tag("classes").constData()) << api << QByteArray("GET") << "classes" << change << status;
        QTest::newRow(tag("grade write").constData()) << api << QByteArray("POST") << "grades" << change << status;
        QTest::newRow(tag("class master").constData()) << diriginte << QByteArray("GET") << "" << change << status;
        QTest::newRow(tag("registers").constData()) << registers << QByteArray("GET") << "adrese" << change << status;
        QTest::newRow(tag("observations").constData()) << observatii << QByteArray("POST") << "get_observatii"
                                                       << change << status;
    }
    QTest::newRow("sibling script without X-Cnp") << diriginte << QByteArray("GET") << "" << "no cnp" << 403;
    QTest::newRow("register without the query token") << registers << QByteArray("GET") << "adrese"
                                                       << "no query token" << 401;
    QTest::newRow("grade write without the body token") << api << QByteArray("POST") << "grades"
                                                        << "no body token" << 401;
    QTest::newRow("grade read without the county in the query") << api << QByteArray("GET") << "grades"
                                                                 << "no county query" << 403;
}

void TestCadreDemoScenario::everyActionChecksTheCaller()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, method);
    QFETCH(QString, action);
    QFETCH(QString, change);
    QFETCH(int, status);
    const std::optional<QString> signedIn = m_env->context().api().token();
    QVERIFY(signedIn);
    const QString token = change == QLatin1String("unknown token") ? QStringLiteral("demo-cadru-999") : *signedIn;
    const QString county = change == QLatin1String("other county") ? QStringLiteral("cj") : QStringLiteral("bc");

    QueryItems query;
    if (!action.isEmpty() && method == "GET")
        query.append(qMakePair(QStringLiteral("action"), action));
    if (change != QLatin1String("no county query"))
        query.append(qMakePair(QStringLiteral("judet"), county));
    if (change != QLatin1String("no query token"))
        query.append(qMakePair(QStringLiteral("token"), token));
    query.append(qMakePair(QStringLiteral("id_elevi_siiir"), QStringLiteral("4100")));
    HttpClientConfig config;
    config.baseUrl = m_env->context().api().hostUrl(script);
    config.defaultHeaders.append(qMakePair(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")));
    if (change != QLatin1String("no county header"))
        config.defaultHeaders.append(qMakePair(QByteArrayLiteral("X-Judet"), county.toUtf8()));
    if (change != QLatin1String("no cnp"))
        config.defaultHeaders.append(qMakePair(QByteArrayLiteral("X-Cnp"), demo::kTeacherCnp.toUtf8()));
    if (change != QLatin1String("no token"))
        config.defaultHeaders.append(
            qMakePair(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8()));
    HttpClient client(&m_env->context().network(), config);
    QJsonObject body{{QStringLiteral("judet"), county},
                     {QStringLiteral("id_elevi_siiir"), 4100},
                     {QStringLiteral("disciplina"), 11},
                     {QStringLiteral("nota"), 10},
                     {QStringLiteral("data"), QStringLiteral("2025-10-01")}};
    if (method == "POST" && !action.isEmpty())
        body.insert(QStringLiteral("action"), action);
    if (change != QLatin1String("no body token"))
        body.insert(QStringLiteral("token"), token);
    int answered = 0;
    QJsonObject reply;
    try {
        const HttpResponse response = await(method == "GET" ? client.get(QString(), query)
                                                          : client.postJson(QString(), body, query));
        answered = response.status;
        reply = response.jsonObject();
    } catch (const HttpError &e) {
        answered = e.status();
        reply = QJsonDocument::fromJson(e.body()).object();
    }
    QCOMPARE(answered, status);
    if (status != 200) {
        QCOMPARE(reply.value(QStringLiteral("success")), QJsonValue(false));
        QVERIFY(!reply.value(QStringLiteral("message")).toString().isEmpty());
    }
}

void TestCadreDemoScenario::unknownMethodOrActionIsRefused()
{
    const QString token = *m_env->context().api().token();
    HttpClientConfig config;
    config.baseUrl = m_env->context().api().hostUrl(paths::kCadre);
    config.defaultHeaders.append(qMakePair(QByteArrayLiteral("X-Judet"), QByteArrayLiteral("bc")));
    config.defaultHeaders.append(
        qMakePair(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8()));
    HttpClient client(&m_env->context().network(), config);
    const auto statusOf = [&client](QByteArray method, QString action) {
        QueryItems query{qMakePair(QStringLiteral("action"), action), qMakePair(QStringLiteral("judet"), QStringLiteral("bc")),
                         qMakePair(QStringLiteral("id"), QStringLiteral("1"))};
        try {
            return await(client.send(method, QString(), query, std::nullopt, {})).status;
        } catch (const HttpError &e) {
            return e.status();
        }
    };
    // A method the action does not know is not taken for another one.
    QCOMPARE(statusOf("PATCH", QStringLiteral("grades")), 405);
    QCOMPARE(statusOf("PUT", QStringLiteral("classes")), 405);
    QCOMPARE(statusOf("GET", QStringLiteral("no_such_action")), 404);
    // The known method still answers.
    QCOMPARE(statusOf("DELETE", QStringLiteral("grades")), 200);
}

QTEST_GUILESS_MAIN(TestCadreDemoScenario)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_cadre_demo_scenario.moc"
