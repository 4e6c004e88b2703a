// The office kit's ZIP container: what ZipWriter writes ZipArchive reads;
// damaged, encrypted, oversized and crafted archives are refused; libzip
// and libxlsxwriter work in one process.
#include "services/office/zip_archive.h"
#include "services/office/zip_writer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix::office;

namespace {

using ReadError = ZipArchive::ReadError;

void put(QByteArray &bytes, qsizetype at, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// One stored entry "a.txt" holding "hello, archive".
QByteArray oneStored()
{
    ZipWriter zip;
    zip.add(QStringLiteral("a.txt"), "hello, archive", ZipWriter::Method::Store);
    return zip.finish();
}

qsizetype directoryEntry(const QByteArray &bytes)
{
    return bytes.indexOf(QByteArray("PK\x01\x02", 4));
}

ReadError readError(const QByteArray &bytes, qint64 maxBytes = 1 << 20)
{
    ZipArchive zip;
    if (!zip.open(bytes, 10))
        return ReadError::Damaged;
    ReadError error = ReadError::None;
    zip.read(zip.entries().first(), maxBytes, error);
    return error;
}

} // namespace

class TestZipArchive : public QObject {
    Q_OBJECT
private slots:
    void writtenArchiveReadsBack();
    void refusedEntries_data();
    void refusedEntries();
    void tooManyEntries();
    void manyEndRecordsAreNotAnArchive();
    void besideLibxlsxwriter();
    void partMadeWhileWritten();
};

void TestZipArchive::writtenArchiveReadsBack()
{
    ZipWriter writer;
    const QByteArray big(300000, 'x');
    writer.add(QStringLiteral("[Content_Types].xml"), "<Types/>");
    writer.add(QStringLiteral("word/document.xml"), big);
    writer.add(QStringLiteral("ș/ț.txt"), "diacritice", ZipWriter::Method::Store);
    const QByteArray bytes = writer.finish();
    QVERIFY(bytes.size() < 10000); // deflated
    QCOMPARE(writer.finish(), bytes); // the same parts give the same bytes

    ZipArchive zip;
    QVERIFY(zip.open(bytes, 10));
    QStringList names;
    for (const ZipArchive::Entry &entry : zip.entries())
        names << entry.name;
    QCOMPARE(names, (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("word/document.xml"),
                                 QStringLiteral("ș/ț.txt")}));
    ReadError error = ReadError::None;
    QCOMPARE(zip.read(*zip.find(QStringLiteral("WORD/Document.xml")), 1 << 20, error), big);
    QCOMPARE(error, ReadError::None);
    QCOMPARE(zip.read(*zip.find(QStringLiteral("ș/ț.txt")), 100, error), QByteArray("diacritice"));
    QVERIFY(!zip.find(QStringLiteral("lipsă")));
    // Past the cap, counted as it is unpacked.
    QVERIFY(zip.read(*zip.find(QStringLiteral("word/document.xml")), 299999, error).isEmpty());
    QCOMPARE(error, ReadError::TooLarge);
}

void TestZipArchive::refusedEntries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("error");

    const QByteArray good = oneStored();
    const qsizetype central = directoryEntry(good);
    QTest::newRow("intact") << good << qint64(100) << int(ReadError::None);

    QByteArray crc = good;
    crc[30 + 5] = 'X'; // a byte of the content: the checksum no longer holds
    QTest::newRow("checksum") << crc << qint64(100) << int(ReadError::Damaged);

    QByteArray encrypted = good;
    put(encrypted, 6, 1, 2);
    put(encrypted, central + 8, 1, 2);
    QTest::newRow("encrypted") << encrypted << qint64(100) << int(ReadError::Encrypted);

    QByteArray bzip2 = good;
    put(bzip2, 8, 12, 2);
    put(bzip2, central + 10, 12, 2);
    QTest::newRow("another method") << bzip2 << qint64(100) << int(ReadError::Unsupported);

    // A deflated entry that declares 10 bytes and unpacks to 300,000.
    ZipWriter writer;
    writer.add(QStringLiteral("bomb.xml"), QByteArray(300000, 'a'));
    QByteArray lying = writer.finish();
    put(lying, 22, 10, 4);
    put(lying, directoryEntry(lying) + 24, 10, 4);
    QTest::newRow("declared size smaller, under a cap") << lying << qint64(1000) << int(ReadError::TooLarge);
    QTest::newRow("declared size smaller") << lying << qint64(1 << 20) << int(ReadError::Damaged);
}

void TestZipArchive::refusedEntries()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxBytes);
    QFETCH(int, error);
    QCOMPARE(int(readError(bytes, maxBytes)), error);
}

void TestZipArchive::tooManyEntries()
{
    ZipWriter writer;
    for (int i = 0; i < 3; ++i)
        writer.add(QStringLiteral("p%1").arg(i), "x");
    const QByteArray bytes = writer.finish();
    ZipArchive zip;
    bool tooMany = false;
    QVERIFY(!zip.open(bytes, 2, &tooMany));
    QVERIFY(tooMany);
    QVERIFY(zip.open(bytes, 3, &tooMany));
    QVERIFY(!tooMany);
    QVERIFY(!zip.open(QByteArray("not an archive"), 3, &tooMany));
    QVERIFY(!tooMany);
}

void TestZipArchive::manyEndRecordsAreNotAnArchive()
{
    // 65,535 directory entries and 2,900 end records after them, each
    // pointing at the whole directory: libzip alone reads the directory
    // once per record (minutes); refused at once.
    QByteArray bytes;
    QByteArray local("PK\x03\x04", 4);
    local += QByteArray(22, '\0') + QByteArray("\x01\x00\x00\x00", 4) + 'a';
    put(local, 4, 20, 2);
    bytes += local;
    QByteArray entry("PK\x01\x02", 4);
    entry += QByteArray(42, '\0') + 'a';
    put(entry, 4, 20, 2);
    put(entry, 6, 20, 2);
    put(entry, 28, 1, 2);
    const qsizetype directoryOffset = bytes.size();
    for (int i = 0; i < 65535; ++i)
        bytes += entry;
    QByteArray end("PK\x05\x06", 4);
    end += QByteArray(18, '\0');
    put(end, 8, 65535, 2);
    put(end, 10, 65535, 2);
    put(end, 12, quint64(bytes.size() - directoryOffset), 4);
    put(end, 16, quint64(directoryOffset), 4);
    for (int i = 0; i < 2900; ++i)
        bytes += end;
    ZipArchive zip;
    bool tooMany = false;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!zip.open(bytes, 100000, &tooMany));
    QVERIFY(timer.elapsed() < 2000);
    // One such record is an archive, whose entry count is checked before
    // its directory is read.
    bytes.chop(22 * 2899);
    QVERIFY(!zip.open(bytes, 10, &tooMany));
    QVERIFY(tooMany);
}

void TestZipArchive::besideLibxlsxwriter()
{
    // libxlsxwriter writes with minizip; libzip's names are its own, so
    // both work in one process, in turn and interleaved.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto writeWorkbook = [&](const QString &name) {
        const QByteArray path = dir.filePath(name).toLocal8Bit();
        lxw_workbook *workbook = workbook_new(path.constData());
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Foaie");
        for (lxw_row_t r = 0; r < 500; ++r)
            worksheet_write_string(sheet, r, 0, "Ștefan", nullptr);
        return workbook_close(workbook) == LXW_NO_ERROR;
    };
    QVERIFY(writeWorkbook(QStringLiteral("a.xlsx")));
    QFile first(dir.filePath(QStringLiteral("a.xlsx")));
    QVERIFY(first.open(QIODevice::ReadOnly));
    ZipArchive zip;
    QVERIFY(zip.open(first.readAll(), 100));
    ReadError error = ReadError::None;
    QVERIFY(zip.read(*zip.find(QStringLiteral("xl/sharedStrings.xml")), 1 << 20, error).contains("Ștefan"));
    ZipWriter writer;
    writer.add(QStringLiteral("word/document.xml"), "<w:document/>");
    QVERIFY(!writer.finish().isEmpty());
    QVERIFY(writeWorkbook(QStringLiteral("b.xlsx")));
    QFile second(dir.filePath(QStringLiteral("b.xlsx")));
    QVERIFY(second.open(QIODevice::ReadOnly));
    QVERIFY(zip.open(second.readAll(), 100));
    QVERIFY(zip.find(QStringLiteral("xl/worksheets/sheet1.xml")));
}

void TestZipArchive::partMadeWhileWritten()
{
    // Pieces of several sizes, deflated: the part reads back whole, with
    // its size in its headers (no ZIP64 record, which a part of unknown
    // size would need).
    const QList<QByteArray> pieces{QByteArray("<sheet>"), QByteArray(100000, 'r'), QByteArray("x"), QByteArray("</sheet>")};
    qint64 total = 0;
    for (const QByteArray &piece : pieces)
        total += piece.size();
    const auto startOf = [&pieces] {
        return [&pieces, next = qsizetype(0)]() mutable {
            return next < pieces.size() ? QByteArrayView(pieces.at(next++)) : QByteArrayView();
        };
    };
    const auto write = [&](qint64 size) {
        ZipWriter writer;
        writer.add(QStringLiteral("a.xml"), "<a/>");
        writer.addPieces(QStringLiteral("b.xml"), size, startOf, ZipWriter::Method::DeflateFast);
        return writer.finish();
    };
    const QByteArray bytes = write(total);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.size() < 5000);
    QCOMPARE(write(total), bytes); // begun again for each archive
    const qsizetype second = bytes.indexOf(QByteArray("PK\x03\x04", 4), 4);
    QVERIFY(second > 0);
    QCOMPARE(int(uchar(bytes.at(second + 4))), 20); // version needed: 2.0, not ZIP64's 4.5
    ZipArchive zip;
    QVERIFY(zip.open(bytes, 10));
    ReadError error = ReadError::None;
    QCOMPARE(zip.read(*zip.find(QStringLiteral("b.xml")), 1 << 20, error), pieces.join());
    QCOMPARE(error, ReadError::None);

    // Pieces that come to more or fewer bytes than the part said: refused.
    QVERIFY(write(total + 1).isEmpty());
    QVERIFY(write(total - 1).isEmpty());
}

QTEST_GUILESS_MAIN(TestZipArchive)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_zip_archive.moc"
