// How a file that could not be written is told: a disk with no room left
// said as such.
#include "core/write_failure.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;

class TestWriteFailure : public QObject {
    Q_OBJECT
private slots:
    void aDeviceWithNoRoomIsAFullDisk();
    void otherFailuresAreNot();
};

// /dev/full answers every write as a full disk does.
void TestWriteFailure::aDeviceWithNoRoomIsAFullDisk()
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    QCOMPARE(full.write(QByteArray(4096, 'x')), qint64(-1));
    QVERIFY(diskFull(full));
    QCOMPARE(writeFailureText(full, QStringLiteral("catalog_2025-2026_bc.pdf")),
             QStringLiteral("Discul este plin: fișierul catalog_2025-2026_bc.pdf nu a putut fi scris."));
    // Buffered, the failure comes with the flush, and is the same.
    QFile buffered(QStringLiteral("/dev/full"));
    QVERIFY(buffered.open(QIODevice::WriteOnly));
    buffered.write("%PDF-1");
    QVERIFY(!buffered.flush());
    QCOMPARE(writeFailureText(buffered, QStringLiteral("a.pdf")),
             QStringLiteral("Discul este plin: fișierul a.pdf nu a putut fi scris."));
}

void TestWriteFailure::otherFailuresAreNot()
{
    QTemporaryDir dir;
    QFile folder(dir.path()); // a folder cannot be opened for writing
    QVERIFY(!folder.open(QIODevice::WriteOnly));
    QVERIFY(!diskFull(folder));
    QCOMPARE(writeFailureText(folder, QStringLiteral("a.pdf")), QStringLiteral("Fișierul nu a putut fi scris: a.pdf"));
    QFile fine(dir.filePath(QStringLiteral("b.pdf")));
    QVERIFY(fine.open(QIODevice::WriteOnly));
    QVERIFY(!diskFull(fine));
}

QTEST_GUILESS_MAIN(TestWriteFailure)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_write_failure.moc"
