// The intake schema: every field type's initial answer, check, summary and
// payload, and which schemas are refused (their type then gets the fixed
// wizard).
#include "models/portofoliu/intake_schema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::portofoliu;

namespace {

// A JSON value from its text; "undefined" for none.
QJsonValue value(const QByteArray &text)
{
    if (text == "undefined")
        return QJsonValue::Undefined;
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

QJsonObject object(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// The one field of a one-step schema.
CampSchema field(const QByteArray &json)
{
    const QJsonObject schema{{QStringLiteral("pasi_aditionali"),
                              QJsonArray{QJsonObject{{QStringLiteral("campuri"), QJsonArray{object(json)}}}}}};
    QString problem;
    const std::optional<IntakeSchema> s = IntakeSchema::citeste(schema, &problem);
    if (!s)
        qFatal("%s", qPrintable(problem));
    return s->pasi.at(0).campuri.at(0);
}

void addColumns()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("answer"); // "" keeps the initial answer
    QTest::addColumn<QByteArray>("initial");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QByteArray>("payload");
}

void runRow()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, initial);
    QFETCH(QString, check);
    QFETCH(QString, summary);
    QFETCH(QByteArray, payload);
    const CampSchema camp = field(json);
    const QJsonValue start = camp.raspunsInitial();
    QCOMPARE(start, value(initial));
    const QJsonValue given = answer.isEmpty() ? start : value(answer);
    QCOMPARE(camp.verifica(given), check);
    QCOMPARE(camp.sumar(given), summary);
    QJsonObject campuri;
    camp.adaugaIn(campuri, given);
    QCOMPARE(campuri, object(payload));
}

} // namespace

class TestIntakeSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text() { runRow(); }
    void textarea_data();
    void textarea() { runRow(); }
    void number_data();
    void number() { runRow(); }
    void date_data();
    void date() { runRow(); }
    void dropdown_data();
    void dropdown() { runRow(); }
    void multiSelect_data();
    void multiSelect() { runRow(); }
    void slider_data();
    void slider() { runRow(); }
    void boolean_data();
    void boolean() { runRow(); }
    void info_data();
    void info() { runRow(); }
    void labels();
    void standardInputs_data();
    void standardInputs();
    void refusedSchemas_data();
    void refusedSchemas();
};

void TestIntakeSchema::text_data()
{
    addColumns();
    const QByteArray req = R"({"key":"t","tip":"text","label":"Titlu","obligatoriu":true})";
    const QByteArray min20 = R"({"key":"t","label":"Titlu","obligatoriu":true,"min_lungime":20})";
    QTest::newRow("required, only spaces") << req << QByteArray(R"("   ")") << QByteArray(R"("")")
                                           << "Câmp obligatoriu: «Titlu»" << "" << QByteArray("{}");
    // A key defaults to the empty text, under which the answer is sent.
    QTest::newRow("without a key") << QByteArray(R"({"tip":"text","label":"Nume"})") << QByteArray(R"("Ana")")
                                   << QByteArray(R"("")") << "" << "Ana" << QByteArray(R"({"":"Ana"})");
    QTest::newRow("required, typed") << req << QByteArray(R"("  Ana  ")") << QByteArray(R"("")") << "" << "Ana"
                                     << QByteArray(R"({"t":"Ana"})");
    QTest::newRow("too short") << min20 << QByteArray(R"("douăsprezece")") << QByteArray(R"("")")
                               << "«Titlu» necesită minim 20 caractere." << "douăsprezece"
                               << QByteArray(R"({"t":"douăsprezece"})");
    QTest::newRow("optional, too short passes")
        << QByteArray(R"({"key":"t","label":"Titlu","min_lungime":20})") << QByteArray(R"("cinci")")
        << QByteArray(R"("")") << "" << "cinci" << QByteArray(R"({"t":"cinci"})");
    QTest::newRow("a default is neither shown nor sent")
        << QByteArray(R"({"key":"t","default":"implicit"})") << QByteArray() << QByteArray(R"("")") << "" << ""
        << QByteArray("{}");
    QTest::newRow("an unknown type is a text") << QByteArray(R"({"key":"t","tip":"culoare"})")
                                               << QByteArray(R"("roșu")") << QByteArray(R"("")") << "" << "roșu"
                                               << QByteArray(R"({"t":"roșu"})");
}

void TestIntakeSchema::textarea_data()
{
    addColumns();
    const QByteArray req = R"({"key":"a","tip":"textarea","label":"Descriere","obligatoriu":true})";
    QTest::newRow("required, empty") << req << QByteArray() << QByteArray(R"("")") << "Câmp obligatoriu: «Descriere»"
                                     << "" << QByteArray("{}");
    QTest::newRow("two lines") << req << QByteArray(R"(" rând 1\nrând 2 ")") << QByteArray(R"("")") << ""
                               << "rând 1\nrând 2" << QByteArray(R"({"a":"rând 1\nrând 2"})");
}

void TestIntakeSchema::number_data()
{
    addColumns();
    const QByteArray n = R"({"key":"n","tip":"number","label":"Număr","obligatoriu":true,"min":5,"max":6})";
    QTest::newRow("leading zeros kept as text") << n << QByteArray(R"("007")") << QByteArray(R"("")") << "" << "007"
                                                << QByteArray(R"({"n":"007"})");
    QTest::newRow("required, empty") << n << QByteArray() << QByteArray(R"("")") << "Câmp obligatoriu: «Număr»" << ""
                                     << QByteArray("{}");
}

void TestIntakeSchema::date_data()
{
    addColumns();
    const QByteArray d = R"({"key":"d","tip":"date","label":"Data","obligatoriu":true})";
    QTest::newRow("picked") << d << QByteArray(R"("2025-03-07")") << QByteArray(R"("")") << "" << "2025-03-07"
                            << QByteArray(R"({"d":"2025-03-07"})");
    QTest::newRow("none") << d << QByteArray() << QByteArray(R"("")") << "Câmp obligatoriu: «Data»" << ""
                          << QByteArray("{}");
}

void TestIntakeSchema::dropdown_data()
{
    addColumns();
    const QByteArray d = R"({"key":"p","tip":"dropdown","label":"Perioada","obligatoriu":true,
        "optiuni":[{"valoare":"a","eticheta":"Anual"},{"valoare":"b"}]})";
    QTest::newRow("nothing chosen") << d << QByteArray() << QByteArray("undefined") << "Câmp obligatoriu: «Perioada»"
                                    << "" << QByteArray("{}");
    QTest::newRow("the labelled option") << d << QByteArray(R"("a")") << QByteArray("undefined") << "" << "Anual"
                                         << QByteArray(R"({"p":"a"})");
    QTest::newRow("an option without a label") << d << QByteArray(R"("b")") << QByteArray("undefined") << "" << "b"
                                               << QByteArray(R"({"p":"b"})");
    QTest::newRow("a default")
        << QByteArray(R"({"key":"p","tip":"dropdown","default":"b","optiuni":[{"valoare":"a"},{"valoare":"b"}]})")
        << QByteArray() << QByteArray(R"("b")") << "" << "b" << QByteArray(R"({"p":"b"})");
    QTest::newRow("a default that names no option")
        << QByteArray(R"({"key":"p","tip":"dropdown","obligatoriu":true,"default":"z","optiuni":[{"valoare":"a"}]})")
        << QByteArray() << QByteArray("undefined") << "Câmp obligatoriu: «p»" << "" << QByteArray("{}");
    QTest::newRow("a null default")
        << QByteArray(R"({"key":"p","tip":"dropdown","obligatoriu":true,"default":null,"optiuni":[{"valoare":"a"}]})")
        << QByteArray() << QByteArray("null") << "Câmp obligatoriu: «p»" << "" << QByteArray("{}");
}

void TestIntakeSchema::multiSelect_data()
{
    addColumns();
    const QByteArray options = R"("optiuni":[{"valoare":"a","eticheta":"Analiză"},{"valoare":"b","eticheta":"Bază"},
        {"valoare":"c"}])";
    const QByteArray req = R"({"key":"m","tip":"multi_select","label":"Competențe","obligatoriu":true,)" + options + "}";
    const QByteArray min2 =
        R"({"key":"m","tip":"multi_select","label":"Competențe","obligatoriu":true,"min_selectii":2,)" + options + "}";
    const QByteArray min0 =
        R"({"key":"m","tip":"multi_select","label":"Competențe","obligatoriu":true,"min_selectii":0,)" + options + "}";
    QTest::newRow("required needs one") << req << QByteArray() << QByteArray("[]")
                                        << "«Competențe» — selectează cel puțin 1 opțiune." << "" << QByteArray("{}");
    QTest::newRow("at least two") << min2 << QByteArray(R"(["a"])") << QByteArray("[]")
                                  << "«Competențe» — selectează cel puțin 2 opțiuni." << "Analiză"
                                  << QByteArray(R"({"m":["a"]})");
    QTest::newRow("none needed") << min0 << QByteArray() << QByteArray("[]") << "" << "" << QByteArray("{}");
    QTest::newRow("in the order chosen") << req << QByteArray(R"(["c","a"])") << QByteArray("[]") << "" << "c, Analiză"
                                         << QByteArray(R"({"m":["c","a"]})");
    QTest::newRow("a default") << QByteArray(R"({"key":"m","tip":"multi_select","default":["b"],)" + options + "}")
                               << QByteArray() << QByteArray(R"(["b"])") << "" << "Bază"
                               << QByteArray(R"({"m":["b"]})");
}

void TestIntakeSchema::slider_data()
{
    addColumns();
    QTest::newRow("from its lower bound") << QByteArray(R"({"key":"s","tip":"slider","min":0,"max":10})")
                                          << QByteArray() << QByteArray("0") << "" << "0" << QByteArray(R"({"s":0})");
    QTest::newRow("a default") << QByteArray(R"({"key":"s","tip":"slider","min":0,"max":10,"default":7})")
                               << QByteArray() << QByteArray("7") << "" << "7" << QByteArray(R"({"s":7})");
    QTest::newRow("no bounds: 1 to 5") << QByteArray(R"({"key":"s","tip":"slider","obligatoriu":true})")
                                       << QByteArray() << QByteArray("1") << "" << "1" << QByteArray(R"({"s":1})");
    QTest::newRow("moved") << QByteArray(R"({"key":"s","tip":"slider"})") << QByteArray("4") << QByteArray("1") << ""
                           << "4" << QByteArray(R"({"s":4})");
}

void TestIntakeSchema::boolean_data()
{
    addColumns();
    QTest::newRow("untouched is false") << QByteArray(R"({"key":"b","tip":"boolean","obligatoriu":true})")
                                        << QByteArray() << QByteArray("false") << "" << "NU"
                                        << QByteArray(R"({"b":false})");
    QTest::newRow("switched on") << QByteArray(R"({"key":"b","tip":"boolean"})") << QByteArray("true")
                                 << QByteArray("false") << "" << "DA" << QByteArray(R"({"b":true})");
    QTest::newRow("a default written as text") << QByteArray(R"({"key":"b","tip":"boolean","default":"true"})")
                                               << QByteArray() << QByteArray("true") << "" << "DA"
                                               << QByteArray(R"({"b":true})");
    QTest::newRow("false written as text") << QByteArray(R"({"key":"b","tip":"boolean","default":"false"})")
                                           << QByteArray() << QByteArray("false") << "" << "NU"
                                           << QByteArray(R"({"b":false})");
}

void TestIntakeSchema::info_data()
{
    addColumns();
    QTest::newRow("no answer") << QByteArray(R"({"key":"i","tip":"info","text":"Citiți","obligatoriu":true})")
                               << QByteArray() << QByteArray("undefined") << "" << "" << QByteArray("{}");
    QTest::newRow("a default is sent") << QByteArray(R"({"key":"i","tip":"info","default":"x"})") << QByteArray()
                                       << QByteArray(R"("x")") << "" << "x" << QByteArray(R"({"i":"x"})");
    QTest::newRow("without a key") << QByteArray(R"({"tip":"info","text":"Citiți"})") << QByteArray()
                                   << QByteArray("undefined") << "" << "" << QByteArray("{}");
    QTest::newRow("with the empty key") << QByteArray(R"({"key":"","tip":"info"})") << QByteArray()
                                        << QByteArray("undefined") << "" << "" << QByteArray("{}");
}

void TestIntakeSchema::labels()
{
    const CampSchema info = field(R"({"key":"i","tip":"info","label":"Atenție"})");
    QCOMPARE(info.text, QStringLiteral("Atenție"));
    // Neither a text nor a label: nothing, not the key.
    QCOMPARE(field(R"({"key":"nota_interna","tip":"info"})").text, QString());
    const CampSchema required = field(R"({"key":"t","obligatoriu":true})");
    QCOMPARE(required.labelAfisat(), QStringLiteral("t *"));
    const CampSchema flagOne = field(R"({"key":"t","label":7,"obligatoriu":1})");
    QCOMPARE(flagOne.labelAfisat(), QStringLiteral("7"));
    const CampSchema fixed = field(R"({"key":"s","tip":"slider","min":5,"max":5})");
    QVERIFY(fixed.sliderFix());
    const CampSchema range = field(R"({"key":"s","tip":"slider","min":1,"max":2})");
    QVERIFY(!range.sliderFix());
}

void TestIntakeSchema::standardInputs_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("perioada");
    QTest::addColumn<QString>("perioadaDefault");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("steps");
    QTest::newRow("empty") << QByteArray("{}") << false << false << "anual" << "Observații suplimentare (opțional)"
                           << false << 0;
    QTest::newRow("flags given as 1 and text") << QByteArray(R"({"campuri_implicite":{"necesita_perioada":1,
        "necesita_elev":"true","perioada_default":null}})") << false << false << "anual"
                                               << "Observații suplimentare (opțional)" << false << 0;
    QTest::newRow("all") << QByteArray(R"({"campuri_implicite":{"necesita_perioada":true,"perioada_default":"modul3",
        "context_extra_label":"Situația","context_extra_obligatoriu":true},"pasi_aditionali":[{},{"titlu":"Doi"}]})")
                         << true << true << "modul3" << "Situația" << true << 2;
}

void TestIntakeSchema::standardInputs()
{
    QFETCH(QByteArray, json);
    const std::optional<IntakeSchema> s = IntakeSchema::citeste(object(json));
    QVERIFY(s);
    QTEST(s->arePasStandard(), "standard");
    QTEST(s->necesitaPerioada, "perioada");
    QTEST(s->perioadaDefault, "perioadaDefault");
    QTEST(s->contextLabel, "label");
    QTEST(s->contextObligatoriu, "required");
    QTEST(int(s->pasi.size()), "steps");
}

void TestIntakeSchema::refusedSchemas_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("standard inputs not an object") << QByteArray(R"({"campuri_implicite":[]})");
    QTest::newRow("steps not a list") << QByteArray(R"({"pasi_aditionali":{}})");
    QTest::newRow("a step not an object") << QByteArray(R"({"pasi_aditionali":[3]})");
    QTest::newRow("fields not a list") << QByteArray(R"({"pasi_aditionali":[{"campuri":"x"}]})");
    QTest::newRow("two fields without a key, both keeping an answer")
        << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"tip":"text"},{"tip":"number"}]}]})");
    QTest::newRow("a key used twice")
        << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"key":"a"}]},{"campuri":[{"key":"a"}]}]})");
    QTest::newRow("a limit as text") << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"key":"a","min_lungime":"5"}]}]})");
    QTest::newRow("a fractional limit")
        << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"key":"a","max_selectii":2.5}]}]})");
    QTest::newRow("a bound as text")
        << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"key":"a","tip":"slider","min":"0"}]}]})");
    QTest::newRow("a multiple default not of texts")
        << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"key":"a","tip":"multi_select","default":[1]}]}]})");
    QTest::newRow("a slider default as text")
        << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"key":"a","tip":"slider","default":"7"}]}]})");
    QTest::newRow("options not objects")
        << QByteArray(R"({"pasi_aditionali":[{"campuri":[{"key":"a","tip":"dropdown","optiuni":["x"]}]}]})");
}

void TestIntakeSchema::refusedSchemas()
{
    QFETCH(QByteArray, json);
    QString problem;
    QVERIFY(!IntakeSchema::citeste(object(json), &problem));
    QVERIFY(!problem.isEmpty());
}

QTEST_GUILESS_MAIN(TestIntakeSchema)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_intake_schema.moc"
