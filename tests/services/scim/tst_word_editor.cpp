// The SCIM word-processor helper: its private folder, the model file names,
// the clean-up that keeps what the user changed, and which word processor
// opens a model on macOS and on Linux (through the recording platform).
#include "core/errors.h"
#include "services/scim/word_editor.h"
#include "await.h"
#include "recording_platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::scim;
using namespace zentrix::testing;

namespace {

void scimTouch(const QString &path, const QByteArray &content = QByteArrayLiteral("x"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

QStringList scimLeft(const QString &folder)
{
    QStringList left;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(folder).relativeFilePath(it.next());
    left.sort();
    return left;
}

} // namespace

class TestWordEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folderIsPrivateAndNeverBesideTheProgram();
    void plantedLinkIsRefused();
    void fileNames_data();
    void fileNames();
    void writeReplacesTheSameName();
    void cleanupKeepsWhatTheUserChanged_data();
    void cleanupKeepsWhatTheUserChanged();
    void cleanupLeavesAMissingFolderAlone();
    void openBest_data();
    void openBest();
    void macOpenThatCannotStartFails();
};

void TestWordEditor::folderIsPrivateAndNeverBesideTheProgram()
{
    for (const bool mac : {false, true}) {
        RecordingPlatform platform;
        platform.macOS = mac;
        platform.executable = platform.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS/zentrix3");
        const QString folder = WordEditor::getTempDir(platform);
        QCOMPARE(folder, platform.documentsDir() + QStringLiteral("/zentrix3_scim_temp"));
        QCOMPARE(QFile::permissions(folder) & 0x0077, QFileDevice::Permissions());
        QVERIFY(!QFileInfo::exists(platform.root() + QStringLiteral("/Apps/zentrix3_scim_temp")));

        // A folder others could read is tightened.
        QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
        QCOMPARE(WordEditor::getTempDir(platform), folder);
        QVERIFY(!(QFile::permissions(folder) & QFile::ReadOther));
    }
}

void TestWordEditor::plantedLinkIsRefused()
{
    RecordingPlatform platform;
    const QString elsewhere = platform.root() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::link(elsewhere, platform.documentsDir() + QStringLiteral("/zentrix3_scim_temp")));
    try {
        WordEditor::writeTempFile(platform, 1, QStringLiteral("model"), QByteArrayLiteral("PK"));
        QFAIL("a linked folder was used");
    } catch (const ServiceError &error) {
        QVERIFY(error.text().contains(QStringLiteral("zentrix3_scim_temp")));
    }
    QVERIFY(QDir(elsewhere).isEmpty());
    // The clean-up does not follow it either.
    scimTouch(elsewhere + QStringLiteral("/a_t1_1.docx"));
    QCOMPARE(await(WordEditor::cleanupOldDocxFiles(platform)), 0);
    QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("/a_t1_1.docx")));
}

void TestWordEditor::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    const QString suffix = QStringLiteral("_t15_1718000000000.docx");
    QTest::newRow("colon, slash and a blank") << "PO 01: Decizie/2024"
                                              << QStringLiteral("PO_01__Decizie_2024") + suffix;
    QTest::newRow("only reserved characters") << "\\/:*?\"<>|" << QStringLiteral("_________") + suffix;
    QTest::newRow("runs of blanks, tabs, a line break") << "Plan  \t anual\nv2"
                                                        << QStringLiteral("Plan_anual_v2") + suffix;
    QTest::newRow("diacritics, dots and hyphens stay") << QStringLiteral("Adeverință nr.3 - elev")
                                                       << QStringLiteral("Adeverință_nr.3_-_elev") + suffix;
    QTest::newRow("control characters go") << QStringLiteral("Raport\u0001\u0007\u202Excod.exe")
                                           << QStringLiteral("Raportxcod.exe") + suffix;
    QTest::newRow("empty") << QString() << suffix;
    QTest::newRow("long: 120 characters kept") << QString(300, QLatin1Char('a')) << QString(120, QLatin1Char('a')) + suffix;
    QTest::newRow("long in bytes: the name fits 255")
        << QString(200, QChar(0x4E2D)) << QString((255 - 23) / 3, QChar(0x4E2D)) + suffix;
}

void TestWordEditor::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(WordEditor::tempFileName(15, name, 1718000000000), file);
    QVERIFY(QFile::encodeName(file).size() <= 255);

    RecordingPlatform platform;
    const QString path = WordEditor::writeTempFile(platform, 15, name, QByteArrayLiteral("PK model"), 1718000000000);
    QCOMPARE(path, platform.documentsDir() + QStringLiteral("/zentrix3_scim_temp/") + file);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArrayLiteral("PK model"));
    QCOMPARE(written.permissions() & 0x0077, QFileDevice::Permissions());
}

void TestWordEditor::writeReplacesTheSameName()
{
    RecordingPlatform platform;
    const QString first = WordEditor::writeTempFile(platform, 3, QStringLiteral("Plan"), QByteArrayLiteral("one"), 7);
    const QString second = WordEditor::writeTempFile(platform, 3, QStringLiteral("Plan"), QByteArrayLiteral("two"), 7);
    QCOMPARE(first, second);
    QFile file(second);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArrayLiteral("two"));
    // The clean-up knows the second content as the one written.
    QCOMPARE(await(WordEditor::cleanupOldDocxFiles(platform, QDateTime::currentDateTimeUtc().addSecs(1))), 1);
}

void TestWordEditor::cleanupKeepsWhatTheUserChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("left as written") << "none" << true;
    QTest::newRow("edited and saved") << "edit" << false;
    QTest::newRow("written after the clean-up began") << "later" << false;
    QTest::newRow("a file the program did not write") << "foreign" << false;
    QTest::newRow("upper-case name, the program did not write") << "upper" << false;
    QTest::newRow("the list of written models is damaged") << "list" << false;
    QTest::newRow("replaced by a link") << "link" << false;
}

void TestWordEditor::cleanupKeepsWhatTheUserChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, deleted);
    RecordingPlatform platform;
    const QString folder = WordEditor::getTempDir(platform);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-5);
    QString path = WordEditor::writeTempFile(platform, 9, QStringLiteral("Model"), QByteArrayLiteral("PK original"));
    if (change == QLatin1String("edit")) {
        scimTouch(path, QByteArrayLiteral("PK edited by the user"));
    } else if (change == QLatin1String("foreign")) {
        QFile::remove(path);
        path = folder + QStringLiteral("/al_meu.docx");
        scimTouch(path);
    } else if (change == QLatin1String("upper")) {
        QFile::remove(path);
        path = folder + QStringLiteral("/RAPORT_t2_3.DOCX");
        scimTouch(path);
    } else if (change == QLatin1String("list")) {
        scimTouch(folder + QLatin1Char('/') + WordEditor::kWrittenListName, QByteArrayLiteral("{nu e json"));
    } else if (change == QLatin1String("link")) {
        const QString target = platform.root() + QStringLiteral("/target.docx");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        scimTouch(target, file.readAll());
        file.close();
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(target, path));
    }
    // Also present: a sub-folder's model and other files, which stay.
    scimTouch(folder + QStringLiteral("/sub/adanc_t1_1.docx"));
    scimTouch(folder + QStringLiteral("/nota.txt"));
    const QDateTime started = change == QLatin1String("later") ? before : QDateTime::currentDateTimeUtc().addMSecs(50);
    QCOMPARE(await(WordEditor::cleanupOldDocxFiles(platform, started)), deleted ? 1 : 0);
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !deleted);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/sub/adanc_t1_1.docx")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/nota.txt")));
}

void TestWordEditor::cleanupLeavesAMissingFolderAlone()
{
    RecordingPlatform platform;
    platform.macOS = true;
    platform.executable = platform.root() + QStringLiteral("/Apps/Z.app/Contents/MacOS/zentrix3");
    QCOMPARE(await(WordEditor::cleanupOldDocxFiles(platform)), 0);
    QVERIFY(!QFileInfo::exists(platform.documentsDir() + QStringLiteral("/zentrix3_scim_temp")));
    QVERIFY(!QFileInfo::exists(platform.root() + QStringLiteral("/Apps")));

    // Models written earlier go; the list forgets them.
    const QString a = WordEditor::writeTempFile(platform, 1, QStringLiteral("A"), QByteArrayLiteral("a"), 1);
    const QString b = WordEditor::writeTempFile(platform, 2, QStringLiteral("B"), QByteArrayLiteral("b"), 2);
    QCOMPARE(await(WordEditor::cleanupOldDocxFiles(platform, QDateTime::currentDateTimeUtc().addSecs(1))), 2);
    QVERIFY(!QFileInfo::exists(a) && !QFileInfo::exists(b));
    QCOMPARE(scimLeft(WordEditor::getTempDir(platform)), QStringList());
}

void TestWordEditor::openBest_data()
{
    QTest::addColumn<bool>("mac");
    QTest::addColumn<QStringList>("installed"); // macOS applications, or programs on the PATH
    QTest::addColumn<QList<int>>("exitCodes");  // the answers of "open", in order
    QTest::addColumn<bool>("defaultOpens");
    QTest::addColumn<QString>("application"); // "" for none
    QTest::addColumn<QStringList>("commands");

    const QString path = QStringLiteral("{path}");
    QTest::newRow("macOS: Word") << true << QStringList{"Microsoft Word", "LibreOffice"} << QList<int>{0} << true
                                 << "Microsoft Word" << QStringList{"run open -a|Microsoft Word|{path}"};
    QTest::newRow("macOS: Word fails, LibreOffice next")
        << true << QStringList{"Microsoft Word", "LibreOffice"} << QList<int>{1, 0} << true << "LibreOffice"
        << QStringList{"run open -a|Microsoft Word|{path}", "run open -a|LibreOffice|{path}"};
    QTest::newRow("macOS: only LibreOffice") << true << QStringList{"LibreOffice"} << QList<int>{0} << true
                                             << "LibreOffice" << QStringList{"run open -a|LibreOffice|{path}"};
    QTest::newRow("macOS: neither") << true << QStringList() << QList<int>() << true << "aplicația implicită"
                                    << QStringList{"openFile {path}"};
    QTest::newRow("macOS: LibreOffice fails, nothing opens")
        << true << QStringList{"LibreOffice"} << QList<int>{1} << false << ""
        << QStringList{"run open -a|LibreOffice|{path}", "openFile {path}"};
    QTest::newRow("Linux: libreoffice on the PATH")
        << false << QStringList{"libreoffice", "soffice"} << QList<int>() << true << "LibreOffice"
        << QStringList{"detached {root}/bin/libreoffice {path}"};
    QTest::newRow("Linux: only soffice") << false << QStringList{"soffice"} << QList<int>() << true << "LibreOffice"
                                         << QStringList{"detached {root}/bin/soffice {path}"};
    QTest::newRow("Linux: Word is never tried") << false << QStringList{"Microsoft Word"} << QList<int>() << true
                                                << "aplicația implicită" << QStringList{"openFile {path}"};
    QTest::newRow("Linux: nothing installed, no default application")
        << false << QStringList() << QList<int>() << false << "" << QStringList{"openFile {path}"};
    QTest::newRow("Linux: LibreOffice does not start") << false << QStringList{"soffice"} << QList<int>{-1} << true
                                                       << "aplicația implicită"
                                                       << QStringList{"detached {root}/bin/soffice {path}",
                                                                      "openFile {path}"};
}

void TestWordEditor::openBest()
{
    QFETCH(bool, mac);
    QFETCH(QStringList, installed);
    QFETCH(QList<int>, exitCodes);
    QFETCH(bool, defaultOpens);
    QFETCH(QString, application);
    QFETCH(QStringList, commands);
    RecordingPlatform platform;
    platform.macOS = mac;
    if (mac)
        platform.macApplications = installed;
    else
        platform.programsOnPath = installed;
    platform.openSucceeds = defaultOpens;
    for (const int code : exitCodes) {
        if (code < 0)
            platform.detachedStarts = false;
        else
            platform.processAnswers.enqueue(ProcessResult{true, code, {}, {}});
    }
    const QString path = WordEditor::writeTempFile(platform, 5, QStringLiteral("Decizie"), QByteArrayLiteral("PK"));
    platform.calls.clear();
    const std::optional<QString> opened = await(WordEditor::openBest(platform, path));
    QCOMPARE(opened.value_or(QString()), application);

    QStringList seen;
    qsizetype process = 0;
    for (const QString &call : std::as_const(platform.calls)) {
        if (call.startsWith(QLatin1String("openFile "))) {
            seen << call;
            continue;
        }
        const RecordingPlatform::ProcessCall &p = platform.processes.at(process++);
        seen << (p.detached ? QStringLiteral("detached ") + p.program + QLatin1Char(' ') + p.arguments.join(QLatin1Char('|'))
                            : QStringLiteral("run ") + p.program + QLatin1Char(' ') + p.arguments.join(QLatin1Char('|')));
    }
    QStringList expected;
    for (QString command : commands)
        expected << command.replace(QStringLiteral("{path}"), path).replace(QStringLiteral("{root}"), platform.root());
    QCOMPARE(seen, expected);
}

void TestWordEditor::macOpenThatCannotStartFails()
{
    RecordingPlatform platform;
    platform.macOS = true;
    platform.macApplications = {QStringLiteral("Microsoft Word")};
    platform.processAnswers.enqueue(ProcessResult{false, -1, {}, {}});
    QVERIFY(failureText(WordEditor::openBest(platform, platform.root() + QStringLiteral("/a.docx"))) != kNoFailure);
    QVERIFY(!platform.calls.contains(QStringLiteral("openFile ") + platform.root() + QStringLiteral("/a.docx")));
}

QTEST_GUILESS_MAIN(TestWordEditor)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_word_editor.moc"
