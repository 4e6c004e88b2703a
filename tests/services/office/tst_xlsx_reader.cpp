#include "services/office/xlsx_reader.h"
#include "xlsx_fixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

#include <algorithm>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::office;

namespace {

using X = XlsxFixture;

// Reads the first worksheet of a workbook.
Worksheet firstSheet(const QByteArray &bytes, XlsxLimits limits = {})
{
    XlsxReader reader(bytes, limits);
    return reader.sheet(0);
}

QString refusal(const QByteArray &bytes, XlsxLimits limits = {})
{
    try {
        XlsxReader reader(bytes, limits);
        for (int i = 0; i < reader.sheetNames().size(); ++i)
            reader.sheet(i);
    } catch (const XlsxError &error) {
        return error.text();
    }
    return QStringLiteral("(accepted)");
}

QByteArray doctypePart(const QByteArray &root)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n"
           + root;
}

} // namespace

class TestXlsxReader : public QObject {
    Q_OBJECT
private slots:
    void cellText_data();
    void cellText();
    void rowsWithGapsAndCellsWithoutReference();
    void worksheetsInWorkbookOrder();
    void refused_data();
    void refused();
    void limitsAreCountedAsTheBytesCome();
    void workbookOfARealWriter();
    void readInLinearTime_data();
    void readInLinearTime();
    void readASliceAtATime();
};

void TestXlsxReader::cellText_data()
{
    QTest::addColumn<QString>("cellXml");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    const auto add = [](const char *tag, const QString &xml, CellType type, const QString &text, bool date1904 = false) {
        QTest::newRow(tag) << xml << date1904 << int(type) << text;
    };
    add("inline text keeps its spaces", X::inlineCell("A1", QStringLiteral("  Popescu  ")), CellType::Text,
        QStringLiteral("  Popescu  "));
    add("inline rich text", QStringLiteral("<c r=\"A1\" t=\"inlineStr\"><is><r><t>Ște</t></r><r><rPr><b/></rPr><t>fan</t></r></is></c>"),
        CellType::Text, QStringLiteral("Ștefan"));
    add("shared plain", X::sharedCell("A1", 0), CellType::Text, QStringLiteral("Bacău"));
    add("shared rich runs, phonetic runs left out", X::sharedCell("A1", 1), CellType::Text, QStringLiteral("Ion Vasile"));
    add("escaped control character", X::sharedCell("A1", 2), CellType::Text, QStringLiteral("a\rb_c"));
    add("CNP stored as a whole number", X::numberCell("A1", QStringLiteral("5080512040016")), CellType::Integer,
        QStringLiteral("5080512040016"));
    add("CNP stored in exponent form", X::numberCell("A1", QStringLiteral("5.080512040016E12")), CellType::Decimal,
        QStringLiteral("5080512040016.0"));
    add("negative integer", X::numberCell("A1", QStringLiteral("-7")), CellType::Integer, QStringLiteral("-7"));
    add("integer under a two-decimals format", X::numberCell("A1", QStringLiteral("3"), 6), CellType::Integer,
        QStringLiteral("3"));
    add("decimal", X::numberCell("A1", QStringLiteral("12.5")), CellType::Decimal, QStringLiteral("12.5"));
    add("whole decimal", X::numberCell("A1", QStringLiteral("3.0")), CellType::Decimal, QStringLiteral("3.0"));
    add("shortest decimal", X::numberCell("A1", QStringLiteral("0.30000000000000004")), CellType::Decimal,
        QStringLiteral("0.30000000000000004"));
    add("large decimal", X::numberCell("A1", QStringLiteral("1E+21")), CellType::Decimal, QStringLiteral("1e+21"));
    add("small decimal", X::numberCell("A1", QStringLiteral("1.5E-7")), CellType::Decimal, QStringLiteral("1.5e-7"));
    add("integer past 64 bits", X::numberCell("A1", QStringLiteral("99999999999999999999")), CellType::Decimal,
        QStringLiteral("100000000000000000000.0"));
    add("built-in date", X::numberCell("A1", QStringLiteral("40312"), 1), CellType::Date,
        QStringLiteral("2010-05-14T00:00:00.000Z"));
    add("custom date", X::numberCell("A1", QStringLiteral("40312"), 2), CellType::Date,
        QStringLiteral("2010-05-14T00:00:00.000Z"));
    add("date and time", X::numberCell("A1", QStringLiteral("40312.5"), 3), CellType::Date,
        QStringLiteral("2010-05-14T12:00:00.000Z"));
    add("date with milliseconds", X::numberCell("A1", QStringLiteral("40312.000011574074"), 3), CellType::Date,
        QStringLiteral("2010-05-14T00:00:01.000Z"));
    add("date format with quoted text and colour", X::numberCell("A1", QStringLiteral("40312"), 7), CellType::Date,
        QStringLiteral("2010-05-14T00:00:00.000Z"));
    add("quoted date letters are not a date", X::numberCell("A1", QStringLiteral("40312"), 8), CellType::Integer,
        QStringLiteral("40312"));
    add("1900: first day", X::numberCell("A1", QStringLiteral("1"), 2), CellType::Date,
        QStringLiteral("1900-01-01T00:00:00.000Z"));
    add("1900: before the day that never was", X::numberCell("A1", QStringLiteral("59"), 2), CellType::Date,
        QStringLiteral("1900-02-28T00:00:00.000Z"));
    add("1900: after it", X::numberCell("A1", QStringLiteral("61"), 2), CellType::Date,
        QStringLiteral("1900-03-01T00:00:00.000Z"));
    add("1904 date", X::numberCell("A1", QStringLiteral("38850"), 2), CellType::Date,
        QStringLiteral("2010-05-14T00:00:00.000Z"), true);
    add("1904 first day", X::numberCell("A1", QStringLiteral("0"), 1), CellType::Date,
        QStringLiteral("1904-01-01T00:00:00.000Z"), true);
    add("negative serial stays a number", X::numberCell("A1", QStringLiteral("-1"), 2), CellType::Integer,
        QStringLiteral("-1"));
    add("time", X::numberCell("A1", QStringLiteral("0.75"), 4), CellType::Time, QStringLiteral("18:00:00"));
    add("elapsed hours format is a time", X::numberCell("A1", QStringLiteral("1.5104166666666667"), 5), CellType::Time,
        QStringLiteral("12:15:00"));
    add("boolean true", X::boolCell("A1", true), CellType::Boolean, QStringLiteral("true"));
    add("boolean false", X::boolCell("A1", false), CellType::Boolean, QStringLiteral("false"));
    add("error", QStringLiteral("<c r=\"A1\" t=\"e\"><v>#N/A</v></c>"), CellType::Error, QStringLiteral("#N/A"));
    add("formula text result", QStringLiteral("<c r=\"A1\" t=\"str\"><f>B1&amp;C1</f><v>Ana</v></c>"), CellType::Text,
        QStringLiteral("Ana"));
    add("formula number result", QStringLiteral("<c r=\"A1\"><f>1+1</f><v>2</v></c>"), CellType::Integer,
        QStringLiteral("2"));
    add("ISO date cell", QStringLiteral("<c r=\"A1\" t=\"d\"><v>2010-05-14T00:00:00Z</v></c>"), CellType::Date,
        QStringLiteral("2010-05-14T00:00:00.000Z"));
}

void TestXlsxReader::cellText()
{
    QFETCH(QString, cellXml);
    QFETCH(bool, date1904);
    QFETCH(int, type);
    QFETCH(QString, text);

    XlsxFixture fixture;
    fixture.shared(QStringLiteral("Bacău"));
    fixture.sharedItem(QStringLiteral("<r><rPr><b/></rPr><t>Ion</t></r><r><t xml:space=\"preserve\"> Vasile</t></r>"
                                      "<rPh sb=\"0\" eb=\"1\"><t>イ</t></rPh><phoneticPr fontId=\"1\"/>"));
    fixture.shared(QStringLiteral("a_x000D_b_x005F_c"));
    fixture.date1904(date1904).sheet(QStringLiteral("Foaie"), X::row(1, cellXml));
    const Worksheet sheet = firstSheet(fixture.bytes());
    QCOMPARE(sheet.rows.size(), 1);
    const Cell *cell = sheet.rows.first().cell(0);
    QVERIFY(cell);
    QCOMPARE(cell->text, text);
    QCOMPARE(int(cell->type), type);
    QCOMPARE(sheet.text(0, 0), text.trimmed());
}

void TestXlsxReader::rowsWithGapsAndCellsWithoutReference()
{
    XlsxFixture fixture;
    // Row 2 is missing, row 4 holds only an empty styled cell, row 6 comes
    // before row 5, row 3 comes twice; cells without a reference follow the
    // one before them.
    const QString rows = X::row(1, X::inlineCell("A1", "a1") + X::inlineCell("C1", "c1"))
                         + X::row(3, X::inlineCell("B3", "b3"))
                         + QStringLiteral("<row r=\"4\"><c r=\"A4\" s=\"1\"/></row>")
                         + QStringLiteral("<row r=\"6\"><c r=\"F6\"><v>6</v></c><c><v>7</v></c></row>")
                         + QStringLiteral("<row><c t=\"inlineStr\"><is><t>row 7</t></is></c></row>")
                         + X::row(5, X::inlineCell("A5", "a5"))
                         + X::row(3, X::inlineCell("A3", "a3") + X::inlineCell("B3", "b3 again"));
    fixture.sheet(QStringLiteral("Elevi"), rows);
    const Worksheet sheet = firstSheet(fixture.bytes());
    QCOMPARE(sheet.name, QStringLiteral("Elevi"));
    QCOMPARE(sheet.rowCount(), 7);
    QList<int> indexes;
    for (const Row &row : sheet.rows)
        indexes << row.index;
    QCOMPARE(indexes, (QList<int>{0, 2, 4, 5, 6}));
    QVERIFY(!sheet.row(1));
    QVERIFY(!sheet.row(3));
    QCOMPARE(sheet.text(0, 0), QStringLiteral("a1"));
    QCOMPARE(sheet.text(0, 1), QString());
    QCOMPARE(sheet.text(0, 2), QStringLiteral("c1"));
    QCOMPARE(sheet.text(2, 0), QStringLiteral("a3"));
    QCOMPARE(sheet.text(2, 1), QStringLiteral("b3 again"));
    QCOMPARE(sheet.text(5, 5), QStringLiteral("6"));
    QCOMPARE(sheet.text(5, 6), QStringLiteral("7"));
    QCOMPARE(sheet.text(6, 0), QStringLiteral("row 7"));
    QCOMPARE(sheet.text(99, 0), QString());
}

void TestXlsxReader::worksheetsInWorkbookOrder()
{
    XlsxFixture fixture;
    fixture.sheet(QStringLiteral("Raport 400"), X::textRow(1, {QStringLiteral("primul")}))
        .chartSheet(QStringLiteral("Grafic"))
        .sheet(QStringLiteral("Al doilea"), X::textRow(2, {QString(), QStringLiteral("al doilea")}));
    XlsxReader reader(fixture.bytes());
    QCOMPARE(reader.sheetNames(), (QStringList{QStringLiteral("Raport 400"), QStringLiteral("Al doilea")}));
    QVERIFY(!reader.date1904());
    QCOMPARE(reader.sheet(0).text(0, 0), QStringLiteral("primul"));
    QCOMPARE(reader.sheet(1).text(1, 1), QStringLiteral("al doilea"));
}

void TestXlsxReader::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxCells");
    QTest::addColumn<QString>("reason");

    const QString notWorkbook = QStringLiteral("Fișierul nu este un registru Excel .xlsx valid.");
    const QString doctype = QStringLiteral("Registrul Excel conține o declarație DOCTYPE, care nu este acceptată.");
    const auto damaged = [](const char *what) { return QStringLiteral("Registrul Excel este deteriorat (%1).").arg(QString::fromUtf8(what)); };
    const auto sheetWith = [](const QString &rows) { return XlsxFixture().sheet(QStringLiteral("A"), rows).bytes(); };

    QTest::newRow("not an archive") << QByteArray("CNP;NUME\n5080512040016;Pop\n") << 0 << notWorkbook;
    QTest::newRow("an old binary workbook") << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0') << 0
                                            << notWorkbook;
    QTest::newRow("a damaged archive") << XlsxFixture().sheet(QStringLiteral("A"), QString()).bytes().left(200) << 0
                                       << notWorkbook;
    QTest::newRow("an archive without a workbook")
        << XlsxFixture()
               .part(QStringLiteral("_rels/.rels"), "<Relationships/>")
               .part(QStringLiteral("xl/workbook.xml"), QByteArray())
               .bytes()
        << 0 << damaged("XML nevalid");
    QTest::newRow("DOCTYPE in a worksheet")
        << XlsxFixture()
               .sheet(QStringLiteral("A"), QString())
               .part(QStringLiteral("xl/worksheets/sheet1.xml"),
                     doctypePart("<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>"))
               .bytes()
        << 0 << doctype;
    QTest::newRow("DOCTYPE in the shared strings")
        << XlsxFixture()
               .sheet(QStringLiteral("A"), QString())
               .part(QStringLiteral("xl/sharedStrings.xml"), doctypePart("<sst><si><t>&b;</t></si></sst>"))
               .part(QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<Relationships><Relationship Id=\"rId10\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                     "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")
               .bytes()
        << 0 << doctype;
    QTest::newRow("DOCTYPE in the workbook")
        << XlsxFixture().sheet(QStringLiteral("A"), QString()).part(QStringLiteral("xl/workbook.xml"), doctypePart("<workbook/>")).bytes()
        << 0 << doctype;
    QTest::newRow("DOCTYPE in the relationships")
        << XlsxFixture().sheet(QStringLiteral("A"), QString()).part(QStringLiteral("_rels/.rels"), doctypePart("<Relationships/>")).bytes()
        << 0 << doctype;
    QTest::newRow("undeclared entity") << sheetWith(QStringLiteral("<row r=\"1\"><c t=\"inlineStr\"><is><t>&b;</t></is></c></row>"))
                                       << 0 << damaged("XML nevalid");
    // Parts that are not well-formed XML, told as any other damaged part.
    QTest::newRow("a repeated attribute in a worksheet")
        << sheetWith(QStringLiteral("<row r=\"1\" r=\"2\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>")) << 0
        << damaged("XML nevalid");
    QTest::newRow("a raw U+0001 in the shared strings")
        << XlsxFixture()
               .sheet(QStringLiteral("A"), X::row(1, X::sharedCell("A1", 0)))
               .part(QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>a\x01" "b</t></si></sst>")
               .part(QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<Relationships><Relationship Id=\"rId10\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                     "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")
               .bytes()
        << 0 << damaged("XML nevalid");
    QTest::newRow("'--' inside a comment in a worksheet")
        << sheetWith(QStringLiteral("<!-- a -- b --><row r=\"1\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>")) << 0
        << damaged("XML nevalid");
    QTest::newRow("cell reference past the last column") << sheetWith(X::row(1, X::inlineCell("XFE1", "x"))) << 0
                                                         << damaged("referință de celulă nevalidă");
    QTest::newRow("row past the last row") << sheetWith(QStringLiteral("<row r=\"1048577\"><c><v>1</v></c></row>")) << 0
                                           << damaged("rând nevalid");
    QTest::newRow("shared string that does not exist") << sheetWith(X::row(1, X::sharedCell("A1", 3))) << 0
                                                       << damaged("text partajat inexistent");
    QTest::newRow("number that is not one") << sheetWith(X::row(1, X::numberCell("A1", QStringLiteral("12abc")))) << 0
                                            << damaged("număr nevalid");
    QTest::newRow("too many cells") << sheetWith(X::textRow(1, {"a", "b", "c", "d"})) << 3
                                    << QStringLiteral("Registrul Excel depășește limitele acceptate (mai mult de 3 celule).");
}

void TestXlsxReader::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxCells);
    QFETCH(QString, reason);
    XlsxLimits limits;
    if (maxCells > 0)
        limits.maxCells = maxCells;
    QCOMPARE(refusal(bytes, limits), reason);
}

void TestXlsxReader::limitsAreCountedAsTheBytesCome()
{
    // A worksheet that packs into a few kilobytes but unpacks to 2 MiB.
    QString rows;
    for (int r = 1; r <= 20000; ++r)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</t></is></c></row>").arg(r);
    const QByteArray bytes = XlsxFixture().sheet(QStringLiteral("A"), rows).bytes();
    QVERIFY(bytes.size() < 200 * 1024);

    XlsxLimits small;
    small.maxPartBytes = 1024 * 1024;
    QCOMPARE(refusal(bytes, small), QStringLiteral("Registrul Excel depășește limitele acceptate (o parte depășește 1 MiB)."));
    XlsxLimits total;
    total.maxTotalBytes = 512 * 1024;
    QCOMPARE(refusal(bytes, total),
             QStringLiteral("Registrul Excel depășește limitele acceptate (conținutul depășește 0 MiB)."));
    XlsxLimits entries;
    entries.maxEntries = 3;
    QCOMPARE(refusal(bytes, entries),
             QStringLiteral("Registrul Excel depășește limitele acceptate (mai mult de 3 fișiere în arhivă)."));
    XlsxLimits file;
    file.maxFileBytes = 1024;
    QCOMPARE(refusal(bytes, file), QStringLiteral("Registrul Excel depășește limitele acceptate (fișierul depășește 0 MiB)."));
    XlsxLimits strings;
    strings.maxSharedStrings = 1;
    XlsxFixture twoStrings;
    twoStrings.shared(QStringLiteral("a"));
    twoStrings.shared(QStringLiteral("b"));
    QCOMPARE(refusal(twoStrings.sheet(QStringLiteral("A"), QString()).bytes(), strings),
             QStringLiteral("Registrul Excel depășește limitele acceptate (mai mult de 1 texte)."));
    XlsxLimits sheets;
    sheets.maxSheets = 1;
    QCOMPARE(refusal(XlsxFixture().sheet(QStringLiteral("A"), QString()).sheet(QStringLiteral("B"), QString()).bytes(), sheets),
             QStringLiteral("Registrul Excel depășește limitele acceptate (mai mult de 1 foi)."));

    XlsxLimits rowLimit;
    rowLimit.maxRows = 19999;
    QCOMPARE(refusal(bytes, rowLimit), QStringLiteral("Registrul Excel depășește limitele acceptate (mai mult de 19999 rânduri)."));

    // Within the limits the same workbook reads.
    const Worksheet sheet = firstSheet(bytes);
    QCOMPARE(sheet.rowCount(), 20000);
    QCOMPARE(sheet.text(19999, 0), QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"));
}

void TestXlsxReader::workbookOfARealWriter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = dir.filePath(QStringLiteral("raport.xlsx")).toLocal8Bit();
    lxw_workbook *workbook = workbook_new(path.constData());
    QVERIFY(workbook);
    lxw_worksheet *first = workbook_add_worksheet(workbook, "Raport 400");
    workbook_add_worksheet(workbook, "Altceva");
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format *dateTime = workbook_add_format(workbook);
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
    lxw_format *time = workbook_add_format(workbook);
    format_set_num_format(time, "hh:mm");
    lxw_format *money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00 \"lei\"");
    worksheet_write_string(first, 0, 0, "CNP", nullptr);
    worksheet_write_number(first, 1, 0, 5080512040016.0, nullptr);
    worksheet_write_string(first, 1, 1, "Ștefănescu", nullptr);
    lxw_datetime birth = {2010, 5, 14, 0, 0, 0};
    worksheet_write_datetime(first, 1, 6, &birth, date);
    lxw_datetime moment = {2024, 9, 9, 8, 30, 15.5};
    worksheet_write_datetime(first, 1, 7, &moment, dateTime);
    lxw_datetime clock = {0, 0, 0, 14, 45, 0};
    worksheet_write_datetime(first, 1, 8, &clock, time);
    worksheet_write_number(first, 1, 9, 1234.5, money);
    worksheet_write_boolean(first, 1, 10, 1, nullptr);
    worksheet_write_string(first, 3, 11, "după un rând gol", nullptr);
    QCOMPARE(workbook_close(workbook), LXW_NO_ERROR);

    const std::unique_ptr<XlsxReader> reader = XlsxReader::fromFile(QString::fromLocal8Bit(path));
    QCOMPARE(reader->sheetNames(), (QStringList{QStringLiteral("Raport 400"), QStringLiteral("Altceva")}));
    const Worksheet sheet = reader->sheet(0);
    QCOMPARE(sheet.rowCount(), 4);
    QCOMPARE(sheet.text(0, 0), QStringLiteral("CNP"));
    QCOMPARE(sheet.text(1, 0), QStringLiteral("5080512040016"));
    QCOMPARE(sheet.text(1, 1), QStringLiteral("Ștefănescu"));
    QCOMPARE(sheet.text(1, 6), QStringLiteral("2010-05-14T00:00:00.000Z"));
    QCOMPARE(sheet.text(1, 7), QStringLiteral("2024-09-09T08:30:15.500Z"));
    QCOMPARE(sheet.text(1, 8), QStringLiteral("14:45:00"));
    QCOMPARE(sheet.text(1, 9), QStringLiteral("1234.5"));
    QCOMPARE(sheet.text(1, 10), QStringLiteral("true"));
    QVERIFY(!sheet.row(2));
    QCOMPARE(sheet.text(3, 11), QStringLiteral("după un rând gol"));

    QCOMPARE(refusal(QByteArray()), QStringLiteral("Fișierul nu este un registru Excel .xlsx valid."));
    try {
        XlsxReader::fromFile(dir.filePath(QStringLiteral("lipsă.xlsx")));
        QFAIL("a missing file was read");
    } catch (const XlsxError &error) {
        QCOMPARE(error.text(), QStringLiteral("Fișierul nu poate fi citit."));
    }
}

void TestXlsxReader::readInLinearTime_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("lastRowCells");

    // Rows 1, N, 2, N-1, ...: each one lands between the rows read before.
    const int n = 50000;
    QString zipper;
    zipper.reserve(n * 48);
    for (int i = 0; i < n; ++i) {
        const int r = i % 2 == 0 ? 1 + i / 2 : n - i / 2;
        zipper += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c></row>").arg(r);
    }
    QTest::newRow("rows in zipper order") << zipper << n << 1;

    // A row of 16,384 cells, then the same row again 10,000 times with one
    // cell each: every repeat merges into the wide row.
    QString wide = QStringLiteral("<row r=\"1\">");
    for (int c = 0; c < 16384; ++c)
        wide += QStringLiteral("<c><v>1</v></c>");
    wide += QStringLiteral("</row>");
    for (int i = 0; i < 10000; ++i)
        wide += QStringLiteral("<row r=\"1\"><c r=\"B1\"><v>%1</v></c></row>").arg(i);
    QTest::newRow("one wide row repeated") << wide << 1 << 16384;
}

void TestXlsxReader::readInLinearTime()
{
    QFETCH(QString, rows);
    QFETCH(int, rowCount);
    QFETCH(int, lastRowCells);
    const QByteArray bytes = XlsxFixture().sheet(QStringLiteral("A"), rows).bytes();
    QElapsedTimer timer;
    timer.start();
    const Worksheet sheet = firstSheet(bytes);
    // Generous for a sanitizer build on a busy machine; the quadratic
    // reading took minutes.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    QCOMPARE(sheet.rows.size(), rowCount);
    QCOMPARE(sheet.rows.constLast().cells.size(), lastRowCells);
    for (int i = 1; i < sheet.rows.size(); ++i)
        QVERIFY(sheet.rows.at(i - 1).index < sheet.rows.at(i).index);
    if (rowCount == 1) {
        QCOMPARE(sheet.text(0, 1), QStringLiteral("9999")); // the last read wins
        QCOMPARE(sheet.text(0, 16383), QStringLiteral("1"));
    } else {
        QCOMPARE(sheet.text(rowCount - 1, 0), QString::number(rowCount));
        QCOMPARE(sheet.text(1, 0), QStringLiteral("2"));
    }
}

void TestXlsxReader::readASliceAtATime()
{
    XlsxFixture fixture;
    QString rows;
    for (int r = 1; r <= 30000; ++r)
        rows += X::row(r, X::sharedCell(QStringLiteral("A%1").arg(r), fixture.shared(QStringLiteral("elev %1").arg(r)))
                              + X::numberCell(QStringLiteral("B%1").arg(r), QString::number(r)));
    fixture.sheet(QStringLiteral("A"), rows);
    XlsxReader reader(fixture.bytes());
    const std::unique_ptr<SheetReading> reading = reader.readSheet(0);
    QList<int> percents;
    while (!reading->step())
        percents << reading->percent();
    QVERIFY2(percents.size() >= 4, "a few slices, not one");
    QVERIFY(std::is_sorted(percents.cbegin(), percents.cend()));
    QVERIFY(percents.constLast() < 100);
    QCOMPARE(reading->percent(), 100);
    const Worksheet sheet = reading->take();
    QCOMPARE(sheet.rows.size(), 30000);
    QCOMPARE(sheet.text(29999, 0), QStringLiteral("elev 30000"));
    QCOMPARE(sheet.text(29999, 1), QStringLiteral("30000"));
    // The shared strings were read once; the next worksheet reads at once.
    QCOMPARE(reader.sheet(0).text(0, 0), QStringLiteral("elev 1"));
}

QTEST_GUILESS_MAIN(TestXlsxReader)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_xlsx_reader.moc"
