// The portfolio's fixed rules and records: class names, the class-master
// match, the applicable classes, the school year, the questions of each
// document type, and how documents, answers and requests are read and
// written.
#include "models/class_room.h"
#include "models/portofoliu/portofoliu_models.h"
#include "models/portofoliu/portofoliu_reguli.h"

#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::portofoliu;

namespace {

QJsonObject obj(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

cadre::ClassRoom clasa(const QString &name, std::optional<int> numar)
{
    cadre::ClassRoom c;
    c.numeClasa = name;
    c.numarClasa = numar;
    return c;
}

QStringList names(const QList<cadre::ClassRoom> &clase)
{
    QStringList out;
    for (const cadre::ClassRoom &c : clase)
        out << c.numeClasa;
    return out;
}

} // namespace

class TestPortofoliuReguli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalisation_data();
    void normalisation();
    void classMasterMatch_data();
    void classMasterMatch();
    void offeredClasses_data();
    void offeredClasses();
    void schemaWizardClasses_data();
    void schemaWizardClasses();
    void schoolYear_data();
    void schoolYear();
    void questionsOfEachType_data();
    void questionsOfEachType();
    void documentReading();
    void generationAnswer();
    void generationRequest();
    void intakeSchema_data();
    void intakeSchema();
};

void TestPortofoliuReguli::normalisation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("roman with the class word") << "a IX-a B" << "IXB";
    QTest::newRow("roman") << "IX A" << "IXA";
    QTest::newRow("arabic with a blank") << "9 B" << "9B";
    QTest::newRow("arabic joined") << "7B" << "7B";
    QTest::newRow("lower case") << "a vii-a b" << "VIIB";
    QTest::newRow("ten") << "10 C" << "10C";
    QTest::newRow("other text") << "Grupa mare (preșcolari)" << "GRUPAMAREPRECOLARI";
}

void TestPortofoliuReguli::normalisation()
{
    QFETCH(QString, name);
    QFETCH(QString, normalised);
    QCOMPARE(normalizeazaClasa(name), normalised);
}

void TestPortofoliuReguli::classMasterMatch_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("klass");
    QTest::addColumn<bool>("match");
    QTest::newRow("same class written otherwise") << "a IX-a B" << "IX B" << true;
    QTest::newRow("roman is not arabic") << "a IX-a B" << "9B" << false;
    QTest::newRow("X B is not IX B") << "a IX-a B" << "X B" << false;
    QTest::newRow("IX B is not X B") << "X B" << "a IX-a B" << false;
    QTest::newRow("9B is not 19B") << "19B" << "9B" << false;
    QTest::newRow("a bare letter matches") << "a IX-a B" << "B" << true;
    QTest::newRow("another letter does not") << "a IX-a B" << "C" << false;
    QTest::newRow("a name around the class") << "Clasa 7B" << "7B" << true;
    QTest::newRow("the demo class") << "7B" << "7B" << true;
    QTest::newRow("another grade") << "7B" << "5A" << false;
}

void TestPortofoliuReguli::classMasterMatch()
{
    QFETCH(QString, master);
    QFETCH(QString, klass);
    QFETCH(bool, match);
    QCOMPARE(aceeasiClasa(normalizeazaClasa(klass), normalizeazaClasa(master)), match);
    const QList<cadre::ClassRoom> kept = claseOferite({clasa(klass, 9)}, QStringLiteral("all"), master);
    QCOMPARE(kept.size(), match ? 1 : 0);
}

void TestPortofoliuReguli::offeredClasses_data()
{
    QTest::addColumn<QString>("aplicabile");
    QTest::addColumn<std::optional<QString>>("master");
    QTest::addColumn<QStringList>("kept");
    const std::optional<QString> none;
    QTest::newRow("all") << "all" << none << QStringList{"5A", "9 A", "10B", "a IX-a B"};
    QTest::newRow("IX, X") << "IX, X" << none << QStringList{"9 A", "10B"};
    QTest::newRow("arabic numbers are not read") << "5,6" << none << QStringList{};
    QTest::newRow("a range is not read") << "V-VIII" << none << QStringList{};
    QTest::newRow("grades, then the master's class") << "IX, X" << std::optional<QString>("9A")
                                                     << QStringList{"9 A"};
    QTest::newRow("an empty master name restricts nothing") << "all" << std::optional<QString>("")
                                                            << QStringList{"5A", "9 A", "10B", "a IX-a B"};
}

void TestPortofoliuReguli::offeredClasses()
{
    QFETCH(QString, aplicabile);
    QFETCH(std::optional<QString>, master);
    QFETCH(QStringList, kept);
    // The last class has no grade number.
    const QList<cadre::ClassRoom> clase = {clasa("5A", 5), clasa("9 A", 9), clasa("10B", 10),
                                           clasa("a IX-a B", std::nullopt)};
    QCOMPARE(names(claseOferite(clase, aplicabile, master)), kept);
}

void TestPortofoliuReguli::schemaWizardClasses_data()
{
    QTest::addColumn<QString>("aplicabile");
    QTest::addColumn<std::optional<QString>>("master");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("fallback");
    const std::optional<QString> none;
    QTest::newRow("all") << "all" << none << QStringList{"9 A", "9A", "a IX-a B", "X B", "B", "5C"} << false;
    QTest::newRow("grades, or the numeral in the name") << "IX, X" << none
                                                        << QStringList{"a IX-a B", "X B"} << false;
    QTest::newRow("an arabic part by whole word") << "9" << none << QStringList{"9 A"} << false;
    QTest::newRow("nothing matches: all") << "XII" << none << QStringList{"9 A", "9A", "a IX-a B", "X B", "B", "5C"}
                                          << true;
    QTest::newRow("a part with regular expression marks") << "9.*" << none
                                                          << QStringList{"9 A", "9A", "a IX-a B", "X B", "B", "5C"}
                                                          << true;
    QTest::newRow("the master's class") << "all" << std::optional<QString>("a IX-a B")
                                        << QStringList{"a IX-a B", "B"} << false;
    QTest::newRow("the master's class after a fallback") << "XII" << std::optional<QString>("X B")
                                                         << QStringList{"X B", "B"} << true;
}

void TestPortofoliuReguli::schemaWizardClasses()
{
    QFETCH(QString, aplicabile);
    QFETCH(std::optional<QString>, master);
    QFETCH(QStringList, kept);
    QFETCH(bool, fallback);
    // "a IX-a B" carries no grade number; "9A" and "9 A" are grade 9 only by name.
    const QList<cadre::ClassRoom> clase = {clasa("9 A", std::nullopt), clasa("9A", std::nullopt),
                                           clasa("a IX-a B", std::nullopt), clasa("X B", 10), clasa("B", std::nullopt),
                                           clasa("5C", 5)};
    bool fell = false;
    QCOMPARE(names(claseOferiteSchema(clase, aplicabile, master, &fell)), kept);
    QCOMPARE(fell, fallback);
}

void TestPortofoliuReguli::schoolYear_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("year");
    QTest::newRow("1 September") << QDate(2025, 9, 1) << "2025-2026";
    QTest::newRow("31 August") << QDate(2025, 8, 31) << "2024-2025";
    QTest::newRow("March") << QDate(2025, 3, 15) << "2024-2025";
    QTest::newRow("December") << QDate(2026, 12, 14) << "2026-2027";
}

void TestPortofoliuReguli::schoolYear()
{
    QFETCH(QDate, today);
    QFETCH(QString, year);
    QCOMPARE(anulScolarCurent(today), year);
}

void TestPortofoliuReguli::questionsOfEachType_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("elev");
    QTest::addColumn<bool>("disciplina");
    QTest::addColumn<bool>("perioada");
    QTest::addColumn<bool>("detalii");
    QTest::addColumn<bool>("context");
    QTest::addColumn<bool>("diriginte");
    QTest::newRow("pii") << "pii" << true << true << true << true << true << false;
    QTest::newRow("fisa_progres") << "fisa_progres" << true << true << true << false << true << false;
    QTest::newRow("raport_descriptiv") << "raport_descriptiv" << true << true << true << false << true << false;
    QTest::newRow("observatii_consolidate") << "observatii_consolidate" << true << true << true << false << true
                                            << false;
    QTest::newRow("observatie_prescolar") << "observatie_prescolar" << true << false << false << false << true
                                          << false;
    QTest::newRow("orientare") << "orientare" << true << false << true << true << true << true;
    QTest::newRow("recomandare_universitate") << "recomandare_universitate" << true << false << true << true << true
                                              << true;
    QTest::newRow("pei") << "pei" << true << false << true << true << true << false;
    QTest::newRow("fisa_psihopedagogica") << "fisa_psihopedagogica" << true << false << true << false << true
                                          << false;
    QTest::newRow("raport_evaluare_ces") << "raport_evaluare_ces" << true << false << true << true << true << false;
    QTest::newRow("plan_managerial_diriginte") << "plan_managerial_diriginte" << false << false << false << true
                                               << true << true;
    QTest::newRow("raport_final_diriginte") << "raport_final_diriginte" << false << false << false << false << true
                                            << true;
    QTest::newRow("convocare_sedinta_parinti") << "convocare_sedinta_parinti" << false << false << false << true
                                               << false << true;
    QTest::newRow("notificare_parinti") << "notificare_parinti" << true << false << false << true << true << true;
    QTest::newRow("adeverinta_participare") << "adeverinta_participare" << false << false << false << true << true
                                            << false;
    QTest::newRow("fisa_observare_lectie") << "fisa_observare_lectie" << false << true << false << true << true
                                           << false;
    QTest::newRow("an unknown code") << "alt_tip" << true << false << true << false << true << false;
}

void TestPortofoliuReguli::questionsOfEachType()
{
    QFETCH(QString, tip);
    const IntrebariTip q = intrebariPentru(tip);
    QTEST(q.elev, "elev");
    QTEST(q.disciplina, "disciplina");
    QTEST(q.perioada, "perioada");
    QTEST(q.areDetalii(), "detalii");
    QTEST(q.context, "context");
    QTEST(doarDiriginte(tip), "diriginte");
    QCOMPARE(q.contextObligatoriu, tip == QLatin1String("notificare_parinti"));
}

void TestPortofoliuReguli::documentReading()
{
    const PortofoliuDocument d = PortofoliuDocument::fromJson(obj(R"({"id_doc":"12","tip":"pii","titlu":"PII",
        "generat_la":"2024-10-01 08:15:00.000000","marime_bytes":"48213","generat_de_ai":1,"cale_pdf":"https://x/y.pdf"})"));
    QCOMPARE(d.idDoc, 12);
    QCOMPARE(d.generatLaScurt(), QStringLiteral("2024-10-01 08:15:00"));
    QCOMPARE(d.marimeText(), QStringLiteral("47 KB"));
    QVERIFY(d.generatDeAi);
    QVERIFY(!d.clasa);
    QVERIFY(!d.anulScolar);
    const PortofoliuDocument other = PortofoliuDocument::fromJson(
        obj(R"({"generat_la":"2024-10-01 08:15:00","generat_de_ai":"0","clasa":"","anul_scolar":"2024-2025"})"));
    QCOMPARE(other.generatLaScurt(), QStringLiteral("2024-10-01 08:15:00"));
    QCOMPARE(other.marimeText(), QString());
    QVERIFY(!other.generatDeAi);
    QCOMPARE(other.clasa, std::optional<QString>(QString()));
    const PortofoliuTemplate t = PortofoliuTemplate::fromJson(obj(R"({"tip_document":"pii","foloseste_ai":1})"));
    QVERIFY(!t.folosesteAi);
    QCOMPARE(t.claseAplicabile, QStringLiteral("all"));
}

void TestPortofoliuReguli::generationAnswer()
{
    const DocumentGenerat g = DocumentGenerat::fromJson(obj(R"({"titlu":"PII","durata_ms":45873,"id_doc":7})"));
    QCOMPARE(*g.durataMs / 1000, 45);
    QVERIFY(g.reusit());
    QVERIFY(!g.url);
    const DocumentGenerat emptyUrl = DocumentGenerat::fromJson(obj(R"({"titlu":"x","url":""})"));
    QVERIFY(!emptyUrl.reusit());
    const DocumentGenerat withUrl = DocumentGenerat::fromJson(obj(R"({"url":"https://s/a.pdf"})"));
    QVERIFY(withUrl.reusit());
}

void TestPortofoliuReguli::generationRequest()
{
    CerereGenerare c;
    c.tipDocument = QStringLiteral("raport_final_diriginte");
    c.clasa = QStringLiteral("7B");
    c.numarClasa = 7;
    c.anulScolar = QStringLiteral("2025-2026");
    c.judetCodElev = QStringLiteral("bc");
    c.idUnitScElev = 105;
    c.contextExtra = QString();
    const QJsonObject expected = obj(R"({"tip_document":"raport_final_diriginte","nume_elev":"","clasa":"7B",
        "numar_clasa":7,"anul_scolar":"2025-2026","judet_cod_elev":"bc","id_unit_sc_elev":105,
        "perioada":"anual","campuri_specifice":{}})");
    QCOMPARE(c.toJson(), expected);
    c.cnpElev = QString();
    c.idEleviSiiir = 4;
    c.idDisciplina = 11;
    c.disciplina = QStringLiteral("Matematică");
    c.contextExtra = QStringLiteral("ceva");
    const QJsonObject full = c.toJson();
    for (const char *key : {"cnp_elev", "id_elevi_siiir", "id_disciplina", "disciplina", "context_extra"})
        QVERIFY2(full.contains(QLatin1String(key)), key);
}

void TestPortofoliuReguli::intakeSchema_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("schema");
    QTest::newRow("a schema") << QByteArray(R"({"are_intake_schema":true,"intake_schema_json":{}})") << true;
    QTest::newRow("null schema") << QByteArray(R"({"are_intake_schema":true,"intake_schema_json":null})") << false;
    QTest::newRow("flag 1") << QByteArray(R"({"are_intake_schema":1,"intake_schema_json":{}})") << false;
    QTest::newRow("schema as text") << QByteArray(R"({"are_intake_schema":true,"intake_schema_json":"{}"})")
                                    << false;
    QTest::newRow("no flag") << QByteArray(R"({"intake_schema_json":{}})") << false;
}

void TestPortofoliuReguli::intakeSchema()
{
    QFETCH(QByteArray, data);
    QTEST(intakeSchemaOf(obj(data)).has_value(), "schema");
}

QTEST_GUILESS_MAIN(TestPortofoliuReguli)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_portofoliu_reguli.moc"
