// The contracts module's record services against the demo back end: every
// list read, the failures a list read reports, every write with the
// request it sends and what a later read returns, and the readers' edge
// cases.
#include "core/app_context.h"
#include "core/errors.h"
#include "core/providers/auth_provider.h"
#include "services/contracte/adrese_service.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"
#include "services/contracte/contracte_session.h"
#include "services/contracte/documente_service.h"
#include "services/contracte/procese_verbale_service.h"
#include "services/contracte/template_uri_service.h"
#include "services/contracte/templates_service.h"
#include "services/office/zip_archive.h"
#include "await.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

QString servicesPath(const QString &script)
{
    return QStringLiteral("/contracte_admin/api/") + script;
}

// The reads, by name: how many records the company's demo unit holds.
using ServicesRead = std::function<int(AppContext &, QString *failure)>;

template <typename S, typename T>
ServicesRead servicesRead(QCoro::Task<QList<T>> (S::*read)() const)
{
    return [read](AppContext &context, QString *failure) {
        const auto service = S::create(context);
        try {
            return int(await(((*service).*read)()).size());
        } catch (const ServiceError &e) {
            *failure = e.text();
            return 0;
        }
    };
}

// The text a call was refused with; nothing when the server confirmed it.
template <typename T>
std::optional<QString> servicesRefusal(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const ServiceError &e) {
        return e.text();
    }
    return std::nullopt;
}

// The text of a call whose request failed on the way (an HttpError, never
// a refusal); nothing when a reply of the server's came.
template <typename T>
std::optional<QString> servicesFailedRequest(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const ServiceError &) {
        return std::nullopt;
    } catch (const HttpError &e) {
        return e.text();
    }
    return std::nullopt;
}

} // namespace

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(ZENTRIX_TEST_FILE_ID::ServicesRead)
namespace ZENTRIX_TEST_FILE_ID {

class TestContracteServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listReads_data();
    void listReads();
    void listFailures_data();
    void listFailures();
    void malformedListsRaise();
    void longListsReadAsTheirRecords_data();
    void longListsReadAsTheirRecords();
    void recordsRoundTrip();
    void writesRefusedByTheServer();
    void contractModulesAndContent();
    void letterAndReportTexts();
    void linkedDocuments();
    void stampAndSignature();
    void storeQueriesAndWrites();
    void catalogueWritesNeedSuperadmin();
    void personalLibrary();
    void writesAnswerTheNewRecord();
    void demoFilesAreWordPackages();

private:
    void enter(const QString &account = demo::kCompanyUser);
    DemoContracteUnit &unit(const QString &account = demo::kCompanyUser)
    {
        return *m_school->contracte.unitFor(account);
    }
    template <typename S>
    std::shared_ptr<S> service()
    {
        return S::create(m_env->context());
    }

    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<DemoSchool> m_school;
};

void TestContracteServices::init()
{
    m_env = std::make_unique<TestEnv>();
    m_school = installDemoScenario(m_env->backend());
}

void TestContracteServices::cleanup()
{
    m_env.reset();
    m_school.reset();
}

void TestContracteServices::enter(const QString &account)
{
    QVERIFY(await(m_env->context().auth().loginDirect(account, demo::kPassword, demo::kCounty, UserType::zentrix3)));
    const auto admin = ContracteAdminService::create(m_env->context());
    await(admin->ensureLoggedIn());
}

void TestContracteServices::listReads_data()
{
    QTest::addColumn<ServicesRead>("read");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("count");
    QTest::newRow("categories") << servicesRead(&ContracteService::getCategorii) << QStringLiteral("categorii.php") << 1;
    QTest::newRow("clients") << servicesRead(&ContracteService::getClienti) << QStringLiteral("clienti.php") << 6;
    QTest::newRow("contracts") << servicesRead(&ContracteService::getContracte) << QStringLiteral("contracte.php") << 5;
    QTest::newRow("contract modules") << servicesRead(&ContracteService::getModule) << QStringLiteral("module.php") << 3;
    QTest::newRow("services") << servicesRead(&ContracteService::getServicii) << QStringLiteral("servicii.php") << 3;
    QTest::newRow("letters") << servicesRead(&AdreseService::getAdrese) << QStringLiteral("adrese.php") << 3;
    QTest::newRow("letter modules") << servicesRead(&AdreseService::getModule) << QStringLiteral("module_adresa.php") << 2;
    QTest::newRow("reports") << servicesRead(&ProceseVerbaleService::getProceseVerbale)
                             << QStringLiteral("procese_verbale.php") << 3;
    QTest::newRow("report modules") << servicesRead(&ProceseVerbaleService::getModule) << QStringLiteral("module_pv.php") << 2;
    QTest::newRow("own templates") << servicesRead(&TemplateUriService::list) << QStringLiteral("templateuri.php") << 1;
}

void TestContracteServices::listReads()
{
    QFETCH(ServicesRead, read);
    QFETCH(QString, script);
    QFETCH(int, count);
    enter();
    QString failure;
    QCOMPARE(read(m_env->context(), &failure), count);
    QCOMPARE(failure, QString());
    const RecordedRequest r = m_env->backend().last(servicesPath(script), QStringLiteral("list"));
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.query.size(), 1);
}

void TestContracteServices::listFailures_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("failure");
    // A refusal in the server's words raises ServiceError; a request that
    // failed on the way HttpError, as in every other area.
    QTest::addColumn<bool>("failedRequest");
    QTest::newRow("refused") << FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                            {QStringLiteral("message"), QStringLiteral("Acces blocat")}})
                             << QStringLiteral("Acces blocat") << false;
    QTest::newRow("refused with a status") << FakeReply::json(QJsonObject{{QStringLiteral("success"), false},
                                                                          {QStringLiteral("message"), QStringLiteral("Acces blocat")}},
                                                              403)
                                           << QStringLiteral("Acces blocat") << false;
    QTest::newRow("refused without message") << FakeReply::json(QJsonObject{{QStringLiteral("success"), false}})
                                             << ModuleServiceBase::kListaEsuata << false;
    QTest::newRow("network down") << FakeReply::dropped()
                                  << QStringLiteral("Eroare rețea: Nu s-a putut comunica cu serverul.") << true;
    QTest::newRow("server silent") << FakeReply::hanging()
                                   << QStringLiteral("Eroare rețea: Serverul nu a răspuns la timp.") << true;
    // A page that is not JSON: its status and its short plain text.
    QTest::newRow("error page") << FakeReply::bytes("<h1>Internal Server Error</h1>", "text/html", 500)
                                << QStringLiteral("Server 500: Internal Server Error") << true;
    QTest::newRow("page instead of JSON") << FakeReply::text("<b>Warning</b>") << QStringLiteral("Server 200: Warning")
                                          << true;
    QTest::newRow("success as 1") << FakeReply::json(QJsonObject{{QStringLiteral("success"), 1},
                                                                 {QStringLiteral("data"), QJsonArray()}})
                                  << ModuleServiceBase::kListaEsuata << false;
}

void TestContracteServices::listFailures()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, failure);
    QFETCH(bool, failedRequest);
    enter();
    m_env->backend().reply(servicesPath(QStringLiteral("categorii.php")), QStringLiteral("list"), reply);
    // The failure is an error with that text (what the page's loader shows).
    if (failedRequest)
        QCOMPARE(servicesFailedRequest(service<ContracteService>()->getCategorii()).value_or(QString()), failure);
    else
        QCOMPARE(servicesRefusal(service<ContracteService>()->getCategorii()).value_or(QString()), failure);
}

void TestContracteServices::malformedListsRaise()
{
    enter();
    const FakeReply nullData = FakeReply::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), QJsonValue::Null}});
    m_env->backend().reply(servicesPath(QStringLiteral("categorii.php")), QStringLiteral("list"), nullData);
    bool raised = false;
    try {
        await(service<ContracteService>()->getCategorii());
    } catch (const HttpError &e) {
        raised = e.kind() == HttpError::Kind::BadResponse;
    }
    QVERIFY(raised);
    // The libraries read a reply without a list as an empty list.
    m_env->backend().reply(servicesPath(QStringLiteral("templateuri.php")), QStringLiteral("list"), nullData);
    QVERIFY(await(service<TemplateUriService>()->list()).isEmpty());
    // One bad record fails the whole list.
    m_env->backend().reply(servicesPath(QStringLiteral("procese_verbale.php")), QStringLiteral("list"),
                           FakeReply::json(QJsonDocument::fromJson("{\"success\": true, \"data\": [{\"client_id\": 1},"
                                                                   " {\"titlu\": \"fără client\"}]}").object()));
    raised = false;
    try {
        await(service<ProceseVerbaleService>()->getProceseVerbale());
    } catch (const HttpError &) {
        raised = true;
    }
    QVERIFY(raised);
}

void TestContracteServices::longListsReadAsTheirRecords_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("body");
    // The failure's text; "bad response" for a reply of the wrong shape;
    // empty when the records come.
    QTest::addColumn<QString>("failure");
    const QByteArray contracts =
        R"({"success": true, "message": "", "data": [)"
        R"({"id": 1, "client_id": "4", "categorie_id": null, "numar_contract": "12/2026", "titlu": "Contract \u201eA\u201d",)"
        R"( "data_inregistrare": "2026-01-05", "data_inceput": "2026-01-10", "data_sfarsit": null, "tip_periodicitate": "lunar",)"
        R"( "regenerare_automata": 1, "luna_regenerare": "3", "an_regenerare": 2026, "valoare_totala": "2400.00", "moneda": "EUR",)"
        R"( "status": "activ", "observatii": "rând 1\nrând 2", "aplica_semnatura": true, "tip_durata": "determinata",)"
        R"( "tip_norma": "partiala", "ore_saptamana": 20, "salariu_brut": 4500.5, "concediu_zile": 21.0,)"
        R"( "tip_rarazodie": "speciala", "grad_vizat": "I", "nr_ore_rarazodie": "x", "tarif_orar": -0.5,)"
        R"( "client_denumire": "Școala Gimnazială", "categorie_tip": "Prestări servicii", "categorie_obiect": "Pază",)"
        R"( "necunoscut": {"a": [1, 2]}},)"
        R"({"id": "2", "titlu": "Ciornă", "status": "draft", "data_inceput": "2025-12-01", "aplica_semnatura": 0}]})";
    QTest::newRow("contracts") << QStringLiteral("contracte.php") << contracts << QString();
    // A key with an escape is left to the whole reply's parse: the same records.
    QByteArray escaped = contracts;
    escaped.replace("\"titlu\": \"Ciorn", "\"tit\\u006cu\": \"Ciorn");
    QTest::newRow("contracts, a key with an escape") << QStringLiteral("contracte.php") << escaped << QString();
    QTest::newRow("clients")
        << QStringLiteral("clienti.php")
        << QByteArray(R"({"success": true, "data": [{"id": 3, "tip_persoana": "pf", "denumire": "Ionescu Ana", "cnp": "2850101040018",)"
                      R"( "grad_didactic": "II", "vechime_invatamant_ani": "12", "ore_saptamana": "18.5", "salariu_brut": null},)"
                      R"( {"id": 4, "tip_persoana": "PJ", "denumire": "SC Exemplu SRL", "cif": "RO123", "iban": "RO49AAAA1B31007593840000"}]})")
        << QString();
    QTest::newRow("a record refused") << QStringLiteral("contracte.php")
                                      << QByteArray(R"({"success": true, "data": [{"id": 1, "titlu": "A"}, {"id": 2, "titlu": 5}]})")
                                      << QStringLiteral("bad response");
    QTest::newRow("refused, with a record that is wrong")
        << QStringLiteral("contracte.php")
        << QByteArray(R"({"data": [{"id": 2, "titlu": 5}], "success": false, "message": "Acces blocat"})")
        << QStringLiteral("Acces blocat");
    QTest::newRow("refused without a message")
        << QStringLiteral("clienti.php") << QByteArray(R"({"success": false, "data": [{"id": 1}]})")
        << ModuleServiceBase::kListaEsuata;
}

void TestContracteServices::longListsReadAsTheirRecords()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    enter();
    m_env->backend().reply(servicesPath(script), QStringLiteral("list"),
                           FakeReply::bytes(body, QByteArrayLiteral("application/json; charset=utf-8")));
    const auto contracte = service<ContracteService>();
    // What the records write back (and the texts the server joins for the
    // lists) beside the same records read from the parsed reply.
    const auto compare = [&](auto read, auto written) {
        QString got;
        try {
            const auto records = await(read());
            QVERIFY(failure.isEmpty());
            const QJsonArray list = QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toArray();
            QCOMPARE(records.size(), list.size());
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QJsonObject expected = list.at(i).toObject();
                using Record = std::decay_t<decltype(records.at(i))>;
                QCOMPARE(written(records.at(i)), written(Record::fromJson(expected)));
            }
            return;
        } catch (const HttpError &e) {
            got = e.kind() == HttpError::Kind::BadResponse ? QStringLiteral("bad response") : e.text();
        } catch (const ServiceError &e) {
            got = e.text();
        }
        QCOMPARE(got, failure);
    };
    if (script == QLatin1String("contracte.php"))
        compare([&] { return contracte->getContracte(); },
                [](const Contract &c) {
                    QJsonObject o = c.toJson();
                    o.insert(QStringLiteral("client_denumire"), zentrix::contracte::json::orNull(c.clientDenumire));
                    o.insert(QStringLiteral("categorie_tip"), zentrix::contracte::json::orNull(c.categorieTip));
                    o.insert(QStringLiteral("categorie_obiect"), zentrix::contracte::json::orNull(c.categorieObiect));
                    return o;
                });
    else
        compare([&] { return contracte->getClienti(); }, [](const Client &c) { return c.toJson(); });
    // The shown texts themselves, for the first contract.
    if (script == QLatin1String("contracte.php") && failure.isEmpty()) {
        const QList<Contract> all = await(contracte->getContracte());
        QCOMPARE(all.first().titlu, QString::fromUtf8("Contract „A”"));
        QCOMPARE(all.first().observatii, std::optional<QString>(QString::fromUtf8("rând 1\nrând 2")));
        QCOMPARE(all.first().valoareTotala, std::optional<double>(2400.0));
        QCOMPARE(all.first().clientDenumire, std::optional<QString>(QString::fromUtf8("Școala Gimnazială")));
        QCOMPARE(all.at(1).titlu, QString::fromUtf8("Ciornă"));
    }
}

void TestContracteServices::recordsRoundTrip()
{
    enter();
    const auto contracte = service<ContracteService>();

    Client client;
    client.tipPersoana = TipPersoana::pf;
    client.denumire = QStringLiteral("Ionescu Ana");
    client.cnp = QStringLiteral("2850101040018");
    client.gradDidactic = GradDidactic::definitiv;
    const Saved added = await(contracte->addClient(client));
    QVERIFY(added.newId);
    const RecordedRequest addRequest = m_env->backend().last(servicesPath(QStringLiteral("clienti.php")), QStringLiteral("add"));
    QCOMPARE(addRequest.method, QByteArray("POST"));
    QCOMPARE(addRequest.queryValue(QStringLiteral("action")), QStringLiteral("add"));
    QVERIFY(!addRequest.json().contains(QStringLiteral("id")));
    QCOMPARE(addRequest.json().value(QStringLiteral("tip_persoana")).toString(), QStringLiteral("PF"));

    client.id = added.newId;
    client.telefon = QStringLiteral("0744 123 456");
    QVERIFY(!servicesRefusal(contracte->updateClient(client)));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("clienti.php")), QStringLiteral("update")).json().value(QStringLiteral("id")),
             QJsonValue(*client.id));
    const QList<Client> clienti = await(contracte->getClienti());
    const auto found = std::find_if(clienti.begin(), clienti.end(), [&](const Client &c) { return c.id == client.id; });
    QVERIFY(found != clienti.end());
    QCOMPARE(found->telefon.value_or(QString()), QStringLiteral("0744 123 456"));
    QCOMPARE(found->gradDidactic.value_or(GradDidactic::doctor), GradDidactic::definitiv);
    QVERIFY(!servicesRefusal(contracte->deleteClient(*client.id)));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("clienti.php")), QStringLiteral("delete")).json(),
             (QJsonObject{{QStringLiteral("id"), *client.id}}));
    QCOMPARE(await(contracte->getClienti()).size(), clienti.size() - 1);

    CategorieContract categorie;
    categorie.tip = QStringLiteral("Individual de munca");
    categorie.partajatUnitatiScolare = true;
    const Saved cat = await(contracte->addCategorie(categorie));
    categorie.id = cat.newId;
    categorie.obiect = QStringLiteral("Normă întreagă");
    QVERIFY(!servicesRefusal(contracte->updateCategorie(categorie)));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("categorii.php")), QStringLiteral("update"))
                 .json().value(QStringLiteral("partajat_unitati_scolare")),
             QJsonValue(1));
    QCOMPARE(await(contracte->getCategorii()).last().toString(), QStringLiteral("Individual de munca — Normă întreagă"));

    Serviciu serviciu;
    serviciu.denumire = QStringLiteral("Consultanță");
    serviciu.pretUnitar = 99.5;
    const Saved srv = await(contracte->addServiciu(serviciu));
    serviciu.id = srv.newId;
    serviciu.moneda = QStringLiteral("EUR");
    QVERIFY(!servicesRefusal(contracte->updateServiciu(serviciu)));
    QCOMPARE(await(contracte->getServicii()).last().moneda, QStringLiteral("EUR"));

    ModulContract modul;
    modul.titlu = QStringLiteral("4. Durata");
    modul.continut = QStringLiteral("Contractul se încheie pe {{durata}}.");
    modul.ordine = 4;
    const Saved mod = await(contracte->addModul(modul));
    QVERIFY(!m_env->backend().last(servicesPath(QStringLiteral("module.php")), QStringLiteral("add")).json().contains(QStringLiteral("id")));
    modul.id = mod.newId;
    QVERIFY(!servicesRefusal(contracte->updateModul(modul)));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("module.php")), QStringLiteral("update")).json().value(QStringLiteral("id")),
             QJsonValue(*modul.id));
    QVERIFY(!servicesRefusal(contracte->deleteModul(*modul.id)));

    Contract contract;
    contract.clientId = unit().clienti.first().value(QStringLiteral("id")).toInt();
    contract.numarContract = QStringLiteral("ES-99/2025");
    contract.titlu = QStringLiteral("Contract nou");
    contract.dataInceput = QStringLiteral("2025-12-01");
    contract.valoareTotala = 1500.5;
    const Saved ctr = await(contracte->addContract(contract));
    contract.id = ctr.newId;
    contract.status = QStringLiteral("activ");
    QVERIFY(!servicesRefusal(contracte->updateContract(contract)));
    const QList<Contract> all = await(contracte->getContracte());
    QCOMPARE(all.last().status, QStringLiteral("activ"));
    QCOMPARE(all.last().valoareTotala.value_or(0), 1500.5);
    QVERIFY(all.last().clientDenumire);
    // Only drafts are deleted.
    QCOMPARE(servicesRefusal(contracte->deleteContract(*contract.id)).value_or(QString()),
             QStringLiteral("Doar documentele în lucru (draft) pot fi șterse."));
    const int draft = unit().contracte.first().value(QStringLiteral("id")).toInt();
    QVERIFY(!servicesRefusal(contracte->deleteContract(draft)));
}

void TestContracteServices::writesRefusedByTheServer()
{
    enter();
    const auto contracte = service<ContracteService>();
    QCOMPARE(servicesRefusal(contracte->addClient(Client())).value_or(QString()), QStringLiteral("Denumirea clientului este obligatorie."));
    Client ghost;
    ghost.id = 424242;
    ghost.denumire = QStringLiteral("Nimeni");
    QCOMPARE(servicesRefusal(contracte->updateClient(ghost)).value_or(QString()), QStringLiteral("Înregistrarea nu există."));
    // The school's records are not the company's to change.
    Client schools = Client::fromJson(unit(demo::kSchoolUser).clienti.first());
    schools.denumire = QStringLiteral("Schimbat");
    QCOMPARE(servicesRefusal(contracte->updateClient(schools)).value_or(QString()), QStringLiteral("Înregistrarea nu există."));
    QCOMPARE(unit(demo::kSchoolUser).clienti.first().value(QStringLiteral("denumire")).toString(),
             m_school->teachers.first().fullName());
    // A transport failure is no refusal: it raises HttpError with the
    // network's text.
    m_env->backend().reply(servicesPath(QStringLiteral("servicii.php")), QStringLiteral("add"), FakeReply::dropped());
    Serviciu serviciu;
    serviciu.denumire = QStringLiteral("X");
    QCOMPARE(servicesFailedRequest(contracte->addServiciu(serviciu)).value_or(QString()),
             QStringLiteral("Eroare rețea: Nu s-a putut comunica cu serverul."));
    m_env->backend().reply(servicesPath(QStringLiteral("servicii.php")), QStringLiteral("update"),
                           FakeReply::bytes("<h1>Bad gateway</h1>", "text/html", 502));
    serviciu.id = 1;
    // Nor is a page that is not JSON: it reads as its status and its short
    // plain text.
    QCOMPARE(servicesFailedRequest(contracte->updateServiciu(serviciu)).value_or(QString()),
             QStringLiteral("Server 502: Bad gateway"));
    // A refusal without a message reads as the text the caller names.
    m_env->backend().replyOnce(servicesPath(QStringLiteral("servicii.php")), QStringLiteral("update"),
                               FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}));
    QCOMPARE(servicesRefusal(contracte->updateServiciu(serviciu, QStringLiteral("Eroare"))).value_or(QString()), QStringLiteral("Eroare"));
    m_env->backend().replyOnce(servicesPath(QStringLiteral("servicii.php")), QStringLiteral("update"),
                               FakeReply::json(QJsonObject{{QStringLiteral("success"), false}}));
    QCOMPARE(servicesRefusal(contracte->updateServiciu(serviciu)).value_or(QString()), ModuleServiceBase::kScriereEsuata);
}

void TestContracteServices::contractModulesAndContent()
{
    enter();
    const auto contracte = service<ContracteService>();
    const int id = unit().contracte.at(0).value(QStringLiteral("id")).toInt();
    const QList<ModulAtasat> rows = await(contracte->getContractModule(id));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.first().titlu, QStringLiteral("1. Părțile contractante"));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("contracte.php")), QStringLiteral("get_module"))
                 .queryValue(QStringLiteral("contract_id")),
             QString::number(id));

    const int last = unit().module.last().value(QStringLiteral("id")).toInt();
    const QList<ModulOrdine> order{{last, 1}};
    QVERIFY(!servicesRefusal(contracte->setContractModule(id, order)));
    const QJsonObject body = m_env->backend().last(servicesPath(QStringLiteral("contracte.php")), QStringLiteral("set_module")).json();
    QCOMPARE(body.value(QStringLiteral("contract_id")), QJsonValue(id));
    QVERIFY(body.value(QStringLiteral("contract_id")).isDouble());
    QCOMPARE(body.value(QStringLiteral("module")).toArray().size(), 1);
    const QList<ModulAtasat> after = await(contracte->getContractModule(id));
    QCOMPARE(after.size(), 1);
    QCOMPARE(after.first().modulId.value_or(0), last);

    // Never saved: nothing, and no failure.
    QVERIFY(!await(contracte->getContractContent(id)));
    DocumentContent content;
    content.blocks << TextBlock::fromJson(QJsonObject{{QStringLiteral("titlu"), QStringLiteral("1")},
                                                      {QStringLiteral("continut"), QStringLiteral("Text „cu” diacritice ăîșț")}});
    content.semnatari = Semnatari{{{QStringLiteral("prestator"), QStringLiteral("P")}}, true, false};
    QVERIFY(!servicesRefusal(contracte->saveContractContent(id, content)));
    const QJsonArray sent = m_env->backend()
                                .last(servicesPath(QStringLiteral("contracte.php")), QStringLiteral("save_content"))
                                .json()
                                .value(QStringLiteral("continut"))
                                .toArray();
    QCOMPARE(sent, (QJsonArray{QJsonObject{{QStringLiteral("titlu"), QStringLiteral("1")},
                                           {QStringLiteral("continut"), QStringLiteral("Text „cu” diacritice ăîșț")}},
                               QJsonObject{{QStringLiteral("_semnatari"), true},
                                           {QStringLiteral("aplica_semnatura"), true},
                                           {QStringLiteral("aplica_stampila"), false},
                                           {QStringLiteral("prestator"), QStringLiteral("P")}}}));
    const std::optional<DocumentContent> saved = await(contracte->getContractContent(id));
    QVERIFY(saved);
    QCOMPARE(saved->blocks.size(), 1);
    QCOMPARE(saved->blocks.first().continut(), QStringLiteral("Text „cu” diacritice ăîșț"));
    QVERIFY(saved->semnatari);
    QCOMPARE(saved->semnatari->captions.value(QStringLiteral("prestator")), QStringLiteral("P"));
    QVERIFY(saved->semnatari->aplicaSemnatura);
    QCOMPARE(saved->toJson(), sent);

    m_env->backend().reply(servicesPath(QStringLiteral("contracte.php")), QStringLiteral("get_content"), FakeReply::dropped());
    QCOMPARE(servicesFailedRequest(contracte->getContractContent(id)).value_or(QString()),
             QStringLiteral("Eroare rețea: Nu s-a putut comunica cu serverul."));
}

void TestContracteServices::letterAndReportTexts()
{
    enter();
    const auto adrese = service<AdreseService>();
    Adresa adresa;
    adresa.numarAdresa = QStringLiteral("500/2025");
    adresa.subiect = QStringLiteral("Invitație");
    adresa.dataAdresa = QStringLiteral("2025-12-10");
    const Saved added = await(adrese->addAdresa(adresa));
    adresa.id = added.newId;
    adresa.status = QStringLiteral("trimisa");
    QVERIFY(!servicesRefusal(adrese->updateAdresa(adresa)));
    QVERIFY(!servicesRefusal(adrese->setAdresaModule(*adresa.id, {{unit().moduleAdresa.first().value(QStringLiteral("id")).toInt(), 1}})));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("adrese.php")), QStringLiteral("set_module")).json().value(QStringLiteral("adresa_id")),
             QJsonValue(*adresa.id));
    QCOMPARE(await(adrese->getAdresaModule(*adresa.id)).size(), 1);
    QVERIFY(!servicesRefusal(adrese->saveAdresaContent(
        *adresa.id, DocumentContent{{TextBlock::fromJson(QJsonObject{{QStringLiteral("continut"), QStringLiteral("x")}})}, {}})));
    QCOMPARE(await(adrese->getAdresaContent(*adresa.id))->blocks.size(), 1);
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("adrese.php")), QStringLiteral("get_content")).queryValue(QStringLiteral("adresa_id")),
             QString::number(*adresa.id));
    QVERIFY(servicesRefusal(adrese->deleteAdresa(*adresa.id))); // no longer a draft
    ModulContract modul;
    modul.titlu = QStringLiteral("Formulă de salut");
    const Saved mod = await(adrese->addModul(modul));
    QVERIFY(!servicesRefusal(adrese->deleteModul(*mod.newId)));

    const auto pv = service<ProceseVerbaleService>();
    ProcesVerbal report;
    report.clientId = unit().clienti.first().value(QStringLiteral("id")).toInt();
    report.numarPv = QStringLiteral("PV-99/2025");
    report.perioadaReferintaLuna = 11;
    report.valoareTotala = 250;
    const Saved pvAdded = await(pv->addProcesVerbal(report));
    report.id = pvAdded.newId;
    report.status = QStringLiteral("finalizat");
    QVERIFY(!servicesRefusal(pv->updateProcesVerbal(report)));
    const QList<ProcesVerbal> reports = await(pv->getProceseVerbale());
    QCOMPARE(reports.last().status, QStringLiteral("finalizat"));
    QCOMPARE(reports.last().clientDenumire.value_or(QString()), unit().clienti.first().value(QStringLiteral("denumire")).toString());
    QVERIFY(!servicesRefusal(pv->setPvModule(*report.id, {{unit().modulePv.first().value(QStringLiteral("id")).toInt(), 1}})));
    QCOMPARE(await(pv->getPvModule(*report.id)).size(), 1);
    QVERIFY(!servicesRefusal(pv->savePvContent(
        *report.id, DocumentContent{{TextBlock::fromJson(QJsonObject{{QStringLiteral("continut"), QStringLiteral("y")}})}, {}})));
    QVERIFY(await(pv->getPvContent(*report.id)));
    const int draft = unit().procese.first().value(QStringLiteral("id")).toInt();
    QVERIFY(!servicesRefusal(pv->deleteProcesVerbal(draft)));
    ModulContract pvModul;
    pvModul.titlu = QStringLiteral("Mențiuni");
    const Saved pm = await(pv->addModul(pvModul));
    pvModul.id = pm.newId;
    pvModul.ordine = 9;
    QVERIFY(!servicesRefusal(pv->updateModul(pvModul)));
    QVERIFY(!servicesRefusal(pv->deleteModul(*pvModul.id)));
}

void TestContracteServices::linkedDocuments()
{
    enter();
    const auto contracte = service<ContracteService>();
    const int activ = unit().contracte.at(1).value(QStringLiteral("id")).toInt();
    QCOMPARE(await(contracte->getDocumente(activ)).size(), 2);
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("documente.php")), QStringLiteral("list"))
                 .queryValue(QStringLiteral("contract_id")),
             QString::number(activ));
    DocumentConex document;
    document.contractId = activ;
    document.tipDocument = QStringLiteral("declaratie");
    document.titlu = QStringLiteral("Declarație de confidențialitate");
    const Saved added = await(contracte->addDocument(document));
    const QList<DocumentConex> list = await(contracte->getDocumente(activ));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.last().tipLabel(), QStringLiteral("Declarație"));
    QVERIFY(!servicesRefusal(contracte->deleteDocument(*added.newId)));
    QCOMPARE(await(contracte->getDocumente(activ)).size(), 2);
}

void TestContracteServices::stampAndSignature()
{
    enter(demo::kSchoolUser);
    const auto contracte = service<ContracteService>();
    const std::optional<QByteArray> stamp = await(contracte->getStampila());
    QVERIFY(stamp);
    QVERIFY(stamp->startsWith("\x89PNG"));
    QVERIFY(!await(contracte->getSemnatura()));
    const QByteArray picture = demo::png(40, 20);
    QVERIFY(!servicesRefusal(contracte->uploadSemnatura(picture)));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("auth.php")), QStringLiteral("upload_semnatura"))
                 .json().value(QStringLiteral("imagine")).toString(),
             QString::fromLatin1(picture.toBase64()));
    QCOMPARE(await(contracte->getSemnatura()).value_or(QByteArray()), picture);
    QVERIFY(!servicesRefusal(contracte->deleteStampila()));
    QVERIFY(!await(contracte->getStampila()));
    QVERIFY(!servicesRefusal(contracte->uploadStampila(picture)));
    QVERIFY(!servicesRefusal(contracte->deleteSemnatura()));

    // data without imagine: nothing; imagine that is not Base64: an error.
    m_env->backend().reply(servicesPath(QStringLiteral("auth.php")), QStringLiteral("get_stampila"),
                           FakeReply::json(QJsonDocument::fromJson("{\"success\": true, \"data\": {}}").object()));
    QVERIFY(!await(contracte->getStampila()));
    m_env->backend().reply(servicesPath(QStringLiteral("auth.php")), QStringLiteral("get_semnatura"),
                           FakeReply::json(QJsonDocument::fromJson("{\"success\": true, \"data\": {\"imagine\": \"@@@\"}}").object()));
    bool raised = false;
    try {
        await(contracte->getSemnatura());
    } catch (const HttpError &) {
        raised = true;
    }
    QVERIFY(raised);
}

void TestContracteServices::storeQueriesAndWrites()
{
    enter();
    const auto documente = service<DocumenteService>();
    DocumenteFiltru empty;
    empty.tip = QString();
    QCOMPARE(await(documente->list(empty)).size(), 2);
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("documente_mele.php")), QStringLiteral("list")).query.size(), 1);
    DocumenteFiltru filtru;
    filtru.tip = QStringLiteral("contract");
    filtru.q = QStringLiteral("semnat");
    filtru.dataStart = QStringLiteral("2025-01-01");
    filtru.dataEnd = QStringLiteral("2025-12-31");
    const QList<DocumentMeu> found = await(documente->list(filtru));
    QCOMPARE(found.size(), 1);
    const RecordedRequest listed = m_env->backend().last(servicesPath(QStringLiteral("documente_mele.php")), QStringLiteral("list"));
    QCOMPARE(listed.queryValue(QStringLiteral("data_start")), QStringLiteral("2025-01-01"));
    QCOMPARE(listed.queryValue(QStringLiteral("q")), QStringLiteral("semnat"));

    const QByteArray file = demo::docx(QStringLiteral("DOC"), {QStringLiteral("Rând")});
    DocumentMeuUpload upload;
    upload.tip = QStringLiteral("decizie");
    upload.titlu = QStringLiteral("Decizie 12");
    upload.fisierNume = QStringLiteral("decizie_12.docx");
    upload.fisier = file;
    const Saved added = await(documente->upload(upload));
    const QJsonObject uploadBody = m_env->backend().last(servicesPath(QStringLiteral("documente_mele.php")), QStringLiteral("upload")).json();
    QCOMPARE(uploadBody.size(), 8);
    QVERIFY(uploadBody.value(QStringLiteral("numar_document")).isNull());
    const int id = *added.newId;
    QCOMPARE(await(documente->download(id)).value_or(QByteArray()), file);

    DocumentMeuUpdate bytesWithoutName;
    bytesWithoutName.status = QStringLiteral("finalizat");
    bytesWithoutName.titlu = QString();
    bytesWithoutName.fisier = QByteArray("x");
    QVERIFY(!servicesRefusal(documente->update(id, bytesWithoutName)));
    const QJsonObject updateBody = m_env->backend().last(servicesPath(QStringLiteral("documente_mele.php")), QStringLiteral("update")).json();
    QVERIFY(!updateBody.contains(QStringLiteral("fisier_nume")));
    QVERIFY(!updateBody.contains(QStringLiteral("fisier_base64")));
    QVERIFY(!updateBody.contains(QStringLiteral("tip")));
    QCOMPARE(updateBody.value(QStringLiteral("titlu")).toString(), QString());
    QCOMPARE(updateBody.value(QStringLiteral("status")).toString(), QStringLiteral("finalizat"));

    const QByteArray replaced = demo::docx(QStringLiteral("DOC 2"), {});
    QVERIFY(!servicesRefusal(documente->uploadBlob(id, QStringLiteral("decizie_12_v2.docx"), replaced)));
    QCOMPARE(await(documente->download(id)).value_or(QByteArray()), replaced);
    QVERIFY(!servicesRefusal(documente->deleteDocument(id)));
    QVERIFY(!await(documente->download(id)));
}

void TestContracteServices::catalogueWritesNeedSuperadmin()
{
    enter(demo::kSchoolUser);
    const auto templates = service<TemplatesService>();
    TemplateGlobalUpload upload;
    upload.denumire = QStringLiteral("Model nou");
    upload.fisierNume = QStringLiteral("model.docx");
    upload.fisier = demo::docx(QStringLiteral("M"), {});
    QCOMPARE(servicesRefusal(templates->upload(upload)).value_or(QString()), QStringLiteral("Doar administratorul platformei poate modifica biblioteca de modele."));
    const int first = m_school->contracte.templatesGlobal.first().value(QStringLiteral("id")).toInt();
    QVERIFY(servicesRefusal(templates->deleteTemplate(first)));

    // A school unit still copies catalogue templates into its library.
    QVERIFY(!servicesRefusal(templates->clone(first)));
    const QList<TemplateGlobal> catalogue = await(templates->list());
    QVERIFY(catalogue.first().dejaClonat);
    QVERIFY(!catalogue.last().dejaClonat);
    const QList<TemplatePersonal> library = await(service<TemplateUriService>()->list());
    QCOMPARE(library.last().templateGlobalDenumire.value_or(QString()), catalogue.first().denumire);

    // The company is the platform's administrator.
    QVERIFY(await(m_env->context().auth().loginDirect(demo::kCompanyUser, demo::kPassword, demo::kCounty, UserType::zentrix3)));
    await(ContracteAdminService::create(m_env->context())->ensureLoggedIn());
    const auto admin = service<TemplatesService>();
    const Saved added = await(admin->upload(upload));
    const QJsonObject body = m_env->backend().last(servicesPath(QStringLiteral("templates_global.php")), QStringLiteral("upload")).json();
    QCOMPARE(body.size(), 7);
    QVERIFY(body.value(QStringLiteral("categorie")).isNull());
    TemplateGlobalUpdate update;
    update.denumire = QStringLiteral("Model redenumit");
    update.fisierNume = QStringLiteral("alt.docx");
    QVERIFY(!servicesRefusal(admin->update(*added.newId, update)));
    const QJsonObject updateBody = m_env->backend().last(servicesPath(QStringLiteral("templates_global.php")), QStringLiteral("update")).json();
    QVERIFY(!updateBody.contains(QStringLiteral("fisier_nume")));
    QVERIFY(!updateBody.contains(QStringLiteral("categorie")));
    QVERIFY(updateBody.value(QStringLiteral("descriere")).isNull());
    QCOMPARE(await(admin->list(QStringLiteral("redenumit"))).size(), 1);
    QVERIFY(!servicesRefusal(admin->deleteTemplate(*added.newId)));
    QCOMPARE(await(admin->list(QStringLiteral("redenumit"))).size(), 0);
}

void TestContracteServices::personalLibrary()
{
    enter(demo::kSchoolUser);
    const auto library = service<TemplateUriService>();
    const QList<TemplatePersonal> list = await(library->list());
    QCOMPARE(list.size(), 2);
    const TemplatePersonal own = list.at(0);
    const TemplatePersonal shared = list.at(1);
    QVERIFY(own.estePropriu());
    QVERIFY(shared.estePartajat());
    QCOMPARE(own.extensie(), QStringLiteral("docx"));

    const std::optional<QByteArray> file = await(library->download(own.id));
    QVERIFY(file && file->startsWith("PK"));

    QVERIFY(!servicesRefusal(library->update(own.id, QStringLiteral("Adeverință"), std::nullopt)));
    QVERIFY(!m_env->backend().last(servicesPath(QStringLiteral("templateuri.php")), QStringLiteral("update"))
                 .json().contains(QStringLiteral("partajat_unitati_scolare")));
    QVERIFY(!servicesRefusal(library->update(own.id, QStringLiteral("Adeverință"), QStringLiteral("d"), QStringLiteral("adeverinta"), false)));
    const QJsonObject body = m_env->backend().last(servicesPath(QStringLiteral("templateuri.php")), QStringLiteral("update")).json();
    QCOMPARE(body.value(QStringLiteral("partajat_unitati_scolare")), QJsonValue(0));
    QCOMPARE(body.value(QStringLiteral("tip")).toString(), QStringLiteral("adeverinta"));

    const QByteArray replaced = demo::docx(QStringLiteral("NOU"), {QStringLiteral("{{nume_scoala}}")});
    QVERIFY(!servicesRefusal(library->uploadBlob(own.id, QStringLiteral("adeverinta.docx"), replaced)));
    QCOMPARE(await(library->download(own.id)).value_or(QByteArray()), replaced);

    QVERIFY(servicesRefusal(library->deleteTemplate(shared.id)));
    const Saved copied = await(library->cloneShared(shared.id));
    QCOMPARE(m_env->backend().last(servicesPath(QStringLiteral("templateuri.php")), QStringLiteral("clone_shared"))
                 .json().value(QStringLiteral("id_template_partajat")),
             QJsonValue(shared.id));
    QCOMPARE(await(library->list()).size(), 3);
    QVERIFY(!servicesRefusal(library->deleteTemplate(*copied.newId)));
    QVERIFY(!await(library->download(987654)));
}

void TestContracteServices::writesAnswerTheNewRecord()
{
    enter();
    const auto contracte = service<ContracteService>();
    QString text;
    try {
        await(contracte->addClient(Client(), QStringLiteral("Clientul nu a fost salvat.")));
    } catch (const ServiceError &e) {
        text = e.text();
    }
    QCOMPARE(text, QStringLiteral("Denumirea clientului este obligatorie."));
    Client c;
    c.denumire = QStringLiteral("SC Nou SRL");
    QVERIFY(await(contracte->addClient(c)).newId);
    const QList<Client> clienti = await(contracte->getClienti());
    QCOMPARE(clienti.last().denumire, QStringLiteral("SC Nou SRL"));
}

void TestContracteServices::demoFilesAreWordPackages()
{
    QList<QByteArray> files = m_school->contracte.globalFiles.values();
    QString split;
    for (const DemoContracteUnit &u : m_school->contracte.units) {
        files << u.templateFiles.values();
        for (const QJsonObject &t : u.templateuri)
            if (t.value(QStringLiteral("denumire")).toString() == QStringLiteral("Adeverință de salariat"))
                split = QString::number(t.value(QStringLiteral("id")).toInt());
        for (auto it = u.documentFiles.begin(); it != u.documentFiles.end(); ++it)
            if (it.value().startsWith("PK"))
                files << it.value();
    }
    QVERIFY(files.size() >= 8);
    for (const QByteArray &file : files) {
        office::ZipArchive zip;
        QVERIFY(zip.open(file, 16));
        QVERIFY(zip.find(QStringLiteral("[Content_Types].xml")));
        QVERIFY(zip.find(QStringLiteral("_rels/.rels")));
        const office::ZipArchive::Entry *body = zip.find(QStringLiteral("word/document.xml"));
        QVERIFY(body);
        office::ZipArchive::ReadError error = office::ZipArchive::ReadError::None;
        const QByteArray xml = zip.read(*body, 1 << 20, error);
        QCOMPARE(error, office::ZipArchive::ReadError::None);
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QVERIFY(xml.contains("<w:document"));
    }
    // One template keeps a placeholder split across two runs, as Word writes.
    QVERIFY(!split.isEmpty());
    const QByteArray adeverinta = unit(demo::kSchoolUser).templateFiles.value(split.toInt());
    office::ZipArchive zip;
    QVERIFY(zip.open(adeverinta, 16));
    office::ZipArchive::ReadError error = office::ZipArchive::ReadError::None;
    const QByteArray xml = zip.read(*zip.find(QStringLiteral("word/document.xml")), 1 << 20, error);
    QVERIFY(!xml.contains("{{nume_scoala}}"));
    QVERIFY(xml.contains("{{nu</w:t></w:r><w:r><w:t xml:space=\"preserve\">me_scoala}}"));
    QVERIFY(xml.contains("{{data_zi}}"));
}

QTEST_GUILESS_MAIN(TestContracteServices)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_contracte_services.moc"
