// The work's workbook read back with openpyxl: one sheet "Sheet1", bold
// headers, every value a text as shown (an empty one an empty text); a cell too long for a workbook is
// refused and nothing is left behind.
#include "core/errors.h"
#include "services/lucrari/lucrare_excel_service.h"
#include "await.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::lucrari;
using namespace zentrix::testing;

namespace {

const char *kLucrareDump = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames, "rows": [], "bold": [], "types": []}
ws = wb.active
for row in ws.iter_rows():
    out["rows"].append([c.value for c in row])
    for c in row:
        if c.value is not None:
            out["types"].append(c.data_type)
        if c.font is not None and c.font.b and c.value is not None:
            out["bold"].append(c.coordinate)
print(json.dumps(out))
)PY";

QJsonObject lucrareDump(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kLucrareDump), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QList<Coloana> lucrareColumns(const QStringList &headers)
{
    QList<Coloana> out;
    for (int i = 0; i < headers.size(); ++i) {
        Coloana c;
        c.numar = i + 1;
        c.header = headers.at(i);
        out << c;
    }
    return out;
}

QStringList rowOf(const QJsonArray &row)
{
    QStringList out;
    for (const QJsonValue &v : row)
        out << (v.isNull() ? QString() : v.toString());
    return out;
}

} // namespace

class TestLucrareExcel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headersAndTexts();
    void headerOnlyAndEmpty();
    void tooLongCellIsRefused();
    void writtenOnAWorkerThread();
    void readableByTheUserAlone();
    void aDiskThatRunsOutOfRoomIsSaid_data();
    void aDiskThatRunsOutOfRoomIsSaid();
};

void TestLucrareExcel::headersAndTexts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lucrare.xlsx"));
    const QList<Coloana> cols = lucrareColumns({QStringLiteral("Nume și prenume"), QStringLiteral("Cuantum"),
                                                QStringLiteral("Tip bursă")});
    const QList<QStringList> rows{{QStringLiteral("Popescu Ană"), QStringLiteral("450"), QStringLiteral("7")},
                                  {QStringLiteral("Ionescu „Dan”"), QString(), QStringLiteral("Merit")}};
    LucrareExcelService::scrie(cols, rows, path);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral(".lucrare.xlsx.part"))));
    const QJsonObject wb = lucrareDump(path);
    QVERIFY2(!wb.isEmpty(), "python3-openpyxl must read the workbook");
    QCOMPARE(wb.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Sheet1")});
    const QJsonArray read = wb.value(QStringLiteral("rows")).toArray();
    QCOMPARE(read.size(), 3);
    QCOMPARE(rowOf(read.at(0).toArray()), (QStringList{QStringLiteral("Nume și prenume"), QStringLiteral("Cuantum"),
                                                       QStringLiteral("Tip bursă")}));
    QCOMPARE(rowOf(read.at(1).toArray()), rows.at(0));
    QCOMPARE(rowOf(read.at(2).toArray()), rows.at(1));
    QCOMPARE(wb.value(QStringLiteral("bold")).toArray(),
             (QJsonArray{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}));
    // Numbers stay texts, as the rows hold them, and an empty value is an
    // empty text cell, not a blank one: every cell is a text.
    QCOMPARE(read.at(2).toArray().at(1), QJsonValue(QString()));
    const QJsonArray types = wb.value(QStringLiteral("types")).toArray();
    QCOMPARE(types.size(), 9);
    for (const QJsonValue &t : types)
        QCOMPARE(t.toString(), QStringLiteral("s"));
}

void TestLucrareExcel::headerOnlyAndEmpty()
{
    QTemporaryDir dir;
    const QString headerOnly = dir.filePath(QStringLiteral("a.xlsx"));
    LucrareExcelService::scrie(lucrareColumns({QStringLiteral("A"), QStringLiteral("B")}), {}, headerOnly);
    QJsonObject wb = lucrareDump(headerOnly);
    QCOMPARE(wb.value(QStringLiteral("rows")).toArray().size(), 1);

    const QString empty = dir.filePath(QStringLiteral("b.xlsx"));
    LucrareExcelService::scrie({}, {QStringList(), QStringList()}, empty);
    wb = lucrareDump(empty);
    QVERIFY(!wb.isEmpty());
    QCOMPARE(wb.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Sheet1")});
    const QJsonArray rows = wb.value(QStringLiteral("rows")).toArray();
    QVERIFY(rows.isEmpty() || rowOf(rows.first().toArray()).join(QString()).isEmpty());
}

void TestLucrareExcel::tooLongCellIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lung.xlsx"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("vechi");
    old.close();
    const QList<Coloana> cols = lucrareColumns({QStringLiteral("Observații")});
    const QList<QStringList> fits{{QString(LucrareExcelService::kMaxCellChars, QLatin1Char('x'))}};
    QVERIFY(LucrareExcelService::celulaPreaLunga(cols, fits).isEmpty());
    const QList<QStringList> rows{{QStringLiteral("scurt")}, {QString(LucrareExcelService::kMaxCellChars + 1, QLatin1Char('x'))}};
    try {
        LucrareExcelService::scrie(cols, rows, path);
        QFAIL("a cell over 32,767 characters must be refused");
    } catch (const ServiceError &e) {
        QVERIFY2(e.text().contains(QStringLiteral("Rândul 2")), qPrintable(e.text()));
        QVERIFY(e.text().contains(QStringLiteral("Observații")));
    }
    // The earlier file is untouched and no partial file remains.
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("vechi"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestLucrareExcel::writtenOnAWorkerThread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fundal.xlsx"));
    QList<QStringList> rows;
    for (int r = 0; r < 300; ++r)
        rows << QStringList{QString::number(r), QStringLiteral("ș%1").arg(r)};
    await(LucrareExcelService::scrieInFundal(lucrareColumns({QStringLiteral("Nr"), QStringLiteral("Text")}), rows, path));
    const QJsonArray read = lucrareDump(path).value(QStringLiteral("rows")).toArray();
    QCOMPARE(read.size(), 301);
    QCOMPARE(rowOf(read.at(300).toArray()), rows.at(299));
    try {
        await(LucrareExcelService::scrieInFundal(lucrareColumns({QStringLiteral("X")}),
                                                 {{QString(40000, QLatin1Char('y'))}}, dir.filePath(QStringLiteral("z.xlsx"))));
        QFAIL("the worker's refusal reaches the caller");
    } catch (const ServiceError &e) {
        QVERIFY(e.text().contains(QStringLiteral("32.767")));
    }
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("z.xlsx"))));
}

// The workbook holds the pupils' CNPs: readable and writable by the user
// alone, a new file as one written over an earlier one of the user's.
void TestLucrareExcel::readableByTheUserAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("burse.xlsx"));
    const QList<Coloana> cols = lucrareColumns({QStringLiteral("CNP"), QStringLiteral("Nume și prenume")});
    const QList<QStringList> rows{{QStringLiteral("5080314123456"), QStringLiteral("Popescu Ana")}};
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto modeBits = [](const QString &file) {
        return QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    LucrareExcelService::scrie(cols, rows, path);
    QCOMPARE(modeBits(path), ownerOnly);
    QVERIFY(QFile::setPermissions(path, ownerOnly | QFile::ReadGroup | QFile::ReadOther));
    LucrareExcelService::scrie(cols, rows, path);
    QCOMPARE(modeBits(path), ownerOnly);
    QCOMPARE(rowOf(lucrareDump(path).value(QStringLiteral("rows")).toArray().at(1).toArray()), rows.at(0));
}

void TestLucrareExcel::aDiskThatRunsOutOfRoomIsSaid_data()
{
    addRoomRows(4 * 1024);
}

// The workbook written to a disk that runs out of room, at once or midway:
// the user reads that the disk is full, and an earlier file of that name
// keeps its bytes.
void TestLucrareExcel::aDiskThatRunsOutOfRoomIsSaid()
{
    QFETCH(qint64, room);
    RUN_ON_SMALL_DISK(disk);
    const QString path = disk.path() + QStringLiteral("/burse.xlsx");
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("vechi");
    }
    QVERIFY(disk.fillLeaving(room));
    QList<QStringList> rows;
    for (int r = 0; r < 3000; ++r)
        rows << QStringList{QString::number(5080314000000 + qint64(r) * 7919), QStringLiteral("Elev %1").arg(r * 31)};
    QString said;
    try {
        await(LucrareExcelService::scrieInFundal(lucrareColumns({QStringLiteral("CNP"), QStringLiteral("Nume")}), rows,
                                                 path));
    } catch (const ServiceError &e) {
        said = e.text();
    }
    QCOMPARE(said, QStringLiteral("Discul este plin: fișierul burse.xlsx nu a putut fi scris."));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("vechi"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("burse.xlsx"), QStringLiteral("filler")}));
}

QTEST_GUILESS_MAIN(TestLucrareExcel)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_lucrare_excel.moc"
