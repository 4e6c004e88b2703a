// The record-sheet records read what the server sends, however it writes
// numbers and empty values, and write back what the save actions take.
#include "core/errors.h"
#include "models/fm/fm_document.h"
#include "models/fm/fm_elev.h"
#include "models/fm/fm_nivel.h"
#include "models/fm/fm_reading.h"
#include "models/fm/fm_template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include "json_literal.h"

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::testing::jsonObject;

using namespace zentrix;
using namespace zentrix::fm;

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(zentrix::fm::NivelFM)
namespace ZENTRIX_TEST_FILE_ID {
} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(std::optional<QString>)
namespace ZENTRIX_TEST_FILE_ID {

namespace {

} // namespace

class TestFmModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void levels_data();
    void levels();
    void levelFromTextAndClass();
    void masterId_data();
    void masterId();
    void optionalTextRule_data();
    void optionalTextRule();
    void cnpIsAWholeNumberPrintedAs13Digits();
    void rowIdsAndDifferencesFollowTheLevel_data();
    void rowIdsAndDifferencesFollowTheLevel();
    void subjectRowWithoutAColumnStillHasIt();
    void rowPayloads();
    void documentStructureErrors_data();
    void documentStructureErrors();
    void referenceAverages();
    void generalAverages();
    void classAverageIgnoresUnreadableCells();
    void searchResult();
    void searchResultNameAndLevels_data();
    void searchResultNameAndLevels();
    void ownBasePupil_data();
    void ownBasePupil();
    void templates();
    void templateSummary();
};

void TestFmModels::levels_data()
{
    QTest::addColumn<NivelFM>("nivel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("full");
    QTest::addColumn<int>("numeric");
    QTest::newRow("primar") << NivelFM::primar << "primar" << QStringList{"CP", "I", "II", "III", "IV"}
                            << QStringList{"0_media", "1_media", "2_media", "3_media", "4_media"} << 5 << 0;
    QTest::newRow("gim") << NivelFM::gim << "gim" << QStringList{"V", "VI", "VII", "VIII"}
                         << QStringList{"5_media_numeric", "6_media_numeric", "7_media_numeric", "8_media_numeric"}
                         << 4 << 4;
    QTest::newRow("lic") << NivelFM::lic << "lic" << QStringList{"IX", "X", "XI", "XII", "XIII"}
                         << QStringList{"9_media_numeric", "10_media_numeric", "11_media_numeric",
                                        "12_media_numeric", "13_media_numeric"}
                         << 4 << 5;
    QTest::newRow("combinat") << NivelFM::combinat << "combinat"
                              << QStringList{"I", "II", "III", "IV", "V", "VI", "VII", "VIII"}
                              << QStringList{"1_media", "2_media", "3_media", "4_media", "5_media_numeric",
                                             "6_media_numeric", "7_media_numeric", "8_media_numeric"}
                              << 9 << 4;
}

void TestFmModels::levels()
{
    QFETCH(NivelFM, nivel);
    QFETCH(QString, name);
    QFETCH(QStringList, classes);
    QFETCH(QStringList, columns);
    QFETCH(int, full);
    QFETCH(int, numeric);
    QCOMPARE(nivelName(nivel), name);
    QCOMPARE(nivelFromText(name), nivel);
    QCOMPARE(coloaneClase(nivel), classes);
    QCOMPARE(coloaneMediiBD(nivel), columns);
    QCOMPARE(claseIstoricComplet(nivel), full);
    int numericColumns = 0;
    for (const QString &c : columns)
        numericColumns += eColoanaNumerica(nivel, c) ? 1 : 0;
    QCOMPARE(numericColumns, numeric);
}

void TestFmModels::levelFromTextAndClass()
{
    QCOMPARE(nivelFromText(QStringLiteral("altceva")), NivelFM::gim);
    QCOMPARE(nivelFromText(QString()), NivelFM::gim);
    QCOMPARE(nivelFromClassNumber(0), std::optional<NivelFM>(NivelFM::primar));
    QCOMPARE(nivelFromClassNumber(4), std::optional<NivelFM>(NivelFM::primar));
    QCOMPARE(nivelFromClassNumber(8), std::optional<NivelFM>(NivelFM::gim));
    QCOMPARE(nivelFromClassNumber(13), std::optional<NivelFM>(NivelFM::lic));
    QCOMPARE(nivelFromClassNumber(14), std::nullopt);
    QCOMPARE(nivelFromClassNumber(std::nullopt), std::nullopt);
}

void TestFmModels::masterId_data()
{
    QTest::addColumn<NivelFM>("nivel");
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("id");
    QTest::newRow("gim key") << NivelFM::gim << R"({"id_catalog_documente_elev": 41, "_id": 9})" << qint64(41);
    QTest::newRow("primar key as text") << NivelFM::primar << R"({"id_catalog_documente_elev_prim": "42"})"
                                        << qint64(42);
    QTest::newRow("lic key") << NivelFM::lic << R"({"id_catalog_documente_elev_lic": 43})" << qint64(43);
    QTest::newRow("combinat from id_gim") << NivelFM::combinat
                                          << R"({"id_gim": 44, "id_catalog_documente_elev": 1})" << qint64(44);
    QTest::newRow("null key, _id text") << NivelFM::gim << R"({"id_catalog_documente_elev": null, "_id": "17"})"
                                        << qint64(17);
    QTest::newRow("both missing") << NivelFM::gim << R"({"cnp": 1})" << qint64(0);
    QTest::newRow("another level's key") << NivelFM::gim << R"({"id_catalog_documente_elev_lic": 5})" << qint64(0);
    QTest::newRow("unparsable") << NivelFM::gim << R"({"id_catalog_documente_elev": "x"})" << qint64(0);
}

void TestFmModels::masterId()
{
    QFETCH(NivelFM, nivel);
    QFETCH(QString, json);
    QFETCH(qint64, id);
    QCOMPARE(DocumentMaster::fromJson(jsonObject(json.toUtf8().constData()), nivel).id, id);
}

void TestFmModels::optionalTextRule_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("missing") << R"({})" << std::optional<QString>();
    QTest::newRow("null") << R"({"v": null})" << std::optional<QString>();
    QTest::newRow("NULL text") << R"({"v": "NULL"})" << std::optional<QString>();
    QTest::newRow("Null text") << R"({"v": " Null "})" << std::optional<QString>();
    QTest::newRow("blanks") << R"({"v": "   "})" << std::optional<QString>();
    QTest::newRow("zero date") << R"({"v": "0000-00-00"})" << std::optional<QString>();
    QTest::newRow("zero date-time") << R"({"v": "0000-00-00 00:00:00"})" << std::optional<QString>();
    QTest::newRow("trimmed date") << R"({"v": " 2025-09-15 "})" << std::optional<QString>("2025-09-15");
    QTest::newRow("number") << R"({"v": 12})" << std::optional<QString>("12");
}

void TestFmModels::optionalTextRule()
{
    QFETCH(QString, json);
    QFETCH(std::optional<QString>, expected);
    const QJsonObject o = jsonObject(json.toUtf8().constData());
    QCOMPARE(reading::strOrNull(o, QStringLiteral("v")), expected);
    QJsonObject master = o;
    if (o.contains(QStringLiteral("v")))
        master.insert(QStringLiteral("data_registru"), o.value(QStringLiteral("v")));
    QCOMPARE(DocumentMaster::fromJson(master, NivelFM::gim).dataRegistru, expected);
}

void TestFmModels::cnpIsAWholeNumberPrintedAs13Digits()
{
    const DocumentMaster fromNumber = DocumentMaster::fromJson(jsonObject(R"({"cnp": 5080512040016})"), NivelFM::gim);
    QCOMPARE(fromNumber.cnp, Q_INT64_C(5080512040016));
    QCOMPARE(fromNumber.cnpText(), QStringLiteral("5080512040016"));
    const DocumentMaster fromText = DocumentMaster::fromJson(jsonObject(R"({"cnp": "6050317040013"})"), NivelFM::gim);
    QCOMPARE(fromText.cnp, Q_INT64_C(6050317040013));
    QCOMPARE(DocumentMaster::fromJson(jsonObject(R"({"cnp": "abc"})"), NivelFM::gim).cnp, 0);
    QCOMPARE(DocumentMaster().cnpText(), QString());
    QCOMPARE(reading::cnpText(123), QStringLiteral("0000000000123"));
    QCOMPARE(reading::cnpFromText(QStringLiteral(" 5080512040016 ")), std::optional<qint64>(5080512040016));
    QCOMPARE(reading::cnpFromText(QStringLiteral("50805120400161")), std::nullopt);
    QCOMPARE(reading::cnpFromText(QStringLiteral("50805x2040016")), std::nullopt);
}

void TestFmModels::rowIdsAndDifferencesFollowTheLevel_data()
{
    QTest::addColumn<NivelFM>("nivel");
    QTest::addColumn<QString>("pag1Key");
    QTest::addColumn<QString>("subjectKey");
    QTest::addColumn<QString>("differencesKey");
    QTest::newRow("primar") << NivelFM::primar << "id_catalog_documente_elev_fm_pag1_prim"
                            << "id_catalog_documente_elev_fm_prim" << "diferente";
    QTest::newRow("gim") << NivelFM::gim << "id_catalog_documente_elev_fm_pag1"
                         << "id_catalog_documente_elev_fm_gim" << "direfente";
    QTest::newRow("lic") << NivelFM::lic << "id_catalog_documente_elev_fm_pag1_lic"
                         << "id_catalog_documente_elev_fm_lic" << "diferente";
    QTest::newRow("combinat") << NivelFM::combinat << "id_catalog_documente_elev_fm_pag1"
                              << "id_catalog_documente_elev_fm_gim" << "diferente";
}

void TestFmModels::rowIdsAndDifferencesFollowTheLevel()
{
    QFETCH(NivelFM, nivel);
    QFETCH(QString, pag1Key);
    QFETCH(QString, subjectKey);
    QFETCH(QString, differencesKey);
    QJsonObject pag1{{pag1Key, "31"}, {QStringLiteral("ordine"), "2"}, {QStringLiteral("unitatea"), " Școala "}};
    const RandPag1 row = RandPag1::fromJson(pag1, nivel);
    QCOMPARE(row.id, 31);
    QCOMPARE(row.ordine, std::optional<int>(2));
    QCOMPARE(row.unitatea, std::optional<QString>("Școala"));
    QCOMPARE(RandPag1::fromJson(QJsonObject{{QStringLiteral("_id"), 5}}, nivel).id, 0);

    QJsonObject subject{{subjectKey, 32},
                        {QStringLiteral("disciplina"), "Matematică"},
                        {QStringLiteral("direfente"), "din direfente"},
                        {QStringLiteral("diferente"), "din diferente"}};
    const RandDisciplina s = RandDisciplina::fromJson(subject, nivel);
    QCOMPARE(s.id, 32);
    QCOMPARE(s.diferente, std::optional<QString>(differencesKey == QLatin1String("direfente") ? "din direfente"
                                                                                              : "din diferente"));
    QCOMPARE(s.medii.size(), coloaneMediiBD(nivel).size());
    const QJsonObject payload = s.toUpdatePayload(nivel);
    QCOMPARE(payload.value(QStringLiteral("id")).toInteger(), 32);
    QVERIFY(payload.contains(differencesKey));
    QCOMPARE(payload.contains(differencesKey == QLatin1String("direfente") ? "diferente" : "direfente"), false);
}

void TestFmModels::subjectRowWithoutAColumnStillHasIt()
{
    const RandDisciplina row = RandDisciplina::fromJson(
        jsonObject(R"({"9_media_numeric": "9,50", "10_media_numeric": 8, "11_media_numeric": "-", "12_media_numeric": "null"})"),
        NivelFM::lic);
    QCOMPARE(row.medii.size(), 5);
    QCOMPARE(row.media(QStringLiteral("9_media_numeric")), std::optional<QString>("9,50"));
    QCOMPARE(row.media(QStringLiteral("10_media_numeric")), std::optional<QString>("8"));
    QCOMPARE(row.media(QStringLiteral("11_media_numeric")), std::optional<QString>("-"));
    QCOMPARE(row.media(QStringLiteral("12_media_numeric")), std::nullopt);
    QCOMPARE(row.medii.last().first, QStringLiteral("13_media_numeric"));
    QCOMPARE(row.medii.last().second, std::nullopt);
    const QJsonObject payload = row.toUpdatePayload(NivelFM::lic);
    QVERIFY(payload.contains(QStringLiteral("13_media_numeric")));
    QVERIFY(payload.value(QStringLiteral("13_media_numeric")).isNull());
}

void TestFmModels::rowPayloads()
{
    RandPag1 fresh;
    fresh.ordine = 1;
    fresh.unitatea = QStringLiteral("Școala");
    const QJsonObject p = fresh.toUpdatePayload();
    QVERIFY(!p.contains(QStringLiteral("id")));
    QVERIFY(!p.contains(QStringLiteral("cnp")));
    QVERIFY(!p.contains(QStringLiteral("id_unit_sc")));
    QCOMPARE(p.value(QStringLiteral("ordine")).toInt(), 1);
    QVERIFY(p.value(QStringLiteral("matricol")).isNull());
    const QStringList keys = {"ordine", "unitatea", "matricol", "anul_forma", "anul_scolar", "observatii"};
    for (const QString &k : keys)
        QVERIFY2(p.contains(k), qPrintable(k));
    RandPag1 stored = fresh;
    stored.id = 77;
    QCOMPARE(stored.toUpdatePayload().value(QStringLiteral("id")).toInteger(), 77);

    RandDisciplina subject = RandDisciplina::fromJson(QJsonObject(), NivelFM::gim);
    QVERIFY(!subject.toUpdatePayload(NivelFM::gim).contains(QStringLiteral("id")));
}

void TestFmModels::documentStructureErrors_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("fails");
    QTest::newRow("complete") << R"({"nivel": "gim", "master": {}, "pag1": [], "discipline": []})" << false;
    QTest::newRow("lists missing") << R"({"master": {}})" << false;
    QTest::newRow("lists null") << R"({"master": {}, "pag1": null, "discipline": null})" << false;
    QTest::newRow("master missing") << R"({"pag1": []})" << true;
    QTest::newRow("master a list") << R"({"master": []})" << true;
    QTest::newRow("pag1 an object") << R"({"master": {}, "pag1": {}})" << true;
    QTest::newRow("subject not an object") << R"({"master": {}, "discipline": [1]})" << true;
}

void TestFmModels::documentStructureErrors()
{
    QFETCH(QString, json);
    QFETCH(bool, fails);
    bool failed = false;
    try {
        DocumentComplet::fromJson(jsonObject(json.toUtf8().constData()));
    } catch (const HttpError &e) {
        failed = e.kind() == HttpError::Kind::BadResponse;
    }
    QCOMPARE(failed, fails);
}

void TestFmModels::referenceAverages()
{
    const DocumentComplet d = DocumentComplet::fromJson(jsonObject(R"({
        "nivel": "gim", "master": {},
        "medii_ref": {"5": {"media": "9,25", "status": "PROMOVAT 9.25"}, "x": {"media": 7}, "6": 8.5,
                      "7": {"media": "abc"}, "8": {}}})"));
    QCOMPARE(d.mediiRef.size(), 3);
    QCOMPARE(d.mediiRef.value(5).media, 9.25);
    QCOMPARE(d.mediiRef.value(5).status, QStringLiteral("PROMOVAT 9.25"));
    QCOMPARE(d.mediiRef.value(7).media, 0.0);
    QCOMPARE(d.mediiRef.value(8).media, 0.0);
    QVERIFY(!d.mediiRef.contains(6));
    QVERIFY(DocumentComplet::fromJson(jsonObject(R"({"master": {}, "medii_ref": []})")).mediiRef.isEmpty());
}

void TestFmModels::generalAverages()
{
    const DocumentComplet d = DocumentComplet::fromJson(jsonObject(R"({
        "nivel": "gim", "master": {},
        "discipline": [
            {"disciplina": "Română", "5_media_numeric": "9,50", "6_media_numeric": "10"},
            {"disciplina": "Matematică", "5_media_numeric": "8", "6_media_numeric": "-"}]})"));
    QCOMPARE(d.mediaGeneralaPeClasa(QStringLiteral("5_media_numeric")), std::optional<double>(8.75));
    QCOMPARE(d.mediaGeneralaPeClasa(QStringLiteral("6_media_numeric")), std::optional<double>(10.0));
    QCOMPARE(d.mediaGeneralaPeClasa(QStringLiteral("7_media_numeric")), std::nullopt);
    QCOMPARE(d.mediaGeneralaAniStudii(), std::optional<double>(9.375));

    const DocumentComplet primar = DocumentComplet::fromJson(jsonObject(R"({
        "nivel": "primar", "master": {}, "discipline": [{"0_media": "9", "1_media": "FB"}]})"));
    QCOMPARE(primar.mediaGeneralaPeClasa(QStringLiteral("0_media")), std::nullopt);
    QCOMPARE(primar.mediaGeneralaAniStudii(), std::nullopt);
}

void TestFmModels::classAverageIgnoresUnreadableCells()
{
    const DocumentComplet d = DocumentComplet::fromJson(jsonObject(R"({
        "nivel": "combinat", "master": {},
        "discipline": [{"5_media_numeric": "0", "1_media": "9"}, {"5_media_numeric": "-3"},
                       {"5_media_numeric": "9,5"}, {"5_media_numeric": "abc"}, {"5_media_numeric": " "}]})"));
    QCOMPARE(d.mediaGeneralaPeClasa(QStringLiteral("5_media_numeric")), std::optional<double>(9.5));
    QCOMPARE(d.mediaGeneralaPeClasa(QStringLiteral("1_media")), std::nullopt);
}

void TestFmModels::searchResult()
{
    const ElevSearchResult e = ElevSearchResult::fromJson(jsonObject(R"({
        "cnp": "5080512040016", "nume": "Popa", "prenume1": "Andrei", "prenume2": "", "prenume3": "Ion",
        "initiala_tatalui": "M", "nume_clasa": "7B", "an_scolar": "2025-2026", "clasa_fm": "7",
        "clase_per_nivel": {"gim": ["5", "x", 6, -1], "primar": [0, 1, 2, 3, 4], "lic": "9"}})"));
    QCOMPARE(e.cnp, Q_INT64_C(5080512040016));
    QCOMPARE(e.numeComplet(), QStringLiteral("Popa M. Andrei Ion"));
    QCOMPARE(e.nivel, std::optional<NivelFM>(NivelFM::gim));
    QCOMPARE(e.clasePerNivel.value(NivelFM::gim), (QList<int>{5, 6}));
    QVERIFY(e.estePartialPentru(NivelFM::gim));
    QVERIFY(!e.estePartialPentru(NivelFM::primar));
    QVERIFY(!e.estePartialPentru(NivelFM::lic));
    QVERIFY(!e.clasePerNivel.contains(NivelFM::lic));
    QVERIFY(!e.nuAreLa(NivelFM::primar));
    QVERIFY(e.nuAreLa(NivelFM::lic));
}

void TestFmModels::searchResultNameAndLevels_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level"); // -1: none
    QTest::newRow("class 0") << R"({"nume": "X", "clasa_fm": 0})" << "X" << int(NivelFM::primar);
    QTest::newRow("class 14") << R"({"nume": "X", "clasa_fm": 14})" << "X" << -1;
    QTest::newRow("class text 11") << R"({"nume": "X", "clasa_fm": "11"})" << "X" << int(NivelFM::lic);
    QTest::newRow("no class") << R"({"nume": "X", "prenume1": "Z", "prenume2": "W", "initiala_tatalui": "Y"})"
                              << "X Y. Z W" << -1;
    QTest::newRow("blank parts") << R"({"nume": "", "prenume1": "Ana", "initiala_tatalui": ""})" << "Ana" << -1;
}

void TestFmModels::searchResultNameAndLevels()
{
    QFETCH(QString, json);
    QFETCH(QString, name);
    QFETCH(int, level);
    const ElevSearchResult e = ElevSearchResult::fromJson(jsonObject(json.toUtf8().constData()));
    QCOMPARE(e.numeComplet(), name);
    QCOMPARE(e.nivel.has_value(), level >= 0);
    if (level >= 0)
        QCOMPARE(int(*e.nivel), level);
}

void TestFmModels::ownBasePupil_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("matricol");
    QTest::addColumn<QString>("birth");
    QTest::newRow("full") << R"({"nume": "Albu", "prenume1": "Ana", "prenume2": " Maria ", "prenume3": "",
                               "data_nasterii": "2010-05-14", "localitate_nasterii": "Bacău",
                               "volumul": "12", "numarul": 345, "pagina": "67"})"
                          << "Albu Ana Maria" << "12/345/67" << "14-05-2010, Bacău";
    QTest::newRow("iso date-time") << R"({"nume": "B", "prenume1": "C", "data_nasterii": "2010-05-14T00:00:00.000Z"})"
                                   << "B C" << "" << "14-05-2010";
    QTest::newRow("dotted date kept") << R"({"nume": "B", "prenume1": "C", "data_nasterii": "14.05.2010"})"
                                      << "B C" << "" << "14.05.2010";
    QTest::newRow("place only") << R"({"nume": "B", "prenume1": "C", "localitate_nasterii": " Iași ", "pagina": "9"})"
                                << "B C" << "9" << "Iași";
}

void TestFmModels::ownBasePupil()
{
    QFETCH(QString, json);
    QFETCH(QString, name);
    QFETCH(QString, matricol);
    QFETCH(QString, birth);
    const BazaProprieElev e = BazaProprieElev::fromJson(jsonObject(json.toUtf8().constData()));
    QCOMPARE(e.numeComplet(), name);
    QCOMPARE(e.matricolFormatat(), matricol);
    QCOMPARE(e.dataSiLoculNasterii(), birth);
}

void TestFmModels::templates()
{
    const TemplateDiscipline t = TemplateDiscipline::fromJson(jsonObject(R"({
        "id_template": "12", "denumire": "Clasa a V-a", "nivel": "gim",
        "discipline": [{"ordine": 2, "disciplina": "Română"}, {"ordine": 1, "disciplina": "  "},
                       {"ordine": "3", "disciplina": " Matematică "}],
        "data_modificare": "2025-09-10 12:30:00"})"));
    QCOMPARE(t.idTemplate, 12);
    QCOMPARE(t.discipline.size(), 2);
    QCOMPARE(t.discipline.at(0).disciplina, QStringLiteral("Română"));
    QCOMPARE(t.discipline.at(1).disciplina, QStringLiteral("Matematică"));
    QCOMPARE(t.dataCreare, std::nullopt);
    QCOMPARE(t.dataModificare, std::optional<QString>("2025-09-10 12:30:00"));

    TemplateDiscipline edited = t;
    edited.denumire = QStringLiteral("  Clasa a V-a  ");
    edited.discipline = {{1, QStringLiteral("Română")}, {2, QStringLiteral("  ")}, {3, QStringLiteral("Istorie")}};
    const QJsonObject body = edited.toSavePayload();
    QCOMPARE(body.value(QStringLiteral("id_template")).toInteger(), 12);
    QCOMPARE(body.value(QStringLiteral("denumire")).toString(), QStringLiteral("Clasa a V-a"));
    QCOMPARE(body.value(QStringLiteral("nivel")).toString(), QStringLiteral("gim"));
    const QJsonArray items = body.value(QStringLiteral("discipline")).toArray();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("ordine")).toInt(), 1);
    QCOMPARE(items.at(1).toObject().value(QStringLiteral("ordine")).toInt(), 3);
    QCOMPARE(items.at(1).toObject().value(QStringLiteral("disciplina")).toString(), QStringLiteral("Istorie"));

    const TemplateDiscipline copy = t.copyWith(QStringLiteral("Clasa a V-a (copie)"));
    QCOMPARE(copy.idTemplate, 0);
    QVERIFY(!copy.toSavePayload().contains(QStringLiteral("id_template")));
    QCOMPARE(copy.discipline.size(), 2);

    bool failed = false;
    try {
        TemplateDiscipline::fromJson(jsonObject(R"({"discipline": "x"})"));
    } catch (const HttpError &) {
        failed = true;
    }
    QVERIFY(failed);
}

void TestFmModels::templateSummary()
{
    const TemplateDisciplineSummary s = TemplateDisciplineSummary::fromJson(
        jsonObject(R"({"id_template": 4, "denumire": "Primar", "nivel": "primar", "nr_discipline": "7"})"));
    QCOMPARE(s.idTemplate, 4);
    QCOMPARE(s.nivel, NivelFM::primar);
    QCOMPARE(s.nrDiscipline, 7);
    QCOMPARE(s.dataModificare, std::nullopt);
}

QTEST_GUILESS_MAIN(TestFmModels)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_fm_models.moc"
