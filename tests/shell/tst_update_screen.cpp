#include "core/app_context.h"
#include "screens/update/update_screen.h"
#include "services/update/update_installer.h"
#include "await.h"
#include "scenario/demo_scenario.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::update;

} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(ZENTRIX_TEST_FILE_ID::ProcessResult)
namespace ZENTRIX_TEST_FILE_ID {
} // namespace ZENTRIX_TEST_FILE_ID
Q_DECLARE_METATYPE(QList<ZENTRIX_TEST_FILE_ID::ProcessResult>)
namespace ZENTRIX_TEST_FILE_ID {

class TestUpdateScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout();
    void macInstall_data();
    void macInstall();
    void nothingToDownload_data();
    void nothingToDownload();
    void downloadFailure_data();
    void downloadFailure();
    void installerScriptAsset();
    void bundlePath();
    void teamIdentifier_data();
    void teamIdentifier();
    void installerScriptRefusesBadArguments_data();
    void installerScriptRefusesBadArguments();

private:
    static constexpr int kBuild = 23;
};

namespace {

ProcessResult exitCode(int code)
{
    return ProcessResult{true, code, {}, {}};
}

// What "codesign -dv" writes (on standard error) for a signed bundle.
ProcessResult team(const QString &id)
{
    return ProcessResult{true, 0, {},
                         QByteArray("Executable=/Applications/ZENTRIX III.app/Contents/MacOS/zentrix3\n"
                                    "Identifier=ro.zentrix.zentrix3\nFormat=app bundle with Mach-O thin (arm64)\n"
                                    "TeamIdentifier=")
                             + id.toUtf8() + "\nSealed Resources version=2 rules=13 files=42\n"};
}

QString describe(const RecordingPlatform::ProcessCall &call)
{
    return (call.detached ? QStringLiteral("detached ") : QString()) + call.program + QLatin1Char(' ')
        + call.arguments.join(QLatin1Char(' '));
}

} // namespace

void TestUpdateScreen::layout()
{
    TestEnv env;
    UpdateScreen withMessage(env.context(), 23, QStringLiteral("Îmbunătățiri <b>catalog</b>"));
    QCOMPARE(withMessage.findChild<QLabel *>(QStringLiteral("updateTitle"))->text(),
             QStringLiteral("Actualizare disponibilă"));
    QCOMPARE(withMessage.findChild<QLabel *>(QStringLiteral("versiuneaDvs"))->text(), QStringLiteral("Versiunea dvs: 22"));
    QCOMPARE(withMessage.findChild<QLabel *>(QStringLiteral("versiuneaNoua"))->text(),
             QStringLiteral("Versiunea nouă: 23"));
    auto *mesaj = withMessage.findChild<QLabel *>(QStringLiteral("mesaj"));
    QCOMPARE(mesaj->text(), QStringLiteral("Îmbunătățiri <b>catalog</b>"));
    QCOMPARE(mesaj->textFormat(), Qt::PlainText);
    QCOMPARE(withMessage.findChild<QLabel *>(QStringLiteral("avertisment"))->text(),
             QStringLiteral("Aplicația nu poate fi utilizată până la actualizare."));
    QCOMPARE(withMessage.findChild<QPushButton *>(QStringLiteral("descarca"))->text(),
             QStringLiteral("Descarcă actualizarea"));
    UpdateScreen without(env.context(), 23, QString());
    QVERIFY(!without.findChild<QLabel *>(QStringLiteral("mesaj")));
}

void TestUpdateScreen::macInstall_data()
{
    QTest::addColumn<QList<ProcessResult>>("answers");
    QTest::addColumn<bool>("bundleExists");
    QTest::addColumn<bool>("appInImage");
    QTest::addColumn<bool>("bashStarts");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("quits");

    const QString runningTeam = QStringLiteral("/usr/bin/codesign -dv --verbose=2 BUNDLE");
    const QString attach = QStringLiteral("/usr/bin/hdiutil attach -nobrowse -readonly -noautoopen -mountpoint MOUNT DMG");
    const QString codesign = QStringLiteral("/usr/bin/codesign --verify --deep --strict APP");
    const QString newTeam = QStringLiteral("/usr/bin/codesign -dv --verbose=2 APP");
    const QString spctl = QStringLiteral("/usr/sbin/spctl --assess --type execute APP");
    const QString detach = QStringLiteral("/usr/bin/hdiutil detach MOUNT -quiet");
    const QString chmod = QStringLiteral("/bin/chmod +x SCRIPT");
    // The script gets the checked application's name, not "the first *.app".
    const QString bash = QStringLiteral("detached /bin/bash SCRIPT DMG BUNDLE 4242 ZENTRIX III.app");
    const QString manualMount = QStringLiteral("/usr/bin/hdiutil attach DMG");
    const QString refused = QStringLiteral("Actualizarea descărcată nu a trecut verificarea (%1). Instalarea automată a "
                                           "fost oprită; instalați manual versiunea nouă.");
    const QString installing = QStringLiteral("Se instalează versiunea nouă...\nApp-ul se va închide automat și se va "
                                              "redeschide după 5-10 secunde.");
    const QString bashFailed =
        QStringLiteral("Auto-install eșuat (/bin/bash nu a putut fi pornit). Fallback la instalare manuală.");
    const ProcessResult ok = exitCode(0);
    const ProcessResult ours = team(QStringLiteral("ABCDE12345"));
    const ProcessResult theirs = team(QStringLiteral("ZZZZZ99999"));
    const ProcessResult unsignedTeam = team(QStringLiteral("not set"));

    QTest::newRow("image of the same team installs")
        << QList<ProcessResult>{ours, ok, ok, ours} << true << true << true
        << QStringList{runningTeam, attach, codesign, newTeam, spctl, detach, chmod, bash} << installing << true;
    QTest::newRow("unsigned image is refused")
        << QList<ProcessResult>{ours, ok, exitCode(1)} << true << true << true
        << QStringList{runningTeam, attach, codesign, detach}
        << refused.arg(QStringLiteral("semnătura aplicației nu este validă")) << false;
    QTest::newRow("notarised image of another maker is refused")
        << QList<ProcessResult>{ours, ok, ok, theirs} << true << true << true
        << QStringList{runningTeam, attach, codesign, newTeam, detach}
        << refused.arg(QStringLiteral("aplicația este semnată de alt dezvoltator")) << false;
    QTest::newRow("image without a team is refused")
        << QList<ProcessResult>{ours, ok, ok, unsignedTeam} << true << true << true
        << QStringList{runningTeam, attach, codesign, newTeam, detach}
        << refused.arg(QStringLiteral("aplicația este semnată de alt dezvoltator")) << false;
    QTest::newRow("running copy without a team installs nothing")
        << QList<ProcessResult>{unsignedTeam} << true << true << true << QStringList{runningTeam}
        << refused.arg(QStringLiteral("aplicația instalată nu are o semnătură de dezvoltator")) << false;
    QTest::newRow("codesign cannot read the running copy")
        << QList<ProcessResult>{ProcessResult{true, 1, {}, "TeamIdentifier=ABCDE12345\n"}} << true << true << true
        << QStringList{runningTeam}
        << refused.arg(QStringLiteral("aplicația instalată nu are o semnătură de dezvoltator")) << false;
    QTest::newRow("gatekeeper refuses")
        << QList<ProcessResult>{ours, ok, ok, ours, exitCode(3)} << true << true << true
        << QStringList{runningTeam, attach, codesign, newTeam, spctl, detach}
        << refused.arg(QStringLiteral("aplicația nu este acceptată de sistem (Gatekeeper)")) << false;
    QTest::newRow("image does not mount")
        << QList<ProcessResult>{ours, exitCode(1)} << true << true << true << QStringList{runningTeam, attach}
        << refused.arg(QStringLiteral("imaginea nu a putut fi montată")) << false;
    QTest::newRow("no application in the image")
        << QList<ProcessResult>{ours} << true << false << true << QStringList{runningTeam, attach, detach}
        << refused.arg(QStringLiteral("imaginea nu conține aplicația")) << false;
    QTest::newRow("bash does not start: image mounted for the user")
        << QList<ProcessResult>{ours, ok, ok, ours} << true << true << false
        << QStringList{runningTeam, attach, codesign, newTeam, spctl, detach, chmod, bash, manualMount} << bashFailed
        << false;
    QTest::newRow("manual mount fails: image opened")
        << QList<ProcessResult>{ours, ok, ok, ours, ok, ok, ok, exitCode(1)} << true << true << false
        << QStringList{runningTeam, attach, codesign, newTeam, spctl, detach, chmod, bash, manualMount,
                       QStringLiteral("/usr/bin/open DMG")}
        << bashFailed << false;
    QTest::newRow("no application bundle: the program stays open")
        << QList<ProcessResult>() << false << true << true << QStringList{manualMount}
        << QStringLiteral("Auto-install eșuat (pachetul aplicației nu a fost găsit: BUNDLE). Fallback la instalare "
                          "manuală.")
        << false;
}

void TestUpdateScreen::macInstall()
{
    QFETCH(QList<ProcessResult>, answers);
    QFETCH(bool, bundleExists);
    QFETCH(bool, appInImage);
    QFETCH(bool, bashStarts);
    QFETCH(QStringList, commands);
    QFETCH(QString, status);
    QFETCH(bool, quits);
    TestEnv env;
    installDemoScenario(env.backend());
    RecordingPlatform &platform = env.platform();
    platform.macOS = true;
    platform.detachedStarts = bashStarts;
    const QString bundle = platform.root() + QStringLiteral("/Applications/ZENTRIX III.app");
    platform.executable = bundle + QStringLiteral("/Contents/MacOS/zentrix3");
    if (bundleExists)
        QVERIFY(QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS")));
    for (const ProcessResult &answer : answers)
        platform.processAnswers.enqueue(answer);
    UpdateInstaller installer(platform);
    const QString mount = installer.mountPoint();
    const QString app = mount + QStringLiteral("/ZENTRIX III.app");
    if (appInImage)
        QVERIFY(QDir().mkpath(app));

    UpdateScreen screen(env.context(), kBuild, QString());
    screen.setStepDelayMs(10);
    screen.show();
    auto *button = screen.findChild<QPushButton *>(QStringLiteral("descarca"));
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(screen.downloading());
    QVERIFY(!button->isVisible());
    QVERIFY(screen.findChild<QProgressBar *>(QStringLiteral("progress"))->isVisible());
    QVERIFY(waitUntil([&] {
        return platform.processes.size() == commands.size() && (!quits || platform.calls.contains(QStringLiteral("quit")));
    }));
    QVERIFY(waitUntil(
        [&] { return QString(screen.statusMessage()).replace(bundle, QStringLiteral("BUNDLE")) == status; }));

    const QString dmg = QDir(platform.tempDir()).filePath(QStringLiteral("zentrix3_update_v23.dmg"));
    QFile image(dmg);
    QVERIFY(image.open(QIODevice::ReadOnly));
    QCOMPARE(image.readAll(), demo::diskImage());
    QVERIFY(!QFile::exists(QDir(platform.documentsDir()).filePath(QStringLiteral("zentrix3_update_v23.dmg"))));

    QString script;
    for (const auto &call : platform.processes) {
        if (call.program == QLatin1String("/bin/bash"))
            script = call.arguments.value(0);
    }
    QStringList seen;
    for (const auto &call : platform.processes) {
        QString line = describe(call);
        line.replace(app, QStringLiteral("APP")).replace(mount, QStringLiteral("MOUNT")).replace(dmg, QStringLiteral("DMG"));
        if (!script.isEmpty())
            line.replace(script, QStringLiteral("SCRIPT"));
        line.replace(bundle, QStringLiteral("BUNDLE"));
        seen << line;
    }
    QCOMPARE(seen, commands);
    QCOMPARE(platform.calls.contains(QStringLiteral("quit")), quits);
    QCOMPARE(QString(screen.statusMessage()).replace(bundle, QStringLiteral("BUNDLE")), status);
    QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("progressText"))->text(), screen.statusMessage());
    QVERIFY(screen.downloading());
    if (!script.isEmpty()) {
        // The script sits in the private folder beside the image, not runnable by others.
        QCOMPARE(QFileInfo(script).absolutePath(), QFileInfo(dmg).absolutePath());
        QVERIFY(QFileInfo(script).fileName().startsWith(QStringLiteral("zentrix3_install_")));
        QFile text(script);
        QVERIFY(text.open(QIODevice::ReadOnly));
        QVERIFY(text.readAll().startsWith("#!/bin/bash"));
    }
    if (!quits)
        QCOMPARE(screen.imagePath(), dmg);
    const RecordedRequest request = env.backend().last(paths::kMain, QStringLiteral("download_update"));
    QCOMPARE(request.queryValue(QStringLiteral("platforma")), QStringLiteral("macos"));
    QCOMPARE(request.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
    QVERIFY(!request.hasHeader("Authorization"));
}

void TestUpdateScreen::nothingToDownload_data()
{
    QTest::addColumn<bool>("macOS");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("error");
    const QString older = QStringLiteral("Serverul nu oferă o versiune mai nouă decât cea instalată (build 22); "
                                         "actualizarea nu poate fi instalată.");
    QTest::newRow("linux: how to get the new version")
        << false << 23
        << QStringLiteral("Există o versiune nouă (build 23). Pe Linux actualizarea nu se descarcă din aplicație: "
                          "instalați versiunea nouă de la producător sau cereți-o administratorului.")
        << QString();
    QTest::newRow("same build on macOS is not installed") << true << 22 << QString() << older;
    QTest::newRow("older build on macOS is not installed") << true << 21 << QString() << older;
    QTest::newRow("no build on macOS") << true << 0 << QString() << older;
    QTest::newRow("same build on linux") << false << 22 << QString() << older;
}

void TestUpdateScreen::nothingToDownload()
{
    QFETCH(bool, macOS);
    QFETCH(int, build);
    QFETCH(QString, notice);
    QFETCH(QString, error);
    TestEnv env;
    installDemoScenario(env.backend());
    env.platform().macOS = macOS;
    UpdateScreen screen(env.context(), build, QString());
    screen.show();
    QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("platforma"))->text(),
             macOS ? QStringLiteral("Platformă: macos") : QStringLiteral("Platformă: linux"));
    QVERIFY(!screen.canDownload());
    QVERIFY(!screen.findChild<QPushButton *>(QStringLiteral("descarca"))->isVisible());
    auto *manual = screen.findChild<QLabel *>(QStringLiteral("instalareManuala"));
    QCOMPARE(manual ? manual->text() : QString(), notice);
    auto *box = screen.findChild<QLabel *>(QStringLiteral("errorBox"));
    QCOMPARE(box->isVisible() ? box->text() : QString(), error);
    // Nothing is fetched, even when asked directly: the call returns at once.
    screen.downloadUpdate();
    QVERIFY(!screen.downloading());
    QCOMPARE(env.backend().count(paths::kMain, QStringLiteral("download_update")), 0);
    QVERIFY(env.platform().processes.isEmpty());
    QVERIFY(QDir(env.platform().tempDir()).entryList(QDir::Files).isEmpty());
}

void TestUpdateScreen::downloadFailure_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::newRow("server error") << FakeReply::failure(QStringLiteral("x"), 500);
    QTest::newRow("empty body") << FakeReply::bytes(QByteArray());
    QTest::newRow("dropped") << FakeReply::dropped();
}

void TestUpdateScreen::downloadFailure()
{
    QFETCH(FakeReply, reply);
    TestEnv env;
    env.platform().macOS = true;
    env.backend().reply(paths::kMain, QStringLiteral("download_update"), reply);
    UpdateScreen screen(env.context(), kBuild, QString());
    screen.show();
    screen.downloadUpdate();
    QVERIFY(waitUntil([&] { return !screen.downloading(); }));
    QCOMPARE(screen.error(), QStringLiteral("Nu s-a putut descărca actualizarea.\nVerificați conexiunea la internet."));
    auto *box = screen.findChild<QLabel *>(QStringLiteral("errorBox"));
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), screen.error());
    QVERIFY(screen.findChild<QPushButton *>(QStringLiteral("descarca"))->isVisible());
    QVERIFY(env.platform().processes.isEmpty());
}

void TestUpdateScreen::installerScriptAsset()
{
    QFile asset(UpdateInstaller::kScriptAsset);
    QVERIFY(asset.open(QIODevice::ReadOnly));
    const QByteArray text = asset.readAll();
    QVERIFY(text.startsWith("#!/bin/bash"));
    // Every use of a variable is quoted: nothing is left once the quoted
    // parts of each line are taken away.
    const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    const QRegularExpression variable(QStringLiteral("\\$[A-Z_]"));
    for (QString line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        line.remove(quoted);
        QVERIFY2(!line.contains(variable), qPrintable(line));
    }
    QProcess bash;
    bash.start(QStringLiteral("/bin/bash"), {QStringLiteral("-n")});
    QVERIFY(bash.waitForStarted());
    bash.write(text);
    bash.closeWriteChannel();
    QVERIFY(bash.waitForFinished());
    QCOMPARE(bash.exitCode(), 0);
}

void TestUpdateScreen::bundlePath()
{
    TestEnv env;
    env.platform().executable = QStringLiteral("/Applications/Zentrix Test.app/Contents/MacOS/zentrix3");
    UpdateInstaller installer(env.platform());
    QCOMPARE(installer.bundlePath(), QStringLiteral("/Applications/Zentrix Test.app"));
    QCOMPARE(UpdateInstaller::imageFileName(23), QStringLiteral("zentrix3_update_v23.dmg"));
}

void TestUpdateScreen::teamIdentifier_data()
{
    QTest::addColumn<ProcessResult>("display");
    QTest::addColumn<QString>("team");
    QTest::newRow("signed") << team(QStringLiteral("ABCDE12345")) << "ABCDE12345";
    QTest::newRow("ad-hoc") << team(QStringLiteral("not set")) << "";
    QTest::newRow("no team line") << ProcessResult{true, 0, {}, "Executable=/x\nSignature=adhoc\n"} << "";
    QTest::newRow("codesign failed") << ProcessResult{true, 1, {}, "TeamIdentifier=ABCDE12345\n"} << "";
    QTest::newRow("not started") << ProcessResult{} << "";
    QTest::newRow("team inside another line does not count")
        << ProcessResult{true, 0, {}, "Note: TeamIdentifier=EVIL\n"} << "";
}

void TestUpdateScreen::teamIdentifier()
{
    QFETCH(ProcessResult, display);
    QFETCH(QString, team);
    QCOMPARE(UpdateInstaller::teamIdentifier(display), team);
}

void TestUpdateScreen::installerScriptRefusesBadArguments_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("pid");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("message");
    QTest::newRow("no application name") << "/Applications/Z.app" << "1" << "" << "invalid application name";
    QTest::newRow("a path instead of a name") << "/Applications/Z.app" << "1" << "../Evil.app"
                                              << "invalid application name";
    QTest::newRow("a hidden name") << "/Applications/Z.app" << "1" << ".Evil.app" << "invalid application name";
    QTest::newRow("not an application") << "/Applications/Z.app" << "1" << "Evil.pkg" << "invalid application name";
    QTest::newRow("bundle not an .app") << "/Applications/Z" << "1" << "Z.app" << "not an application bundle";
    QTest::newRow("bad process id") << "/Applications/Z.app" << "1;rm" << "Z.app" << "invalid process id";
    QTest::newRow("bundle missing") << "/nonexistent/Z.app" << "1" << "Z.app" << "application bundle missing";
}

void TestUpdateScreen::installerScriptRefusesBadArguments()
{
    // The script's own checks run before it touches the system's tools.
    QFETCH(QString, bundle);
    QFETCH(QString, pid);
    QFETCH(QString, appName);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("install.sh"));
    QVERIFY(QFile::copy(UpdateInstaller::kScriptAsset, script));
    const QString dmg = dir.filePath(QStringLiteral("image.dmg"));
    QFile image(dmg);
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.close();
    QProcess bash;
    bash.start(QStringLiteral("/bin/bash"), {script, dmg, bundle, pid, appName});
    QVERIFY(bash.waitForFinished());
    QCOMPARE(bash.exitCode(), 1);
    QVERIFY2(bash.readAllStandardError().contains(message.toUtf8()), qPrintable(message));
    QVERIFY(QFile::exists(script));
}

QTEST_MAIN(TestUpdateScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_update_screen.moc"
