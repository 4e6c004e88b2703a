// A workbook of one sheet of texts, written by the office kit, read back
// by openpyxl beside the same cells written by libxlsxwriter: the same
// sheet, values, types, bold cells and font, and an empty text a text cell
// holding nothing (libxlsxwriter leaves it out); texts XML cannot hold as
// they are come through as libxlsxwriter writes them; a sheet past Excel's
// bounds is refused.
#include "services/office/xlsx_text_sheet.h"
#include "services/office/zip_archive.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix::office;

namespace {

const char *kSheetDump = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
out = {"sheets": wb.sheetnames, "cells": [], "dimension": None}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            out["cells"].append([c.coordinate, c.value, c.data_type, bool(c.font.b), c.font.name, float(c.font.sz)])
ro = openpyxl.load_workbook(sys.argv[1], read_only=True)
out["dimension"] = ro.active.calculate_dimension()
print(json.dumps(out))
)PY";

QJsonObject sheetDump(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kSheetDump), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

TextSheetRows rowsOf(const QList<QStringList> &table, qsizetype boldRows)
{
    TextSheetRows rows;
    rows.count = table.size();
    rows.boldRows = boldRows;
    rows.row = [&table](qsizetype r) { return std::span<const QString>(table.at(r).constData(), size_t(table.at(r).size())); };
    return rows;
}

// The same cells written by libxlsxwriter in its constant-memory mode.
bool libxlsxwriterWorkbook(const QList<QStringList> &table, qsizetype boldRows, const QString &path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new_opt(file.constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(wb, "Sheet1");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    for (int r = 0; r < table.size(); ++r)
        for (int c = 0; c < table.at(r).size(); ++c)
            if (!table.at(r).at(c).isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), table.at(r).at(c).toUtf8().constData(),
                                       r < boldRows ? bold : nullptr);
    return workbook_close(wb) == LXW_NO_ERROR;
}

// A column's letters for its 1-based number ("A", "Z", "AD").
QString columnName(qsizetype column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(char16_t(u'A' + (column - 1) % 26)));
    return name;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QList<QStringList> wideTable()
{
    QStringList header;
    for (int c = 0; c < 30; ++c)
        header << QStringLiteral("Coloana %1").arg(c + 1);
    QStringList row(30);
    row[0] = QStringLiteral("Popescu Ană");
    row[2] = QStringLiteral("450"); // a number stays a text
    row[27] = QStringLiteral("AB"); // past Z
    row[29] = QStringLiteral("ultima");
    return {header, row};
}

} // namespace

class TestXlsxTextSheet : public QObject {
    Q_OBJECT
private slots:
    void readsAsLibxlsxwriterWrites_data();
    void readsAsLibxlsxwriterWrites();
    void largeSheetInManyPieces();
    void pastExcelsBoundsIsRefused();
};

void TestXlsxTextSheet::readsAsLibxlsxwriterWrites_data()
{
    QTest::addColumn<QList<QStringList>>("table");
    QTest::addColumn<int>("boldRows");

    QTest::newRow("header and rows") << QList<QStringList>{{QStringLiteral("Nume și prenume"), QStringLiteral("Cuantum")},
                                                           {QStringLiteral("Ionescu „Dan”"), QStringLiteral("12.50")}}
                                     << 1;
    QTest::newRow("markup characters")
        << QList<QStringList>{{QStringLiteral("a & b < c > d \" e ' f"), QStringLiteral("<t>x</t>"), QStringLiteral("&amp;")}}
        << 0;
    QTest::newRow("blanks kept at the ends")
        << QList<QStringList>{{QStringLiteral("  două spații"), QStringLiteral("la sfârșit "), QStringLiteral("\tfilă"),
                               QStringLiteral("rând\nnou"), QStringLiteral(" ")}}
        << 0;
    QTest::newRow("beyond the basic plane") << QList<QStringList>{{QStringLiteral("notă 😀 bună"), QStringLiteral("𝄞")}} << 0;
    QTest::newRow("control characters")
        << QList<QStringList>{{QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"), QString(QChar(0x1F))}} << 0;
    QTest::newRow("gaps and an empty row")
        << QList<QStringList>{{QString(), QStringLiteral("B1")}, {QString(), QString()}, {QStringLiteral("A3"), QString(), QStringLiteral("C3")}, {}}
        << 1;
    QTest::newRow("past column Z") << wideTable() << 1;
    QTest::newRow("no cells") << QList<QStringList>{{QString()}} << 1;
}

void TestXlsxTextSheet::readsAsLibxlsxwriterWrites()
{
    QFETCH(QList<QStringList>, table);
    QFETCH(int, boldRows);
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("kit.xlsx"));
    const QString theirs = dir.filePath(QStringLiteral("libxlsxwriter.xlsx"));
    const QByteArray bytes = xlsxTextWorkbook(QStringLiteral("Sheet1"), rowsOf(table, boldRows));
    QVERIFY(!bytes.isEmpty());
    QVERIFY(writeFile(ours, bytes));
    QVERIFY(libxlsxwriterWorkbook(table, boldRows, theirs));
    const QJsonObject read = sheetDump(ours);
    QVERIFY2(!read.isEmpty(), "openpyxl must read the workbook");
    QCOMPARE(read.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Sheet1")});
    // Every text is a text cell, an empty one too, in its font (openpyxl
    // reads Excel's "_xHHHH_" as it stands, as in libxlsxwriter's file).
    const QJsonArray cells = read.value(QStringLiteral("cells")).toArray();
    qsizetype count = 0;
    qsizetype columns = 0;
    QJsonArray filled;
    for (const QStringList &row : table) {
        count += row.size();
        columns = std::max(columns, row.size());
    }
    QCOMPARE(cells.size(), count);
    for (const QJsonValue &cell : cells) {
        const QJsonArray c = cell.toArray();
        QVERIFY2(c.at(1).isString(), qPrintable(c.at(0).toString()));
        QCOMPARE(c.at(2).toString(), QStringLiteral("s"));
        if (!c.at(1).toString().isEmpty())
            filled.append(c);
    }
    // Its cells that hold a text are libxlsxwriter's.
    QCOMPARE(filled, sheetDump(theirs).value(QStringLiteral("cells")).toArray());
    // The used range: from A1 to the last row's and widest row's cells.
    qsizetype lastRow = 0;
    for (qsizetype r = 0; r < table.size(); ++r)
        if (!table.at(r).isEmpty())
            lastRow = r + 1;
    const QString last = columnName(columns) + QString::number(lastRow);
    QCOMPARE(read.value(QStringLiteral("dimension")).toString(), QStringLiteral("A1:") + last);
}

void TestXlsxTextSheet::largeSheetInManyPieces()
{
    // About 3 MB of XML: handed to the archive in many pieces.
    QList<QStringList> table;
    for (int r = 0; r < 6000; ++r) {
        QStringList row;
        for (int c = 0; c < 12; ++c)
            row << QStringLiteral("Valoare %1-%2 ș").arg(r).arg(c);
        table << row;
    }
    const QByteArray bytes = xlsxTextWorkbook(QStringLiteral("Foaie & date"), rowsOf(table, 1));
    QVERIFY(!bytes.isEmpty());
    ZipArchive zip;
    QVERIFY(zip.open(bytes, 20));
    ZipArchive::ReadError error = ZipArchive::ReadError::None;
    const QByteArray sheet = zip.read(*zip.find(QStringLiteral("xl/worksheets/sheet1.xml")), 64 << 20, error);
    QCOMPARE(error, ZipArchive::ReadError::None);
    QVERIFY(sheet.size() > 2 << 20);
    QVERIFY(sheet.contains("<dimension ref=\"A1:L6000\"/>"));
    QVERIFY(sheet.endsWith("</worksheet>"));
    QVERIFY(zip.read(*zip.find(QStringLiteral("xl/workbook.xml")), 1 << 20, error).contains("name=\"Foaie &amp; date\""));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mare.xlsx"));
    QVERIFY(writeFile(path, bytes));
    const QJsonArray cells = sheetDump(path).value(QStringLiteral("cells")).toArray();
    QCOMPARE(cells.size(), 6000 * 12);
    QCOMPARE(cells.last().toArray().at(0).toString(), QStringLiteral("L6000"));
    QCOMPARE(cells.last().toArray().at(1).toString(), QStringLiteral("Valoare 5999-11 ș"));
    QVERIFY(cells.first().toArray().at(3).toBool());
    QVERIFY(!cells.last().toArray().at(3).toBool());
}

void TestXlsxTextSheet::pastExcelsBoundsIsRefused()
{
    const QStringList wide(kXlsxMaxColumns + 1, QStringLiteral("x"));
    const QList<QStringList> table{wide};
    QVERIFY(xlsxTextWorkbook(QStringLiteral("Sheet1"), rowsOf(table, 0)).isEmpty());
    const QStringList widest(kXlsxMaxColumns, QStringLiteral("x"));
    const QList<QStringList> fits{widest};
    QVERIFY(!xlsxTextWorkbook(QStringLiteral("Sheet1"), rowsOf(fits, 0)).isEmpty());

    const QStringList none;
    TextSheetRows tall;
    tall.count = kXlsxMaxRows + 1;
    tall.row = [&none](qsizetype) { return std::span<const QString>(none.constData(), 0); };
    QVERIFY(xlsxTextWorkbook(QStringLiteral("Sheet1"), tall).isEmpty());
}

QTEST_GUILESS_MAIN(TestXlsxTextSheet)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_xlsx_text_sheet.moc"
