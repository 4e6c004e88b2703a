// The remembered password in the real system credential store. The ctest
// entry runs this program through tests/support/with_keyring.sh, which gives
// it a private, unlocked Secret Service; a second entry runs it with no
// D-Bus session at all.
#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "screens/login/login_screen.h"
#include "services/platform/keychain_credential_store.h"
#include "services/platform/settings_preferences.h"
#include "await.h"
#include "fake_backend.h"
#include "recording_navigator.h"
#include "recording_platform.h"
#include "scenario/demo_scenario.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::login;

namespace {

// Distinctive enough to be found in any form inside the settings file.
const QString kSecret = QStringLiteral("zx-Secret+9 țară");
const QByteArray kSecretAscii = QByteArrayLiteral("zx-Secret+9");

// Typed as a user would; the letters with diacritics have no key of their own
// in the test keyboard and are inserted.
void typePassword(QLineEdit *field)
{
    QTest::keyClicks(field, QString::fromLatin1(kSecretAscii));
    field->insert(kSecret.mid(kSecretAscii.size()));
}

// Every test run has a keychain service of its own.
QString uniqueService()
{
    return QStringLiteral("ZENTRIX III test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The log lines of the sign-in screen's category.
QStringList g_loginLog;
QtMessageHandler g_previousHandler = nullptr;

void recordLoginLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("zentrix.login"))
        g_loginLog << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

class TestLoginKeychain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void passwordKeptInTheKeychain();
    void withoutSecretService();

private:
    // A "program start": a new context over the same settings file and the
    // real keychain.
    std::unique_ptr<AppContext> start(const QString &service);
    struct Page {
        std::unique_ptr<LoginScreen> screen;
        RecordingNavigator navigator;
    };
    std::unique_ptr<Page> open(AppContext &context);
    void signInAsSchool(Page &page);

    FakeBackend m_backend;
    QTemporaryDir m_dir;
    QString m_settingsFile;
};

void TestLoginKeychain::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_settingsFile = m_dir.filePath(QStringLiteral("zentrix3.ini"));
    installDemoScenario(m_backend);
    m_backend.start();
    g_previousHandler = qInstallMessageHandler(recordLoginLog);
}

void TestLoginKeychain::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
}

std::unique_ptr<AppContext> TestLoginKeychain::start(const QString &service)
{
    AppContextParts parts;
    parts.api.serverUrl = m_backend.baseUrl();
    parts.api.connectTimeoutMs = 3000;
    parts.api.receiveTimeoutMs = 5000;
    parts.platform = std::make_unique<RecordingPlatform>();
    parts.preferences = std::make_unique<SettingsPreferences>(m_settingsFile);
    parts.credentials = std::make_unique<KeychainCredentialStore>(service);
    return std::make_unique<AppContext>(std::move(parts));
}

std::unique_ptr<TestLoginKeychain::Page> TestLoginKeychain::open(AppContext &context)
{
    auto page = std::make_unique<Page>();
    context.setNavigator(&page->navigator);
    page->screen = std::make_unique<LoginScreen>(context);
    page->screen->resize(900, 900);
    page->screen->show();
    LoginScreen *s = page->screen.get();
    if (!waitUntil([s] { return s->savedLoaded(); }, 15000))
        qFatal("remembered credentials were not read");
    return page;
}

void TestLoginKeychain::signInAsSchool(Page &page)
{
    // The demo account answers only its own password: answer this one here.
    m_backend.replyOnce(paths::kMain, QStringLiteral("login"),
                        FakeReply::envelope(QJsonObject{
                            {QStringLiteral("user"), QJsonObject{{QStringLiteral("utilizator"), demo::kSchoolUser},
                                                                 {QStringLiteral("id_unitate"), 105}}},
                            {QStringLiteral("token"), QStringLiteral("tok-keychain")}}));
    QTest::mouseClick(page.screen->findChild<QPushButton *>(QStringLiteral("autentificare")), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !page.navigator.calls.isEmpty(); }, 15000));
    QCOMPARE(page.navigator.calls.front(), QStringLiteral("go /meniu"));
}

void TestLoginKeychain::passwordKeptInTheKeychain()
{
    if (qEnvironmentVariable("ZENTRIX_TEST_KEYRING") != QLatin1String("1"))
        QFAIL("run through tests/support/with_keyring.sh: it gives this test a private Secret Service");
    QFile::remove(m_settingsFile);
    g_loginLog.clear();
    const QString service = uniqueService();
    {
        auto context = start(service);
        auto page = open(*context);
        LoginScreen *s = page->screen.get();
        QVERIFY(!s->areSalvate());
        QTest::keyClicks(s->findChild<QLineEdit *>(QStringLiteral("utilizator")), demo::kSchoolUser);
        typePassword(s->findChild<QLineEdit *>(QStringLiteral("parola")));
        s->findChild<QCheckBox *>(QStringLiteral("memoreaza"))->click();
        signInAsSchool(*page);
        QCOMPARE(m_backend.last(paths::kMain, QStringLiteral("login")).json().value(QStringLiteral("parola")).toString(),
                 kSecret);
        // The store answers with the password from the Secret Service.
        KeychainCredentialStore keychain(service);
        QCOMPARE(await(keychain.read(QStringLiteral("saved_parola"))), std::optional<QString>(kSecret));
        context->setNavigator(nullptr);
    }

    // "Restart": a new screen and context over the same settings file.
    {
        auto context = start(service);
        auto page = open(*context);
        LoginScreen *s = page->screen.get();
        QVERIFY(s->areSalvate());
        QCOMPARE(s->findChild<QLineEdit *>(QStringLiteral("utilizator"))->text(), demo::kSchoolUser);
        QCOMPARE(s->findChild<QLineEdit *>(QStringLiteral("parola"))->text(), kSecret);
        QVERIFY(s->findChild<QCheckBox *>(QStringLiteral("memoreaza"))->isChecked());
        signInAsSchool(*page);
        QCOMPARE(m_backend.last(paths::kMain, QStringLiteral("login")).json().value(QStringLiteral("parola")).toString(),
                 kSecret);
        context->setNavigator(nullptr);
    }

    // The password is nowhere in the settings file, in any encoding.
    QFile raw(m_settingsFile);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.contains(demo::kSchoolUser.toUtf8()));
    QVERIFY(!bytes.contains(kSecretAscii));
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    QVERIFY(keys.contains(QStringLiteral("saved_user")));
    QVERIFY(!keys.contains(QStringLiteral("saved_parola")));
    for (const QString &key : keys)
        QVERIFY2(!settings.value(key).toString().contains(QStringLiteral("Secret")), qPrintable(key));
    // With a working store nothing is said.
    QVERIFY(g_loginLog.isEmpty());

    // Forgetting removes it from the keychain too.
    KeychainCredentialStore keychain(service);
    QVERIFY(await(keychain.remove(QStringLiteral("saved_parola"))));
    QCOMPARE(await(keychain.read(QStringLiteral("saved_parola"))), std::optional<QString>());
}

void TestLoginKeychain::withoutSecretService()
{
    // Run by the second ctest entry, whose D-Bus session address leads
    // nowhere: the store fails at once, the user is remembered without the
    // password, and the sign-in log says so once.
    if (qEnvironmentVariable("ZENTRIX_TEST_KEYRING") == QLatin1String("1"))
        QSKIP("this case runs in its own ctest entry, without a Secret Service");
    QFile::remove(m_settingsFile);
    g_loginLog.clear();
    const QString service = uniqueService();
    auto context = start(service);
    for (int run = 0; run < 2; ++run) {
        auto page = open(*context);
        LoginScreen *s = page->screen.get();
        auto *user = s->findChild<QLineEdit *>(QStringLiteral("utilizator"));
        auto *parola = s->findChild<QLineEdit *>(QStringLiteral("parola"));
        if (run == 1) {
            // The user came back from the settings, the password did not.
            QCOMPARE(user->text(), demo::kSchoolUser);
            QCOMPARE(parola->text(), QString());
        } else {
            QTest::keyClicks(user, demo::kSchoolUser);
            s->findChild<QCheckBox *>(QStringLiteral("memoreaza"))->click();
        }
        typePassword(parola);
        signInAsSchool(*page);
        QVERIFY(waitUntil([&] { return !g_loginLog.isEmpty(); }, 15000));
        context->setNavigator(nullptr);
    }
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("saved_user")).toString(), demo::kSchoolUser);
    QVERIFY(!settings.contains(QStringLiteral("saved_parola")));
    QFile raw(m_settingsFile);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains(kSecretAscii));
    // Said once for both sign-ins, without the password.
    QCOMPARE(g_loginLog.size(), 1);
    QVERIFY(g_loginLog.front().contains(QStringLiteral("credential store")));
    QVERIFY(!g_loginLog.front().contains(QStringLiteral("Secret")));
}

QTEST_MAIN(TestLoginKeychain)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_login_keychain.moc"
