#include "await.h"
#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "services/platform/qt_platform.h"
#include "services/platform/settings_preferences.h"
#include "test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {
// A feature service that counts how often it is built.
struct ProbeService {
    static inline int built = 0;
    QString cnp;
    static std::shared_ptr<ProbeService> create(AppContext &context)
    {
        ++built;
        auto s = std::make_shared<ProbeService>();
        if (const auto &session = context.auth().session())
            s->cnp = session->cnp;
        return s;
    }
};
// The Qt platform layer without its file dialogs (they need Qt Widgets).
class DialoglessPlatform : public QtPlatform {
public:
    QString openFileDialog(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QStringList openFilesDialog(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileDialog(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString directoryDialog(QWidget *, const QString &, const QString &) override { return {}; }
};
} // namespace

class TestPlatformAndStores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void privateDirIsOwnerOnly();
    void settingsPreferencesRoundTrip();
    void settingsDefaultFileIsTheOneQSettingsKeeps();
    void servicesAreRebuiltOnSignInChange();
    void openerExitStatusDecides_data();
    void openerExitStatusDecides();
};

void TestPlatformAndStores::privateDirIsOwnerOnly()
{
    QTemporaryDir root;
    const QString path = root.path() + QStringLiteral("/private");
    QCOMPARE(ensurePrivateDir(path), QFileInfo(path).absoluteFilePath());
    const auto perms = QFile::permissions(path);
    QVERIFY(perms & QFile::WriteOwner);
    QVERIFY(!(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)));

    // A folder that others can read is tightened.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ExeOther);
    QVERIFY(!ensurePrivateDir(path).isEmpty());
    QVERIFY(!(QFile::permissions(path) & QFile::ReadOther));

    // A planted symbolic link is refused.
    const QString link = root.path() + QStringLiteral("/link");
    QVERIFY(QFile::link(root.path(), link));
    QCOMPARE(ensurePrivateDir(link), QString());

    // (The desktop platform's own folder: tests/shell/tst_desktop_platform.cpp.)
}

void TestPlatformAndStores::settingsPreferencesRoundTrip()
{
    QTemporaryDir root;
    const QString file = root.path() + QStringLiteral("/prefs.ini");
    {
        SettingsPreferences prefs(file);
        QVERIFY(prefs.setValue(QStringLiteral("saved_user"), QStringLiteral("ana")));
        QVERIFY(prefs.setValue(QStringLiteral("saved_tip_cont"), 2));
        QVERIFY(prefs.setValue(QStringLiteral("show_forum"), false));
    }
    SettingsPreferences prefs(file);
    QCOMPARE(prefs.text(QStringLiteral("saved_user")), QStringLiteral("ana"));
    QCOMPARE(prefs.value(QStringLiteral("saved_tip_cont")).toInt(), 2);
    QCOMPARE(prefs.flag(QStringLiteral("show_forum"), true), false);
    QCOMPARE(prefs.flag(QStringLiteral("show_discipline"), true), true);
    QVERIFY(prefs.remove(QStringLiteral("saved_user")));
    QVERIFY(!prefs.contains(QStringLiteral("saved_user")));
}

// What stands at the default location's file name is looked at before
// QSettings opens it: the name looked at is the file QSettings keeps.
void TestPlatformAndStores::settingsDefaultFileIsTheOneQSettingsKeeps()
{
    const QSettings settings(QStringLiteral("ZENTRIX SOFTWARE"), QStringLiteral("ZENTRIX III"));
    QCOMPARE(SettingsPreferences::defaultFilePath(), settings.fileName());
}

void TestPlatformAndStores::servicesAreRebuiltOnSignInChange()
{
    TestEnv env;
    ProbeService::built = 0;
    auto first = env.context().service<ProbeService>();
    QCOMPARE(env.context().service<ProbeService>().get(), first.get());
    QCOMPARE(ProbeService::built, 1);
    QVERIFY(env.signIn(UserType::cadre));
    auto second = env.context().service<ProbeService>();
    QVERIFY(second.get() != first.get());
    QCOMPARE(second->cnp, QStringLiteral("1800101040011"));
    QCOMPARE(first->cnp, QString()); // an old holder keeps its own copy alive
}

void TestPlatformAndStores::openerExitStatusDecides_data()
{
    QTest::addColumn<QString>("target"); // "file" or an address
    QTest::addColumn<int>("exitCode");   // -1: no opener on the PATH
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    const QString noApp = QStringLiteral("Nu există o aplicație care să deschidă fișierul.");
    const QString noAddress = QStringLiteral("Nu s-a putut deschide adresa.");
    QTest::newRow("file opened") << "file" << 0 << true << "done";
    QTest::newRow("file, opener fails") << "file" << 3 << false << noApp;
    QTest::newRow("file, no opener") << "file" << -1 << false << noApp;
    QTest::newRow("address opened") << "https://exemplu.ro/a b?x=1&y=2" << 0 << true << "done";
    QTest::newRow("address, opener fails") << "https://exemplu.ro/doc.pdf" << 4 << false << noAddress;
    QTest::newRow("address, no opener") << "https://exemplu.ro/doc.pdf" << -1 << false << noAddress;
}

// The system's opener ("xdg-open") is run with the target as its one
// argument, and its exit status decides: a non-zero exit or an opener that
// cannot start is no open.
void TestPlatformAndStores::openerExitStatusDecides()
{
    QFETCH(QString, target);
    QFETCH(int, exitCode);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString seen = dir.filePath(QStringLiteral("seen.txt"));
    if (exitCode >= 0) {
        QFile opener(bin + QStringLiteral("/xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1'\nexit %2\n")
                         .arg(seen)
                         .arg(exitCode)
                         .toUtf8());
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    DialoglessPlatform platform;
    QString argument;
    OpenResult result;
    if (target == QLatin1String("file")) {
        argument = dir.filePath(QStringLiteral("-raport nou.pdf"));
        QFile file(argument);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        result = await(platform.openFile(argument));
    } else {
        const QUrl url(target);
        argument = url.toString(QUrl::FullyEncoded);
        result = await(platform.openUrl(url));
    }
    qputenv("PATH", path);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.message, message);
    if (exitCode >= 0) {
        // One argument, the whole path or address.
        QFile file(seen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("1\n") + argument + QLatin1Char('\n'));
    }
}

QTEST_GUILESS_MAIN(TestPlatformAndStores)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_platform_and_stores.moc"
