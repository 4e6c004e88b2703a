// The contracts module's desktop helpers through the recording platform:
// dialog filters and answers, safe suggested names, the Desktop, opening
// only documents, the private edit folder, its copies' names, their
// deletion on every way out, and the word processors on macOS.
#include "await.h"
#include "recording_platform.h"

#include "core/errors.h"
#include "services/contracte/contract_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::contracte;
using namespace zentrix::testing;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

bool ownerOnly(const QString &path)
{
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                        | QFile::ExeOther;
    return !(QFile::permissions(path) & others);
}

} // namespace

class TestContractFiles : public QObject {
    Q_OBJECT
private slots:
    void typeFilter_data();
    void typeFilter();
    void pickDocument();
    void pickDocumentCancelledOrGone();
    void saveAsSuggestsASafeName_data();
    void saveAsSuggestsASafeName();
    void desktop();
    void openWithDefault_data();
    void openWithDefault();
    void tempCopyNames_data();
    void tempCopyNames();
    void tempCopyFilesAndFolder();
    void editCopyGoesOnEveryWayOut();
    void purgeAtModuleStart();
    void purgeSparesCopiesInUse();
    void wordProcessors_data();
    void wordProcessors();
    void openFailingToStartIsAnError();
    void appStore();
};

void TestContractFiles::typeFilter_data()
{
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("filter");
    QTest::newRow("capitals and docx") << QStringList{QStringLiteral("PDF"), QStringLiteral("docx")}
                                       << QStringLiteral("Documente (*.pdf *.PDF *.docx *.DOCX)");
    QTest::newRow("outside the table only: any file") << QStringList{QStringLiteral("png")} << QString();
    QTest::newRow("none: any file") << QStringList{} << QString();
    QTest::newRow("unknown skipped, twice once")
        << QStringList{QStringLiteral("odt"), QStringLiteral("exe"), QStringLiteral("ODT"), QStringLiteral("txt")}
        << QStringLiteral("Documente (*.odt *.ODT *.txt *.TXT)");
}

void TestContractFiles::typeFilter()
{
    QFETCH(QStringList, extensions);
    QFETCH(QString, filter);
    QCOMPARE(FilePickerHelper::typeFilter(extensions), filter);
}

void TestContractFiles::pickDocument()
{
    RecordingPlatform platform;
    const QString path = platform.root() + QStringLiteral("/Acte/contract final.docx");
    writeFile(path, "PK\x03\x04 conținut");
    platform.dialogAnswers.enqueue(path + QLatin1Char('\n'));
    const std::optional<PickedFile> picked = FilePickerHelper::pickDocument(
        platform, nullptr, {QStringLiteral("docx")}, QStringLiteral("Alegeți documentul"));
    QVERIFY(picked);
    QCOMPARE(picked->name, u"contract final.docx");
    QCOMPARE(picked->bytes, QByteArray("PK\x03\x04 conținut"));
    QCOMPARE(platform.calls, (QStringList{QStringLiteral("openFileDialog Alegeți documentul")}));
}

void TestContractFiles::pickDocumentCancelledOrGone()
{
    RecordingPlatform platform;
    QVERIFY(!FilePickerHelper::pickDocument(platform, nullptr, {}, QStringLiteral("P")));
    platform.dialogAnswers.enqueue(platform.root() + QStringLiteral("/nu-exista.pdf"));
    QVERIFY(!FilePickerHelper::pickDocument(platform, nullptr, {}, QStringLiteral("P")));
    // A folder chosen where a file was expected cannot be read.
    platform.dialogAnswers.enqueue(platform.root());
    QVERIFY_THROWS_EXCEPTION(ServiceError, FilePickerHelper::pickDocument(platform, nullptr, {}, QStringLiteral("P")));
}

void TestContractFiles::saveAsSuggestsASafeName_data()
{
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("plain") << QStringLiteral("Contract_12_2025.docx") << QStringLiteral("Contract_12_2025.docx");
    QTest::newRow("a path from the server") << QStringLiteral("../../Library/LaunchAgents/x.plist")
                                            << QStringLiteral("x.plist");
    QTest::newRow("quotes and backslashes stay text") << QStringLiteral("a\"b\\c.pdf") << QStringLiteral("c.pdf");
    QTest::newRow("nothing left") << QStringLiteral("../") << QStringLiteral("document");
}

void TestContractFiles::saveAsSuggestsASafeName()
{
    QFETCH(QString, defaultName);
    QFETCH(QString, suggested);
    RecordingPlatform platform;
    QVERIFY(!FilePickerHelper::saveAs(platform, nullptr, defaultName, QStringLiteral("Salvați")));
    QCOMPARE(platform.suggestedPaths, (QStringList{platform.documentsDir() + QLatin1Char('/') + suggested}));
    const QString chosen = platform.root() + QStringLiteral("/ales.docx");
    platform.dialogAnswers.enqueue(chosen);
    QCOMPARE(FilePickerHelper::saveAs(platform, nullptr, defaultName, QStringLiteral("Salvați")).value_or(QString()), chosen);
    QVERIFY(!QFileInfo::exists(chosen)); // nothing written
}

void TestContractFiles::desktop()
{
    RecordingPlatform platform;
    QCOMPARE(PlatformPaths::desktopFile(platform, QStringLiteral("Contract_1_2025.pdf")),
             platform.desktopDir() + QStringLiteral("/Contract_1_2025.pdf"));
    QCOMPARE(PlatformPaths::desktopFile(platform, QStringLiteral("../x.pdf")), platform.desktopDir() + QStringLiteral("/x.pdf"));
    QDir(platform.desktopDir()).removeRecursively();
    QCOMPARE(PlatformPaths::ensureDesktop(platform), platform.desktopDir());
    QVERIFY(QFileInfo(platform.desktopDir()).isDir());

    const QString path = PlatformPaths::saveToDesktop(platform, QStringLiteral("PV_3.docx"), "unu");
    QCOMPARE(path, platform.desktopDir() + QStringLiteral("/PV_3.docx"));
    QCOMPARE(PlatformPaths::saveToDesktop(platform, QStringLiteral("PV_3.docx"), "doi"), path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("doi"));
    QVERIFY(platform.calls.isEmpty()); // written, not opened
}

void TestContractFiles::openWithDefault_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("systemOpens");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::newRow("pdf") << QStringLiteral("Contract_1.pdf") << true << true << true << true;
    QTest::newRow("docx in capitals") << QStringLiteral("Act.DOCX") << true << true << true << true;
    QTest::newRow("the system fails") << QStringLiteral("a.xlsx") << true << false << true << false;
    QTest::newRow("a script is refused") << QStringLiteral("run.command") << true << true << false << false;
    QTest::newRow("an application is refused") << QStringLiteral("x.app") << true << true << false << false;
    QTest::newRow("no extension") << QStringLiteral("README") << true << true << false << false;
    QTest::newRow("missing file") << QStringLiteral("lipsa.pdf") << false << true << false << false;
}

void TestContractFiles::openWithDefault()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(bool, systemOpens);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    RecordingPlatform platform;
    platform.openSucceeds = systemOpens;
    const QString path = platform.desktopDir() + QLatin1Char('/') + name;
    if (create)
        writeFile(path, "x");
    QCOMPARE(await(PlatformPaths::openWithDefault(platform, path)), opened);
    QCOMPARE(platform.calls, asked ? QStringList{QStringLiteral("openFile ") + path} : QStringList{});
}

void TestContractFiles::tempCopyNames_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::newRow("capitals lowered") << qint64(12) << QStringLiteral("Raport.DOCX") << QStringLiteral("docx");
    QTest::newRow("no dot") << qint64(3) << QStringLiteral("fara_punct") << QStringLiteral("docx");
    QTest::newRow("odt kept") << qint64(4) << QStringLiteral("Adresa.v2.odt") << QStringLiteral("odt");
    QTest::newRow("pdf kept") << qint64(5) << QStringLiteral("scan.pdf") << QStringLiteral("pdf");
    QTest::newRow("outside the list: docx") << qint64(6) << QStringLiteral("arhiva.tar.gz") << QStringLiteral("docx");
    QTest::newRow("a script: docx") << qint64(7) << QStringLiteral("x.command") << QStringLiteral("docx");
    QTest::newRow("a path: docx") << qint64(8) << QStringLiteral("a.docx/../../b") << QStringLiteral("docx");
}

void TestContractFiles::tempCopyNames()
{
    QFETCH(qint64, id);
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    RecordingPlatform platform;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString path = WordEditor::writeTempFile(platform, id, fileName, "bytes");
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    const QFileInfo info(path);
    QCOMPARE(info.absolutePath(), platform.documentsDir() + QStringLiteral("/contracte_admin_edit"));
    const QRegularExpression pattern(QStringLiteral("^contracte_edit_%1_(\\d+)\\.%2$").arg(id).arg(extension));
    const QRegularExpressionMatch match = pattern.match(info.fileName());
    QVERIFY2(match.hasMatch(), qPrintable(info.fileName()));
    const qint64 stamp = match.captured(1).toLongLong();
    QVERIFY(stamp >= before && stamp <= after);
    QCOMPARE(WordEditor::readBytes(path).value_or(QByteArray()), QByteArray("bytes"));
}

void TestContractFiles::tempCopyFilesAndFolder()
{
    RecordingPlatform platform;
    const QString path = WordEditor::writeTempFile(platform, 1, QStringLiteral("a.docx"), "abc");
    const QString folder = WordEditor::editFolder(platform);
    QCOMPARE(QFileInfo(path).absolutePath(), folder);
    QVERIFY(ownerOnly(folder));
    QVERIFY(ownerOnly(path));

    QVERIFY(WordEditor::lastModified(path) > 0);
    QCOMPARE(WordEditor::lastModified(folder + QStringLiteral("/lipsa.docx")), 0);
    QVERIFY(!WordEditor::readBytes(folder + QStringLiteral("/lipsa.docx")));
    WordEditor::cleanup(path);
    QVERIFY(!QFileInfo::exists(path));
    WordEditor::cleanup(path); // twice: nothing happens
    WordEditor::cleanup(QString());

    // A folder someone else could read is made private again.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther));
    WordEditor::writeTempFile(platform, 2, QStringLiteral("b.docx"), "x");
    QVERIFY(ownerOnly(folder));

    // A link in the folder's place is not used.
    QVERIFY(QDir(folder).removeRecursively());
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), folder));
    QVERIFY_THROWS_EXCEPTION(ServiceError, WordEditor::writeTempFile(platform, 3, QStringLiteral("c.docx"), "x"));
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void TestContractFiles::editCopyGoesOnEveryWayOut()
{
    RecordingPlatform platform;
    QString path;
    {
        EditCopy copy(platform, 9, QStringLiteral("Contract.docx"), "v1");
        path = copy.path();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!copy.changed());
        // The word processor saves: a later modification time.
        writeFile(path, "v2");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(copy.modifiedAtStart() + 5000),
                                 QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(copy.changed());
        QCOMPARE(copy.readBack().value_or(QByteArray()), QByteArray("v2"));
    }
    QVERIFY(!QFileInfo::exists(path));

    // An exception on the way out still deletes the copy.
    try {
        EditCopy copy(platform, 10, QStringLiteral("x.docx"), "v1");
        path = copy.path();
        throw ServiceError(QStringLiteral("încărcarea a eșuat"));
    } catch (const ServiceError &) {
    }
    QVERIFY(!QFileInfo::exists(path));
}

void TestContractFiles::purgeAtModuleStart()
{
    RecordingPlatform platform;
    QCOMPARE(WordEditor::purgeEditFolder(platform), 0); // no folder yet, none made
    QVERIFY(!QFileInfo::exists(platform.documentsDir() + QStringLiteral("/contracte_admin_edit")));
    const QString a = WordEditor::writeTempFile(platform, 1, QStringLiteral("a.docx"), "a");
    const QString b = WordEditor::writeTempFile(platform, 2, QStringLiteral("b.pdf"), "b");
    const QString own = WordEditor::editFolder(platform) + QStringLiteral("/nota_utilizator.txt");
    writeFile(own, "păstrat");
    QCOMPARE(WordEditor::purgeEditFolder(platform), 2);
    QVERIFY(!QFileInfo::exists(a));
    QVERIFY(!QFileInfo::exists(b));
    QVERIFY(QFileInfo::exists(own));
}

// A second start of the module (another running instance of the program)
// leaves the copies still being edited, and their word processors' lock
// files, where they are; a copy whose instance ended goes with its lock and
// the word processors' lock files beside it.
void TestContractFiles::purgeSparesCopiesInUse()
{
    RecordingPlatform platform;
    const QString folder = WordEditor::editFolder(platform);
    auto live = std::make_unique<EditCopy>(platform, 1, QStringLiteral("Contract lung.docx"), "în lucru");
    const QString livePath = live->path();
    const QString liveName = QFileInfo(livePath).fileName();
    QVERIFY(QFileInfo::exists(livePath + kCopyLockSuffix));

    // A copy whose instance ended: its lock names a process that is gone.
    const QString ended = WordEditor::writeTempFile(platform, 2, QStringLiteral("vechi.docx"), "vechi");
    const QString endedName = QFileInfo(ended).fileName();
    {
        QLockFile held(ended + kCopyLockSuffix);
        QVERIFY(held.tryLock(0));
        QFile file(ended + kCopyLockSuffix);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        held.unlock();
        content.replace(0, content.indexOf('\n'), "2147483000");
        writeFile(ended + kCopyLockSuffix, content);
    }
    // A copy left without any lock (an earlier version, a crash before it).
    const QString bare = WordEditor::writeTempFile(platform, 3, QStringLiteral("b.pdf"), "b");
    // The word processors' lock files beside each.
    const QStringList wordLocks{QStringLiteral("~$") + liveName.mid(2), QStringLiteral(".~lock.") + liveName + QLatin1Char('#'),
                                QStringLiteral("~$") + endedName.mid(2), QStringLiteral(".~lock.") + endedName + QLatin1Char('#')};
    for (const QString &name : wordLocks)
        writeFile(folder + QLatin1Char('/') + name, "lock");

    QCOMPARE(WordEditor::purgeEditFolder(platform), 2);
    QVERIFY(QFileInfo::exists(livePath));
    QCOMPARE(WordEditor::readBytes(livePath).value_or(QByteArray()), QByteArray("în lucru"));
    QVERIFY(QFileInfo::exists(livePath + kCopyLockSuffix));
    QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + wordLocks.at(0)));
    QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + wordLocks.at(1)));
    for (const QString &gone : {ended, ended + kCopyLockSuffix, bare, folder + QLatin1Char('/') + wordLocks.at(2),
                                folder + QLatin1Char('/') + wordLocks.at(3)})
        QVERIFY2(!QFileInfo::exists(gone), qPrintable(gone));

    // The copy still locked after a second start; once its editing ends it
    // goes with its lock, and the next start takes the word processor's
    // files it left.
    QCOMPARE(WordEditor::purgeEditFolder(platform), 0);
    QVERIFY(QFileInfo::exists(livePath));
    live.reset();
    QVERIFY(!QFileInfo::exists(livePath));
    QVERIFY(!QFileInfo::exists(livePath + kCopyLockSuffix));
    QCOMPARE(WordEditor::purgeEditFolder(platform), 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

void TestContractFiles::wordProcessors_data()
{
    QTest::addColumn<bool>("macOS");
    QTest::addColumn<QStringList>("installed"); // macOS applications, or programs on the PATH
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("word");
    QTest::addColumn<bool>("libreOffice");
    QTest::addColumn<QStringList>("commands");

    const QString w = QStringLiteral("Microsoft Word");
    const QString l = QStringLiteral("LibreOffice");
    QTest::newRow("macOS: none installed") << true << QStringList{} << 0 << false << false << QStringList{};
    QTest::newRow("macOS: Word") << true << QStringList{w} << 0 << true << false
                                 << QStringList{"run open -a|Microsoft Word|{path}"};
    QTest::newRow("macOS: LibreOffice") << true << QStringList{l} << 0 << false << true
                                        << QStringList{"run open -a|LibreOffice|{path}"};
    QTest::newRow("macOS: both, open fails")
        << true << QStringList{w, l} << 1 << false << false
        << QStringList{"run open -a|Microsoft Word|{path}", "run open -a|LibreOffice|{path}"};
    // Linux: Word never; LibreOffice found on the PATH, started detached.
    QTest::newRow("Linux: libreoffice") << false << QStringList{w, QStringLiteral("libreoffice")} << 0 << false << true
                                        << QStringList{"detached {root}/bin/libreoffice {path}"};
    QTest::newRow("Linux: only soffice") << false << QStringList{QStringLiteral("soffice")} << 0 << false << true
                                         << QStringList{"detached {root}/bin/soffice {path}"};
    QTest::newRow("Linux: none") << false << QStringList{w, l} << 0 << false << false << QStringList{};
}

void TestContractFiles::wordProcessors()
{
    QFETCH(bool, macOS);
    QFETCH(QStringList, installed);
    QFETCH(int, exitCode);
    QFETCH(bool, word);
    QFETCH(bool, libreOffice);
    QFETCH(QStringList, commands);
    RecordingPlatform platform;
    platform.macOS = macOS;
    if (macOS)
        platform.macApplications = installed;
    else
        platform.programsOnPath = installed;
    QCOMPARE(WordEditor::wordInstalled(platform), macOS && installed.contains(QStringLiteral("Microsoft Word")));
    QCOMPARE(WordEditor::libreOfficeInstalled(platform), libreOffice || (!commands.isEmpty() && exitCode != 0));

    const QString path = WordEditor::writeTempFile(platform, 1, QStringLiteral("a.docx"), "x");
    platform.processAnswers.enqueue(ProcessResult{true, exitCode, {}, {}});
    platform.processAnswers.enqueue(ProcessResult{true, exitCode, {}, {}});
    QCOMPARE(await(WordEditor::openInWord(platform, path)), word);
    QCOMPARE(await(WordEditor::openInLibreOffice(platform, path)), libreOffice);
    QStringList seen;
    for (const RecordingPlatform::ProcessCall &p : std::as_const(platform.processes))
        seen << (p.detached ? QStringLiteral("detached ") : QStringLiteral("run ")) + p.program + QLatin1Char(' ')
                    + p.arguments.join(QLatin1Char('|'));
    QStringList expected;
    for (QString command : commands)
        expected << command.replace(QStringLiteral("{path}"), path).replace(QStringLiteral("{root}"), platform.root());
    QCOMPARE(seen, expected);
}

void TestContractFiles::openFailingToStartIsAnError()
{
    RecordingPlatform platform;
    platform.macOS = true;
    platform.macApplications = {QStringLiteral("Microsoft Word")};
    platform.processAnswers.enqueue(ProcessResult{false, -1, {}, {}});
    QCOMPARE(failureText(WordEditor::openInWord(platform, QStringLiteral("/tmp/a.docx"))),
             u"Aplicația Microsoft Word nu a putut fi pornită.");
}

void TestContractFiles::appStore()
{
    RecordingPlatform platform;
    platform.openSucceeds = false; // the outcome is ignored
    WordEditor::openAppStoreForWord(platform);
    QCOMPARE(platform.calls, (QStringList{QStringLiteral("openUrl macappstore://apps.apple.com/app/id462054704")}));
}

QTEST_MAIN(TestContractFiles)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_contract_files.moc"
