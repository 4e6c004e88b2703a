#include "core/app_context.h"
#include "screens/update/update_screen.h"
#include "services/update_installer.h"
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
#include <QTest>

using namespace zentrix;
using namespace zentrix::testing;

Q_DECLARE_METATYPE(QList<ProcessResult>)

class TestUpdateScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout();
    void macInstall_data();
    void macInstall();
    void linuxKeepsTheDownload();
    void downloadFailure_data();
    void downloadFailure();
    void installerScriptAsset();
    void bundlePath();

private:
    static constexpr int kBuild = 23;
};

namespace {

ProcessResult exitCode(int code)
{
    return ProcessResult{true, code, {}, {}};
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
    QTest::addColumn<bool>("appInImage");
    QTest::addColumn<bool>("bashStarts");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("quits");

    const QString attach = QStringLiteral("/usr/bin/hdiutil attach -nobrowse -readonly -noautoopen -mountpoint MOUNT DMG");
    const QString codesign = QStringLiteral("/usr/bin/codesign --verify --deep --strict APP");
    const QString spctl = QStringLiteral("/usr/sbin/spctl --assess --type execute APP");
    const QString detach = QStringLiteral("/usr/bin/hdiutil detach MOUNT -quiet");
    const QString chmod = QStringLiteral("/bin/chmod +x SCRIPT");
    const QString bash = QStringLiteral("detached /bin/bash SCRIPT DMG BUNDLE 4242");
    const QString refused = QStringLiteral("Actualizarea descărcată nu a trecut verificarea (%1). Instalarea automată a "
                                           "fost oprită; instalați manual versiunea nouă.");
    const QString installing = QStringLiteral("Se instalează versiunea nouă...\nApp-ul se va închide automat și se va "
                                              "redeschide după 5-10 secunde.");

    QTest::newRow("signed image installs") << QList<ProcessResult>() << true << true
                                           << QStringList{attach, codesign, spctl, detach, chmod, bash} << installing
                                           << true;
    QTest::newRow("unsigned image is refused")
        << QList<ProcessResult>{exitCode(0), exitCode(1)} << true << true << QStringList{attach, codesign, detach}
        << refused.arg(QStringLiteral("semnătura aplicației nu este validă")) << false;
    QTest::newRow("gatekeeper refuses")
        << QList<ProcessResult>{exitCode(0), exitCode(0), exitCode(3)} << true << true
        << QStringList{attach, codesign, spctl, detach}
        << refused.arg(QStringLiteral("aplicația nu este acceptată de sistem (Gatekeeper)")) << false;
    QTest::newRow("image does not mount") << QList<ProcessResult>{exitCode(1)} << true << true << QStringList{attach}
                                          << refused.arg(QStringLiteral("imaginea nu a putut fi montată")) << false;
    QTest::newRow("no application in the image")
        << QList<ProcessResult>() << false << true << QStringList{attach, detach}
        << refused.arg(QStringLiteral("imaginea nu conține aplicația")) << false;
    QTest::newRow("bash does not start: image mounted for the user")
        << QList<ProcessResult>() << true << false
        << QStringList{attach, codesign, spctl, detach, chmod, bash, QStringLiteral("/usr/bin/hdiutil attach DMG")}
        << QStringLiteral("Auto-install eșuat (/bin/bash nu a putut fi pornit). Fallback la instalare manuală.") << false;
    QTest::newRow("manual mount fails: image opened")
        << QList<ProcessResult>{exitCode(0), exitCode(0), exitCode(0), exitCode(0), exitCode(0), exitCode(1)} << true
        << false
        << QStringList{attach, codesign, spctl, detach, chmod, bash, QStringLiteral("/usr/bin/hdiutil attach DMG"),
                       QStringLiteral("/usr/bin/open DMG")}
        << QStringLiteral("Auto-install eșuat (/bin/bash nu a putut fi pornit). Fallback la instalare manuală.") << false;
}

void TestUpdateScreen::macInstall()
{
    QFETCH(QList<ProcessResult>, answers);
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
    platform.executable = platform.root() + QStringLiteral("/Applications/ZENTRIX III.app/Contents/MacOS/zentrix3");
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
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(screen.downloading());
    QVERIFY(!button->isVisible());
    QVERIFY(screen.findChild<QProgressBar *>(QStringLiteral("progress"))->isVisible());
    QVERIFY(waitUntil([&] {
        return platform.processes.size() == commands.size() && (!quits || platform.calls.contains(QStringLiteral("quit")));
    }));
    QTest::qWait(50);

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
        line.replace(platform.root() + QStringLiteral("/Applications/ZENTRIX III.app"), QStringLiteral("BUNDLE"));
        seen << line;
    }
    QCOMPARE(seen, commands);
    QCOMPARE(platform.calls.contains(QStringLiteral("quit")), quits);
    QCOMPARE(screen.statusMessage(), status);
    QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("progressText"))->text(), status);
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

void TestUpdateScreen::linuxKeepsTheDownload()
{
    TestEnv env;
    installDemoScenario(env.backend());
    UpdateScreen screen(env.context(), kBuild, QString());
    screen.setStepDelayMs(10);
    screen.show();
    QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("platforma"))->text(), QStringLiteral("Platformă: linux"));
    screen.downloadUpdate();
    QVERIFY(waitUntil([&] { return !screen.imagePath().isEmpty(); }));
    QVERIFY(env.platform().processes.isEmpty());
    QVERIFY(!env.platform().calls.contains(QStringLiteral("quit")));
    QCOMPARE(screen.statusMessage(),
             QStringLiteral("Versiunea nouă (build 23) a fost descărcată. Instalarea automată este disponibilă doar pe "
                            "macOS; instalați manual versiunea nouă."));
    QCOMPARE(screen.imagePath(), QDir(env.platform().tempDir()).filePath(QStringLiteral("zentrix3_update_v23.dmg")));
    QVERIFY(QFile::exists(screen.imagePath()));
    QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("imagePath"))->text(),
             QStringLiteral("Imaginea descărcată: ") + screen.imagePath());
    QCOMPARE(screen.progress(), 1.0);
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

QTEST_MAIN(TestUpdateScreen)
#include "tst_update_screen.moc"
