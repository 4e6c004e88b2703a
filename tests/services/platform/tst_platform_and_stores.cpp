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
#include <QTemporaryDir>
#include <QTest>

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
} // namespace

class TestPlatformAndStores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void privateDirIsOwnerOnly();
    void settingsPreferencesRoundTrip();
    void servicesAreRebuiltOnSignInChange();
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

QTEST_GUILESS_MAIN(TestPlatformAndStores)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_platform_and_stores.moc"
