// Filling the unit's Word templates: the values each source gives (the
// day, the unit, a client, a contract), the names, titles and notes of the
// documents produced, and the service's download, fill and store against
// the demo back end, with the stored file read back.
#include "../office/docx_fixture.h"

#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "services/contracte/contract_files.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/template_fill_service.h"
#include "services/office/docx_package.h"
#include "services/off_thread.h"
#include "await.h"
#include "scenario/demo_contracte.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QJsonArray>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QTest>

#include <thread>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

using FillValues = QMap<QString, QString>;

Client fillClient(const QJsonObject &json)
{
    QJsonObject base{{QStringLiteral("id"), 1}, {QStringLiteral("denumire"), QStringLiteral("Vlaicu Elena")},
                     {QStringLiteral("tip_persoana"), QStringLiteral("PF")}};
    for (auto it = json.begin(); it != json.end(); ++it)
        base.insert(it.key(), it.value());
    return Client::fromJson(base);
}

Contract fillContract(const QJsonObject &json)
{
    QJsonObject base{{QStringLiteral("id"), 9}, {QStringLiteral("client_id"), 1},
                     {QStringLiteral("numar_contract"), QStringLiteral("12/2025")},
                     {QStringLiteral("data_inceput"), QStringLiteral("2025-09-01")}};
    for (auto it = json.begin(); it != json.end(); ++it)
        base.insert(it.key(), it.value());
    return Contract::fromJson(base);
}

// The body paragraphs of a stored Word file.
QStringList fillParagraphs(const QByteArray &bytes)
{
    office::DocxPackage package(bytes);
    return office::DocxPackage::paragraphTexts(package.readPart(QStringLiteral("word/document.xml")));
}

// Absent keys read as "<absent>".
QString fillValue(const FillValues &values, const QString &key)
{
    return values.contains(key) ? values.value(key) : QStringLiteral("<absent>");
}

} // namespace

class TestTemplateFillService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void automaticNames_data();
    void automaticNames();
    void clientValues_data();
    void clientValues();
    void contractValues_data();
    void contractValues();
    void labelsAndNumbers();
    void fileNames_data();
    void fileNames();
    void typedValuesAndNotes_data();
    void typedValuesAndNotes();
    void contractDocumentRecord();
    void prepareReadsTheUnitData();
    void prepareFallsBackToTheUnitRecord();
    void prepareForAContractTemplateReadsClients();
    void prepareFailures_data();
    void prepareFailures();
    void generateStoresTheFilledFile();
    void generateFillsInOnePass();
    void generateRefused();
    void generatePastTheLimitsIsNeverStored_data();
    void generatePastTheLimitsIsNeverStored();
    void cancelledFillIsNeverStored_data();
    void cancelledFillIsNeverStored();
    void wizardLoadAndDownload();
    void wizardLoadFails();
    void openCopyFallsBackToTheDefaultApplication();
    void openCopyStaysLockedWhileHeld();

private:
    void enter(const QString &account);
    DemoContracteUnit &unit(const QString &account) { return *m_school->contracte.unitFor(account); }
    // Adds a template with this file to the unit's library; its id.
    int addTemplate(const QString &account, const QString &tip, const QString &denumire, const QByteArray &bytes);
    std::shared_ptr<TemplateFillService> service() { return TemplateFillService::create(m_env->context()); }

    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<DemoSchool> m_school;
};

void TestTemplateFillService::init()
{
    m_env = std::make_unique<TestEnv>();
    m_school = installDemoScenario(m_env->backend());
}

void TestTemplateFillService::cleanup()
{
    m_env.reset();
    m_school.reset();
}

void TestTemplateFillService::enter(const QString &account)
{
    QVERIFY(await(m_env->context().auth().loginDirect(account, demo::kPassword, demo::kCounty, UserType::zentrix3)));
    await(ContracteAdminService::create(m_env->context())->ensureLoggedIn());
}

int TestTemplateFillService::addTemplate(const QString &account, const QString &tip, const QString &denumire,
                                         const QByteArray &bytes)
{
    const int id = m_school->contracte.newId();
    DemoContracteUnit &u = unit(account);
    u.templateuri << QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("abonat_id"), u.id()},
                                 {QStringLiteral("tip"), tip},
                                 {QStringLiteral("denumire"), denumire},
                                 {QStringLiteral("fisier_nume"), QStringLiteral("model.docx")},
                                 {QStringLiteral("sursa"), QStringLiteral("propriu")}};
    u.templateFiles.insert(id, bytes);
    return id;
}

// --- values by source -------------------------------------------------------------------------

void TestTemplateFillService::automaticNames_data()
{
    QTest::addColumn<FillValues>("values");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const FillValues day = valoriData(QDate(2026, 3, 5));
    QTest::newRow("day padded") << day << "data_zi" << "05";
    QTest::newRow("month padded") << day << "data_luna" << "03";
    QTest::newRow("year") << day << "data_an" << "2026";
    QTest::newRow("year not padded") << valoriData(QDate(987, 12, 31)) << "data_an" << "987";

    Abonat bare;
    bare.denumire = QStringLiteral("Școala Gimnazială „Mihai Eminescu”");
    bare.cif = QStringLiteral("4353210");
    const FillValues unit = valoriUnitateDinAbonat(bare);
    QTest::newRow("unit name") << unit << "nume_scoala" << "Școala Gimnazială „Mihai Eminescu”";
    QTest::newRow("unit cif") << unit << "cif_scoala" << "4353210";
    QTest::newRow("no address is empty") << unit << "adresa_scoala" << "";
    QTest::newRow("director title defaults") << unit << "director_titlu" << "prof.";
    QTest::newRow("ministry always") << unit << "minister_uppercase" << "MINISTERUL EDUCAȚIEI";
    Abonat full = bare;
    full.directorTitlu = QStringLiteral("dir.");
    full.telefonContact = QStringLiteral("0234 111 222");
    full.secretarSefNume = QStringLiteral("Ionescu Maria");
    const FillValues unitFull = valoriUnitateDinAbonat(full);
    QTest::newRow("director title kept") << unitFull << "director_titlu" << "dir.";
    QTest::newRow("phone") << unitFull << "telefon_scoala" << "0234 111 222";
    QTest::newRow("chief secretary") << unitFull << "secretar_sef_nume" << "Ionescu Maria";
}

void TestTemplateFillService::automaticNames()
{
    QFETCH(FillValues, values);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(fillValue(values, key), expected);
}

void TestTemplateFillService::clientValues_data()
{
    QTest::addColumn<QJsonObject>("client");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QJsonObject full{{QStringLiteral("cnp"), QStringLiteral("2850101040011")},
                           {QStringLiteral("ci_seria"), QStringLiteral("XC")},
                           {QStringLiteral("ci_data_eliberare"), QStringLiteral("2020-05-17")},
                           {QStringLiteral("strada"), QStringLiteral("Str. Lungă 3")},
                           {QStringLiteral("localitate"), QStringLiteral("Bacău")},
                           {QStringLiteral("judet"), QStringLiteral("Bacău")},
                           {QStringLiteral("grad_didactic"), QStringLiteral("II")},
                           {QStringLiteral("ore_saptamana"), 18.6},
                           {QStringLiteral("salariu_brut"), 4500},
                           {QStringLiteral("iban"), QStringLiteral("RO49AAAA1B31007593840000")},
                           {QStringLiteral("functie"), QStringLiteral("profesor")}};
    for (const char *name : {"nume_salariat", "nume_prestator", "nume_cadru", "nume_client", "denumire_client",
                             "nume_destinatar"})
        QTest::newRow(name) << full << name << "Vlaicu Elena";
    for (const char *name : {"cnp", "cnp_salariat", "cnp_cadru", "cnp_declarant"})
        QTest::newRow(name) << full << name << "2850101040011";
    QTest::newRow("contact cnp when none") << QJsonObject{{QStringLiteral("cnp_contact"), QStringLiteral("1790202040022")}}
                                           << "cnp" << "1790202040022";
    QTest::newRow("no cnp at all") << QJsonObject{} << "cnp_salariat" << "";
    QTest::newRow("id card series") << full << "ci_seria" << "XC";
    QTest::newRow("issue date as day") << full << "ci_data_eliberare" << "17.05.2020";
    QTest::newRow("issue date not a date")
        << QJsonObject{{QStringLiteral("ci_data_eliberare"), QStringLiteral("mai 2020")}} << "ci_data_eliberare"
        << "mai 2020";
    for (const char *name : {"adresa_salariat", "adresa_cadru", "adresa_client", "adresa_declarant", "adresa_prestator"})
        QTest::newRow(name) << full << name << "Str. Lungă 3, Bacău, jud. Bacău";
    QTest::newRow("address instead of empty street")
        << QJsonObject{{QStringLiteral("strada"), QString()}, {QStringLiteral("adresa"), QStringLiteral("Bd. Unirii 1")},
                       {QStringLiteral("localitate"), QStringLiteral("Iași")}}
        << "adresa_client" << "Bd. Unirii 1, Iași";
    QTest::newRow("street kept when present though empty")
        << QJsonObject{{QStringLiteral("strada"), QString()}, {QStringLiteral("adresa"), QStringLiteral("Bd. Unirii 1")}}
        << "strada_salariat" << "";
    QTest::newRow("street falls back to address")
        << QJsonObject{{QStringLiteral("adresa"), QStringLiteral("Bd. Unirii 1")}} << "strada_salariat" << "Bd. Unirii 1";
    QTest::newRow("no address parts") << QJsonObject{} << "adresa_prestator" << "";
    QTest::newRow("grade") << full << "grad_didactic" << "Gradul II";
    QTest::newRow("no grade") << QJsonObject{} << "grad_didactic" << "";
    QTest::newRow("years default") << QJsonObject{} << "vechime_invatamant" << "0";
    QTest::newRow("years") << QJsonObject{{QStringLiteral("vechime_invatamant_ani"), 12}} << "vechime_invatamant" << "12";
    QTest::newRow("hours rounded") << full << "ore_saptamana" << "19";
    QTest::newRow("hours absent") << QJsonObject{} << "ore_saptamana" << "<absent>";
    QTest::newRow("salary two decimals") << full << "salariu_brut" << "4500.00";
    QTest::newRow("salary absent") << QJsonObject{} << "salariu_brut" << "<absent>";
    QTest::newRow("account") << full << "cont_bancar" << "RO49AAAA1B31007593840000";
    QTest::newRow("legal person cif")
        << QJsonObject{{QStringLiteral("tip_persoana"), QStringLiteral("PJ")}, {QStringLiteral("cif"), QStringLiteral("RO1234567")}}
        << "cif_client" << "RO1234567";
    QTest::newRow("function") << full << "functie" << "profesor";
}

void TestTemplateFillService::clientValues()
{
    QFETCH(QJsonObject, client);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(fillValue(mapareClient(fillClient(client)), key), expected);
}

void TestTemplateFillService::contractValues_data()
{
    QTest::addColumn<QJsonObject>("contract");
    QTest::addColumn<QJsonObject>("client"); // empty: no client found
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QJsonObject plain;
    const QJsonObject pf{{QStringLiteral("cnp_contact"), QStringLiteral("1790202040022")},
                         {QStringLiteral("strada"), QString()},
                         {QStringLiteral("adresa"), QStringLiteral("Str. Lungă 3")},
                         {QStringLiteral("localitate"), QStringLiteral("Iași")}};
    QJsonObject pfCounty = pf;
    pfCounty.insert(QStringLiteral("judet"), QStringLiteral("Iași"));
    const QJsonObject pj{{QStringLiteral("tip_persoana"), QStringLiteral("PJ")},
                         {QStringLiteral("denumire"), QStringLiteral("SC Alfa SRL")}};
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    QTest::newRow("number") << plain << pf << "nr_contract" << "12/2025";
    QTest::newRow("date from registration")
        << QJsonObject{{QStringLiteral("data_inregistrare"), QStringLiteral("2025-08-20")}} << pf << "data_contract"
        << "20.08.2025";
    QTest::newRow("date from start") << plain << pf << "data_contract" << "01.09.2025";
    QTest::newRow("date today when unreadable")
        << QJsonObject{{QStringLiteral("data_inceput"), QStringLiteral("septembrie")}} << pf << "data_contract" << today;
    QTest::newRow("start kept when unreadable")
        << QJsonObject{{QStringLiteral("data_inceput"), QStringLiteral("septembrie")}} << pf << "data_inceput"
        << "septembrie";
    QTest::newRow("no assessment date without start")
        << QJsonObject{{QStringLiteral("data_inceput"), QString()}} << pf << "data_rarazodie" << "<absent>";
    QTest::newRow("assessment date") << plain << pf << "data_rarazodie" << "01.09.2025";
    QTest::newRow("natural person employee") << plain << pf << "nume_salariat" << "domnul/doamna Vlaicu Elena";
    QTest::newRow("natural person provider") << plain << pf << "nume_prestator" << "Domnul/Doamna Vlaicu Elena";
    QTest::newRow("legal person employee") << plain << pj << "nume_salariat" << "SC Alfa SRL";
    QTest::newRow("legal person provider") << plain << pj << "nume_prestator" << "Domnul/Doamna SC Alfa SRL";
    QTest::newRow("contact cnp") << plain << pf << "cnp" << "1790202040022";
    QTest::newRow("street from address") << plain << pf << "strada_salariat" << "Str. Lungă 3";
    QTest::newRow("provider address") << plain << pf << "adresa_prestator" << "Str. Lungă 3, Iași";
    QTest::newRow("provider address with county") << plain << pfCounty << "adresa_prestator" << "Str. Lungă 3, Iași, jud. Iași";
    QTest::newRow("provider address of nothing")
        << plain << QJsonObject{{QStringLiteral("tip_persoana"), QStringLiteral("PJ")}} << "adresa_prestator" << ", ";
    QTest::newRow("no client, no cnp") << plain << QJsonObject() << "cnp" << "<absent>";
    QTest::newRow("whole hours") << QJsonObject{{QStringLiteral("ore_saptamana"), 18}} << pf << "ore_saptamana" << "18";
    QTest::newRow("monthly hours") << QJsonObject{{QStringLiteral("ore_saptamana"), 18}} << pf << "ore_luna" << "72";
    QTest::newRow("half hours") << QJsonObject{{QStringLiteral("ore_saptamana"), 22.5}} << pf << "ore_saptamana" << "22.50";
    QTest::newRow("half hours a month") << QJsonObject{{QStringLiteral("ore_saptamana"), 22.5}} << pf << "ore_luna" << "90";
    QTest::newRow("salary") << QJsonObject{{QStringLiteral("salariu_brut"), 4500.75}} << pf << "salariu_brut" << "4500.75";
    QTest::newRow("part-time norm")
        << QJsonObject{{QStringLiteral("tip_norma"), QStringLiteral("partiala")}, {QStringLiteral("ore_saptamana"), 18}}
        << pf << "fractiune_norma" << "0.5";
    QTest::newRow("full norm") << QJsonObject{{QStringLiteral("tip_norma"), QStringLiteral("integrala")}} << pf
                               << "fractiune_norma" << "1";
    QTest::newRow("register")
        << QJsonObject{{QStringLiteral("nr_registru_general"), QStringLiteral("R-77")}} << pf << "nr_registru" << "R-77";
    QTest::newRow("assessment kind")
        << QJsonObject{{QStringLiteral("tip_rarazodie"), QStringLiteral("speciala_grad_I_doctor")}} << pf
        << "tip_rarazodie_text" << "specială gradul I (doctor)";
    QTest::newRow("grade visited") << QJsonObject{{QStringLiteral("grad_vizat"), QStringLiteral("II")}} << pf
                                   << "grad_vizat" << "II";
    QTest::newRow("no value placeholder")
        << QJsonObject{{QStringLiteral("valoare_totala"), 1000}} << pf << "valoare_totala" << "<absent>";
}

void TestTemplateFillService::contractValues()
{
    QFETCH(QJsonObject, contract);
    QFETCH(QJsonObject, client);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const std::optional<Client> found = client.isEmpty() ? std::nullopt : std::optional<Client>(fillClient(client));
    const FillValues values =
        valoriContract(fillContract(contract), found, std::nullopt, std::nullopt, QDate::currentDate());
    QCOMPARE(fillValue(values, key), expected);
}

void TestTemplateFillService::labelsAndNumbers()
{
    QCOMPARE(prettyLabel(QStringLiteral("nume_salariat")), QStringLiteral("Nume salariat"));
    QCOMPARE(prettyLabel(QStringLiteral("ci_seria")), QStringLiteral("Ci seria"));
    QCOMPARE(trimDouble(20.0), QStringLiteral("20"));
    QCOMPARE(trimDouble(0.333), QStringLiteral("0.33"));
    QCOMPARE(dataText(QStringLiteral("2025-09-01 10:00:00")), QStringLiteral("01.09.2025"));
    QCOMPARE(dataText(QString()), QString());
    QVERIFY(esteTipContract(QStringLiteral("act_aditional")));
    QVERIFY(!esteTipContract(QStringLiteral("adeverinta")));
    // The unit record and the assessed teacher feed the wizard too.
    Abonat unitate;
    unitate.denumire = QStringLiteral("Edu Soft");
    Client cadru = fillClient({});
    cadru.denumire = QStringLiteral("Popa Ion");
    const FillValues values = valoriContract(fillContract({{QStringLiteral("cadru_rarazodat_id"), 4}}), std::nullopt,
                                             cadru, unitate, QDate(2026, 1, 2));
    QCOMPARE(values.value(QStringLiteral("cadru_rarazodat_nume")), QStringLiteral("Popa Ion"));
    QCOMPARE(values.value(QStringLiteral("nume_scoala")), QStringLiteral("Edu Soft"));
    QCOMPARE(values.value(QStringLiteral("director_titlu")), QStringLiteral("prof."));
    QVERIFY(!values.contains(QStringLiteral("minister_uppercase")));
    QCOMPARE(values.value(QStringLiteral("data_luna")), QStringLiteral("01"));
}

void TestTemplateFillService::fileNames_data()
{
    QTest::addColumn<QString>("denumire");
    QTest::addColumn<QString>("numar"); // "-" for a library template
    QTest::addColumn<QString>("expected");
    QTest::newRow("brackets") << "Cerere (model) 2026" << "-" << "Cerere _model_ 2026.docx";
    QTest::newRow("diacritics") << "Adeverința" << "-" << "Adeverin_a.docx";
    QTest::newRow("two diacritics") << "Adeverință" << "-" << "Adeverin__.docx";
    QTest::newRow("contract number slash") << "Contract de muncă (model)" << "12/2025"
                                           << "Contract de munc_ _model__12_2025.docx";
    QTest::newRow("number climbing folders") << "CIM" << "../../etc/passwd" << "CIM____.._etc_passwd.docx";
    QTest::newRow("number with dots kept") << "CIM" << "A.12-3_b" << "CIM_A.12-3_b.docx";
    QTest::newRow("empty number") << "CIM" << "" << "CIM_.docx";
    QTest::newRow("long number capped") << "CIM" << QString(300, QLatin1Char('7'))
                                        << QStringLiteral("CIM_") + QString(64, QLatin1Char('7')) + QStringLiteral(".docx");
}

void TestTemplateFillService::fileNames()
{
    QFETCH(QString, denumire);
    QFETCH(QString, numar);
    QFETCH(QString, expected);
    const QString name = numar == QLatin1String("-") ? numeFisierTemplate(denumire) : numeFisierContract(denumire, numar);
    QCOMPARE(name, expected);
    QVERIFY(name.size() <= kMaxNumeFisier);
    QVERIFY(!name.contains(QLatin1Char('/')));
}

void TestTemplateFillService::typedValuesAndNotes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QList<PlaceholderValue>>("fields");
    QTest::addColumn<QString>("observatii"); // "<null>" for none
    QTest::addColumn<QString>("numar");      // "<null>" for none
    QTest::newRow("notes and data") << "urgent"
                                    << QList<PlaceholderValue>{{"ci_seria", " AB "}, {"functie", "profesor"}}
                                    << "urgent — [Date: Ci seria: AB • Functie: profesor]" << "<null>";
    QTest::newRow("registration number apart")
        << "" << QList<PlaceholderValue>{{"nr_inregistrare", " 145/2026 "}, {"cnp", ""}} << "<null>" << "145/2026";
    QTest::newRow("only data") << "  " << QList<PlaceholderValue>{{"functie", "profesor"}}
                               << "[Date: Functie: profesor]" << "<null>";
    QTest::newRow("nothing") << "" << QList<PlaceholderValue>{} << "<null>" << "<null>";
}

void TestTemplateFillService::typedValuesAndNotes()
{
    QFETCH(QString, notes);
    QFETCH(QList<PlaceholderValue>, fields);
    QFETCH(QString, observatii);
    QFETCH(QString, numar);
    TemplatePersonal sablon;
    sablon.tip = QStringLiteral("adeverinta");
    sablon.denumire = QStringLiteral("Adeverință");
    const DocumentMeuUpload d =
        documentDinTemplate(sablon, QStringLiteral("  Adeverință Popescu  "), "x", QDate(2026, 2, 3), notes, fields);
    QCOMPARE(d.observatii.value_or(QStringLiteral("<null>")), observatii);
    QCOMPARE(d.numarDocument.value_or(QStringLiteral("<null>")), numar);
    QCOMPARE(d.titlu, QStringLiteral("Adeverință Popescu"));
    QCOMPARE(d.tip, QStringLiteral("adeverinta"));
    QCOMPARE(d.fisierNume, QStringLiteral("Adeverin__.docx"));
    QCOMPARE(d.dataDocument.value_or(QString()), QStringLiteral("2026-02-03"));
    QCOMPARE(d.status, QStringLiteral("draft"));
    // Typed fields are trimmed and an empty one still removes its marker.
    const QHash<QString, QString> values = valoriFinale({{"nume_scoala", "Școala"}}, fields);
    for (const auto &[name, value] : fields)
        QCOMPARE(values.value(name, QStringLiteral("<missing>")), value.trimmed());
    QCOMPARE(values.value(QStringLiteral("nume_scoala")), QStringLiteral("Școala"));
}

void TestTemplateFillService::contractDocumentRecord()
{
    TemplatePersonal sablon;
    sablon.denumire = QStringLiteral("Contract de muncă (model)");
    const Contract contract = fillContract({});
    const DocumentMeuUpload withClient = documentDinContract(sablon, contract, fillClient({}), "x");
    QCOMPARE(withClient.tip, QStringLiteral("contract"));
    QCOMPARE(withClient.titlu, QStringLiteral("Contract de muncă (model) — Vlaicu Elena"));
    QCOMPARE(withClient.fisierNume, QStringLiteral("Contract de munc_ _model__12_2025.docx"));
    QCOMPARE(withClient.numarDocument.value_or(QStringLiteral("<null>")), QStringLiteral("12/2025"));
    QVERIFY(!withClient.dataDocument.has_value());
    QCOMPARE(withClient.observatii.value_or(QString()),
             QStringLiteral("Generat din template \"Contract de muncă (model)\" pentru contractul 12/2025"));
    const DocumentMeuUpload without = documentDinContract(
        sablon, fillContract({{QStringLiteral("data_inregistrare"), QStringLiteral("2025-08-20")}}), std::nullopt, "x");
    QCOMPARE(without.titlu, QStringLiteral("Contract de muncă (model) — contract"));
    QCOMPARE(without.dataDocument.value_or(QString()), QStringLiteral("2025-08-20"));
}

// --- the service against the demo back end ----------------------------------------------------

void TestTemplateFillService::prepareReadsTheUnitData()
{
    enter(demo::kSchoolUser);
    const TemplatePersonal sablon = TemplatePersonal::fromJson(unit(demo::kSchoolUser).templateuri.first());
    QCOMPARE(sablon.denumire, QStringLiteral("Adeverință de salariat"));
    const TemplateFill fill = await(service()->pregateste(sablon, QDate(2026, 3, 5)));
    QCOMPARE(fill.placeholders,
             QStringList({"data_an", "data_luna", "data_zi", "director_nume", "director_titlu", "functie",
                          "nume_salariat", "nume_scoala"}));
    QVERIFY(!fill.contractLike);
    QVERIFY(fill.clienti.isEmpty());
    QMap<QString, QString> prefilled;
    for (const auto &[name, value] : fill.precompletate)
        prefilled.insert(name, value);
    QCOMPARE(prefilled.value(QStringLiteral("data_luna")), QStringLiteral("03"));
    QCOMPARE(prefilled.value(QStringLiteral("nume_scoala")),
             unit(demo::kSchoolUser).dateUnitate.value(QStringLiteral("denumire")).toString());
    QVERIFY(fill.deCompletat.contains(QStringLiteral("functie")));
    QVERIFY(fill.deCompletat.contains(QStringLiteral("nume_salariat")));
    // Every placeholder is either filled automatically or asked for.
    QCOMPARE(prefilled.size() + fill.deCompletat.size(), fill.placeholders.size());
    int unitReads = 0;
    for (const RecordedRequest &r : m_env->backend().requests())
        unitReads += r.action() == QLatin1String("date_unitate_pentru_documente") ? 1 : 0;
    QCOMPARE(unitReads, 1);
}

void TestTemplateFillService::prepareFallsBackToTheUnitRecord()
{
    enter(demo::kSchoolUser);
    m_env->backend().replyOnce(paths::kMain, QStringLiteral("date_unitate_pentru_documente"),
                               FakeReply::failure(QStringLiteral("Indisponibil")));
    const TemplatePersonal sablon = TemplatePersonal::fromJson(unit(demo::kSchoolUser).templateuri.first());
    const TemplateFill fill = await(service()->pregateste(sablon, QDate(2026, 3, 5)));
    const Abonat abonat = Abonat::fromJson(unit(demo::kSchoolUser).abonat);
    QMap<QString, QString> prefilled;
    for (const auto &[name, value] : fill.precompletate)
        prefilled.insert(name, value);
    QCOMPARE(prefilled.value(QStringLiteral("nume_scoala")), abonat.denumire);
    QCOMPARE(prefilled.value(QStringLiteral("director_titlu")), abonat.directorTitlu.value_or(QStringLiteral("prof.")));
}

void TestTemplateFillService::prepareForAContractTemplateReadsClients()
{
    enter(demo::kSchoolUser);
    const int id = addTemplate(demo::kSchoolUser, QStringLiteral("contract"), QStringLiteral("CIM"),
                               demo::docx(QStringLiteral("CIM"), {QStringLiteral("{{nume_salariat}} {{cnp}}")}));
    TemplatePersonal sablon;
    sablon.id = id;
    sablon.tip = QStringLiteral("contract");
    sablon.denumire = QStringLiteral("CIM");
    const TemplateFill fill = await(service()->pregateste(sablon, QDate(2026, 3, 5)));
    QVERIFY(fill.contractLike);
    QCOMPARE(fill.clienti.size(), unit(demo::kSchoolUser).clienti.size());
    QCOMPARE(fill.deCompletat, QStringList({"cnp", "nume_salariat"}));
}

void TestTemplateFillService::prepareFailures_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: the server has none
    QTest::addColumn<QString>("expected");
    QTest::newRow("no file") << QByteArray() << TemplateFillService::kDescarcareEsuata;
    QTest::newRow("not a docx") << QByteArray("%PDF-1.4 not a word file") << TemplateFillService::kNuEsteDocx;
}

void TestTemplateFillService::prepareFailures()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    enter(demo::kSchoolUser);
    TemplatePersonal sablon;
    sablon.id = file.isEmpty() ? 999999 : addTemplate(demo::kSchoolUser, QStringLiteral("cerere"), QStringLiteral("X"), file);
    QString failure;
    try {
        await(service()->pregateste(sablon, QDate(2026, 3, 5)));
    } catch (const ZentrixError &error) {
        failure = error.text();
    }
    QVERIFY2(failure.startsWith(expected), qPrintable(failure));
    // The wizard's download reports the same way.
    failure.clear();
    try {
        await(service()->descarca(sablon));
    } catch (const ZentrixError &error) {
        failure = error.text();
    }
    QVERIFY2(failure.startsWith(file.isEmpty() ? TemplateFillService::kDescarcareWizardEsuata : expected),
             qPrintable(failure));
}

void TestTemplateFillService::generateStoresTheFilledFile()
{
    enter(demo::kSchoolUser);
    // A template with the placeholders in the body, a header and a footer.
    using namespace zentrix::testing::docx;
    const QByteArray package = templatePackage(
        paragraph(run("Subsemnatul {{nume_salariat}}, ") + run("{{func") + run("tie}}")) + paragraph(run("{{gol}}.")),
        paragraph(run("{{nume_scoala}}")), paragraph(run("Pagina {{data_an}}")));
    const int id = addTemplate(demo::kSchoolUser, QStringLiteral("adeverinta"), QStringLiteral("Adeverință"), package);
    TemplatePersonal sablon;
    sablon.id = id;
    sablon.tip = QStringLiteral("adeverinta");
    sablon.denumire = QStringLiteral("Adeverință");
    TemplateFill fill = await(service()->pregateste(sablon, QDate(2026, 3, 5)));
    QCOMPARE(fill.deCompletat, QStringList({"functie", "gol", "nume_salariat"}));
    const QList<PlaceholderValue> typed{{"functie", " profesor "}, {"gol", ""}, {"nume_salariat", "Ana & Ion <B>"}};
    const DocumentMeuUpload record =
        documentDinTemplate(sablon, QStringLiteral("Adeverință Ana"), {}, QDate(2026, 3, 5), {}, typed);
    const GeneratedDocument stored =
        await(service()->genereaza(fill.bytes, valoriFinale(fill.precompletate, typed), record));
    QVERIFY(stored.id > 0);
    QCOMPARE(stored.fisierNume, QStringLiteral("Adeverin__.docx"));

    const QJsonObject body = [&] {
        const auto &requests = m_env->backend().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->action() == QLatin1String("upload"))
                return it->json();
        return QJsonObject();
    }();
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("adeverinta"));
    QCOMPARE(body.value(QStringLiteral("status")).toString(), QStringLiteral("draft"));
    QCOMPARE(body.value(QStringLiteral("data_document")).toString(), QStringLiteral("2026-03-05"));
    QCOMPARE(body.value(QStringLiteral("observatii")).toString(),
             QStringLiteral("[Date: Functie: profesor • Nume salariat: Ana & Ion <B>]"));
    QVERIFY(body.value(QStringLiteral("numar_document")).isNull());

    // The file the store holds, read back by python-docx.
    const QByteArray file = unit(demo::kSchoolUser).documentFiles.value(int(stored.id));
    QCOMPARE(file, stored.bytes);
    const QJsonObject dump = pythonDocxDump(file);
    QVERIFY2(!dump.isEmpty(), "python-docx could not read the document");
    QStringList paragraphs;
    for (const QJsonValue &p : dump.value(QStringLiteral("paragraphs")).toArray())
        paragraphs << p.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(paragraphs, QStringList({"Subsemnatul Ana & Ion <B>, profesor", "."}));
    const QString school = unit(demo::kSchoolUser).dateUnitate.value(QStringLiteral("denumire")).toString();
    QCOMPARE(dump.value(QStringLiteral("header")).toArray().first().toString(), school);
    QCOMPARE(dump.value(QStringLiteral("footer")).toArray().first().toString(), QStringLiteral("Pagina 2026"));
    // The store lists it as a draft.
    const QJsonObject row = unit(demo::kSchoolUser).documenteMele.first();
    QCOMPARE(row.value(QStringLiteral("titlu")).toString(), QStringLiteral("Adeverință Ana"));
}

void TestTemplateFillService::generateFillsInOnePass()
{
    enter(demo::kSchoolUser);
    const QByteArray package =
        demo::docx(QStringLiteral("T"), {QStringLiteral("A={{a}} B={{b}}"), QStringLiteral("{{c}}")});
    DocumentMeuUpload record;
    record.tip = QStringLiteral("alt_document");
    record.titlu = QStringLiteral("Una");
    record.fisierNume = QStringLiteral("una.docx");
    const QHash<QString, QString> values{{"a", "{{b}}"}, {"b", "doi"}};
    const GeneratedDocument stored = await(service()->genereaza(package, values, record));
    // A value holding a marker is never filled again; a marker without a
    // value stays as written.
    QCOMPARE(fillParagraphs(stored.bytes), QStringList({"T", "A={{b}} B=doi", "{{c}}"}));
}

void TestTemplateFillService::generateRefused()
{
    enter(demo::kSchoolUser);
    DocumentMeuUpload record;
    record.tip = QStringLiteral("alt_document");
    record.titlu = QStringLiteral("   "); // the demo store refuses an empty title
    record.fisierNume = QStringLiteral("x.docx");
    QString failure;
    try {
        await(service()->genereaza(demo::docx(QStringLiteral("T"), {}), {}, record));
    } catch (const ZentrixError &error) {
        failure = error.text();
    }
    QCOMPARE(failure, QStringLiteral("Titlul documentului este obligatoriu."));
    m_env->backend().replyOnce(QStringLiteral("/contracte_admin/api/documente_mele.php"), QStringLiteral("upload"),
                               FakeReply::envelope(QJsonValue::Undefined, false));
    record.titlu = QStringLiteral("Bun");
    failure.clear();
    try {
        await(service()->genereaza(demo::docx(QStringLiteral("T"), {}), {}, record));
    } catch (const ZentrixError &error) {
        failure = error.text();
    }
    QCOMPARE(failure, TemplateFillService::kEroareSalvare);
    failure.clear();
    try {
        await(service()->genereazaDinContract(QByteArray("not a package"), {}, record));
    } catch (const ZentrixError &error) {
        failure = error.text();
    }
    QVERIFY2(failure.startsWith(TemplateFillService::kEroareProcesare), qPrintable(failure));
}

// Values that take the filled document past the office kit's limits (a
// small template, long values in many places): the document is refused
// with the limit it passed, before anything is sent to the store.
void TestTemplateFillService::generatePastTheLimitsIsNeverStored_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("valueBytes");
    QTest::addColumn<QString>("failure"); // "" when it is stored
    QTest::newRow("within the limits") << 100 << 1000 << "";
    QTest::newRow("a part past 8 MiB")
        << 1000 << 9000
        << "Eroare substituire: Documentul Word completat depășește limitele acceptate (o parte depășește 8 MiB).";
}

void TestTemplateFillService::generatePastTheLimitsIsNeverStored()
{
    QFETCH(int, places);
    QFETCH(int, valueBytes);
    QFETCH(QString, failure);
    enter(demo::kSchoolUser);
    QStringList lines;
    for (int i = 0; i < places; ++i)
        lines << QStringLiteral("Rândul {{v}}");
    const QByteArray package = demo::docx(QStringLiteral("T"), lines);
    QVERIFY(package.size() < 64 * 1024);
    DocumentMeuUpload record;
    record.tip = QStringLiteral("alt_document");
    record.titlu = QStringLiteral("Mare");
    record.fisierNume = QStringLiteral("mare.docx");
    const QHash<QString, QString> values{{QStringLiteral("v"), QString(valueBytes, QLatin1Char('x'))}};
    const int uploads = m_env->backend().count(QStringLiteral("/contracte_admin/api/documente_mele.php"),
                                               QStringLiteral("upload"));
    QString refused;
    try {
        await(service()->genereaza(package, values, record));
    } catch (const ZentrixError &error) {
        refused = error.text();
    }
    QCOMPARE(refused, failure);
    QCOMPARE(m_env->backend().count(QStringLiteral("/contracte_admin/api/documente_mele.php"), QStringLiteral("upload")),
             uploads + (failure.isEmpty() ? 1 : 0));
}

// A fill called off on its worker thread, while it runs or just as it
// ends (its last check passed, its result not yet taken by the window):
// it ends as cancelled and nothing is uploaded.
void TestTemplateFillService::cancelledFillIsNeverStored_data()
{
    QTest::addColumn<bool>("atTheEnd");
    QTest::newRow("while it runs") << false;
    QTest::newRow("as it ends") << true;
}

void TestTemplateFillService::cancelledFillIsNeverStored()
{
    QFETCH(bool, atTheEnd);
    enter(demo::kSchoolUser);
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("Rândul {{v}} din documentul completat");
    const QByteArray package = demo::docx(QStringLiteral("T"), lines);
    DocumentMeuUpload record;
    record.tip = QStringLiteral("alt_document");
    record.titlu = QStringLiteral("Anulat");
    record.fisierNume = QStringLiteral("anulat.docx");
    const QHash<QString, QString> values{{QStringLiteral("v"), QStringLiteral("valoare")}};
    const QString script = QStringLiteral("/contracte_admin/api/documente_mele.php");
    const int uploads = m_env->backend().count(script, QStringLiteral("upload"));
    const auto progress = std::make_shared<WorkProgress>();
    // The call runs at once to its fill, which starts on its worker thread.
    QCoro::Task<GeneratedDocument> generating = service()->genereaza(package, values, record, progress);
    QVERIFY(progress->isRunning());
    // The user's "Anulează": at once, or the moment the worker is done,
    // before the window (which does not turn meanwhile) takes the result.
    while (atTheEnd && progress->isRunning())
        std::this_thread::yield();
    progress->cancel();
    QString failure;
    try {
        await(std::move(generating));
    } catch (const ZentrixError &error) {
        failure = error.text();
    }
    QCOMPARE(failure, QStringLiteral("Operația a fost anulată."));
    QCOMPARE(m_env->backend().count(script, QStringLiteral("upload")), uploads);
}

void TestTemplateFillService::wizardLoadAndDownload()
{
    enter(demo::kCompanyUser);
    DemoContracteUnit &u = unit(demo::kCompanyUser);
    const Contract contract = Contract::fromJson(u.contracte.first());
    const ContractWizardData data = await(service()->incarcaWizard(contract));
    QCOMPARE(data.templates.size(), 1);
    QCOMPARE(data.templates.first().denumire, QStringLiteral("Contract mentenanță"));
    QVERIFY(data.client);
    QCOMPARE(*data.client->id, contract.clientId);
    const DownloadedTemplate downloaded = await(service()->descarca(data.templates.first()));
    QCOMPARE(downloaded.placeholders, QStringList({"beneficiar", "data_an", "data_luna", "data_zi", "numar_contract"}));
    QCOMPARE(downloaded.contexte.value(QStringLiteral("beneficiar")).value(0).startsWith(QStringLiteral("…")), true);
}

void TestTemplateFillService::wizardLoadFails()
{
    enter(demo::kCompanyUser);
    m_env->backend().replyOnce(QStringLiteral("/contracte_admin/api/clienti.php"), QStringLiteral("list"),
                               FakeReply::failure(QStringLiteral("Clienții nu pot fi citiți")));
    QString failure;
    try {
        await(service()->incarcaWizard(Contract::fromJson(unit(demo::kCompanyUser).contracte.first())));
    } catch (const ZentrixError &error) {
        failure = error.text();
    }
    QCOMPARE(failure, QStringLiteral("Clienții nu pot fi citiți"));
}

void TestTemplateFillService::openCopyFallsBackToTheDefaultApplication()
{
    GeneratedDocument document;
    document.id = 77;
    document.fisierNume = QStringLiteral("Adeverin_a.docx");
    document.bytes = demo::docx(QStringLiteral("T"), {});
    QObject holder;
    const OpenOutcome opened = await(TemplateFillService::deschideCopie(m_env->platform(), document, &holder));
    QVERIFY(opened.opened);
    QVERIFY(opened.failure.isEmpty());
    QVERIFY(opened.path.contains(QStringLiteral("contracte_edit_77_")));
    QVERIFY(m_env->platform().calls.contains(QStringLiteral("openFile ") + opened.path));
    m_env->platform().openSucceeds = false;
    const OpenOutcome refused = await(TemplateFillService::deschideCopie(m_env->platform(), document, &holder));
    QVERIFY(!refused.opened);
    QVERIFY(refused.failure.isEmpty());
}

// The copy a word processor shows holds its lock while its holder (the
// program) lives: another start of the module leaves it, whole; once the
// holder goes, the next start takes it with its lock.
void TestTemplateFillService::openCopyStaysLockedWhileHeld()
{
    GeneratedDocument document;
    document.id = 78;
    document.fisierNume = QStringLiteral("Contract.docx");
    document.bytes = demo::docx(QStringLiteral("T"), {});
    auto holder = std::make_unique<QObject>();
    const OpenOutcome opened = await(TemplateFillService::deschideCopie(m_env->platform(), document, holder.get()));
    QVERIFY(opened.failure.isEmpty());
    const QString lock = opened.path + kCopyLockSuffix;
    QVERIFY(QFileInfo::exists(lock));
    // Another instance's start of the module, as this one's: the lock is held.
    QLockFile other(lock);
    other.setStaleLockTime(0);
    QVERIFY(!other.tryLock(0));
    WordEditor::purgeEditFolder(m_env->platform());
    QVERIFY(QFileInfo::exists(opened.path));
    QVERIFY(QFileInfo::exists(lock));
    QCOMPARE(WordEditor::readBytes(opened.path).value_or(QByteArray()), document.bytes);
    holder.reset();
    QVERIFY(!QFileInfo::exists(lock));
    QVERIFY(WordEditor::purgeEditFolder(m_env->platform()) >= 1);
    QVERIFY(!QFileInfo::exists(opened.path));
}

QTEST_MAIN(TestTemplateFillService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_template_fill_service.moc"
