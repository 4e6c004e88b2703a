// The tolerant readers and the writers of the test records.
#include "core/errors.h"
#include "models/teste/teste_models.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::teste;

namespace {

} // namespace

class TestTesteModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chestionarQuestionCount_data();
    void chestionarQuestionCount();
    void chestionarDefaults();
    void intrebarePoints_data();
    void intrebarePoints();
    void intrebareAiPoints_data();
    void intrebareAiPoints();
    void flagsTrueOrOneAgainstTrueOnly();
    void wholeNumbers_data();
    void wholeNumbers();
    void optiuneOptionalFields();
    void optionListsMustBeListsOfObjects_data();
    void optionListsMustBeListsOfObjects();
    void trimitereDefaults();
    void clasaLansareWritesOnlyItsKeys();
    void variantaWritesScoreOnlyWhenPresent();
    void variantaScore_data();
    void variantaScore();
    void intrebareAiWritesEveryKey();
    void elementIds_data();
    void elementIds();
    void intrebariOfADetail();
};

void TestTesteModels::chestionarQuestionCount_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count");
    QTest::newRow("null then text") << QByteArray(R"({"nr_intrebari":null,"numar_intrebari":"7"})") << 7;
    QTest::newRow("first wins") << QByteArray(R"({"nr_intrebari":3,"numar_intrebari":7})") << 3;
    QTest::newRow("text x") << QByteArray(R"({"nr_intrebari":"x"})") << 0;
    QTest::newRow("neither") << QByteArray(R"({})") << 0;
    QTest::newRow("decimal text") << QByteArray(R"({"nr_intrebari":"12.5"})") << 0;
    QTest::newRow("boolean") << QByteArray(R"({"nr_intrebari":true})") << 0;
}

void TestTesteModels::chestionarQuestionCount()
{
    QFETCH(QByteArray, json);
    QFETCH(int, count);
    QCOMPARE(Chestionar::fromJson(jsonObject(json)).nrIntrebari, count);
}

void TestTesteModels::chestionarDefaults()
{
    const Chestionar empty = Chestionar::fromJson(QJsonObject());
    QCOMPARE(empty.tipChestionar, kTestCunostinte);
    QVERIFY(!empty.descriere);
    QCOMPARE(empty.titlu, QString());
    const Chestionar c = Chestionar::fromJson(
        jsonObject(R"({"id":"12","disciplina":5,"titlu":"T","descriere":"D","tip_chestionar":"satisfactie","creat_la":"2025-10-01 08:00:00","activ":1})"));
    QCOMPARE(c.id, 12);
    QCOMPARE(c.disciplina, QStringLiteral("5"));
    QCOMPARE(*c.descriere, QStringLiteral("D"));
    QVERIFY(c.esteSatisfactie());
    QCOMPARE(c.creatLa, QStringLiteral("2025-10-01 08:00:00"));
}

void TestTesteModels::intrebarePoints_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("points");
    QTest::newRow("missing") << QByteArray("{}") << 1.0;
    QTest::newRow("decimal comma") << QByteArray(R"({"punctaj_intrebare":"2,5"})") << 1.0;
    QTest::newRow("decimal text") << QByteArray(R"({"punctaj_intrebare":"2.50"})") << 2.5;
    QTest::newRow("number") << QByteArray(R"({"punctaj_intrebare":3})") << 3.0;
    QTest::newRow("null") << QByteArray(R"({"punctaj_intrebare":null})") << 1.0;
    QTest::newRow("boolean") << QByteArray(R"({"punctaj_intrebare":false})") << 1.0;
}

void TestTesteModels::intrebarePoints()
{
    QFETCH(QByteArray, json);
    QFETCH(double, points);
    QCOMPARE(IntrebareDB::fromJson(jsonObject(json)).punctaj, points);
}

void TestTesteModels::intrebareAiPoints_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("points");
    QTest::newRow("text 2") << QByteArray(R"({"punctaj":"2"})") << 1.0;
    QTest::newRow("number 2") << QByteArray(R"({"punctaj":2})") << 2.0;
    QTest::newRow("number 1.5") << QByteArray(R"({"punctaj":1.5})") << 1.5;
    QTest::newRow("missing") << QByteArray("{}") << 1.0;
}

void TestTesteModels::intrebareAiPoints()
{
    QFETCH(QByteArray, json);
    QFETCH(double, points);
    QCOMPARE(IntrebareAI::fromJson(jsonObject(json)).punctaj, points);
}

void TestTesteModels::flagsTrueOrOneAgainstTrueOnly()
{
    const QJsonObject one = jsonObject(R"({"are_formula":1,"are_imagine":1,"este_corecta":1,"necesita_text":1,"necesita_diagrama":1})");
    QVERIFY(!IntrebareAI::fromJson(one).areFormula);
    QVERIFY(!IntrebareAI::fromJson(one).necesitaDiagrama);
    QVERIFY(!VariantaAI::fromJson(one).areFormula);
    QVERIFY(!VariantaAI::fromJson(one).esteCorecta);
    QVERIFY(IntrebareDB::fromJson(one).areImagine);
    QVERIFY(OptiuneDB::fromJson(one).areImagine);
    QVERIFY(OptiuneDB::fromJson(one).esteCorecta);
    QVERIFY(OptiuneDB::fromJson(one).necesitaText);

    const QJsonObject text = jsonObject(R"({"are_imagine":"1","este_corecta":"true","este_activa":"1"})");
    QVERIFY(!IntrebareDB::fromJson(text).areImagine);
    QVERIFY(!OptiuneDB::fromJson(text).esteCorecta);
    QVERIFY(!Trimitere::fromJson(text).esteActiva);

    const QJsonObject yes = jsonObject(R"({"are_formula":true,"este_corecta":true,"este_activa":true})");
    QVERIFY(IntrebareAI::fromJson(yes).areFormula);
    QVERIFY(VariantaAI::fromJson(yes).esteCorecta);
    QVERIFY(Trimitere::fromJson(yes).esteActiva);
}

void TestTesteModels::wholeNumbers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QJsonValue(12) << 12;
    QTest::newRow("text") << QJsonValue(QStringLiteral("12")) << 12;
    QTest::newRow("decimal text") << QJsonValue(QStringLiteral("12.5")) << 0;
    QTest::newRow("boolean") << QJsonValue(true) << 0;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0;
    QTest::newRow("letters") << QJsonValue(QStringLiteral("abc")) << 0;
}

void TestTesteModels::wholeNumbers()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, expected);
    QJsonObject o;
    o.insert(QStringLiteral("id_clase"), value);
    o.insert(QStringLiteral("nr_destinatari"), value);
    QCOMPARE(ClasaLansare::fromJson(o).idClase, expected);
    QCOMPARE(Trimitere::fromJson(o).nrDestinatari, expected);
}

void TestTesteModels::optiuneOptionalFields()
{
    const OptiuneDB none = OptiuneDB::fromJson(jsonObject(R"({"punctaj_satisfactie":null})"));
    QVERIFY(!none.punctajSatisfactie);
    QVERIFY(!none.valoare);
    QVERIFY(!none.optiuneImagineMime);
    const OptiuneDB bad = OptiuneDB::fromJson(jsonObject(R"({"punctaj_satisfactie":"x","valoare":5})"));
    QCOMPARE(*bad.punctajSatisfactie, 1.0);
    QCOMPARE(*bad.valoare, QStringLiteral("5"));
    const OptiuneDB four = OptiuneDB::fromJson(jsonObject(R"({"punctaj_satisfactie":"4","optiune_imagine_mime":"image/png"})"));
    QCOMPARE(*four.punctajSatisfactie, 4.0);
    QCOMPARE(*four.optiuneImagineMime, QStringLiteral("image/png"));
}

void TestTesteModels::optionListsMustBeListsOfObjects_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fails");
    QTest::newRow("missing") << QByteArray("{}") << false;
    QTest::newRow("null") << QByteArray(R"({"optiuni":null,"variante":null})") << false;
    QTest::newRow("objects") << QByteArray(R"({"optiuni":[{"id":1}],"variante":[{"text":"a"}]})") << false;
    QTest::newRow("not a list") << QByteArray(R"({"optiuni":{},"variante":"x"})") << true;
    QTest::newRow("element not object") << QByteArray(R"({"optiuni":[1],"variante":[1]})") << true;
}

void TestTesteModels::optionListsMustBeListsOfObjects()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, fails);
    bool failedDb = false;
    bool failedAi = false;
    try {
        IntrebareDB::fromJson(jsonObject(json));
    } catch (const HttpError &) {
        failedDb = true;
    }
    try {
        IntrebareAI::fromJson(jsonObject(json));
    } catch (const HttpError &) {
        failedAi = true;
    }
    QCOMPARE(failedDb, fails);
    QCOMPARE(failedAi, fails);
}

void TestTesteModels::trimitereDefaults()
{
    const Trimitere t = Trimitere::fromJson(jsonObject(R"({"id":3,"randomizat":1,"creat_la":"x"})"));
    QCOMPARE(t.tipChestionar, kTestCunostinte);
    QVERIFY(!t.esteSatisfactie());
    QVERIFY(!t.notaProfesor);
    QVERIFY(!t.parola);
    QVERIFY(!t.pdfMartor);
    QCOMPARE(t.titluAfisat, QString());
    const Trimitere full = Trimitere::fromJson(jsonObject(
        R"({"tip_chestionar":"satisfactie","parola":"","pdf_martor":"https://x/y.pdf","nr_lucrari_trimise":"4","este_activa":1})"));
    QVERIFY(full.esteSatisfactie());
    QCOMPARE(*full.parola, QString());
    QCOMPARE(*full.pdfMartor, QStringLiteral("https://x/y.pdf"));
    QCOMPARE(full.nrLucrariTrimise, 4);
    QVERIFY(full.esteActiva);
}

void TestTesteModels::clasaLansareWritesOnlyItsKeys()
{
    ClasaLansare c = ClasaLansare::fromJson(jsonObject(
        R"({"id_clase":"301","anull":2025,"id_unit_sc":105,"id_judet":4,"id_clasa":301,"nr_elevi":"24","nume_clasa":"5A"})"));
    QVERIFY(!c.selectata);
    c.selectata = true;
    QCOMPARE(c.nrElevi, 24);
    QCOMPARE(c.numeClasa, QStringLiteral("5A"));
    const QJsonObject json = c.toJson();
    QCOMPARE(json, jsonObject(R"({"id_clase":301,"id_clasa":301,"anull":2025,"id_unit_sc":105,"id_judet":4})"));
}

void TestTesteModels::variantaWritesScoreOnlyWhenPresent()
{
    VariantaAI v = VariantaAI::fromJson(jsonObject(R"({"text":"Da","este_corecta":true})"));
    QCOMPARE(v.toJson().size(), 4);
    QCOMPARE(v.toJson(), jsonObject(R"({"text":"Da","are_formula":false,"formula_latex":"","este_corecta":true})"));
    v.punctajSatisfactie = 4.0;
    QCOMPARE(v.toJson().size(), 5);
    QCOMPARE(v.toJson().value(QStringLiteral("punctaj_satisfactie")).toDouble(), 4.0);
}

void TestTesteModels::variantaScore_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("present");
    QTest::addColumn<double>("score");
    QTest::newRow("number") << QByteArray(R"({"punctaj_satisfactie":3})") << true << 3.0;
    QTest::newRow("text") << QByteArray(R"({"punctaj_satisfactie":"2.5"})") << true << 2.5;
    QTest::newRow("letters") << QByteArray(R"({"punctaj_satisfactie":"mult"})") << false << 0.0;
    QTest::newRow("null") << QByteArray(R"({"punctaj_satisfactie":null})") << false << 0.0;
    QTest::newRow("missing") << QByteArray("{}") << false << 0.0;
}

void TestTesteModels::variantaScore()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, present);
    QFETCH(double, score);
    const VariantaAI v = VariantaAI::fromJson(jsonObject(json));
    QCOMPARE(v.punctajSatisfactie.has_value(), present);
    if (present)
        QCOMPARE(*v.punctajSatisfactie, score);
}

void TestTesteModels::intrebareAiWritesEveryKey()
{
    const IntrebareAI empty = IntrebareAI::fromJson(QJsonObject());
    QCOMPARE(empty.tipIntrebare, tip::kRadio);
    const QJsonObject json = empty.toJson();
    QCOMPARE(json, jsonObject(R"({"enunt":"","are_formula":false,"formula_latex":"","necesita_diagrama":false,
        "descriere_diagrama":"","svg_diagrama":"","tip_intrebare":"radio","punctaj":1.0,"variante":[]})"));

    const QJsonObject full = jsonObject(R"({"enunt":"E","are_formula":true,"formula_latex":"x^2","necesita_diagrama":true,
        "descriere_diagrama":"D","svg_diagrama":"<svg/>","tip_intrebare":"checkbox","punctaj":2.5,
        "variante":[{"text":"a","are_formula":false,"formula_latex":"","este_corecta":true},
                    {"text":"b","are_formula":true,"formula_latex":"y","este_corecta":false,"punctaj_satisfactie":2.0}]})");
    QCOMPARE(IntrebareAI::fromJson(full).toJson(), full);
}

void TestTesteModels::elementIds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("id");
    QTest::newRow("number") << QByteArray(R"({"id":14})") << 14;
    QTest::newRow("text") << QByteArray(R"({"id":"15"})") << 15;
    QTest::newRow("letters") << QByteArray(R"({"id":"x"})") << -1;
    QTest::newRow("missing") << QByteArray("{}") << -1;
    QTest::newRow("boolean") << QByteArray(R"({"id":true})") << -1;
}

void TestTesteModels::elementIds()
{
    QFETCH(QByteArray, json);
    QFETCH(int, id);
    int read = -1;
    try {
        read = elementId(jsonObject(json));
    } catch (const HttpError &) {
    }
    QCOMPARE(read, id);
}

void TestTesteModels::intrebariOfADetail()
{
    const QList<IntrebareDB> list = intrebariDin(jsonObject(R"({"titlu":"T","intrebari":[
        {"id":1,"enunt":"A","tip_intrebare":"checkbox","ordinea":"2","are_imagine":1,"enunt_imagine_mime":"image/png",
         "optiuni":[{"id":11,"eticheta":"x","este_corecta":1,"ordinea":1},{"id":12,"eticheta":"y","este_corecta":0}]},
        {"id":2,"enunt":"B","obligatorie":1}]})"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).tipIntrebare, tip::kCheckbox);
    QCOMPARE(list.at(0).ordinea, 2);
    QCOMPARE(*list.at(0).enuntImagineMime, QStringLiteral("image/png"));
    QCOMPARE(list.at(0).optiuni.size(), 2);
    QVERIFY(list.at(0).optiuni.at(0).esteCorecta);
    QVERIFY(!list.at(0).optiuni.at(1).esteCorecta);
    QCOMPARE(list.at(1).tipIntrebare, tip::kRadio);
    QVERIFY(list.at(1).optiuni.isEmpty());
    QVERIFY(intrebariDin(QJsonObject()).isEmpty());
}

QTEST_GUILESS_MAIN(TestTesteModels)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_teste_models.moc"
