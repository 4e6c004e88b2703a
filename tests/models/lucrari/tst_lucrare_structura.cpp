// A work's structure becomes its columns, its rows keep every key, the
// typed cells' checks and the save body follow the server's rules.
#include "models/lucrari/lucrare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::lucrari;

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(zentrix::lucrari::TipColoana)
namespace ZENTRIX_TEST_FILE_ID {

namespace {

QJsonObject lucrareParse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

class TestLucrareStructura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsFromStructure();
    void typeText_data();
    void typeText();
    void editorKind();
    void rowKeys();
    void blocked_data();
    void blocked();
    void checks_data();
    void checks();
    void saveAllUsesTypeText();
    void saveBodyCopiesTextsBack();
    void exportFileName_data();
    void exportFileName();
    void rowTextsFromRecords_data();
    void rowTextsFromRecords();
};

void TestLucrareStructura::columnsFromStructure()
{
    const QJsonObject s = lucrareParse(R"({"D1":"Nume","D2":"CNP","T2":"CNP","D3":"Tip","G3":"12","T3":"Lista",
        "D5":".","G5":"4","D6":" ","D7":"","D8":"Suma","G8":"abc","T8":"NUMERIC","D9":"Nr","G9":12,
        "D150":"Ultima","D151":"Peste"})");
    const QList<Coloana> c = coloaneDinStructura(s);
    QCOMPARE(c.size(), 7);
    QCOMPARE(c.at(0).numar, 1);
    QCOMPARE(c.at(0).tipText, QStringLiteral("Text"));
    QCOMPARE(c.at(0).latime(), 140);
    QCOMPARE(c.at(1).tip(), TipColoana::cnp);
    QCOMPARE(c.at(2).listaId, 12);
    QVERIFY(c.at(2).esteLista());
    QCOMPARE(c.at(2).latime(), 160);
    // A header of one blank is a column; "." and "" are not.
    QCOMPARE(c.at(3).numar, 6);
    QCOMPARE(c.at(3).header, QStringLiteral(" "));
    QCOMPARE(c.at(4).numar, 8);
    QCOMPARE(c.at(4).listaId, 0);
    QCOMPARE(c.at(4).tip(), TipColoana::numeric);
    QCOMPARE(c.at(4).cheie(), QStringLiteral("D8"));
    QCOMPARE(c.at(5).numar, 9);
    QCOMPARE(c.at(5).listaId, 12);
    QCOMPARE(c.last().numar, 150); // D151 is never read
    QVERIFY(coloaneDinStructura(QJsonObject()).isEmpty());
    const QList<Coloana> last = coloaneDinStructura(lucrareParse(R"({"D150":"Ultima","D151":"Peste"})"));
    QCOMPARE(last.size(), 1);
    QCOMPARE(last.first().numar, 150);
}

void TestLucrareStructura::typeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TipColoana>("tip");
    QTest::newRow("Text") << "Text" << TipColoana::text;
    QTest::newRow("NUMERIC") << "NUMERIC" << TipColoana::numeric;
    QTest::newRow("cnp") << "cnp" << TipColoana::cnp;
    QTest::newRow("Data_calendaristica") << "Data_calendaristica" << TipColoana::data;
    QTest::newRow("data_calendaristica") << "data_calendaristica" << TipColoana::data;
    QTest::newRow("Lista") << "Lista" << TipColoana::lista;
    QTest::newRow("Cont_bancar") << "Cont_bancar" << TipColoana::contBancar;
    QTest::newRow("other") << "Email" << TipColoana::text;
}

void TestLucrareStructura::typeText()
{
    QFETCH(QString, text);
    QFETCH(TipColoana, tip);
    QCOMPARE(tipColoanaFromString(text), tip);
}

void TestLucrareStructura::editorKind()
{
    Coloana c;
    c.tipText = QStringLiteral("Data_calendaristica");
    QCOMPARE(c.editor(), EditorColoana::data);
    c.tipText = QStringLiteral("data_calendaristica"); // a plain text cell of type data
    QCOMPARE(c.editor(), EditorColoana::text);
    QCOMPARE(c.tip(), TipColoana::data);
    c.tipText = QStringLiteral("Lista"); // no list id: a plain text cell
    QCOMPARE(c.editor(), EditorColoana::text);
    c.listaId = 3;
    c.tipText = QStringLiteral("Numeric"); // a list id wins over the type
    QCOMPARE(c.editor(), EditorColoana::lista);
}

void TestLucrareStructura::rowKeys()
{
    const QJsonObject row = normalizeazaRand(lucrareParse(R"({"d7":"a","d07":"b","D3":"c","dx":"d","d":"e","d7a":"f","id":9})"));
    QCOMPARE(row.value(QStringLiteral("D7")).toString(), QStringLiteral("a"));
    QCOMPARE(row.value(QStringLiteral("D07")).toString(), QStringLiteral("b"));
    QCOMPARE(row.value(QStringLiteral("D3")).toString(), QStringLiteral("c"));
    QCOMPARE(row.value(QStringLiteral("dx")).toString(), QStringLiteral("d"));
    QCOMPARE(row.value(QStringLiteral("d")).toString(), QStringLiteral("e"));
    QCOMPARE(row.value(QStringLiteral("d7a")).toString(), QStringLiteral("f"));
    QCOMPARE(row.value(QStringLiteral("id")).toInt(), 9);
    QVERIFY(!row.contains(QStringLiteral("d7")));
}

void TestLucrareStructura::blocked_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("true") << QJsonValue(true) << true;
    QTest::newRow("false") << QJsonValue(false) << false;
    QTest::newRow("1") << QJsonValue(1) << true;
    QTest::newRow("2") << QJsonValue(2) << false;
    QTest::newRow("0") << QJsonValue(0) << false;
    QTest::newRow("'1'") << QJsonValue(QStringLiteral("1")) << true;
    QTest::newRow("'TRUE'") << QJsonValue(QStringLiteral("TRUE")) << true;
    QTest::newRow("'true'") << QJsonValue(QStringLiteral("true")) << true;
    QTest::newRow("'0'") << QJsonValue(QStringLiteral("0")) << false;
    QTest::newRow("'da'") << QJsonValue(QStringLiteral("da")) << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
}

void TestLucrareStructura::blocked()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, blocked);
    QCOMPARE(esteBlocat(value), blocked);
}

void TestLucrareStructura::checks_data()
{
    const QString numeric = QStringLiteral("Numeric invalid (max 4 zecimale, ex: -1234.5678)");
    const QString cnp13 = QStringLiteral("CNP: exact 13 cifre");
    const QString cnpControl = QStringLiteral("CNP invalid (cifra control)");
    const QString ibanFormat = QStringLiteral("IBAN RO invalid (ex: RO78ZZXY0001234567890123)");
    const QString ibanControl = QStringLiteral("IBAN invalid (cifre control)");
    QTest::addColumn<TipColoana>("tip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("numeric empty") << TipColoana::numeric << "" << "";
    QTest::newRow("numeric 12") << TipColoana::numeric << "12" << "";
    QTest::newRow("numeric -3,5") << TipColoana::numeric << "-3,5" << "";
    QTest::newRow("numeric 0.1234") << TipColoana::numeric << "0.1234" << "";
    QTest::newRow("numeric 1.") << TipColoana::numeric << "1." << numeric;
    QTest::newRow("numeric .5") << TipColoana::numeric << ".5" << numeric;
    QTest::newRow("numeric +1") << TipColoana::numeric << "+1" << numeric;
    QTest::newRow("numeric 1 000") << TipColoana::numeric << "1 000" << numeric;
    QTest::newRow("numeric 1.23456") << TipColoana::numeric << "1.23456" << numeric;
    QTest::newRow("cnp valid") << TipColoana::cnp << "6120314046781" << "";
    QTest::newRow("cnp valid, control 10 as 1") << TipColoana::cnp << "1960503041091" << "";
    QTest::newRow("cnp 12 digits") << TipColoana::cnp << "612031404678" << cnp13;
    QTest::newRow("cnp letter") << TipColoana::cnp << "612031404678a" << cnp13;
    QTest::newRow("cnp control") << TipColoana::cnp << "6120314046782" << cnpControl;
    QTest::newRow("iban sample spaced lower") << TipColoana::contBancar << "ro78 zzxy 0001 2345 6789 0123" << "";
    QTest::newRow("iban valid") << TipColoana::contBancar << "RO49AAAA1B31007593840000" << "";
    QTest::newRow("iban digit changed") << TipColoana::contBancar << "RO78ZZXY0001234567890124" << ibanControl;
    QTest::newRow("iban short") << TipColoana::contBancar << "RO78ZZXY000123" << ibanFormat;
    QTest::newRow("iban other country") << TipColoana::contBancar << "DE78ZZXY0001234567890123" << ibanFormat;
    QTest::newRow("text anything") << TipColoana::text << "1.23456" << "";
    QTest::newRow("data no rule") << TipColoana::data << "31.13.2024" << "";
}

void TestLucrareStructura::checks()
{
    QFETCH(TipColoana, tip);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QCOMPARE(valideazaTip(tip, text).value_or(QString()), error);
}

void TestLucrareStructura::saveAllUsesTypeText()
{
    Coloana c;
    c.tipText = QStringLiteral("CNP");
    QCOMPARE(valideazaColoana(c, QStringLiteral("1")).value_or(QString()), QStringLiteral("CNP: exact 13 cifre"));
    c.listaId = 4; // list columns are never checked
    QVERIFY(!valideazaColoana(c, QStringLiteral("1")));
    c.listaId = 0;
    c.tipText = QStringLiteral("Data_calendaristica");
    QVERIFY(!valideazaColoana(c, QStringLiteral("x")));
}

void TestLucrareStructura::saveBodyCopiesTextsBack()
{
    const QList<Coloana> coloane = coloaneDinStructura(lucrareParse(R"({"D1":"A","D2":"Lista","G2":5,"D3":"Nr"})"));
    RanduriLucrare rows;
    rows.coloane = coloane;
    rows.inregistrari = {lucrareParse(R"({"D1":"vechi","D2":7,"D3":5,"D9":"ascuns","id":3})")};
    rows.texte = {texteDinInregistrare(coloane, rows.inregistrari.first())};
    QCOMPARE(rows.texte.first(), (QStringList{QStringLiteral("vechi"), QStringLiteral("7"), QStringLiteral("5")}));
    rows.texte[0][0] = QStringLiteral("nou");
    const QJsonObject body = QJsonDocument::fromJson(corpSalvare(11, 105, rows)).object();
    QCOMPARE(body.value(QStringLiteral("id_lucrare")).toInt(), 11);
    QCOMPARE(body.value(QStringLiteral("id_unitate")).toInt(), 105);
    const QJsonObject row = body.value(QStringLiteral("rows")).toArray().first().toObject();
    QCOMPARE(row.value(QStringLiteral("D1")), QJsonValue(QStringLiteral("nou")));
    // A list value stays as received until the user chooses another one.
    QCOMPARE(row.value(QStringLiteral("D2")), QJsonValue(7));
    // Other columns go out as their texts.
    QCOMPARE(row.value(QStringLiteral("D3")), QJsonValue(QStringLiteral("5")));
    // Keys of no column are sent back unchanged.
    QCOMPARE(row.value(QStringLiteral("D9")), QJsonValue(QStringLiteral("ascuns")));
    QCOMPARE(row.value(QStringLiteral("id")), QJsonValue(3));
}

void TestLucrareStructura::exportFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("diacritics, spaces, slash, dash") << QStringLiteral("Situația burselor 2025/2026 - sem I")
                                                      << QStringLiteral("Situa_ia_burselor_2025_2026___sem_I_20251005_0907.xlsx");
    QTest::newRow("empty") << QString() << QStringLiteral("_20251005_0907.xlsx");
    QTest::newRow("60 characters") << QString(60, QLatin1Char('a')) << QString(50, QLatin1Char('a')) + QStringLiteral("_20251005_0907.xlsx");
}

void TestLucrareStructura::exportFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(numeFisierExport(title, QDateTime(QDate(2025, 10, 5), QTime(9, 7, 41))), name);
}

void TestLucrareStructura::rowTextsFromRecords_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("texts");

    const QList<int> columns{1, 2, 10, 3, 4, 5};
    QTest::newRow("values of every kind")
        << columns << QByteArray(R"({"id":7,"D1":"Ană","D2":12,"D10":12.5,"D3":true,"D4":null,"D5":[1]})")
        << QStringList{QStringLiteral("Ană"), QStringLiteral("12"), QStringLiteral("12.5"), QStringLiteral("true"),
                       QString(), QString()};
    QTest::newRow("keys of no column, missing keys")
        << columns << QByteArray(R"({"D0":"x","d1":"mic","D01":"zero","D100":"sută","D2":"doi","G2":"3","T1":"Text"})")
        << QStringList{QString(), QStringLiteral("doi"), QString(), QString(), QString(), QString()};
    QTest::newRow("two columns of one key")
        << QList<int>{2, 2, 1} << QByteArray(R"({"D1":"unu","D2":"doi"})")
        << QStringList{QStringLiteral("doi"), QStringLiteral("doi"), QStringLiteral("unu")};
    QByteArray many = R"({"D2":"doi")";
    for (int k = 0; k < 40; ++k)
        many += QStringLiteral(",\"x%1\":%1").arg(k).toUtf8();
    many += "}";
    QTest::newRow("a record of many more keys")
        << QList<int>{1, 2} << many << QStringList{QString(), QStringLiteral("doi")};
    QTest::newRow("no columns") << QList<int>{} << QByteArray(R"({"D1":"unu"})") << QStringList{};
}

void TestLucrareStructura::rowTextsFromRecords()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QByteArray, record);
    QFETCH(QStringList, texts);
    QList<Coloana> coloane;
    for (const int n : numbers) {
        Coloana c;
        c.numar = n;
        coloane << c;
    }
    const QJsonObject inregistrare = QJsonDocument::fromJson(record).object();
    QVERIFY(!inregistrare.isEmpty());
    QCOMPARE(texteDinInregistrare(coloane, inregistrare), texts);
    // A row read when first asked for has the same texts, in a copy read
    // before or after the rows it was copied from.
    const TexteRanduri rows(coloane, {inregistrare, inregistrare});
    const TexteRanduri copy = rows;
    QCOMPARE(rows.rowsRead(), 0);
    QCOMPARE(rows.at(1), texts);
    QCOMPARE(rows.rowsRead(), 1);
    QCOMPARE(copy.rowsRead(), 0);
    QCOMPARE(copy.at(0), texts);
    QCOMPARE(copy.toList(), (QList<QStringList>{texts, texts}));
}

QTEST_GUILESS_MAIN(TestLucrareStructura)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_lucrare_structura.moc"
