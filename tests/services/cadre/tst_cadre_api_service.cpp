#include "core/api_service.h"
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/cadre/cadre_api_service.h"
#include "await.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::cadre;
using namespace zentrix::testing;

namespace {

const QString kTeacherCnp = QStringLiteral("1800101040011");
const QString kToken = QStringLiteral("tok+/=123");

QJsonObject teacher(const QString &cnp)
{
    return QJsonObject{{QStringLiteral("cnp"), cnp},
                       {QStringLiteral("id_unitate"), 105},
                       {QStringLiteral("nume"), QStringLiteral("Popescu")},
                       {QStringLiteral("prenume"), QStringLiteral("Andrei")}};
}

QJsonObject addressRow()
{
    return QJsonObject{{QStringLiteral("cnp"), QStringLiteral("5120304040012")},
                       {QStringLiteral("judet"), QStringLiteral("Neamț")},
                       {QStringLiteral("strada"), QStringLiteral("Str. Unirii")}};
}

QJsonObject registruRow()
{
    return QJsonObject{{QStringLiteral("cnp"), QStringLiteral("5120304040012")},
                       {QStringLiteral("numar"), 12},
                       {QStringLiteral("volumul"), QStringLiteral("IV")},
                       {QStringLiteral("pagina"), 3}};
}

QJsonObject contactRow()
{
    return QJsonObject{{QStringLiteral("id_elevi_siiir"), 4101},
                       {QStringLiteral("telefon"), QStringLiteral("0740 000 000")},
                       {QStringLiteral("email"), QStringLiteral("p@x.ro")},
                       {QStringLiteral("primesc_email"), 1}};
}

QJsonObject headerRow()
{
    return QJsonObject{{QStringLiteral("denumire_minister"), QStringLiteral("Ministerul Educației")},
                       {QStringLiteral("judet"), QStringLiteral("Bacău")}};
}

QJsonObject profesorRow()
{
    return QJsonObject{{QStringLiteral("ordine"), 3}, {QStringLiteral("numele_prenumele"), QStringLiteral("Ion")}};
}

ObservatieNoua fullObservation()
{
    ObservatieNoua o;
    o.elevCnp = QStringLiteral("5120304040012");
    o.elevNume = QStringLiteral("Popa M. Ioana");
    o.idClasa = 302;
    o.idUnitSc = 105;
    o.anull = 2025;
    o.categorie = QStringLiteral("Foarte activ");
    o.emoji = QStringLiteral("⭐");
    o.tip = QStringLiteral("pozitiv");
    o.mesaj = QStringLiteral("Bravo!");
    return o;
}

ObservatieNoua plainObservation()
{
    ObservatieNoua o;
    o.elevCnp = QStringLiteral("5120304040012");
    o.elevNume = QStringLiteral("Popa M. Ioana");
    o.categorie = QStringLiteral("Text liber");
    return o;
}

QList<int> absenceIds()
{
    return QList<int>{80001, 80007};
}

// Calls one action by name; results are dropped.
QCoro::Task<> invoke(std::shared_ptr<CadreApiService> s, QString name)
{
    if (name == QLatin1String("getClasses"))
        co_await s->getClasses();
    else if (name == QLatin1String("getSubjects"))
        co_await s->getSubjects();
    else if (name == QLatin1String("getStudents"))
        co_await s->getStudents(2025, 105, 4, 7);
    else if (name == QLatin1String("getGradeValues"))
        co_await s->getGradeValues();
    else if (name == QLatin1String("getDiscipline"))
        co_await s->getDiscipline();
    else if (name == QLatin1String("addDisciplina"))
        co_await s->addDisciplina(QStringLiteral("Robotică & AI"));
    else if (name == QLatin1String("updateDisciplina"))
        co_await s->updateDisciplina(14, QStringLiteral("Robotică"), 1);
    else if (name == QLatin1String("updateDisciplinaValid"))
        co_await s->updateDisciplina(14, std::nullopt, 0);
    else if (name == QLatin1String("deleteDisciplina"))
        co_await s->deleteDisciplina(14);
    else if (name == QLatin1String("getGrades"))
        co_await s->getGrades(4101);
    else if (name == QLatin1String("addGrade"))
        co_await s->addGrade(4101, 11, 10, QStringLiteral("2025-10-01"));
    else if (name == QLatin1String("updateGrade"))
        co_await s->updateGrade(70001, 9, QStringLiteral("2025-10-02"));
    else if (name == QLatin1String("deleteGrade"))
        co_await s->deleteGrade(70001);
    else if (name == QLatin1String("getAbsences"))
        co_await s->getAbsences(4101);
    else if (name == QLatin1String("addAbsence"))
        co_await s->addAbsence(4101, 11);
    else if (name == QLatin1String("deleteAbsence"))
        co_await s->deleteAbsence(80001);
    else if (name == QLatin1String("getStudentAllGrades"))
        co_await s->getStudentAllGrades(4101);
    else if (name == QLatin1String("getStatisticiClasa"))
        co_await s->getStatisticiClasa(2025, 105, 4, 7, 11);
    else if (name == QLatin1String("getStudentProgress"))
        co_await s->getStudentProgress(4101, 11);
    else if (name == QLatin1String("getProfile"))
        co_await s->getProfile();
    else if (name == QLatin1String("updateEmail"))
        co_await s->updateEmail(QStringLiteral("a+b@x.ro"));
    else if (name == QLatin1String("changePassword"))
        co_await s->changePassword(QStringLiteral("vechi"), QStringLiteral("nou#1"));
    else if (name == QLatin1String("checkDiriginte"))
        co_await s->checkDiriginte();
    else if (name == QLatin1String("getAbsenteNemotivate"))
        co_await s->getAbsenteNemotivate();
    else if (name == QLatin1String("motiveazaAbsente"))
        co_await s->motiveazaAbsente(absenceIds());
    else if (name == QLatin1String("getEleviClasa"))
        co_await s->getEleviClasa();
    else if (name == QLatin1String("getCarnetElev"))
        co_await s->getCarnetElev(4101);
    else if (name == QLatin1String("getDiriginteAdrese"))
        co_await s->getDiriginteAdrese();
    else if (name == QLatin1String("getDiriginteRegistru"))
        co_await s->getDiriginteRegistru();
    else if (name == QLatin1String("getDiriginteContacte"))
        co_await s->getDiriginteContacte();
    else if (name == QLatin1String("saveDiriginteAdresa"))
        co_await s->saveDiriginteAdresa(addressRow());
    else if (name == QLatin1String("saveDiriginteRegistru"))
        co_await s->saveDiriginteRegistru(registruRow());
    else if (name == QLatin1String("saveDiriginteContact"))
        co_await s->saveDiriginteContact(contactRow());
    else if (name == QLatin1String("getCatalogOrdine"))
        co_await s->getCatalogOrdine();
    else if (name == QLatin1String("getCatalogOrdineLookups"))
        co_await s->getCatalogOrdineLookups();
    else if (name == QLatin1String("getCatalogOrdineCadreDiscipline"))
        co_await s->getCatalogOrdineCadreDiscipline();
    else if (name == QLatin1String("saveCatalogHeader"))
        co_await s->saveCatalogHeader(headerRow());
    else if (name == QLatin1String("saveCatalogProfesor"))
        co_await s->saveCatalogProfesor(profesorRow());
    else if (name == QLatin1String("deleteCatalogProfesor"))
        co_await s->deleteCatalogProfesor(699);
    else if (name == QLatin1String("getCatalogOrdinePdf"))
        co_await s->getCatalogOrdinePdf();
    else if (name == QLatin1String("getObservatii"))
        co_await s->getObservatii(QStringLiteral("5120304040012"));
    else if (name == QLatin1String("addObservatie"))
        co_await s->addObservatie(fullObservation());
    else if (name == QLatin1String("addObservatieDefaults"))
        co_await s->addObservatie(plainObservation());
    else if (name == QLatin1String("deleteObservatie"))
        co_await s->deleteObservatie(301);
    else
        qFatal("unknown action %s", qPrintable(name));
}

QStringList queryOf(const RecordedRequest &r)
{
    QStringList out;
    for (const auto &item : r.query)
        out << item.first + QLatin1Char('=') + item.second;
    return out;
}

int headerCount(const RecordedRequest &r, const QByteArray &name)
{
    int n = 0;
    for (const auto &h : r.headers)
        if (h.first.toLower() == name.toLower())
            ++n;
    return n;
}

// Every path answers a plain success without data.
void answerEverything(FakeBackend &backend)
{
    const QJsonObject okReply{{QStringLiteral("success"), true}};
    backend.reply(paths::kCadre, {}, FakeReply::envelope(QJsonObject()));
    for (const char *script : {"diriginte.php", "absente_nemotivate.php", "motiveaza_absenta.php", "elevi_clasa.php",
                               "carnet_elev.php", "diriginte_date.php", "catalog_ordine.php"})
        backend.reply(paths::cadreScript(QLatin1String(script)), {}, FakeReply::json(okReply));
    backend.reply(paths::cadreScript(QStringLiteral("observatii.php")), {},
                  FakeReply::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonArray()}}));
}

std::shared_ptr<CadreApiService> signedInService(TestEnv &env, const QString &cnp = kTeacherCnp,
                                                 const QString &token = kToken)
{
    if (!env.signIn(UserType::cadre, teacher(cnp), token, QStringLiteral("cj")))
        qFatal("sign-in failed");
    return env.context().service<CadreApiService>();
}

// Makes one call as the signed-in teacher against a back end that answers
// everything, and checks the single request it sent.
RecordedRequest checkOnlyRequest(TestEnv &env, const QString &call, const QString &path, const QByteArray &method,
                                 const QStringList &query, const QByteArray &body)
{
    auto service = signedInService(env);
    answerEverything(env.backend());
    env.backend().clearRequests();

    zentrix::testing::await(invoke(service, call));

    [&] {
        QCOMPARE(env.backend().requests().size(), 1);
        const RecordedRequest r = env.backend().requests().first();
        QCOMPARE(r.path, path);
        QCOMPARE(r.method, method);
        QCOMPARE(queryOf(r), query);
        if (body.isEmpty())
            QVERIFY(r.body.isEmpty());
        else
            QCOMPARE(r.json(), jsonObject(body));
    }();
    return env.backend().requests().value(0);
}

} // namespace

class TestCadreApiService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sharedClientRequests_data();
    void sharedClientRequests();
    void scriptRequests_data();
    void scriptRequests();
    void scriptHeadersPerSignIn_data();
    void scriptHeadersPerSignIn();
    void nobodySignedIn();
    void serviceFollowsSignIn();
    void userCountyKeptInBody_data();
    void userCountyKeptInBody();
    void callerMapsAreNotChanged();
    void listReplies_data();
    void listReplies();
    void getClassesIgnoresSuccess();
    void absenceReplies_data();
    void absenceReplies();
    void registerListsFromDataOrTop_data();
    void registerListsFromDataOrTop();
    void catalogReads();
    void catalogPdfState_data();
    void catalogPdfState();
    void wholeReplyScripts();
    void observatiiReplies();
    void refusedWrites_data();
    void refusedWrites();
    void writesWithoutSuccessPass_data();
    void writesWithoutSuccessPass();
    void emptyReplyToShownWrite_data();
    void emptyReplyToShownWrite();
    void writeResults();
    void transportFailuresPassThrough();
    void callOutlivesItsCallers_data();
    void callOutlivesItsCallers();
};

// --- requests --------------------------------------------------------------------

void TestCadreApiService::sharedClientRequests_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QStringList>("query");
    QTest::addColumn<QByteArray>("body"); // empty: no body

    const QString j = QStringLiteral("judet=cj");
    auto q = [&](const char *action, QStringList rest = {}) {
        return QStringList{QStringLiteral("action=") + QLatin1String(action), j} + rest;
    };
    QTest::newRow("getClasses") << "getClasses" << QByteArray("GET") << q("classes") << QByteArray();
    QTest::newRow("getSubjects") << "getSubjects" << QByteArray("GET") << q("subjects") << QByteArray();
    QTest::newRow("getStudents") << "getStudents" << QByteArray("GET")
                                 << q("students", {"anull=2025", "id_unit_sc=105", "judet_id=4", "numar_clasa=7"})
                                 << QByteArray();
    QTest::newRow("getGradeValues") << "getGradeValues" << QByteArray("GET") << q("grade_values") << QByteArray();
    QTest::newRow("getDiscipline") << "getDiscipline" << QByteArray("GET") << q("discipline") << QByteArray();
    QTest::newRow("addDisciplina") << "addDisciplina" << QByteArray("POST") << q("discipline")
                                   << QByteArray(R"({"denumire":"Robotică & AI","judet":"cj","token":"tok+/=123"})");
    QTest::newRow("updateDisciplina") << "updateDisciplina" << QByteArray("PUT") << q("discipline", {"id=14"})
                                      << QByteArray(R"({"judet":"cj","token":"tok+/=123","denumire":"Robotică","valid":1})");
    QTest::newRow("updateDisciplina, flag only") << "updateDisciplinaValid" << QByteArray("PUT")
                                                 << q("discipline", {"id=14"})
                                                 << QByteArray(R"({"judet":"cj","token":"tok+/=123","valid":0})");
    QTest::newRow("deleteDisciplina") << "deleteDisciplina" << QByteArray("DELETE") << q("discipline", {"id=14"})
                                      << QByteArray();
    QTest::newRow("getGrades") << "getGrades" << QByteArray("GET") << q("grades", {"id_elevi_siiir=4101"}) << QByteArray();
    QTest::newRow("addGrade") << "addGrade" << QByteArray("POST") << q("grades")
                              << QByteArray(R"({"id_elevi_siiir":4101,"disciplina":11,"nota":10,"data":"2025-10-01",
                                               "semestrul":1,"judet":"cj","token":"tok+/=123"})");
    QTest::newRow("updateGrade") << "updateGrade" << QByteArray("PUT") << q("grades", {"id=70001"})
                                 << QByteArray(R"({"judet":"cj","token":"tok+/=123","nota":9,"data":"2025-10-02"})");
    QTest::newRow("deleteGrade") << "deleteGrade" << QByteArray("DELETE") << q("grades", {"id=70001"}) << QByteArray();
    QTest::newRow("getAbsences") << "getAbsences" << QByteArray("GET") << q("absences", {"id_elevi_siiir=4101"})
                                 << QByteArray();
    QTest::newRow("addAbsence") << "addAbsence" << QByteArray("POST") << q("absences")
                                << QByteArray(R"({"id_elevi_siiir":4101,"disciplina":11,"semestrul":1,"judet":"cj",
                                                 "token":"tok+/=123"})");
    QTest::newRow("deleteAbsence") << "deleteAbsence" << QByteArray("DELETE") << q("absences", {"id=80001"})
                                   << QByteArray();
    QTest::newRow("getStudentAllGrades") << "getStudentAllGrades" << QByteArray("GET")
                                         << q("student_all_grades", {"id_elevi_siiir=4101"}) << QByteArray();
    QTest::newRow("getStatisticiClasa")
        << "getStatisticiClasa" << QByteArray("GET")
        << q("statistici_clasa", {"anull=2025", "id_unit_sc=105", "judet_id=4", "numar_clasa=7", "id_disciplina=11"})
        << QByteArray();
    QTest::newRow("getStudentProgress") << "getStudentProgress" << QByteArray("GET")
                                        << q("student_progress", {"id_elevi_siiir=4101", "id_disciplina=11"})
                                        << QByteArray();
    QTest::newRow("getProfile") << "getProfile" << QByteArray("GET") << q("profile") << QByteArray();
    QTest::newRow("updateEmail") << "updateEmail" << QByteArray("PUT") << q("profile")
                                 << QByteArray(R"({"email":"a+b@x.ro","judet":"cj"})");
    QTest::newRow("changePassword") << "changePassword" << QByteArray("POST") << q("change_password")
                                    << QByteArray(R"({"parola_veche":"vechi","parola_noua":"nou#1","judet":"cj"})");
}

void TestCadreApiService::sharedClientRequests()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, method);
    QFETCH(QStringList, query);
    QFETCH(QByteArray, body);
    TestEnv env;
    const RecordedRequest r = checkOnlyRequest(env, call, paths::kCadre, method, query, body);
    if (QTest::currentTestFailed())
        return;
    // The shared client's own headers; the service adds none.
    QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok+/=123"));
    QVERIFY(!r.hasHeader("X-Cnp"));
}

void TestCadreApiService::scriptRequests_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QStringList>("query");
    QTest::addColumn<QByteArray>("body"); // empty: no body

    const QString j = QStringLiteral("judet=cj");
    const QString t = QStringLiteral("token=tok+/=123");
    auto a = [&](const char *action) { return QStringList{QStringLiteral("action=") + QLatin1String(action), j}; };
    QTest::newRow("checkDiriginte") << "checkDiriginte" << "diriginte.php" << QByteArray("GET") << QStringList{j}
                                    << QByteArray();
    QTest::newRow("getAbsenteNemotivate") << "getAbsenteNemotivate" << "absente_nemotivate.php" << QByteArray("GET")
                                          << QStringList{j} << QByteArray();
    QTest::newRow("motiveazaAbsente") << "motiveazaAbsente" << "motiveaza_absenta.php" << QByteArray("PUT")
                                      << QStringList{j} << QByteArray(R"({"absente":[80001,80007]})");
    QTest::newRow("getEleviClasa") << "getEleviClasa" << "elevi_clasa.php" << QByteArray("GET")
                                   << QStringList{j, "all=1", t} << QByteArray();
    QTest::newRow("getCarnetElev") << "getCarnetElev" << "carnet_elev.php" << QByteArray("GET")
                                   << QStringList{j, "id_elevi_siiir=4101", t} << QByteArray();
    QTest::newRow("getDiriginteAdrese") << "getDiriginteAdrese" << "diriginte_date.php" << QByteArray("GET")
                                        << a("adrese") + QStringList{t} << QByteArray();
    QTest::newRow("getDiriginteRegistru") << "getDiriginteRegistru" << "diriginte_date.php" << QByteArray("GET")
                                          << a("registru") + QStringList{t} << QByteArray();
    QTest::newRow("getDiriginteContacte") << "getDiriginteContacte" << "diriginte_date.php" << QByteArray("GET")
                                          << a("contacte") + QStringList{t} << QByteArray();
    QTest::newRow("saveDiriginteAdresa, county typed by the user")
        << "saveDiriginteAdresa" << "diriginte_date.php" << QByteArray("POST") << a("adresa")
        << QByteArray(R"({"cnp":"5120304040012","judet":"Neamț","strada":"Str. Unirii","token":"tok+/=123"})");
    QTest::newRow("saveDiriginteRegistru")
        << "saveDiriginteRegistru" << "diriginte_date.php" << QByteArray("POST") << a("registru_save")
        << QByteArray(R"({"cnp":"5120304040012","numar":12,"volumul":"IV","pagina":3,"judet":"cj","token":"tok+/=123"})");
    QTest::newRow("saveDiriginteContact")
        << "saveDiriginteContact" << "diriginte_date.php" << QByteArray("POST") << a("contact_save")
        << QByteArray(R"({"id_elevi_siiir":4101,"telefon":"0740 000 000","email":"p@x.ro","primesc_email":1,
                         "judet":"cj","token":"tok+/=123"})");
    QTest::newRow("getCatalogOrdine") << "getCatalogOrdine" << "catalog_ordine.php" << QByteArray("GET")
                                      << a("get_catalog") << QByteArray();
    QTest::newRow("getCatalogOrdineLookups") << "getCatalogOrdineLookups" << "catalog_ordine.php" << QByteArray("GET")
                                             << a("lookups") << QByteArray();
    QTest::newRow("getCatalogOrdineCadreDiscipline") << "getCatalogOrdineCadreDiscipline" << "catalog_ordine.php"
                                                     << QByteArray("GET") << a("cadre_discipline") << QByteArray();
    QTest::newRow("saveCatalogHeader, county typed by the user")
        << "saveCatalogHeader" << "catalog_ordine.php" << QByteArray("POST") << a("save_header")
        << QByteArray(R"({"denumire_minister":"Ministerul Educației","judet":"Bacău"})");
    QTest::newRow("saveCatalogProfesor, no token") << "saveCatalogProfesor" << "catalog_ordine.php" << QByteArray("POST")
                                                   << a("save_profesor")
                                                   << QByteArray(R"({"ordine":3,"numele_prenumele":"Ion","judet":"cj"})");
    QTest::newRow("deleteCatalogProfesor") << "deleteCatalogProfesor" << "catalog_ordine.php" << QByteArray("POST")
                                           << a("delete_profesor") << QByteArray(R"({"id":699})");
    QTest::newRow("getCatalogOrdinePdf") << "getCatalogOrdinePdf" << "catalog_ordine.php" << QByteArray("GET")
                                         << a("get_pdf") << QByteArray();
    QTest::newRow("getObservatii") << "getObservatii" << "observatii.php" << QByteArray("POST") << QStringList()
                                   << QByteArray(R"({"action":"get_observatii","elev_cnp":"5120304040012"})");
    QTest::newRow("addObservatie") << "addObservatie" << "observatii.php" << QByteArray("POST") << QStringList()
                                   << QByteArray(R"({"action":"add_observatie","elev_cnp":"5120304040012",
                                                    "elev_nume":"Popa M. Ioana","id_clasa":302,"id_unit_sc":105,
                                                    "anull":2025,"categorie":"Foarte activ","emoji":"⭐",
                                                    "tip":"pozitiv","mesaj":"Bravo!"})");
    QTest::newRow("addObservatie, defaults") << "addObservatieDefaults" << "observatii.php" << QByteArray("POST")
                                             << QStringList()
                                             << QByteArray(R"({"action":"add_observatie","elev_cnp":"5120304040012",
                                                              "elev_nume":"Popa M. Ioana","id_clasa":0,"id_unit_sc":0,
                                                              "anull":0,"categorie":"Text liber","emoji":"",
                                                              "tip":"neutru","mesaj":""})");
    QTest::newRow("deleteObservatie") << "deleteObservatie" << "observatii.php" << QByteArray("POST") << QStringList()
                                      << QByteArray(R"({"action":"delete_observatie","observatie_id":301})");
}

void TestCadreApiService::scriptRequests()
{
    QFETCH(QString, call);
    QFETCH(QString, script);
    QFETCH(QByteArray, method);
    QFETCH(QStringList, query);
    QFETCH(QByteArray, body);
    TestEnv env;
    const RecordedRequest r = checkOnlyRequest(env, call, paths::cadreScript(script), method, query, body);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
    QCOMPARE(headerCount(r, "X-Cnp"), 1);
    QCOMPARE(r.header("X-Cnp"), kTeacherCnp.toUtf8());
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok+/=123"));
}

void TestCadreApiService::scriptHeadersPerSignIn_data()
{
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("token");
    QTest::newRow("teacher") << kTeacherCnp << kToken;
    QTest::newRow("empty CNP is still sent") << QString() << kToken;
    QTest::newRow("empty token sends a bare Bearer") << kTeacherCnp << QString();
}

void TestCadreApiService::scriptHeadersPerSignIn()
{
    QFETCH(QString, cnp);
    QFETCH(QString, token);
    TestEnv env;
    auto service = signedInService(env, cnp, token);
    answerEverything(env.backend());
    env.backend().clearRequests();
    zentrix::testing::await(invoke(service, QStringLiteral("getEleviClasa")));
    const RecordedRequest r = env.backend().requests().first();
    QCOMPARE(headerCount(r, "X-Cnp"), 1);
    QCOMPARE(r.header("X-Cnp"), cnp.toUtf8());
    QVERIFY(r.hasHeader("Authorization"));
    // Servers trim a header value's trailing blank.
    QCOMPARE(r.header("Authorization"), (QByteArrayLiteral("Bearer ") + token.toUtf8()).trimmed());
    QCOMPARE(r.queryValue(QStringLiteral("token")), token);
    QVERIFY(r.hasQuery(QStringLiteral("token")));
    // The client itself carries the exact values.
    const HttpClient client = service->scriptClient(QStringLiteral("x.php"));
    HeaderList expected = {{"Content-Type", "application/json"}, {"X-Judet", "cj"}, {"X-Cnp", cnp.toUtf8()},
                           {"Authorization", "Bearer " + token.toUtf8()}};
    QCOMPARE(client.config().defaultHeaders, expected);
    QVERIFY(!client.config().interceptor);
    QCOMPARE(client.config().baseUrl.path(), QStringLiteral("/cataloage/api_cadre/x.php"));

    // Bodies of api.php writes carry the token even when it is empty.
    env.backend().clearRequests();
    zentrix::testing::await(invoke(service, QStringLiteral("addAbsence")));
    QVERIFY(env.backend().requests().first().json().contains(QStringLiteral("token")));
    QCOMPARE(env.backend().requests().first().json().value(QStringLiteral("token")).toString(), token);
}

void TestCadreApiService::nobodySignedIn()
{
    TestEnv env;
    auto service = env.context().service<CadreApiService>();
    QCOMPARE(service->judet(), QStringLiteral("bc"));
    QVERIFY(!service->token());
    QVERIFY(!service->cnp());
    answerEverything(env.backend());
    env.backend().reply(paths::kMain, {}, FakeReply::json(QJsonObject{{QStringLiteral("success"), true}}));

    for (const char *call : {"getEleviClasa", "getCarnetElev", "getDiriginteAdrese", "saveDiriginteRegistru",
                             "getObservatii"}) {
        env.backend().clearRequests();
        zentrix::testing::await(invoke(service, QLatin1String(call)));
        const RecordedRequest r = env.backend().requests().first();
        QVERIFY2(!r.hasHeader("X-Cnp"), call);
        QVERIFY2(!r.hasHeader("Authorization"), call);
        QVERIFY2(!r.hasQuery(QStringLiteral("token")), call);
        QVERIFY2(!r.json().contains(QStringLiteral("token")), call);
        QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
    }
    // api.php actions go through the main client when nobody is signed in.
    env.backend().clearRequests();
    zentrix::testing::await(invoke(service, QStringLiteral("addGrade")));
    const RecordedRequest r = env.backend().requests().first();
    QCOMPARE(r.path, paths::kMain);
    QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
    QCOMPARE(r.json().value(QStringLiteral("judet")).toString(), QStringLiteral("bc"));
    QVERIFY(!r.json().contains(QStringLiteral("token")));
}

void TestCadreApiService::serviceFollowsSignIn()
{
    TestEnv env;
    auto before = env.context().service<CadreApiService>();
    QCOMPARE(env.context().service<CadreApiService>(), before);
    QVERIFY(env.signIn(UserType::cadre, teacher(kTeacherCnp), kToken, QStringLiteral("")));
    auto during = env.context().service<CadreApiService>();
    QVERIFY(during != before);
    QCOMPARE(during->judet(), QString()); // an empty county code stays empty
    QCOMPARE(during->token(), std::optional<QString>(kToken));
    QCOMPARE(during->cnp(), std::optional<QString>(kTeacherCnp));
    zentrix::testing::await(env.context().auth().logout());
    auto after = env.context().service<CadreApiService>();
    QVERIFY(after != during);
    QCOMPARE(after->judet(), QStringLiteral("bc"));
    QVERIFY(!after->token());
}

void TestCadreApiService::userCountyKeptInBody_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("script");
    QTest::newRow("pupil address") << "saveDiriginteAdresa" << "diriginte_date.php";
    QTest::newRow("grade-book header") << "saveCatalogHeader" << "catalog_ordine.php";
}

void TestCadreApiService::userCountyKeptInBody()
{
    QFETCH(QString, call);
    QFETCH(QString, script);
    TestEnv env;
    auto service = signedInService(env);
    answerEverything(env.backend());
    zentrix::testing::await(invoke(service, call));
    const RecordedRequest r = env.backend().last(paths::cadreScript(script));
    QVERIFY(r.json().value(QStringLiteral("judet")).toString() != QStringLiteral("cj"));
    QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("cj"));
    QCOMPARE(r.header("X-Judet"), QByteArray("cj"));
}

void TestCadreApiService::callerMapsAreNotChanged()
{
    TestEnv env;
    auto service = signedInService(env);
    answerEverything(env.backend());
    const QJsonObject header = profesorRow();
    zentrix::testing::await(service->saveCatalogProfesor(header));
    QVERIFY(!header.contains(QStringLiteral("judet")));
    QCOMPARE(env.backend().last(paths::cadreScript(QStringLiteral("catalog_ordine.php"))).json().value(
                 QStringLiteral("judet")),
             QJsonValue(QStringLiteral("cj")));
}

// --- replies ---------------------------------------------------------------------

void TestCadreApiService::listReplies_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count"); // -1: the call fails; -2: the server's refusal is raised
    QTest::newRow("subjects ok") << "subjects"
                                 << QByteArray(R"({"success":true,"data":{"subjects":[{"id_disciplina":1},{"id_disciplina":2}]}})")
                                 << 2;
    QTest::newRow("subjects with success 1") << "subjects"
                                             << QByteArray(R"({"success":1,"data":{"subjects":[{"id_disciplina":1}]}})")
                                             << 0;
    QTest::newRow("subjects refused") << "subjects" << QByteArray(R"({"success":false,"message":"x"})") << -2;
    QTest::newRow("students refused") << "students" << QByteArray(R"({"success":false})") << -2;
    QTest::newRow("grade values refused") << "grade_values" << QByteArray(R"({"success":false})") << -2;
    QTest::newRow("absences refused") << "absences" << QByteArray(R"({"success":false,"data":{"absences":[{}],"total":3}})") << -2;
    QTest::newRow("whole grade book refused") << "student_all_grades" << QByteArray(R"({"success":false})") << -2;
    QTest::newRow("subjects without success") << "subjects" << QByteArray(R"({"data":{"subjects":[{"id_disciplina":1}]}})") << 0;
    QTest::newRow("subjects ok, list missing") << "subjects" << QByteArray(R"({"success":true,"data":{}})") << 0;
    QTest::newRow("subjects ok, no data") << "subjects" << QByteArray(R"({"success":true})") << -1;
    QTest::newRow("students, stray entries skipped")
        << "students" << QByteArray(R"({"success":true,"data":{"students":[{"id_elevi_siiir":"4"},3,null]}})") << 1;
    QTest::newRow("grade values") << "grade_values"
                                  << QByteArray(R"({"success":true,"data":{"grade_values":[{"id_nota":2,"nota":1}]}})") << 1;
    QTest::newRow("grades") << "grades" << QByteArray(R"({"success":true,"data":{"grades":[{"nota":9},{"nota":"FB"}]}})")
                            << 2;
    QTest::newRow("grades refused") << "grades" << QByteArray(R"({"success":false,"data":{"grades":[{}]}})") << -2;
    QTest::newRow("discipline") << "discipline" << QByteArray(R"({"success":true,"data":{"discipline":[{"id":"3"}]}})")
                                << 1;
}

void TestCadreApiService::listReplies()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, reply);
    QFETCH(int, count);
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::kCadre, action, FakeReply::json(jsonObject(reply)));
    int got = -1;
    try {
        if (action == QLatin1String("subjects"))
            got = int(await(service->getSubjects()).size());
        else if (action == QLatin1String("students"))
            got = int(await(service->getStudents(0, 0, 0, 0)).size());
        else if (action == QLatin1String("grade_values"))
            got = int(await(service->getGradeValues()).size());
        else if (action == QLatin1String("grades"))
            got = int(await(service->getGrades(1)).size());
        else if (action == QLatin1String("discipline"))
            got = int(await(service->getDiscipline()).size());
        else if (action == QLatin1String("absences"))
            got = int(await(service->getAbsences(1)).absences.size());
        else if (action == QLatin1String("student_all_grades"))
            got = int(await(service->getStudentAllGrades(1)).notare.size());
    } catch (const HttpError &) {
        got = -1;
    } catch (const ServiceError &e) {
        QCOMPARE(e.message(), QStringLiteral("%1").arg(jsonObject(reply).value(QStringLiteral("message")).toString(QStringLiteral("Datele nu au putut fi încărcate"))));
        got = -2;
    }
    QCOMPARE(got, count);
}

void TestCadreApiService::getClassesIgnoresSuccess()
{
    TestEnv env;
    auto service = signedInService(env);
    env.backend().replyOnce(paths::kCadre, QStringLiteral("classes"),
                            FakeReply::json(jsonObject(R"({"success":false,"data":{"classes":[{"id_clase":"12","litera":"A"}]}})")));
    const QList<ClassRoom> classes = await(service->getClasses());
    QCOMPARE(classes.size(), 1);
    QCOMPARE(classes.first().idClase, 12);
    QCOMPARE(classes.first().numeClasa, QStringLiteral("A"));
    // A refusal without the list fails with the server's own message.
    env.backend().replyOnce(paths::kCadre, QStringLiteral("classes"), FakeReply::failure(QStringLiteral("x")));
    try {
        await(service->getClasses());
        QFAIL("a refusal without data must fail");
    } catch (const ServiceError &e) {
        QCOMPARE(e.message(), QStringLiteral("x"));
    }
}

void TestCadreApiService::absenceReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("absences");
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<QJsonValue>("nemotivate");
    QTest::newRow("ok") << QByteArray(
        R"({"success":true,"data":{"absences":[{"id_absenta":1},{"id_absenta":2}],"total":2,"motivate":1,"nemotivate":1}})")
                        << 2 << QJsonValue(2) << QJsonValue(1);
    QTest::newRow("ok without total") << QByteArray(R"({"success":true,"data":{"absences":[]}})") << 0 << QJsonValue(0)
                                      << QJsonValue(0);
    QTest::newRow("counter as text stays text") << QByteArray(R"({"success":true,"data":{"total":"5","nemotivate":"2"}})")
                                                << 0 << QJsonValue(QStringLiteral("5")) << QJsonValue(QStringLiteral("2"));
}

void TestCadreApiService::absenceReplies()
{
    QFETCH(QByteArray, reply);
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::kCadre, QStringLiteral("absences"), FakeReply::json(jsonObject(reply)));
    const AbsenceSummary summary = await(service->getAbsences(4101));
    QTEST(int(summary.absences.size()), "absences");
    QTEST(summary.total, "total");
    QTEST(summary.nemotivate, "nemotivate");
    QCOMPARE(summary.totalCount(), summary.total.isString() ? summary.total.toString().toInt() : summary.total.toInt());
}

void TestCadreApiService::registerListsFromDataOrTop_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("count");
    QTest::newRow("under data") << QByteArray(R"({"success":true,"data":{"elevi":[{"cnp":"1"},{"cnp":"2"}]}})") << 2;
    QTest::newRow("at the top") << QByteArray(R"({"success":true,"elevi":[{"cnp":"1"}]})") << 1;
    QTest::newRow("data without the list") << QByteArray(R"({"success":true,"data":{},"elevi":[{"cnp":"1"}]})") << 1;
    QTest::newRow("refused, no rows") << QByteArray(R"({"success":false,"message":"Nu sunteți diriginte"})") << -1;
    QTest::newRow("empty body") << QByteArray() << 0;
}

void TestCadreApiService::registerListsFromDataOrTop()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, count);
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::cadreScript(QStringLiteral("diriginte_date.php")), {},
                        reply.isEmpty() ? FakeReply::text(QByteArray()) : FakeReply::json(jsonObject(reply)));
    if (count < 0) {
        // A refusal raises with the server's message instead of an empty list.
        QCOMPARE(failureText(invoke(service, QStringLiteral("getDiriginteAdrese"))), QStringLiteral("Exception: Nu sunteți diriginte"));
        QCOMPARE(failureText(invoke(service, QStringLiteral("getDiriginteRegistru"))), QStringLiteral("Exception: Nu sunteți diriginte"));
        QCOMPARE(failureText(invoke(service, QStringLiteral("getDiriginteContacte"))), QStringLiteral("Exception: Nu sunteți diriginte"));
        return;
    }
    QCOMPARE(await(service->getDiriginteAdrese()).size(), count);
    QCOMPARE(await(service->getDiriginteRegistru()).size(), count);
    QCOMPARE(await(service->getDiriginteContacte()).size(), count);
}

void TestCadreApiService::catalogReads()
{
    TestEnv env;
    auto service = signedInService(env);
    const QString script = paths::cadreScript(QStringLiteral("catalog_ordine.php"));
    env.backend().reply(script, QStringLiteral("get_catalog"),
                        FakeReply::json(jsonObject(R"({"success":true,"data":{"header":{"judet":"Bacău"},"profesori":[]}})")));
    const CatalogOrdine catalog = await(service->getCatalogOrdine());
    QVERIFY(catalog.header);
    QCOMPARE(catalog.header->judet, QStringLiteral("Bacău"));
    env.backend().reply(script, QStringLiteral("get_catalog"), FakeReply::json(jsonObject(R"({"data":{"header":{}}})")));
    QVERIFY(!await(service->getCatalogOrdine()).header);
    env.backend().reply(script, QStringLiteral("get_catalog"),
                        FakeReply::json(jsonObject(R"({"success":false,"message":"Sesiune expirată","data":{"header":{}}})")));
    QCOMPARE(failureText(service->getCatalogOrdine()), QStringLiteral("Exception: Sesiune expirată"));
    // An empty list where the header map belongs is no header.
    env.backend().reply(script, QStringLiteral("get_catalog"),
                        FakeReply::json(jsonObject(R"({"success":true,"data":{"header":[],"profesori":[{"ordine":2}]}})")));
    const CatalogOrdine noHeader = await(service->getCatalogOrdine());
    QVERIFY(!noHeader.header);
    QCOMPARE(noHeader.profesori.size(), 1);

    const QByteArray filiere = R"({"id_catalog_filiera":"3","catalog_filiera":"Teoretică"})";
    env.backend().reply(script, QStringLiteral("lookups"),
                        FakeReply::json(jsonObject(R"({"success":true,"data":{"filiere":[)" + filiere + "]}}")));
    const CatalogLookups underData = await(service->getCatalogOrdineLookups());
    QCOMPARE(underData.filiere.size(), 1);
    QCOMPARE(underData.filiere.first().id, 3);
    QCOMPARE(underData.filiere.first().denumire, QStringLiteral("Teoretică"));
    // Without data the lists are read from the reply itself.
    env.backend().reply(script, QStringLiteral("lookups"),
                        FakeReply::json(jsonObject(R"({"success":true,"filiere":[)" + filiere + R"(],"discipline_fm":["Fizică",7]})")));
    const CatalogLookups whole = await(service->getCatalogOrdineLookups());
    QCOMPARE(whole.filiere.size(), 1);
    QCOMPARE(whole.disciplineFm, (QStringList{QStringLiteral("Fizică"), QStringLiteral("7")}));

    env.backend().reply(script, QStringLiteral("cadre_discipline"),
                        FakeReply::json(jsonObject(R"({"success":true,"data":{"cadre_discipline":[{"id_discipline_notare":1},{}]}})")));
    QCOMPARE(await(service->getCatalogOrdineCadreDiscipline()).size(), 2);
    env.backend().reply(script, QStringLiteral("cadre_discipline"),
                        FakeReply::json(jsonObject(R"({"success":false,"cadre_discipline":[{"id_discipline_notare":1}]})")));
    QCOMPARE(await(service->getCatalogOrdineCadreDiscipline()).size(), 1);
    env.backend().reply(script, QStringLiteral("cadre_discipline"), FakeReply::json(jsonObject(R"({"success":true,"data":{}})")));
    QCOMPARE(await(service->getCatalogOrdineCadreDiscipline()).size(), 0);
}

void TestCadreApiService::catalogPdfState_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("failure"); // empty when the state is answered
    QTest::addColumn<bool>("ready");      // a file to open
    QTest::addColumn<QString>("url");     // "none" when absent
    QTest::addColumn<bool>("exista");
    QTest::addColumn<QString>("generare");
    const auto json = [](const char *text) { return FakeReply::json(jsonObject(QByteArray(text))); };
    QTest::newRow("file present") << json(
        R"({"success":true,"data":{"url":"https://x/c.pdf","exista_fisier":true,"data_generare":"2025-11-20 12:30:00"},"message":"OK"})")
                                  << "" << true << "https://x/c.pdf" << true << "2025-11-20 12:30:00";
    QTest::newRow("flag as number 1") << json(R"({"success":true,"data":{"exista_fisier":1,"url":"https://x/c.pdf"}})")
                                      << "" << false << "https://x/c.pdf" << false << "none";
    QTest::newRow("flag without address") << json(R"({"success":true,"data":{"exista_fisier":true}})") << "" << false
                                          << "none" << true << "none";
    QTest::newRow("empty address") << json(R"({"success":true,"data":{"exista_fisier":true,"url":""}})") << "" << false
                                   << "" << true << "none";
    QTest::newRow("not generated") << json(R"({"success":true,"data":{"exista_fisier":false,"url":"https://x/c.pdf"}})")
                                   << "" << false << "https://x/c.pdf" << false << "none";
    // A reply that is not ok is a file not ready, not a failure.
    QTest::newRow("refused with message") << json(R"({"success":false,"message":"Nu există catalog"})") << "" << false
                                          << "none" << false << "none";
    QTest::newRow("refused with a file") << json(
        R"({"success":false,"data":{"exista_fisier":true,"url":"https://x/c.pdf"}})")
                                         << "" << false << "none" << false << "none";
    // Only a request that failed raises.
    QTest::newRow("server error") << FakeReply::text("down", 500)
                                  << "Serverul a răspuns cu eroarea 500 (eroare internă a serverului)." << false
                                  << "none" << false << "none";
    QTest::newRow("connection dropped") << FakeReply::dropped() << "Nu s-a putut comunica cu serverul." << false
                                        << "none" << false << "none";
}

void TestCadreApiService::catalogPdfState()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, failure);
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::cadreScript(QStringLiteral("catalog_ordine.php")), QStringLiteral("get_pdf"), reply);
    if (!failure.isEmpty()) {
        QCOMPARE(failureText(service->getCatalogOrdinePdf()), failure);
        return;
    }
    const CatalogOrdinePdf pdf = await(service->getCatalogOrdinePdf());
    QTEST(pdf.fisierGata, "ready");
    QTEST(pdf.url.value_or(QStringLiteral("none")), "url");
    QTEST(pdf.existaFisier, "exista");
    QTEST(pdf.dataGenerare.value_or(QStringLiteral("none")), "generare");
}

void TestCadreApiService::wholeReplyScripts()
{
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::cadreScript(QStringLiteral("diriginte.php")), {}, FakeReply::text(QByteArray()));
    QVERIFY(!await(service->checkDiriginte()).isDiriginte);
    env.backend().reply(paths::cadreScript(QStringLiteral("diriginte.php")), {},
                        FakeReply::json(jsonObject(R"({"success":true,"is_diriginte":true,"clasa_denumire":"7B"})")));
    const DiriginteStatus status = await(service->checkDiriginte());
    QVERIFY(status.isDiriginte);
    QCOMPARE(status.clasaDenumire, QStringLiteral("7B"));
    env.backend().reply(paths::cadreScript(QStringLiteral("absente_nemotivate.php")), {},
                        FakeReply::json(jsonObject(R"({"success":true,"total_absente_nemotivate":4,"elevi":[]})")));
    QCOMPARE(await(service->getAbsenteNemotivate()).total, QJsonValue(4));
    env.backend().reply(paths::cadreScript(QStringLiteral("absente_nemotivate.php")), {}, FakeReply::text(QByteArray()));
    QCOMPARE(await(service->getAbsenteNemotivate()).totalCount(), std::optional<int>(0));
    env.backend().reply(paths::cadreScript(QStringLiteral("absente_nemotivate.php")), {},
                        FakeReply::json(jsonObject(R"({"success":false,"message":"Nu sunteți diriginte"})")));
    QCOMPARE(failureText(service->getAbsenteNemotivate()), QStringLiteral("Exception: Nu sunteți diriginte"));
    env.backend().reply(paths::cadreScript(QStringLiteral("carnet_elev.php")), {},
                        FakeReply::json(jsonObject(R"({"success":true,"nume_elev":"Popa Ioana","discipline":[]})")));
    QCOMPARE(await(service->getCarnetElev(4101)).numeElev, QStringLiteral("Popa Ioana"));
    env.backend().reply(paths::cadreScript(QStringLiteral("elevi_clasa.php")), {},
                        FakeReply::json(jsonObject(R"({"success":true,"elevi":[{"id_elevi_siiir":"4101"},7]})")));
    QCOMPARE(await(service->getEleviClasa()).size(), 1);
    env.backend().reply(paths::cadreScript(QStringLiteral("elevi_clasa.php")), {}, FakeReply::text("<html>eroare</html>"));
    QVERIFY_THROWS_EXCEPTION(HttpError, await(service->getEleviClasa()));
}

void TestCadreApiService::observatiiReplies()
{
    TestEnv env;
    auto service = signedInService(env);
    const QString script = paths::cadreScript(QStringLiteral("observatii.php"));
    env.backend().reply(script, {}, FakeReply::json(jsonObject(
        R"({"success":true,"data":[{"id":"15","titlu":"⭐ Atent","continut":"Bravo","creat_la":"2025-10-06 10:15:00"},
                                      {"id":"x","titlu":"stricat"},{"id":16}]})")));
    const QList<Observatie> list = await(service->getObservatii(QStringLiteral("5120304040012")));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.first().id, 15);
    QCOMPARE(list.first().titlu, QStringLiteral("⭐ Atent"));
    QCOMPARE(list.last().id, 16);
    env.backend().reply(script, {}, FakeReply::json(jsonObject(R"({"success":false,"data":[{"id":1}]})")));
    QVERIFY(await(service->getObservatii(QStringLiteral("1"))).isEmpty());
    env.backend().reply(script, {}, FakeReply::json(jsonObject(R"({"success":true,"data":{"id":1}})")));
    QVERIFY_THROWS_EXCEPTION(HttpError, await(service->getObservatii(QStringLiteral("1"))));
}

// --- refusals --------------------------------------------------------------------

void TestCadreApiService::refusedWrites_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");
    struct Write {
        const char *call;
        const char *fallback;
    };
    const QList<Write> writes = {
        {"addGrade", "Nota nu a putut fi adăugată"},
        {"updateGrade", "Nota nu a putut fi actualizată"},
        {"deleteGrade", "Nota nu a putut fi ștearsă"},
        {"addAbsence", "Absența nu a putut fi adăugată"},
        {"deleteAbsence", "Absența nu a putut fi ștearsă"},
        {"addDisciplina", "Eroare adăugare disciplină"},
        {"updateDisciplina", "Eroare actualizare disciplină"},
        {"deleteDisciplina", "Eroare ștergere disciplină"},
        {"addObservatie", "Eroare server"},
        {"deleteObservatie", "Eroare server"},
        {"motiveazaAbsente", "Absențele nu au putut fi motivate"},
        {"saveDiriginteAdresa", "Datele nu au putut fi salvate"},
        {"saveDiriginteRegistru", "Datele nu au putut fi salvate"},
        {"saveDiriginteContact", "Datele nu au putut fi salvate"},
        {"saveCatalogHeader", "Datele nu au putut fi salvate"},
        {"saveCatalogProfesor", "Datele nu au putut fi salvate"},
        {"deleteCatalogProfesor", "Rândul nu a putut fi șters"},
        {"updateEmail", "Eroare"},
        {"changePassword", "Eroare"},
        {"getStudentProgress", "Eroare încărcare progres"},
        {"getProfile", "Eroare"},
    };
    for (const Write &w : writes) {
        QTest::addRow("%s, server message", w.call)
            << w.call << QByteArray(R"({"success":false,"message":"Elevul este blocat"})")
            << QStringLiteral("Elevul este blocat");
        QTest::addRow("%s, no message", w.call)
            << w.call << QByteArray(R"({"success":false})") << QString::fromUtf8(w.fallback);
    }
    QTest::newRow("refusal as 0, message under mesaj") << "addGrade" << QByteArray(R"({"success":0,"mesaj":"Catalog închis"})")
                                                       << "Catalog închis";
    QTest::newRow("refusal as text false") << "saveDiriginteContact" << QByteArray(R"({"success":"false","message":""})")
                                           << "Datele nu au putut fi salvate";
}

void TestCadreApiService::refusedWrites()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);
    TestEnv env;
    auto service = signedInService(env);
    answerEverything(env.backend());
    env.backend().reply(paths::kCadre, {}, FakeReply::json(jsonObject(reply)));
    for (const char *script : {"motiveaza_absenta.php", "diriginte_date.php", "catalog_ordine.php", "observatii.php"})
        env.backend().reply(paths::cadreScript(QLatin1String(script)), {}, FakeReply::json(jsonObject(reply)));
    // A refusal of the staff client reads in its display form.
    QCOMPARE(failureText(invoke(service, call)), QStringLiteral("Exception: ") + text);
}

void TestCadreApiService::writesWithoutSuccessPass_data()
{
    QTest::addColumn<QString>("call");
    for (const char *call : {"addGrade", "updateGrade", "deleteGrade", "addAbsence", "deleteAbsence", "motiveazaAbsente",
                             "saveDiriginteAdresa", "saveCatalogHeader", "deleteCatalogProfesor"})
        QTest::newRow(call) << call;
}

void TestCadreApiService::writesWithoutSuccessPass()
{
    QFETCH(QString, call);
    TestEnv env;
    auto service = signedInService(env);
    const QJsonObject noFlag{{QStringLiteral("message"), QStringLiteral("Înregistrat")}};
    env.backend().reply(paths::kCadre, {}, FakeReply::json(noFlag));
    for (const char *script : {"motiveaza_absenta.php", "diriginte_date.php", "catalog_ordine.php"})
        env.backend().reply(paths::cadreScript(QLatin1String(script)), {}, FakeReply::json(noFlag));
    QCOMPARE(failureText(invoke(service, call)), kNoFailure);
    // A write whose reply nobody reads passes on an empty body, but a body
    // that is not JSON (an error page, a PHP warning) is a failure.
    if (call == QLatin1String("updateGrade") || call == QLatin1String("deleteGrade")
        || call == QLatin1String("deleteAbsence")) {
        env.backend().reply(paths::kCadre, {}, FakeReply::text(QByteArray()));
        QCOMPARE(failureText(invoke(service, call)), kNoFailure);
        env.backend().reply(paths::kCadre, {}, FakeReply::text("<br />Warning: mysqli_query()"));
        QVERIFY(failureText(invoke(service, call)) != kNoFailure);
    }
}

void TestCadreApiService::emptyReplyToShownWrite_data()
{
    QTest::addColumn<QString>("call");
    for (const char *call : {"saveDiriginteAdresa", "saveDiriginteRegistru", "saveDiriginteContact", "saveCatalogHeader",
                             "saveCatalogProfesor", "deleteCatalogProfesor"})
        QTest::newRow(call) << call;
}

void TestCadreApiService::emptyReplyToShownWrite()
{
    // These writes show the server's message, or "Salvat"/"Șters" when it has
    // none: an empty 200 confirms nothing and must not read as saved.
    QFETCH(QString, call);
    TestEnv env;
    auto service = signedInService(env);
    for (const char *script : {"diriginte_date.php", "catalog_ordine.php"})
        env.backend().reply(paths::cadreScript(QLatin1String(script)), {}, FakeReply::text(QByteArray()));
    QCOMPARE(failureText(invoke(service, call)), QStringLiteral("Răspunsul serverului nu are forma așteptată."));
}

void TestCadreApiService::writeResults()
{
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::kCadre, QStringLiteral("grades"),
                        FakeReply::json(jsonObject(R"({"success":true,"data":{"id_note_catalog":7}})")));
    QCOMPARE(await(service->addGrade(1, 2, 3, QStringLiteral("2025-10-01"))), std::optional<int>(7));
    env.backend().reply(paths::kCadre, QStringLiteral("absences"), FakeReply::json(jsonObject(R"({"message":"fără steag"})")));
    QVERIFY(!await(service->addAbsence(1, 2)));
    env.backend().reply(paths::kCadre, QStringLiteral("discipline"),
                        FakeReply::json(jsonObject(R"({"success":true,"data":{"id":41,"denumire":"Robotică"}})")));
    const DisciplinaCatalog created = await(service->addDisciplina(QStringLiteral("Robotică")));
    QCOMPARE(created.id, 41);
    QCOMPARE(created.denumire, QStringLiteral("Robotică"));

    const QString registers = paths::cadreScript(QStringLiteral("diriginte_date.php"));
    env.backend().reply(registers, {}, FakeReply::json(jsonObject(R"({"success":true,"message":"Adresa a fost salvată"})")));
    QCOMPARE(await(service->saveDiriginteAdresa(addressRow())), QStringLiteral("Adresa a fost salvată"));
    env.backend().reply(registers, {}, FakeReply::json(jsonObject(R"({"success":true})")));
    QCOMPARE(await(service->saveDiriginteContact(contactRow())), QStringLiteral("Salvat"));
    const QString catalog = paths::cadreScript(QStringLiteral("catalog_ordine.php"));
    env.backend().reply(catalog, {}, FakeReply::json(jsonObject(R"({"success":true})")));
    QCOMPARE(await(service->saveCatalogHeader(headerRow())), QStringLiteral("Salvat"));
    QCOMPARE(await(service->deleteCatalogProfesor(3)), QStringLiteral("Șters"));

    env.backend().reply(paths::kCadre, QStringLiteral("profile"), FakeReply::json(jsonObject(R"({"success":true})")));
    QCOMPARE(await(service->updateEmail(QStringLiteral("a@b.ro"))), QStringLiteral("Email actualizat"));
    env.backend().reply(paths::kCadre, QStringLiteral("change_password"),
                        FakeReply::json(jsonObject(R"({"success":true,"message":"Gata"})")));
    QCOMPARE(await(service->changePassword(QStringLiteral("a"), QStringLiteral("b"))), QStringLiteral("Gata"));
    env.backend().reply(paths::cadreScript(QStringLiteral("motiveaza_absenta.php")), {},
                        FakeReply::json(jsonObject(R"({"success":true,"motivate":2})")));
    QCOMPARE(failureText(service->motiveazaAbsente(absenceIds())), kNoFailure);
}

void TestCadreApiService::transportFailuresPassThrough()
{
    TestEnv env;
    auto service = signedInService(env);
    env.backend().reply(paths::kCadre, {}, FakeReply::failure(QStringLiteral("Interzis"), 403));
    env.backend().reply(paths::cadreScript(QStringLiteral("observatii.php")), {},
                        FakeReply::failure(QStringLiteral("Interzis"), 500));
    for (const char *call : {"getClasses", "addGrade", "deleteGrade", "addObservatie"}) {
        try {
            zentrix::testing::await(invoke(service, QLatin1String(call)));
            QFAIL(call);
        } catch (const HttpError &e) {
            QVERIFY(e.status() == 403 || e.status() == 500);
            QVERIFY(!e.text().contains(QStringLiteral("tok")));
        }
    }
}

void TestCadreApiService::callOutlivesItsCallers_data()
{
    QTest::addColumn<bool>("ownerBound");
    QTest::addColumn<QString>("call");
    QTest::newRow("shared service, api.php write") << false << "addGrade";
    QTest::newRow("shared service, script write") << false << "saveDiriginteContact";
    QTest::newRow("owner-bound service, api.php write") << true << "addGrade";
    QTest::newRow("owner-bound service, script read") << true << "getAbsenteNemotivate";
}

void TestCadreApiService::callOutlivesItsCallers()
{
    QFETCH(bool, ownerBound);
    QFETCH(QString, call);
    TestEnv env;
    QObject owner;
    std::shared_ptr<CadreApiService> service = signedInService(env);
    if (ownerBound)
        service = env.context().service<CadreApiService>(&owner);
    const FakeReply slow = FakeReply::json(jsonObject(R"({"success":true,"data":{}})")).delayed(300);
    env.backend().reply(paths::kCadre, {}, slow);
    env.backend().reply(paths::cadreScript(QStringLiteral("diriginte_date.php")), {}, slow);
    env.backend().reply(paths::cadreScript(QStringLiteral("absente_nemotivate.php")), {}, slow);

    env.backend().clearRequests();
    QCoro::Task<> task = invoke(service, call);
    // Every holder lets go while the request is under way: the caller, and
    // the context through a sign-out.
    std::weak_ptr<CadreApiService> alive = service;
    service.reset();
    zentrix::testing::await(env.context().auth().logout());
    QVERIFY(env.context().service<CadreApiService>() != alive.lock());
    QVERIFY(!alive.expired());

    QCOMPARE(failureText(std::move(task)), kNoFailure);
    QCOMPARE(env.backend().requests().size(), 1);
    // The finished call let the service go.
    QTRY_VERIFY(alive.expired());
}

QTEST_GUILESS_MAIN(TestCadreApiService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_cadre_api_service.moc"
