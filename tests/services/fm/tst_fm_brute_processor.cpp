// The grade-book processor over small raw-data fixtures: birth date and
// place, remarks, section a) per class, section b) per subject, and the
// type checks.
#include "core/errors.h"
#include "services/fm/fm_brute_processor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::fm;

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(zentrix::fm::NivelFM)
namespace ZENTRIX_TEST_FILE_ID {

namespace {

QJsonObject parse(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("fixture: %s", qPrintable(error.errorString()));
    return doc.object();
}

FmBruteProcessor processor(const QJsonObject &reply, NivelFM nivel = NivelFM::gim)
{
    return FmBruteProcessor(reply, nivel, 2841, QStringLiteral("2025-09-15"), QStringLiteral("FOAIE MATRICOLĂ"));
}

QJsonObject history(int anull, int idClasa, const QString &name, const QString &remark = QStringLiteral("-"),
                    const QString &an = QString())
{
    QJsonObject h{{"anull", anull}, {"id_clasa", idClasa}, {"id_unit_sc", 105}, {"NUME_CLASA", name},
                  {"DENUMIRE_UNITATE_PJ", "Școala X"}, {"TIP_FORMATIUNE", "Clasă"}, {"mentiuni", remark}};
    if (!an.isEmpty())
        h.insert("an_scolar", an);
    return h;
}

QJsonObject info(int anull, int idClasa, const QJsonValue &clasaFm)
{
    return QJsonObject{{"anull", anull}, {"id_clasa", idClasa}, {"id_unit_sc", 105}, {"clasa_fm", clasaFm},
                       {"filiera", "Teoretică"}, {"profil", "Real"}, {"specializare", ""}};
}

} // namespace

class TestFmBruteProcessor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void birthDateAndPlace_data();
    void birthDateAndPlace();
    void classFromName_data();
    void classFromName();
    void diacritics();
    void emptyReplyGivesDefaults();
    void masterFields();
    void historyTakesClassInformation();
    void sectionARows();
    void remarks_data();
    void remarks();
    void subjects_data();
    void subjects();
    void subjectsOrderedByFirstColumn();
    void wrongTypesFail_data();
    void wrongTypesFail();
};

void TestFmBruteProcessor::birthDateAndPlace_data()
{
    QTest::addColumn<QJsonValue>("cnp");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2005 with place") << QJsonValue(6050317040013.0) << "Brașov" << "17.03.2005, Brașov";
    QTest::newRow("1985 no place") << QJsonValue(1850316040011.0) << "" << "16.03.1985";
    QTest::newRow("1999") << QJsonValue(2991231040012.0) << "" << "31.12.1999";
    QTest::newRow("1801") << QJsonValue(4010101040012.0) << "" << "01.01.1801";
    QTest::newRow("first digit 7") << QJsonValue(7650101040012.0) << "" << "01.01.1965";
    QTest::newRow("first digit 9") << QJsonValue(9650101040012.0) << "" << "01.01.1965";
    QTest::newRow("no cnp, place") << QJsonValue() << "Bacău" << ", Bacău";
    QTest::newRow("no cnp, no place") << QJsonValue() << "" << "";
}

void TestFmBruteProcessor::birthDateAndPlace()
{
    QFETCH(QJsonValue, cnp);
    QFETCH(QString, place);
    QFETCH(QString, expected);
    QJsonObject reply;
    if (!cnp.isUndefined())
        reply.insert("cnp", cnp);
    if (!place.isEmpty())
        reply.insert("date_personale", QJsonObject{{"locul_nasterii", place}});
    QCOMPARE(processor(reply).calcDataLocNasterii(), expected);
}

void TestFmBruteProcessor::classFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("clasa"); // -1: none
    QTest::newRow("IX A") << "IX A" << 9;
    QTest::newRow("VIIIB") << "VIIIB" << 8;
    QTest::newRow("VII B") << "VII B" << 7;
    QTest::newRow("PREG") << "PREG" << 0;
    QTest::newRow("XIV") << "XIV" << -1;
    QTest::newRow("a IX-a A") << "a IX-a A" << -1;
    QTest::newRow("lower case x b") << " x b " << 10;
    QTest::newRow("XIII") << "XIII" << 13;
    QTest::newRow("I") << "I" << 1;
    QTest::newRow("0A") << "0A" << 0;
    QTest::newRow("5A") << "5A" << -1;
}

void TestFmBruteProcessor::classFromName()
{
    QFETCH(QString, name);
    QFETCH(int, clasa);
    const std::optional<int> got = FmBruteProcessor::clasaFmDinNumeClasa(name);
    QCOMPARE(got.value_or(-1), clasa);
    QCOMPARE(FmBruteProcessor::clasaFmDinNumeClasa(std::nullopt), std::nullopt);
}

void TestFmBruteProcessor::diacritics()
{
    QCOMPARE(FmBruteProcessor::cheieDisciplina(QStringLiteral("Limba română")), QStringLiteral("LIMBA ROMANA"));
    QCOMPARE(FmBruteProcessor::cheieDisciplina(QStringLiteral("LIMBA ROMÂNĂ")), QStringLiteral("LIMBA ROMANA"));
    QCOMPARE(FmBruteProcessor::normalizeazaDiacritice(QStringLiteral("șţȘŞțŢîÎăâ")), QStringLiteral("STSSTTIIAA"));
    QCOMPARE(FmBruteProcessor::normalizeazaDiacritice(QStringLiteral("é ß x")), QStringLiteral("é ß x"));
    QCOMPARE(FmBruteProcessor::numarDiacritice(QStringLiteral("LIMBA ROMÂNĂ ȘI Ş")), 4);
}

void TestFmBruteProcessor::emptyReplyGivesDefaults()
{
    const QJsonObject out = processor(QJsonObject()).proceseaza();
    const QJsonObject master = out.value("master").toObject();
    QCOMPARE(master.size(), 16);
    QCOMPARE(master.value("cnp").toInteger(), 0);
    QCOMPARE(master.value("data_si_locul_nasterii").toString(), QString());
    QCOMPARE(master.value("mentiuni").toString(), QStringLiteral("-"));
    QCOMPARE(master.value("nr_registru").toInt(), 2841);
    QCOMPARE(master.value("data_registru").toString(), QStringLiteral("2025-09-15"));
    QCOMPARE(master.value("adeve_matrico").toString(), QStringLiteral("FOAIE MATRICOLĂ"));
    const QJsonArray pag1 = out.value("pag1").toArray();
    QCOMPARE(pag1.size(), 4);
    for (const QJsonValue &v : pag1) {
        const QJsonObject row = v.toObject();
        for (const char *key : {"anul_scolar", "anul_forma", "matricol", "unitatea"})
            QCOMPARE(row.value(QLatin1String(key)).toString(), QStringLiteral("-"));
        QCOMPARE(row.value("observatii").toString(), QString());
    }
    QVERIFY(out.value("discipline").toArray().isEmpty());

    const FmBruteProcessor noRegistry(QJsonObject(), NivelFM::primar, std::nullopt, std::nullopt,
                                      QStringLiteral("ADEVERINȚĂ DE STUDII"));
    const QJsonObject m = noRegistry.proceseaza().value("master").toObject();
    QVERIFY(m.value("nr_registru").isNull());
    QVERIFY(m.value("data_registru").isNull());
    QCOMPARE(noRegistry.proceseaza().value("pag1").toArray().size(), 5);
}

void TestFmBruteProcessor::masterFields()
{
    const QJsonObject reply = parse(R"({
        "cnp": 6050317040013, "nume_actualizat": {"nume_prenume": "POPA ANA"},
        "date_personale": {"nationalitatea": "română", "tata": " Popa Ion ", "mama": "Popa Maria", "locul_nasterii": "Bacău"},
        "date_unitate": {"director": " DIR ", "secretar": "SEC", "antet": "Antet", "minister": null, "cif": 4353125},
        "unitate_pj": "Școala Gimnazială"})");
    const QJsonObject m = processor(reply).proceseaza().value("master").toObject();
    QCOMPARE(m.value("cnp").toInteger(), Q_INT64_C(6050317040013));
    QCOMPARE(m.value("numele_prenumele").toString(), QStringLiteral("POPA ANA"));
    QCOMPARE(m.value("tata").toString(), QStringLiteral("Popa Ion"));
    QCOMPARE(m.value("director").toString(), QStringLiteral(" DIR "));
    QCOMPARE(m.value("minister").toString(), QString());
    QCOMPARE(m.value("cif").toString(), QStringLiteral("4353125"));
    QCOMPARE(m.value("unitate").toString(), QStringLiteral("Școala Gimnazială"));
    QCOMPARE(m.value("data_si_locul_nasterii").toString(), QStringLiteral("17.03.2005, Bacău"));
}

void TestFmBruteProcessor::historyTakesClassInformation()
{
    QJsonObject reply;
    reply.insert("istoric_clase", QJsonArray{history(10, 1, "VII B"), history(11, 2, "VI A")});
    reply.insert("clasa_info_lookup", QJsonArray{info(11, 2, "8")});
    const QList<QJsonObject> rows = processor(reply).istoricImbogatit();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).value("clasa_fm").toInt(), 7);
    QVERIFY(rows.at(0).value("filiera").isNull());
    QCOMPARE(rows.at(1).value("clasa_fm").toInt(), 8);
    QCOMPARE(rows.at(1).value("filiera").toString(), QStringLiteral("Teoretică"));
}

void TestFmBruteProcessor::sectionARows()
{
    QJsonObject reply;
    QJsonObject repeated = history(12, 3, "VI A");
    repeated.insert("an_scolar", "repetat");
    QJsonObject noUnit = history(13, 4, "VII A", "-", "2023-2024");
    noUnit.insert("DENUMIRE_UNITATE_PJ", "");
    noUnit.insert("TIP_FORMATIUNE", "");
    reply.insert("istoric_clase", QJsonArray{history(10, 1, "V A", "-", "2021-2022"), history(11, 2, "VI A", "-", "2022-2023"),
                                             repeated, noUnit});
    reply.insert("clasa_info_lookup", QJsonArray{info(10, 1, 5)});
    reply.insert("registru_matricol", QJsonObject{{"numar", 123}, {"volumul", "4"}, {"pagina", "56"}});
    const QJsonArray rows = processor(reply).calcPag1();
    QCOMPARE(rows.size(), 4);
    const QJsonObject v = rows.at(0).toObject();
    QCOMPARE(v.value("ordine").toInt(), 1);
    QCOMPARE(v.value("anul_scolar").toString(), QStringLiteral("2021-2022"));
    QCOMPARE(v.value("anul_forma").toString(), QStringLiteral("Clasă, ZI"));
    QCOMPARE(v.value("matricol").toString(), QStringLiteral("123 /vol. 4 /pag. 56"));
    QCOMPARE(v.value("unitatea").toString(), QStringLiteral("Școala X"));
    QCOMPARE(v.value("observatii").toString(), QStringLiteral("Filiera Teoretică, Profil Real"));
    // The first row of a repeated class wins.
    QCOMPARE(rows.at(1).toObject().value("anul_scolar").toString(), QStringLiteral("2022-2023"));
    const QJsonObject vii = rows.at(2).toObject();
    QCOMPARE(vii.value("matricol").toString(), QStringLiteral("-"));
    QCOMPARE(vii.value("unitatea").toString(), QString());
    QCOMPARE(vii.value("anul_forma").toString(), QStringLiteral("-"));
    QCOMPARE(rows.at(3).toObject().value("anul_scolar").toString(), QStringLiteral("-"));

    // A combined document has nine rows, CP first.
    QCOMPARE(processor(reply, NivelFM::combinat).calcPag1().size(), 9);
    QCOMPARE(processor(QJsonObject(), NivelFM::gim).calcPag1().at(0).toObject().value("matricol").toString(),
             QStringLiteral("-"));
}

void TestFmBruteProcessor::remarks_data()
{
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QJsonArray{history(10, 1, "V A")} << "-";
    QTest::newRow("sorted by year") << QJsonArray{history(12, 1, "VII A", "A", "2021-2022"),
                                                  history(10, 2, "V A", "B", "2019-2020")}
                                    << "2019-2020 - B : 2021-2022 - A";
    QTest::newRow("first row of a year decides") << QJsonArray{history(10, 1, "V A", "-"), history(10, 2, "VI A", "Real")}
                                                 << "-";
    QTest::newRow("label falls back to anull") << QJsonArray{history(11, 1, "VI A", " Transfer ")} << "11 - Transfer";
    QTest::newRow("classes of another level skipped") << QJsonArray{history(10, 1, "IX A", "Liceu"),
                                                                   history(10, 2, "VIII A", "Gimnaziu", "2019-2020")}
                                                      << "2019-2020 - Gimnaziu";
}

void TestFmBruteProcessor::remarks()
{
    QFETCH(QJsonArray, rows);
    QFETCH(QString, expected);
    QJsonObject reply;
    reply.insert("istoric_clase", rows);
    QCOMPARE(processor(reply).calcMentiuni(), expected);
}

void TestFmBruteProcessor::subjects_data()
{
    QTest::addColumn<NivelFM>("nivel");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("expected"); // compact rows
    const QByteArray base = R"("arhiva": [{"id_unit_sc": 105, "id_an_scol": 5, "id_judetul": 4, "id_clasa_s": 9,
        "media3": "8,50", "corigenta3": "5", "media4": "9", "corigenta4": " ", "media12": "7", "corigent12": "6",
        "corigenta12": "1", "media1": "10"}],)";
    QTest::newRow("re-sit wins, blank re-sit falls back, column 12 reads corigent12")
        << NivelFM::gim
        << base + R"("discipline_per_arh": {"105|5|4|9": [
            {"ordine": 3, "clasa_fm": "5", "disciplina": "Română"},
            {"ordine": 4, "clasa_fm": 5, "disciplina": "Istorie"},
            {"ordine": "12", "clasa_fm": "5", "disciplina": "Sport"}]}})"
        << QByteArray(R"([{"diferente":null,"disciplina":"ROMÂNĂ","medii":{"5_media_numeric":"5"},"ordine":3},)"
                      R"({"diferente":null,"disciplina":"ISTORIE","medii":{"5_media_numeric":"9"},"ordine":4},)"
                      R"({"diferente":null,"disciplina":"SPORT","medii":{"5_media_numeric":"6"},"ordine":12}])");
    QTest::newRow("out-of-range columns, other levels' classes, 05, blanks skipped")
        << NivelFM::gim
        << base + R"("discipline_per_arh": {"105|5|4|9": [
            {"ordine": 0, "clasa_fm": "5", "disciplina": "A"}, {"ordine": 26, "clasa_fm": "5", "disciplina": "B"},
            {"ordine": 3, "clasa_fm": "9", "disciplina": "C"}, {"ordine": 3, "clasa_fm": "05", "disciplina": "D"},
            {"ordine": 1, "clasa_fm": "5", "disciplina": "  "}, {"ordine": 2, "clasa_fm": "5", "disciplina": "E"}]}})"
        << QByteArray("[]");
    QTest::newRow("combined: class I and VIII, no CP")
        << NivelFM::combinat
        << QByteArray(R"({"arhiva": [{"id_unit_sc": 1, "id_an_scol": 1, "id_judetul": 1, "id_clasa_s": 1, "media1": "FB"},
                                      {"id_unit_sc": 1, "id_an_scol": 2, "id_judetul": 1, "id_clasa_s": 2, "media1": "9,10"},
                                      {"id_unit_sc": 1, "id_an_scol": 3, "id_judetul": 1, "id_clasa_s": 3, "media1": "FB"}],
             "discipline_per_arh": {"1|1|1|1": [{"ordine": 1, "clasa_fm": "1", "disciplina": "Matematică"}],
                                    "1|2|1|2": [{"ordine": 1, "clasa_fm": "8", "disciplina": "Matematica"}],
                                    "1|3|1|3": [{"ordine": 1, "clasa_fm": "0", "disciplina": "Matematică"}]}})")
        << QByteArray(R"([{"diferente":null,"disciplina":"MATEMATICĂ","medii":{"1_media":"FB","8_media_numeric":"9,10"},"ordine":1}])");
    QTest::newRow("names merge by key; the spelling with more diacritics wins")
        << NivelFM::gim
        << QByteArray(R"({"arhiva": [{"id_unit_sc": 1, "id_an_scol": 1, "id_judetul": 1, "id_clasa_s": 1, "media1": "8"},
                                      {"id_unit_sc": 1, "id_an_scol": 2, "id_judetul": 1, "id_clasa_s": 2, "media2": "9"}],
             "discipline_per_arh": {"1|1|1|1": [{"ordine": 1, "clasa_fm": "5", "disciplina": "LIMBA ROMANA"}],
                                    "1|2|1|2": [{"ordine": 2, "clasa_fm": "6", "disciplina": "Limba română"}]}})")
        << QByteArray(R"([{"diferente":null,"disciplina":"LIMBA ROMÂNĂ","medii":{"5_media_numeric":"8","6_media_numeric":"9"},"ordine":1}])");
    QTest::newRow("comma-below and cedilla: the first name stays on a tie")
        << NivelFM::gim
        << QByteArray(R"({"arhiva": [{"id_unit_sc": 1, "id_an_scol": 1, "id_judetul": 1, "id_clasa_s": 1, "media1": "8"},
                                      {"id_unit_sc": 1, "id_an_scol": 2, "id_judetul": 1, "id_clasa_s": 2, "media1": "9"}],
             "discipline_per_arh": {"1|1|1|1": [{"ordine": 1, "clasa_fm": "5", "disciplina": "Limba și literatura română"}],
                                    "1|2|1|2": [{"ordine": 1, "clasa_fm": "6", "disciplina": "Limba şi literatura română"}]}})")
        << QByteArray(R"([{"diferente":null,"disciplina":"LIMBA ȘI LITERATURA ROMÂNĂ","medii":{"5_media_numeric":"8","6_media_numeric":"9"},"ordine":1}])");
    QTest::newRow("an archive row without its subject list gives nothing")
        << NivelFM::gim
        << QByteArray(R"({"arhiva": [{"id_unit_sc": 1, "id_an_scol": 1, "id_judetul": 1, "media1": "8"}],
             "discipline_per_arh": {"1|1|1|1": [{"ordine": 1, "clasa_fm": "5", "disciplina": "X"}]}})")
        << QByteArray("[]");
}

void TestFmBruteProcessor::subjects()
{
    QFETCH(NivelFM, nivel);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, expected);
    QByteArray text = reply;
    if (!text.trimmed().startsWith('{'))
        text.prepend('{');
    const QJsonArray rows = processor(parse(text), nivel).calcDiscipline();
    QCOMPARE(QJsonDocument(rows).toJson(QJsonDocument::Compact), expected);
}

void TestFmBruteProcessor::subjectsOrderedByFirstColumn()
{
    const QJsonObject reply = parse(R"({"arhiva": [{"id_unit_sc": 1, "id_an_scol": 1, "id_judetul": 1, "id_clasa_s": 1,
                                                    "media1": "7", "media2": "8", "media3": "9"}],
        "discipline_per_arh": {"1|1|1|1": [{"ordine": 3, "clasa_fm": "5", "disciplina": "C"},
                                           {"ordine": 1, "clasa_fm": "5", "disciplina": "A"},
                                           {"ordine": 2, "clasa_fm": "5", "disciplina": "B"}]}})");
    const QJsonArray rows = processor(reply).calcDiscipline();
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows.at(i).toObject().value("ordine").toInt(), i + 1);
        QCOMPARE(rows.at(i).toObject().value("disciplina").toString(), QString(QChar(u'A' + i)));
    }
}

void TestFmBruteProcessor::wrongTypesFail_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("cnp as text") << QByteArray(R"({"cnp": "6050317040013"})");
    QTest::newRow("unitate_pj a number") << QByteArray(R"({"unitate_pj": 5})");
    QTest::newRow("date_personale a list") << QByteArray(R"({"date_personale": []})");
    QTest::newRow("registru_matricol text") << QByteArray(R"({"registru_matricol": "12"})");
    QTest::newRow("istoric_clase an object") << QByteArray(R"({"istoric_clase": {}})");
    QTest::newRow("arhiva element a number") << QByteArray(R"({"arhiva": [1]})");
    QTest::newRow("discipline_per_arh a list") << QByteArray(R"({"discipline_per_arh": []})");
    QTest::newRow("discipline_per_arh value an object") << QByteArray(R"({"discipline_per_arh": {"k": {}}})");
}

void TestFmBruteProcessor::wrongTypesFail()
{
    QFETCH(QByteArray, reply);
    bool failed = false;
    try {
        processor(parse(reply)).proceseaza();
    } catch (const ServiceError &e) {
        failed = !e.text().isEmpty();
    }
    QVERIFY(failed);
}

QTEST_GUILESS_MAIN(TestFmBruteProcessor)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_fm_brute_processor.moc"
