#include "await.h"
#include "planted_link.h"
#include "recording_platform.h"
#include "small_disk.h"

#include "core/errors.h"
#include "services/documents/copy_lock.h"
#include "services/documents/output_folder.h"
#include "services/registers/register_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

bool ownerOnly(const QString &path)
{
    const auto perms = QFile::permissions(path);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return (perms & QFile::WriteOwner) && !(perms & others);
}

} // namespace

class TestOutputFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linuxUsesTheDocumentsFolder();
    void macOSUsesTheFolderBesideTheBundle();
    void macOSFallsBackWhenTheFolderBesideIsNotSafe_data();
    void macOSFallsBackWhenTheFolderBesideIsNotSafe();
    void reportsFolderIsCreated();
    void theDocumentsFolderIsMadeAsTheUsersFoldersAre();
    void existingFoldersOfTheUserAreUsedAsTheyAre_data();
    void existingFoldersOfTheUserAreUsedAsTheyAre();
    void previewCopiesGoAtStart();
    void previewCopiesInUseStayAtAnotherStart();
    void locksNoOwnerCanFreeAreTakenOver_data();
    void locksNoOwnerCanFreeAreTakenOver();
    void documentsAreWrittenWhole();
    void aLinkAtTheDocumentsNameIsRefused_data();
    void aLinkAtTheDocumentsNameIsRefused();
    void aFullDiskIsSaid_data();
    void aFullDiskIsSaid();
    void aLockedCopyOnAFullDiskIsSaid_data();
    void aLockedCopyOnAFullDiskIsSaid();
    void whatIsNoLockFileIsNeverWaitedOn_data();
    void whatIsNoLockFileIsNeverWaitedOn();
};

void TestOutputFolder::linuxUsesTheDocumentsFolder()
{
    RecordingPlatform platform;
    platform.executable = platform.root() + QStringLiteral("/Z.app/Contents/MacOS/zentrix3");
    QDir().mkpath(platform.root() + QStringLiteral("/Z.app/Contents/MacOS"));
    const QString folder = outputFolder(platform, QStringLiteral("zentrix3_secretariat"));
    QCOMPARE(folder, platform.documentsDir() + QStringLiteral("/zentrix3_secretariat"));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(ownerOnly(folder));
    QVERIFY(!QFileInfo::exists(platform.root() + QStringLiteral("/zentrix3_secretariat")));
}

void TestOutputFolder::macOSUsesTheFolderBesideTheBundle()
{
    RecordingPlatform platform;
    platform.macOS = true;
    platform.executable = platform.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS/zentrix3");
    QDir().mkpath(platform.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS"));
    const QString folder = outputFolder(platform, QStringLiteral("zentrix3_foi_matricole"));
    QCOMPARE(folder, platform.root() + QStringLiteral("/Apps/zentrix3_foi_matricole"));
    QVERIFY(ownerOnly(folder));
    // Nothing else is left beside it (no probe files).
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // An existing folder of this user's is used as it is: its mode is left alone.
    const auto shared = QFile::permissions(folder) | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(folder, shared));
    QCOMPARE(outputFolder(platform, QStringLiteral("zentrix3_foi_matricole")), folder);
    QCOMPARE(QFile::permissions(folder), shared);
}

void TestOutputFolder::macOSFallsBackWhenTheFolderBesideIsNotSafe_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a file in the way") << QStringLiteral("file");
    QTest::newRow("a link in the way") << QStringLiteral("link");
    QTest::newRow("a folder that cannot be written") << QStringLiteral("read-only");
}

void TestOutputFolder::macOSFallsBackWhenTheFolderBesideIsNotSafe()
{
    QFETCH(QString, obstacle);
    RecordingPlatform platform;
    platform.macOS = true;
    const QString apps = platform.root() + QStringLiteral("/Apps");
    platform.executable = apps + QStringLiteral("/Z.app/Contents/MacOS/zentrix3");
    QDir().mkpath(apps + QStringLiteral("/Z.app/Contents/MacOS"));
    const QString beside = apps + QStringLiteral("/zentrix3_secretariat");
    if (obstacle == QLatin1String("file")) {
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (obstacle == QLatin1String("link")) {
        QDir().mkpath(platform.root() + QStringLiteral("/elsewhere"));
        QVERIFY(QFile::link(platform.root() + QStringLiteral("/elsewhere"), beside));
    } else {
        QFile::setPermissions(apps, QFile::ReadOwner | QFile::ExeOwner);
    }
    const QString folder = outputFolder(platform, QStringLiteral("zentrix3_secretariat"));
    QFile::setPermissions(apps, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::getuid() == 0 && obstacle == QLatin1String("read-only"))
        QSKIP("root writes into read-only folders");
    QCOMPARE(folder, platform.documentsDir() + QStringLiteral("/zentrix3_secretariat"));
    QVERIFY(ownerOnly(folder));
}

void TestOutputFolder::reportsFolderIsCreated()
{
    RecordingPlatform platform;
    const QString folder = reportsFolder(platform);
    QCOMPARE(folder, platform.documentsDir() + QStringLiteral("/Rapoarte"));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(ownerOnly(folder));
    QCOMPARE(reportsFolder(platform), folder);
}

// A fresh account has no documents folder: it is made as the user's other
// folders are (by the umask, 0755 under the usual 022), never private; only
// the program's own folders in it are.
void TestOutputFolder::theDocumentsFolderIsMadeAsTheUsersFoldersAre()
{
    const mode_t mask = ::umask(022);
    for (const char *name : {"zentrix3_secretariat", "Rapoarte"}) {
        RecordingPlatform platform;
        platform.foldersExist = false;
        QVERIFY(!QFileInfo::exists(platform.documentsDir()));
        const QString folder = QLatin1String(name) == QLatin1String("Rapoarte")
            ? reportsFolder(platform)
            : outputFolder(platform, QString::fromLatin1(name));
        QCOMPARE(folder, platform.documentsDir() + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(ownerOnly(folder));
        struct stat documents {};
        QCOMPARE(::stat(QFile::encodeName(platform.documentsDir()).constData(), &documents), 0);
        QCOMPARE(documents.st_mode & 0777, mode_t(0755));
    }
    ::umask(mask);
}

// Every output folder in the documents folder, found in each of the states
// a user's machine may hold it in.
void TestOutputFolder::existingFoldersOfTheUserAreUsedAsTheyAre_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("used");
    // Why a refused folder is not used, as the user reads it.
    QTest::addColumn<QString>("why");
    for (const char *name : {"zentrix3_secretariat", "zentrix3_foi_matricole", "Rapoarte"}) {
        const auto row = [name](const char *state) -> QTestData & {
            return QTest::addRow("%s, %s", name, state) << QString::fromLatin1(name) << QString::fromLatin1(state);
        };
        row("0700") << true << QString();
        row("0755") << true << QString();
        // A user-private-group umask makes every new folder 0775.
        row("0775") << true << QString();
        // Every user could swap the documents there.
        row("0777") << false << QStringLiteral("orice utilizator al calculatorului poate scrie în el");
        row("a link to a folder") << false << QStringLiteral("este o legătură către alt loc, nu un folder");
        row("another user's") << false << QStringLiteral("aparține altui utilizator");
        row("a file") << false << QStringLiteral("în locul lui se află un fișier");
    }
}

void TestOutputFolder::existingFoldersOfTheUserAreUsedAsTheyAre()
{
    QFETCH(QString, name);
    QFETCH(QString, state);
    QFETCH(bool, used);
    QFETCH(QString, why);
    RecordingPlatform platform;
    const QString path = platform.documentsDir() + QLatin1Char('/') + name;
    const QString elsewhere = platform.root() + QStringLiteral("/elsewhere");
    std::optional<QFile::Permissions> before;
    if (state == QLatin1String("a link to a folder")) {
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::link(elsewhere, path));
    } else if (state == QLatin1String("a file")) {
        QVERIFY(QDir().mkpath(platform.documentsDir()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(path));
        bool octal = false;
        const uint mode = state.toUInt(&octal, 8);
        if (octal) {
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
        } else {
            // Only root (as on CI) may give a folder to another user.
            if (::getuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(::chown(QFile::encodeName(path).constData(), 4242, 4242) == 0);
        }
        before = QFile::permissions(path);
    }
    QString problem;
    const QString folder =
        name == QLatin1String("Rapoarte") ? reportsFolder(platform, &problem) : outputFolder(platform, name, &problem);
    QCOMPARE(folder, used ? path : QString());
    // A refusal names the folder, why it was refused and where it is.
    QCOMPARE(problem, used ? QString() : QStringLiteral("Folderul %1 nu poate fi folosit: %2 (%3).").arg(name, why, path));
    if (used) {
        // A document goes in whole, readable by the user alone.
        QString error;
        const QString file = writeDocument(folder, QStringLiteral("a.pdf"), "%PDF-1", &error);
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        QVERIFY(ownerOnly(file));
    }
    // Nothing changed the folder's mode, and nothing was written through a link.
    if (before)
        QCOMPARE(QFile::permissions(path), *before);
    QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral("/a.pdf")));
    QVERIFY(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestOutputFolder::previewCopiesGoAtStart()
{
    RecordingPlatform platform;
    const QString temp = platform.tempDir();
    QVERIFY(QDir().mkpath(temp));
    // The copies end ".pdf" in any case, hidden ones included; nothing else goes.
    for (const char *name : {"catalog_2025-2026_bc.pdf", "centralizator_7_20250314_093005.pdf", "RAPORT.PDF",
                             ".ascuns.Pdf", "zentrix3_update_v23.dmg", "nota.pdf.txt", "pdf", "fisa_pdf"}) {
        QFile file(QDir(temp).filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1");
    }
    removePreviewCopies(platform);
    QCOMPARE(QDir(temp).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("fisa_pdf"), QStringLiteral("nota.pdf.txt"), QStringLiteral("pdf"),
                          QStringLiteral("zentrix3_update_v23.dmg")}));
}

// A second instance of the program clears the temporary folder at its
// start: the copies this one still shows (a register handed to the
// system's viewer, a summary in its preview) stay, whole; a copy whose
// instance ended goes with its lock.
void TestOutputFolder::previewCopiesInUseStayAtAnotherStart()
{
    RecordingPlatform platform;
    const QString temp = platform.tempDir();
    QVERIFY(QDir().mkpath(temp));
    auto context = std::make_unique<QObject>();
    auto page = std::make_unique<QObject>();
    const QString shown = registers::saveInPrivateTemp(platform, QStringLiteral("catalog_2025-2026_bc.pdf"),
                                                       "%PDF-1 catalog", context.get());
    QVERIFY(!shown.isEmpty());
    QString error;
    const QString previewed =
        writeLockedCopy(temp, QStringLiteral("centralizator_7_20250314_093005.pdf"), "%PDF-1 centralizator", page.get(), &error);
    QVERIFY2(!previewed.isEmpty(), qPrintable(error));
    // The same register made again in this run replaces its copy, under
    // the lock it holds already.
    QCOMPARE(registers::saveInPrivateTemp(platform, QStringLiteral("catalog_2025-2026_bc.pdf"), "%PDF-1 catalog 2",
                                          context.get()),
             shown);
    // A copy of an instance that ended: its lock names a process that is gone.
    const QString ended = writeDocument(temp, QStringLiteral("condica_2024-2025_bc.pdf"), "%PDF-1 old", &error);
    {
        QLockFile held(ended + kCopyLockSuffix);
        QVERIFY(held.tryLock(0));
        QFile file(ended + kCopyLockSuffix);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        held.unlock();
        content.replace(0, content.indexOf('\n'), "2147483000");
        QFile rewrite(ended + kCopyLockSuffix);
        QVERIFY(rewrite.open(QIODevice::WriteOnly));
        rewrite.write(content);
    }
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    removePreviewCopies(platform); // another instance starting
    QCOMPARE(read(shown), QByteArray("%PDF-1 catalog 2"));
    QCOMPARE(read(previewed), QByteArray("%PDF-1 centralizator"));
    QVERIFY(!QFileInfo::exists(ended));
    QVERIFY(!QFileInfo::exists(ended + kCopyLockSuffix));

    // Once the preview closes and the program ends, the next start takes
    // the copies and their locks.
    page.reset();
    context.reset();
    removePreviewCopies(platform);
    QCOMPARE(QDir(temp).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

namespace {

// A lock's file as QLockFile writes it: the process, its program, the host.
QByteArray lockOf(qint64 pid, const QString &program, const QString &host)
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n';
}

// Plants the lock file at path with content, last written age ago.
bool plantLock(const QString &path, const QByteArray &content, std::chrono::seconds age)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        return false;
    return file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age.count()), QFileDevice::FileModificationTime);
}

} // namespace

void TestOutputFolder::locksNoOwnerCanFreeAreTakenOver_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("ageHours");
    QTest::addColumn<bool>("takenOver");
    // A program killed while it wrote the lock leaves it empty or unreadable.
    QTest::newRow("empty") << "empty" << 0 << true;
    QTest::newRow("empty, from long ago") << "empty" << 48 << true;
    QTest::newRow("garbage") << "garbage" << 0 << true;
    QTest::newRow("a process of this host that is gone") << "gone" << 0 << true;
    // A folder shared with another computer: its lock ages out after a day.
    QTest::newRow("another host, fresh") << "other host" << 0 << false;
    QTest::newRow("another host, an hour short of a day") << "other host" << 23 << false;
    QTest::newRow("another host, older than a day") << "other host" << 25 << true;
    // Another instance running on this host keeps its copy, however old.
    QTest::newRow("a running process of this host") << "running" << 0 << false;
    QTest::newRow("a running process of this host, from long ago") << "running" << 48 << false;
}

// A register's copy has a fixed name: a lock beside it that no owner can
// free any more (left by a crash, or by another host long ago) is taken
// over when the register is opened again, and goes at the next start with
// the copy it kept (and alone, without one); a lock a running instance
// holds keeps both.
void TestOutputFolder::locksNoOwnerCanFreeAreTakenOver()
{
    QFETCH(QString, state);
    QFETCH(int, ageHours);
    QFETCH(bool, takenOver);
    RecordingPlatform platform;
    const QString temp = platform.tempDir();
    QVERIFY(QDir().mkpath(temp));
    QProcess running;
    const auto stopRunning = qScopeGuard([&running] {
        running.kill();
        running.waitForFinished();
    });
    QByteArray content;
    if (state == QLatin1String("garbage")) {
        content = QByteArray("\x01\xfe zavor\n\n");
    } else if (state == QLatin1String("gone")) {
        content = lockOf(2147483000, QStringLiteral("tests_services"), QSysInfo::machineHostName());
    } else if (state == QLatin1String("other host")) {
        content = lockOf(4242, QStringLiteral("zentrix3"), QStringLiteral("alt-calculator"))
                  + "5d0b6f3a9c1e4b7f8a2d6c3e1f0a9b8c\n";
    } else if (state == QLatin1String("running")) {
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!sleep.isEmpty());
        running.start(sleep, {QStringLiteral("600")});
        QVERIFY(running.waitForStarted());
        content = lockOf(running.processId(), QFileInfo(QFileInfo(sleep).canonicalFilePath()).fileName(),
                         QSysInfo::machineHostName());
    }
    const std::chrono::seconds age = std::chrono::hours(ageHours);
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // The register opened again, by its fixed name.
    const QString name = QStringLiteral("catalog_2025-2026_bc.pdf");
    const QString copy = temp + QLatin1Char('/') + name;
    QVERIFY(plantLock(copy + kCopyLockSuffix, content, age));
    {
        QFile earlier(copy);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("%PDF-1 earlier");
    }
    {
        QObject context;
        QString opened;
        QString refused;
        try {
            opened = registers::saveInPrivateTemp(platform, name, "%PDF-1 catalog", &context);
        } catch (const ZentrixError &error) {
            refused = error.text();
        }
        if (takenOver) {
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
            QCOMPARE(opened, copy);
            QCOMPARE(read(copy), QByteArray("%PDF-1 catalog"));
            // Now under this instance's own lock.
            qint64 pid = 0;
            QVERIFY(QLockFile(copy + kCopyLockSuffix).getLockInfo(&pid, nullptr, nullptr));
            QCOMPARE(pid, QCoreApplication::applicationPid());
        } else {
            QCOMPARE(refused, QStringLiteral("Fișierul nu a putut fi scris: ") + name);
            QCOMPARE(read(copy), QByteArray("%PDF-1 earlier"));
            QCOMPARE(read(copy + kCopyLockSuffix), content);
        }
    }

    // The next start, with this run's copy let go: a copy under such a lock,
    // and such a lock left alone.
    QVERIFY(QDir(temp).removeRecursively());
    QVERIFY(QDir().mkpath(temp));
    const QString kept = temp + QStringLiteral("/centralizator_7_20250314_093005.pdf");
    const QString alone = temp + QStringLiteral("/condica_2024-2025_bc.pdf") + kCopyLockSuffix;
    QVERIFY(plantLock(kept + kCopyLockSuffix, content, age));
    QVERIFY(plantLock(alone, content, age));
    {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1 centralizator");
    }
    removePreviewCopies(platform);
    const QStringList left = QDir(temp).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (takenOver) {
        QCOMPARE(left, QStringList());
    } else {
        QCOMPARE(left, (QStringList{QFileInfo(kept).fileName(), QFileInfo(kept).fileName() + kCopyLockSuffix,
                                    QFileInfo(alone).fileName()}));
        QCOMPARE(read(kept), QByteArray("%PDF-1 centralizator"));
        QCOMPARE(read(alone), content);
    }
}

void TestOutputFolder::documentsAreWrittenWhole()
{
    RecordingPlatform platform;
    const QString folder = reportsFolder(platform);
    QString error;
    const QString path = writeDocument(folder, QStringLiteral("a.pdf"), "%PDF-1", &error);
    QCOMPARE(path, folder + QStringLiteral("/a.pdf"));
    QCOMPARE(writeDocument(folder, QStringLiteral("a.pdf"), "%PDF-2", &error), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("%PDF-2"));
    QVERIFY(ownerOnly(path));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QVERIFY(writeDocument(folder + QStringLiteral("/missing"), QStringLiteral("b.pdf"), "x", &error).isEmpty());
    QCOMPARE(error, QStringLiteral("Fișierul nu a putut fi scris: b.pdf"));
}

// A link placed at a document's name would take the write to the file it
// points to, outside the folder: the write is refused, as a linked folder
// is, and the file elsewhere keeps its bytes and its mode.
void TestOutputFolder::aLinkAtTheDocumentsNameIsRefused_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("dangling");
    for (const char *writer : {"output folder", "registers"}) {
        QTest::addRow("%s, a link to a file", writer) << QString::fromLatin1(writer) << false;
        QTest::addRow("%s, a link to nothing", writer) << QString::fromLatin1(writer) << true;
    }
}

void TestOutputFolder::aLinkAtTheDocumentsNameIsRefused()
{
    QFETCH(QString, writer);
    QFETCH(bool, dangling);
    RecordingPlatform platform;
    const QString elsewhere = platform.root() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    const QString name = QStringLiteral("catalog_2025-2026_bc.pdf");
    const bool registers = writer == QLatin1String("registers");
    const QString folder = registers ? platform.tempDir() : outputFolder(platform, QStringLiteral("zentrix3_secretariat"));
    QVERIFY(QDir().mkpath(folder));
    const QString link = folder + QLatin1Char('/') + name;
    const PlantedLink planted(link, elsewhere, dangling);
    QVERIFY(planted.planted());

    QString error;
    if (registers) {
        try {
            QObject holder;
            registers::saveInPrivateTemp(platform, name, "%PDF-1 written", &holder);
        } catch (const ZentrixError &e) {
            error = e.text();
        }
    } else {
        QCOMPARE(writeDocument(folder, name, "%PDF-1 written", &error), QString());
    }
    QCOMPARE(error, QStringLiteral("Fișierul %1 nu poate fi scris: este o legătură către alt loc, nu un fișier (%2).")
                        .arg(name, link));
    // The file elsewhere is as it was; the link is left as it stands and
    // nothing else is written in the folder.
    QVERIFY2(planted.whatChanged().isEmpty(), qPrintable(planted.whatChanged()));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{name});
}

void TestOutputFolder::aFullDiskIsSaid_data()
{
    addRoomRows(16 * 1024);
}

// A document written on a disk that runs out of room, at once or midway:
// the writer says the disk is full, and an earlier document of that name
// keeps its bytes. The disk is a small file system of its own, mounted in
// a mount namespace for a second run of this test (skipped where the
// system allows none).
void TestOutputFolder::aFullDiskIsSaid()
{
    QFETCH(qint64, room);
    RUN_ON_SMALL_DISK(disk);
    const QString full = disk.path();
    // On the small disk: an earlier document, then the disk filled.
    QString error;
    const QString name = QStringLiteral("raport_20250314_093005.pdf");
    QVERIFY2(!writeDocument(full, name, "%PDF-1 earlier", &error).isEmpty(), qPrintable(error));
    QVERIFY(disk.fillLeaving(room));
    // A small document (held in a buffer until the commit, were it buffered)
    // where the disk has no room at all, and a large one.
    const QList<qsizetype> sizes = room == 0 ? QList<qsizetype>{100, 200000} : QList<qsizetype>{200000};
    for (const qsizetype size : sizes) {
        error.clear();
        QCOMPARE(writeDocument(full, name, QByteArray(size, 'x'), &error), QString());
        QCOMPARE(error, QStringLiteral("Discul este plin: fișierul %1 nu a putut fi scris.").arg(name));
        QFile earlier(full + QLatin1Char('/') + name);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("%PDF-1 earlier"));
    }
    QCOMPARE(QDir(full).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{QStringLiteral("filler"), name}));
}

void TestOutputFolder::aLockedCopyOnAFullDiskIsSaid_data()
{
    addRoomRows(8 * 1024);
}

// A copy written under its lock (a register handed to the viewer, a
// summary shown in its preview) on a disk that runs out of room: with no
// room at all even the lock's few bytes are refused, and the user reads
// that the disk is full all the same.
void TestOutputFolder::aLockedCopyOnAFullDiskIsSaid()
{
    QFETCH(qint64, room);
    RUN_ON_SMALL_DISK(disk);
    QVERIFY(disk.fillLeaving(room));
    const QString name = QStringLiteral("centralizator_7_20250314_093005.pdf");
    QObject holder;
    QString error;
    QCOMPARE(writeLockedCopy(disk.path(), name, QByteArray(200000, 'x'), &holder, &error), QString());
    QCOMPARE(error, QStringLiteral("Discul este plin: fișierul %1 nu a putut fi scris.").arg(name));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

namespace {

// Runs work on a thread of its own: whether it ended within timeoutMs. One
// that waits to open a FIFO of fifos is let go (a writer opens each) so that
// the test ends either way.
bool endsWithoutWaiting(const std::function<void()> &work, const QStringList &fifos, int timeoutMs = 10000)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    const bool ended = waitUntil([&] { return done.load(); }, timeoutMs);
    while (!done) {
        for (const QString &fifo : fifos) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
        waitUntil([&] { return done.load(); }, 20);
    }
    worker.join();
    return ended;
}

} // namespace

void TestOutputFolder::whatIsNoLockFileIsNeverWaitedOn_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("at");
    QTest::newRow("a FIFO at a copy's lock") << "fifo" << "lock";
    QTest::newRow("a FIFO at a lock whose copy is gone") << "fifo" << "lock alone";
    QTest::newRow("a link to a FIFO at a copy's lock") << "link to fifo" << "lock";
    QTest::newRow("a folder at a copy's lock") << "folder" << "lock";
    QTest::newRow("a FIFO at the guard of an ended lock") << "fifo" << "guard";
}

// Something other than a lock file at a copy's lock name (a FIFO, a
// folder, a link) in the private temporary folder: the start's clear-up and
// the copy's lock never wait on it (a FIFO opened to be read waits for a
// writer for good, before the window shows). The copy is left as in use,
// the thing at its lock's name as it is, and the other copies go as ever.
void TestOutputFolder::whatIsNoLockFileIsNeverWaitedOn()
{
    QFETCH(QString, planted);
    QFETCH(QString, at);
    RecordingPlatform platform;
    const QString temp = platform.tempDir();
    QVERIFY(QDir().mkpath(temp));
    const QString copy = temp + QStringLiteral("/catalog_2025-2026_bc.pdf");
    const QString lock = copy + kCopyLockSuffix;
    if (at != QLatin1String("lock alone")) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1 catalog");
    }
    QString target = lock;
    if (at == QLatin1String("guard")) {
        // A lock whose process is gone: taking it over opens its guard.
        QVERIFY(plantLock(lock, lockOf(2147483000, QStringLiteral("zentrix3"), QSysInfo::machineHostName()),
                          std::chrono::seconds(0)));
        target = lock + QStringLiteral(".rmlock");
    }
    QStringList fifos;
    if (planted == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        fifos << target;
    } else if (planted == QLatin1String("link to fifo")) {
        const QString elsewhere = temp + QStringLiteral("/fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);
        QVERIFY(QFile::link(elsewhere, target));
        fifos << elsewhere;
    } else {
        QVERIFY(QDir().mkdir(target));
    }
    // Another copy of an ended run beside it.
    const QString other = temp + QStringLiteral("/centralizator_7_20250314_093005.pdf");
    {
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1 centralizator");
    }

    QVERIFY2(endsWithoutWaiting([&] { removePreviewCopies(platform); }, fifos), "the start's clear-up waited");
    QVERIFY(!QFileInfo::exists(other));
    QCOMPARE(QFileInfo::exists(copy), at != QLatin1String("lock alone"));
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!QFileInfo(target).isFile());

    // The copy made again by its fixed name: refused at once, as a copy in
    // use is.
    QObject holder;
    QString error;
    QString written;
    QVERIFY2(endsWithoutWaiting(
                 [&] { written = writeLockedCopy(temp, QFileInfo(copy).fileName(), "%PDF-1 nou", &holder, &error); },
                 fifos),
             "taking the copy's lock waited");
    QCOMPARE(written, QString());
    QCOMPARE(error, QStringLiteral("Fișierul nu a putut fi scris: ") + QFileInfo(copy).fileName());
    std::unique_ptr<QLockFile> taken;
    QVERIFY2(endsWithoutWaiting([&] { taken = takeCopyLock(copy); }, fifos), "taking the copy's lock waited");
    QVERIFY(!taken);
}

QTEST_MAIN(TestOutputFolder)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_output_folder.moc"
