// The contracts module's records: lenient reading of the server's loose
// types, the fields that fail a record, the JSON written back, and the
// labels and derived values the screens show.
#include "core/errors.h"
#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_json.h"
#include "models/contracte/contracte_records.h"
#include "models/contracte/record_labels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;

namespace {

QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

template <typename T>
bool refusesRecord(const QJsonObject &json)
{
    try {
        T::fromJson(json);
    } catch (const HttpError &e) {
        return e.kind() == HttpError::Kind::BadResponse;
    }
    return false;
}

} // namespace

class TestContracteModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lenientIntegers_data();
    void lenientIntegers();
    void lenientDecimals_data();
    void lenientDecimals();
    void decimalTextsReadAsQtReadsThem_data();
    void decimalTextsReadAsQtReadsThem();
    void flags_data();
    void flags();
    void clientPersonTypeAndGrade();
    void clientFailsOnTextOfAnotherType();
    void contractReadingAndWriting();
    void contractEnumerations();
    void modulAndCategory();
    void categoryTests_data();
    void categoryTests();
    void serviciuPrice();
    void abonatRequiresAnId();
    void letterAndReport();
    void storedDocumentsAndTemplates();
    void personalTemplateExtension_data();
    void personalTemplateExtension();
    void fileSizes_data();
    void fileSizes();
    void labels();
    void moduleRows();
};

void TestContracteModels::lenientIntegers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("expected"); // -1: absent
    QTest::newRow("number") << QByteArray("{\"v\": 17}") << 17;
    QTest::newRow("text") << QByteArray("{\"v\": \"17\"}") << 17;
    QTest::newRow("fraction") << QByteArray("{\"v\": 5.5}") << -1;
    QTest::newRow("decimal text") << QByteArray("{\"v\": \"5.0\"}") << -1;
    QTest::newRow("letters") << QByteArray("{\"v\": \"abc\"}") << -1;
    QTest::newRow("null") << QByteArray("{\"v\": null}") << -1;
    QTest::newRow("missing") << QByteArray("{}") << -1;
    QTest::newRow("boolean") << QByteArray("{\"v\": true}") << -1;
}

void TestContracteModels::lenientIntegers()
{
    QFETCH(QByteArray, json);
    QFETCH(int, expected);
    const std::optional<int> v = contracte::json::lenientInt(obj(json.constData()), QStringLiteral("v"));
    QCOMPARE(v.value_or(-1), expected);
}

void TestContracteModels::lenientDecimals_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("expected"); // NaN: absent
    QTest::newRow("number") << QByteArray("{\"v\": 12.5}") << 12.5;
    QTest::newRow("text") << QByteArray("{\"v\": \"12.5\"}") << 12.5;
    QTest::newRow("comma is not read") << QByteArray("{\"v\": \"12,5\"}") << qQNaN();
    QTest::newRow("letters") << QByteArray("{\"v\": \"n/a\"}") << qQNaN();
    QTest::newRow("null") << QByteArray("{\"v\": null}") << qQNaN();
}

void TestContracteModels::lenientDecimals()
{
    QFETCH(QByteArray, json);
    QFETCH(double, expected);
    const std::optional<double> v = contracte::json::lenientDouble(obj(json.constData()), QStringLiteral("v"));
    if (qIsNaN(expected))
        QVERIFY(!v);
    else
        QCOMPARE(v.value_or(-1), expected);
}

void TestContracteModels::decimalTextsReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"2400.00", "0.1", "0.3", "-0.00", "-7", "123456789012345", "1234567890.12345",
                             "0.000000000000001", "9007199254740993", "1234567890123456", "0.30000000000000004",
                             "1e3", " 12.5", "12.5 ", "12.", ".5", "+1.5", "00012.50", "-", ".", "", "1.2.3",
                             "999999999999999.9", "4.35", "1.7976931348623157e308", "١٢"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestContracteModels::decimalTextsReadAsQtReadsThem()
{
    QFETCH(QString, text);
    bool ok = false;
    const double qt = text.toDouble(&ok);
    const std::optional<double> read = contracte::json::lenientDouble(QJsonObject{{QStringLiteral("v"), text}}, QStringLiteral("v"));
    QCOMPARE(read.has_value(), ok && std::isfinite(qt));
    if (read) {
        QCOMPARE(*read, qt);
        QCOMPARE(std::signbit(*read), std::signbit(qt));
    }
}

void TestContracteModels::flags_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << QByteArray("{\"v\": true}") << true;
    QTest::newRow("1") << QByteArray("{\"v\": 1}") << true;
    QTest::newRow("text 1") << QByteArray("{\"v\": \"1\"}") << false;
    QTest::newRow("0") << QByteArray("{\"v\": 0}") << false;
    QTest::newRow("missing") << QByteArray("{}") << false;
}

void TestContracteModels::flags()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, expected);
    QCOMPARE(contracte::json::flag(obj(json.constData()), QStringLiteral("v")), expected);
}

void TestContracteModels::clientPersonTypeAndGrade()
{
    const Client pf = Client::fromJson(obj("{\"id\": \"9\", \"tip_persoana\": \"pf\", \"denumire\": \"Pop Ana\","
                                           " \"grad_didactic\": \"II\", \"vechime_invatamant_ani\": \"12\","
                                           " \"ore_saptamana\": \"18.5\"}"));
    QCOMPARE(pf.id.value_or(0), 9);
    QVERIFY(pf.estePersoanaFizica());
    QCOMPARE(pf.gradDidactic.value_or(GradDidactic::doctor), GradDidactic::gradII);
    QCOMPARE(pf.vechimeInvatamantAni.value_or(0), 12);
    QCOMPARE(pf.oreSaptamana.value_or(0), 18.5);
    QCOMPARE(pf.toJson().value(QStringLiteral("tip_persoana")).toString(), QStringLiteral("PF"));
    QCOMPARE(pf.toJson().value(QStringLiteral("grad_didactic")).toString(), QStringLiteral("II"));

    const Client pj = Client::fromJson(obj("{\"grad_didactic\": \"ii\"}"));
    QCOMPARE(pj.tipPersoana, TipPersoana::pj);
    QVERIFY(!pj.gradDidactic);
    QVERIFY(!pj.id);
    const QJsonObject written = pj.toJson();
    QCOMPARE(written.value(QStringLiteral("tip_persoana")).toString(), QStringLiteral("PJ"));
    QVERIFY(!written.contains(QStringLiteral("id")));
    QVERIFY(written.value(QStringLiteral("grad_didactic")).isNull());
    QVERIFY(written.contains(QStringLiteral("cod_postal")));
    QVERIFY(written.value(QStringLiteral("cod_postal")).isNull());
    QCOMPARE(written.size(), 31);
}

void TestContracteModels::clientFailsOnTextOfAnotherType()
{
    QVERIFY(refusesRecord<Client>(obj("{\"cod_postal\": 600123}")));
    QVERIFY(refusesRecord<Client>(obj("{\"denumire\": [\"x\"]}")));
    QVERIFY(!refusesRecord<Client>(obj("{\"cod_postal\": \"600123\"}")));
}

void TestContracteModels::contractReadingAndWriting()
{
    const Contract missing = Contract::fromJson(obj("{}"));
    QCOMPARE(missing.clientId, 0);
    QCOMPARE(missing.tipPeriodicitate, QStringLiteral("anual"));
    QCOMPARE(missing.moneda, QStringLiteral("RON"));
    QCOMPARE(missing.status, QStringLiteral("draft"));

    const Contract c = Contract::fromJson(obj(
        "{\"id\": 4, \"client_id\": \"17\", \"valoare_totala\": \"12.5\", \"aplica_semnatura\": \"1\","
        " \"regenerare_automata\": 1, \"client_denumire\": \"Firma\", \"categorie_tip\": \"T\","
        " \"categorie_obiect\": \"O\", \"status\": \"activ\"}"));
    QCOMPARE(c.clientId, 17);
    QCOMPARE(c.valoareTotala.value_or(0), 12.5);
    QVERIFY(!c.aplicaSemnatura);
    QVERIFY(c.regenerareAutomata);
    QCOMPARE(c.clientDenumire.value_or(QString()), QStringLiteral("Firma"));
    QCOMPARE(c.statusLabel(), QStringLiteral("Activ"));

    const QJsonObject w = c.toJson();
    QCOMPARE(w.value(QStringLiteral("id")).toInt(), 4);
    QCOMPARE(w.value(QStringLiteral("client_id")).toInt(), 17);
    QCOMPARE(w.value(QStringLiteral("aplica_semnatura")), QJsonValue(0));
    QCOMPARE(w.value(QStringLiteral("regenerare_automata")), QJsonValue(1));
    QCOMPARE(w.value(QStringLiteral("valoare_totala")).toDouble(), 12.5);
    for (const char *join : {"client_denumire", "categorie_tip", "categorie_obiect"})
        QVERIFY2(!w.contains(QString::fromLatin1(join)), join);
    QVERIFY(w.value(QStringLiteral("tarif_orar")).isNull());
    QCOMPARE(w.size(), 35);
}

void TestContracteModels::contractEnumerations()
{
    const Contract c = Contract::fromJson(obj(
        "{\"tip_durata\": \"determinata\", \"tip_norma\": \"partiala\", \"tip_rarazodie\": \"speciala_grad_I_doctor\","
        " \"grad_vizat\": \"doctor\"}"));
    QCOMPARE(c.tipDurata.value_or(TipDurata::nedeterminata), TipDurata::determinata);
    QCOMPARE(c.tipNorma.value_or(TipNorma::integrala), TipNorma::partiala);
    QCOMPARE(c.tipRarazodie.value_or(TipRarazodie::curenta1), TipRarazodie::specialaGradIDoctor);
    QCOMPARE(c.gradVizat.value_or(GradVizat::gradI), GradVizat::doctor);
    const QJsonObject w = c.toJson();
    QCOMPARE(w.value(QStringLiteral("tip_rarazodie")).toString(), QStringLiteral("speciala_grad_I_doctor"));
    QCOMPARE(w.value(QStringLiteral("grad_vizat")).toString(), QStringLiteral("doctor"));
    QVERIFY(!Contract::fromJson(obj("{\"tip_rarazodie\": \"curenta1\", \"grad_vizat\": \"i\"}")).tipRarazodie);
    QCOMPARE(apiText(TipRarazodie::curenta2), QStringLiteral("curenta_2"));
}

void TestContracteModels::modulAndCategory()
{
    const ModulContract m = ModulContract::fromJson(obj("{\"titlu\": \"T\", \"continut\": \"{{x}}\"}"));
    QCOMPARE(m.ordine, 0);
    QVERIFY(!m.toJson().contains(QStringLiteral("id")));
    QVERIFY(m.toJson().value(QStringLiteral("categorie_id")).isNull());
    ModulContract saved = m;
    saved.id = 3;
    QCOMPARE(saved.toJson().value(QStringLiteral("id")).toInt(), 3);

    const CategorieContract cat = CategorieContract::fromJson(
        obj("{\"id\": \"5\", \"tip\": \"T\", \"partajat_unitati_scolare\": true, \"sursa\": \"x\", \"activ\": 1}"));
    QCOMPARE(cat.toJson().value(QStringLiteral("partajat_unitati_scolare")), QJsonValue(1));
    QCOMPARE(CategorieContract::fromJson(obj("{\"tip\": \"T\"}")).toJson().value(QStringLiteral("partajat_unitati_scolare")),
             QJsonValue(0));
    QCOMPARE(cat.toJson().size(), 5);
}

void TestContracteModels::categoryTests_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QJsonValue>("obiect");
    QTest::addColumn<bool>("cim");
    QTest::addColumn<bool>("metodist");
    QTest::addColumn<QString>("shown");
    QTest::newRow("labour contract") << QStringLiteral("Individual de munca pe durată") << QJsonValue(QJsonValue::Null)
                                     << true << false << QStringLiteral("Individual de munca pe durată");
    QTest::newRow("civil services, any object") << QStringLiteral("CIVIL furnizare SERVICII") << QJsonValue(QStringLiteral("x"))
                                                << false << true << QStringLiteral("CIVIL furnizare SERVICII — x");
    QTest::newRow("visit in the object") << QStringLiteral("Prestări") << QJsonValue(QStringLiteral("Vizită de INSPECție"))
                                         << false << true << QStringLiteral("Prestări — Vizită de INSPECție");
    QTest::newRow("no object") << QStringLiteral("Prestări") << QJsonValue(QJsonValue::Null) << false << false
                               << QStringLiteral("Prestări");
    QTest::newRow("empty object") << QStringLiteral("Prestări") << QJsonValue(QString()) << false << false
                                  << QStringLiteral("Prestări — ");
}

void TestContracteModels::categoryTests()
{
    QFETCH(QString, tip);
    QFETCH(QJsonValue, obiect);
    QFETCH(bool, cim);
    QFETCH(bool, metodist);
    QFETCH(QString, shown);
    const CategorieContract c =
        CategorieContract::fromJson(QJsonObject{{QStringLiteral("tip"), tip}, {QStringLiteral("obiect"), obiect}});
    QCOMPARE(c.esteCIM(), cim);
    QCOMPARE(c.esteContractServiciiMetodist(), metodist);
    QCOMPARE(c.toString(), shown);
}

void TestContracteModels::serviciuPrice()
{
    QCOMPARE(Serviciu::fromJson(obj("{\"pret_unitar\": \"120.5\"}")).pretUnitar.value_or(0), 120.5);
    QCOMPARE(Serviciu::fromJson(obj("{\"pret_unitar\": 2400}")).pretUnitar.value_or(0), 2400.0);
    QVERIFY(!Serviciu::fromJson(obj("{\"pret_unitar\": \"la cerere\"}")).pretUnitar);
    const Serviciu s = Serviciu::fromJson(obj("{}"));
    QCOMPARE(s.moneda, QStringLiteral("RON"));
    QVERIFY(s.toJson().value(QStringLiteral("pret_unitar")).isNull());
}

void TestContracteModels::abonatRequiresAnId()
{
    QVERIFY(refusesRecord<Abonat>(obj("{\"denumire\": \"X\"}")));
    QVERIFY(refusesRecord<Abonat>(obj("{\"id\": \"unu\"}")));
    const Abonat a = Abonat::fromJson(obj("{\"id\": \"2\", \"is_superadmin\": true, \"este_unitate_scolara\": 1}"));
    QVERIFY(a.isSuperadmin);
    QVERIFY(a.esteUnitateScolara);
    QCOMPARE(a.denumire, QString());
    QCOMPARE(a.toJson().size(), 8);
}

void TestContracteModels::letterAndReport()
{
    const Adresa a = Adresa::fromJson(obj("{\"id\": 1, \"client_denumire\": \"C\", \"categorie_tip\": \"T\","
                                          " \"categorie_obiect\": \"O\", \"aplica_semnatura\": 1}"));
    QCOMPARE(a.status, QStringLiteral("draft"));
    const QJsonObject w = a.toJson();
    QVERIFY(!w.contains(QStringLiteral("client_denumire")));
    QVERIFY(!w.contains(QStringLiteral("categorie_tip")));
    QVERIFY(!w.contains(QStringLiteral("categorie_obiect")));
    QCOMPARE(w.value(QStringLiteral("aplica_semnatura")), QJsonValue(1));
    QCOMPARE(w.size(), 10);

    QCOMPARE(ProcesVerbal::fromJson(obj("{\"client_id\": \"12\"}")).clientId, 12);
    QVERIFY(refusesRecord<ProcesVerbal>(obj("{\"titlu\": \"x\"}")));
    QVERIFY(!ProcesVerbal::fromJson(obj("{\"client_id\": 1, \"valoare_totala\": \"mult\"}")).valoareTotala);
    QCOMPARE(ProcesVerbal::fromJson(obj("{\"client_id\": 1, \"valoare_totala\": 250}")).valoareTotala.value_or(0), 250.0);
    const ProcesVerbal pv = ProcesVerbal::fromJson(obj("{\"client_id\": 1, \"contract_numar\": \"7\"}"));
    QCOMPARE(pv.moneda, QStringLiteral("RON"));
    QVERIFY(!pv.toJson().contains(QStringLiteral("contract_numar")));
    QCOMPARE(pv.toJson().size(), 13);

    QVERIFY(refusesRecord<DocumentConex>(obj("{\"titlu\": \"x\"}")));
    const DocumentConex d = DocumentConex::fromJson(obj("{\"contract_id\": \"3\", \"tip_document\": \"proces_verbal\"}"));
    QCOMPARE(d.tipLabel(), QStringLiteral("Proces verbal"));
    QCOMPARE(d.toJson().size(), 9);
    QCOMPARE(DocumentConex::fromJson(obj("{\"contract_id\": 3, \"tip_document\": \"factura\"}")).tipLabel(),
             QStringLiteral("factura"));
}

void TestContracteModels::storedDocumentsAndTemplates()
{
    QVERIFY(refusesRecord<DocumentMeu>(obj("{\"id\": 1}")));
    QVERIFY(refusesRecord<DocumentMeu>(obj("{\"abonat_id\": 1}")));
    const DocumentMeu noSize = DocumentMeu::fromJson(obj("{\"id\": 1, \"abonat_id\": 2}"));
    QCOMPARE(noSize.fisierDimensiune, qint64(0));
    QCOMPARE(noSize.tip, QStringLiteral("alt_document"));
    QCOMPARE(noSize.tipLabel(), QStringLiteral("Alt document"));
    const DocumentMeu sized =
        DocumentMeu::fromJson(obj("{\"id\": \"1\", \"abonat_id\": \"2\", \"fisier_dimensiune\": \"2048\","
                                  " \"fisier_nume\": \"Raport.Final.DOCX\"}"));
    QCOMPARE(sized.fisierDimensiune, qint64(2048));
    QCOMPARE(sized.dimensiuneFormatata(), QStringLiteral("2.0 KB"));
    QCOMPARE(sized.extensie(), QStringLiteral("docx"));

    QVERIFY(!TemplateGlobal::fromJson(obj("{\"id\": 1, \"deja_clonat\": 1}")).dejaClonat);
    QVERIFY(TemplateGlobal::fromJson(obj("{\"id\": 1, \"deja_clonat\": true}")).dejaClonat);
    QVERIFY(refusesRecord<TemplateGlobal>(obj("{\"denumire\": \"x\"}")));
    const TemplateGlobal g = TemplateGlobal::fromJson(obj("{\"id\": 1, \"categorie\": \"decizie\", \"downloads\": \"7\"}"));
    QCOMPARE(g.categorieLabel(), QStringLiteral("Decizie"));
    QCOMPARE(g.downloads, qint64(7));

    const TemplatePersonal own = TemplatePersonal::fromJson(obj("{\"id\": 1, \"abonat_id\": 1}"));
    QCOMPARE(own.sursa, QStringLiteral("propriu"));
    QVERIFY(own.estePropriu());
    QVERIFY(!own.estePartajat());
    QVERIFY(TemplatePersonal::fromJson(obj("{\"id\": 1, \"abonat_id\": 1, \"sursa\": \"partajat\"}")).estePartajat());
    QVERIFY(refusesRecord<TemplatePersonal>(obj("{\"id\": 1}")));
}

void TestContracteModels::personalTemplateExtension_data()
{
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("two dots, capitals") << QJsonValue(QStringLiteral("Raport.Final.DOCX")) << QStringLiteral("docx");
    QTest::newRow("no dot") << QJsonValue(QStringLiteral("model")) << QString();
    QTest::newRow("only the extension") << QJsonValue(QStringLiteral(".docx")) << QStringLiteral("docx");
    QTest::newRow("absent") << QJsonValue(QJsonValue::Null) << QString();
}

void TestContracteModels::personalTemplateExtension()
{
    QFETCH(QJsonValue, name);
    QFETCH(QString, extension);
    const TemplatePersonal t = TemplatePersonal::fromJson(
        QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("abonat_id"), 1}, {QStringLiteral("fisier_nume"), name}});
    QCOMPARE(t.extensie(), extension);
}

void TestContracteModels::fileSizes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1023") << qint64(1023) << QStringLiteral("1023 B");
    QTest::newRow("1024") << qint64(1024) << QStringLiteral("1.0 KB");
    QTest::newRow("1048575") << qint64(1048575) << QStringLiteral("1024.0 KB");
    QTest::newRow("1048576") << qint64(1048576) << QStringLiteral("1.0 MB");
}

void TestContracteModels::fileSizes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, shown);
    QCOMPARE(formatFileSize(bytes), shown);
}

void TestContracteModels::labels()
{
    QCOMPARE(tipDocumentLabels().size(), 18);
    QCOMPARE(tipDocumentLabels().first().first, QStringLiteral("contract"));
    QCOMPARE(tipDocumentLabels().last().first, QStringLiteral("alt_document"));
    QCOMPARE(tipDocumentLabel(QStringLiteral("instiintare")), QStringLiteral("Înștiințare"));
    QCOMPARE(tipDocumentLabel(QStringLiteral("necunoscut")), QStringLiteral("necunoscut"));
    Contract c;
    c.status = QStringLiteral("anulat");
    QCOMPARE(c.statusLabel(), QStringLiteral("anulat"));
    c.status = QStringLiteral("draft");
    QCOMPARE(c.statusLabel(), QStringLiteral("Ciornă"));
    QCOMPARE(statusTone(RecordKind::Contract, QStringLiteral("suspendat")), Tone::Amber);
    QCOMPARE(statusTone(RecordKind::ProcesVerbal, QStringLiteral("trimis")), Tone::Blue);
    QCOMPARE(statusTone(RecordKind::Adresa, QStringLiteral("altceva")), Tone::Grey);
    QCOMPARE(fileBadgeTone(QStringLiteral("XLSX")), Tone::DarkGreen);
    QCOMPARE(fileBadgeTone(QStringLiteral("odt")), Tone::Grey);
    QCOMPARE(numeLuna(1), QStringLiteral("Ianuarie"));
    QCOMPARE(numeLuna(12), QStringLiteral("Decembrie"));
    QCOMPARE(numeLuna(13), QString());
    QVERIFY(poateFiSters(QStringLiteral("draft")));
    QVERIFY(!poateFiSters(QStringLiteral("activ")));
}

void TestContracteModels::moduleRows()
{
    const ModulAtasat byModul = ModulAtasat::fromJson(obj("{\"id\": 40, \"modul_id\": \"7\", \"ordine\": 2}"));
    QCOMPARE(byModul.modulId.value_or(0), 7);
    QCOMPARE(byModul.ordine, 2);
    QCOMPARE(ModulAtasat::fromJson(obj("{\"id\": 40}")).modulId.value_or(0), 40);
    const QJsonObject entry = ModulOrdine{7, 1}.toJson();
    QCOMPARE(entry.value(QStringLiteral("modul_id")).toInt(), 7);
    QCOMPARE(entry.value(QStringLiteral("ordine")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestContracteModels)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_contracte_models.moc"
