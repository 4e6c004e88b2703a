// A sign-in the server accepted reaches the home even when the settings file
// cannot be written: damaged bytes, a folder or a FIFO at its name or a FIFO
// at its lock's, a read-only folder, no room left. What stands in the way
// unread is set aside and the settings are written in its place, and the home
// says nothing; where they could not be written, the home says so once. The
// next start is clean.
#include "app_window.h"
#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "router.h"
#include "screens/login/login_screen.h"
#include "services/platform/settings_preferences.h"
#include "services/sign_in_work.h"
#include "await.h"
#include "memory_stores.h"
#include "recording_platform.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "test_env.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/forms/snack_bar.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::login;

namespace {

const QString kSettingsName = QStringLiteral("ZENTRIX III.conf");

// Files this process writes stop after `bytes` (as on a disk with no room
// left) until the object goes.
class WriteRoom {
public:
    explicit WriteRoom(rlim_t bytes)
    {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteRoom()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    WriteRoom(const WriteRoom &) = delete;
    WriteRoom &operator=(const WriteRoom &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = nullptr;
};

// Once `bound` has passed, opens the other ends of the FIFOs (and keeps
// doing so until it goes), so a program that waits on one ends its wait and
// the test fails rather than hangs; says whether the bound passed.
class FifoRescue {
public:
    FifoRescue(const QStringList &fifos, std::chrono::seconds bound)
        : m_thread([this, fifos, bound] { run(fifos, bound); })
    {
    }
    ~FifoRescue()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoRescue(const FifoRescue &) = delete;
    FifoRescue &operator=(const FifoRescue &) = delete;

    bool rescued() const { return m_rescued; }

private:
    void run(const QStringList &fifos, std::chrono::seconds bound)
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (!m_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A reader held open lets a writer's open end and its bytes land.
        std::map<QString, int> readers;
        while (!m_stop) {
            m_rescued = true;
            for (const QString &fifo : fifos) {
                const QByteArray name = QFile::encodeName(fifo);
                if (!readers.count(fifo)) {
                    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                    if (reader >= 0)
                        readers[fifo] = reader;
                }
                const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0)
                    ::close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (const auto &[fifo, reader] : readers)
            ::close(reader);
    }

    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_rescued = false;
    std::thread m_thread;
};

QString loginPath(const QString &type)
{
    return type == QLatin1String("tipCont_cadre") ? paths::kCadre
        : type == QLatin1String("tipCont_elev")   ? paths::kElev
                                                  : paths::kMain;
}

} // namespace

class TestUnwritablePreferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void signInReachesTheHomeAndSaysSoOnce_data();
    void signInReachesTheHomeAndSaysSoOnce();

private:
    std::unique_ptr<AppContext> start(TestEnv &env, const QString &settingsFile);
    // Signs in from the window's sign-in page, by the keyboard ("Memorează
    // credențialele" ticked when remember); answers the home page.
    QWidget *signIn(AppWindow &window, const QString &type, const QString &user, const QString &home,
                    std::unique_ptr<WriteRoom> room = {}, bool remember = false);
};

void TestUnwritablePreferences::initTestCase()
{
    startWidgets(*qApp);
}

std::unique_ptr<AppContext> TestUnwritablePreferences::start(TestEnv &env, const QString &settingsFile)
{
    AppContextParts parts;
    parts.api = env.apiConfig();
    parts.platform = std::make_unique<RecordingPlatform>();
    parts.preferences = std::make_unique<SettingsPreferences>(settingsFile);
    parts.credentials = std::make_unique<MemoryCredentialStore>();
    auto context = std::make_unique<AppContext>(std::move(parts));
    registerSignInWork(*context);
    return context;
}

QWidget *TestUnwritablePreferences::signIn(AppWindow &window, const QString &type, const QString &user,
                                           const QString &home, std::unique_ptr<WriteRoom> room, bool remember)
{
    if (!waitUntil([&] { return window.mode() == AppWindow::Mode::routed; }))
        return nullptr;
    if (!waitUntil([&] { return qobject_cast<LoginScreen *>(window.router()->currentPage()); }))
        return nullptr;
    auto *login = qobject_cast<LoginScreen *>(window.router()->currentPage());
    if (!waitUntil([login] { return login->savedLoaded(); }))
        return nullptr;
    login->findChild<QAbstractButton *>(type)->click();
    auto *userField = login->findChild<QLineEdit *>(QStringLiteral("utilizator"));
    userField->clear();
    QTest::keyClicks(userField, user);
    auto *parola = login->findChild<QLineEdit *>(QStringLiteral("parola"));
    parola->clear();
    QTest::keyClicks(parola, demo::kPassword);
    if (remember) {
        auto *box = login->findChild<QAbstractButton *>(QStringLiteral("memoreaza"));
        if (!box->isChecked()) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Space);
        }
        if (!box->isChecked())
            return nullptr;
        parola->setFocus(Qt::TabFocusReason);
        QTest::keyClick(parola, Qt::Key_Return);
    } else {
        QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("autentificare")), Qt::LeftButton);
    }
    const bool landed = waitUntil([&] { return window.router()->location() == home; }, 15000);
    room.reset();
    if (!landed) {
        qWarning().noquote() << "still at" << window.router()->location() << "saying"
                             << login->findChild<QLabel *>(QStringLiteral("errorBox"))->text();
        return nullptr;
    }
    return window.router()->currentPage();
}

void TestUnwritablePreferences::signInReachesTheHomeAndSaysSoOnce_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("home");
    // Whether the settings could not be written at all (the home says so);
    // otherwise what stood in their way is set aside and they are written.
    QTest::addColumn<bool>("told");
    const QString school = QStringLiteral("tipCont_zentrix3");
    const QString teacher = QStringLiteral("tipCont_cadre");
    const QString pupil = QStringLiteral("tipCont_elev");
    for (const char *damage : {"random bytes", "a folder at its name", "a FIFO at its name", "a FIFO at its lock's name",
                               "read-only folder", "no room left"}) {
        const bool told = QByteArray(damage) == "read-only folder" || QByteArray(damage) == "no room left";
        QTest::addRow("%s, school", damage) << damage << school << demo::kSchoolUser << "/meniu" << told;
        QTest::addRow("%s, teacher", damage) << damage << teacher << demo::kTeacherCnp << "/cadre" << told;
        QTest::addRow("%s, pupil", damage) << damage << pupil << demo::kPupilCnp << "/elev" << told;
    }
}

void TestUnwritablePreferences::signInReachesTheHomeAndSaysSoOnce()
{
    QFETCH(QString, damage);
    QFETCH(QString, type);
    QFETCH(QString, user);
    QFETCH(QString, home);
    QFETCH(bool, told);
    TestEnv env;
    installDemoScenario(env.backend());
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("ZENTRIX SOFTWARE"));
    QVERIFY(QDir().mkpath(folder));
    const QString settingsFile = folder + QLatin1Char('/') + kSettingsName;
    // The file of the first start (the settings file, but for the superuser
    // in a read-only folder: see below).
    QString file = settingsFile;
    const bool damaged = damage == QLatin1String("random bytes") || damage == QLatin1String("a folder at its name")
        || damage == QLatin1String("a FIFO at its name");
    const bool lockDamaged = damage == QLatin1String("a FIFO at its lock's name");
    // A FIFO opened to be read waits for a writer for good: the start and
    // the sign-in on the window's thread must never open it.
    QStringList fifos;
    if (damage == QLatin1String("random bytes")) {
        // Bytes QSettings cannot parse: it fails every write to that file.
        QByteArray bytes(4096, Qt::Uninitialized);
        QRandomGenerator seeded(77);
        for (char &b : bytes)
            b = char(seeded.bounded(256));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    } else if (damage == QLatin1String("a folder at its name")) {
        QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
    } else if (damage == QLatin1String("a FIFO at its name")) {
        fifos << file;
    } else if (lockDamaged) {
        fifos << file + QStringLiteral(".lock");
    } else if (damage == QLatin1String("read-only folder")) {
        {
            QSettings earlier(file, QSettings::IniFormat);
            earlier.setValue(QStringLiteral("show_forum"), false);
        }
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Permissions do not bind the superuser: a folder of a file system
        // nobody may write then stands in.
        if (QFileInfo(folder).isWritable())
            file = QStringLiteral("/proc/self/") + kSettingsName;
    }
    for (const QString &fifo : std::as_const(fifos))
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto restore = qScopeGuard([&] {
        QFile::setPermissions(root.filePath(QStringLiteral("ZENTRIX SOFTWARE")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    {
        FifoRescue rescue(fifos, std::chrono::seconds(30));
        auto context = start(env, file);
        AppWindow window(*context);
        window.resize(1100, 780);
        window.show();
        std::unique_ptr<WriteRoom> room;
        if (damage == QLatin1String("no room left"))
            room = std::make_unique<WriteRoom>(8);
        ShownSnacks shown;
        QWidget *homePage = signIn(window, type, user, home, std::move(room), !told);
        QVERIFY(homePage);
        // The server was asked once and the home took over.
        QCOMPARE(env.backend().count(loginPath(type), QStringLiteral("login")), 1);
        QVERIFY(context->auth().state().isSignedIn());
        if (told) {
            QTRY_COMPARE(snackText(homePage), LoginScreen::kPreferinteNesalvate);
            SnackBar *bar = SnackBar::current(homePage);
            QCOMPARE(bar->color(), SnackBar::orange);
            QVERIFY(bar->isVisible());
            QVERIFY(ScreenFixture::waitLoaded(homePage));
        } else {
            // The sign-in and the remembered form were written in a settings
            // file of their own, and nothing says they were not.
            QTRY_VERIFY(QFileInfo(settingsFile).isFile()
                        && QSettings(settingsFile, QSettings::IniFormat).value(QStringLiteral("saved_user")).toString()
                               == user);
            QSettings written(settingsFile, QSettings::IniFormat);
            QCOMPARE(written.status(), QSettings::NoError);
            QCOMPARE(written.value(QStringLiteral("judet_cod")).toString(), demo::kCounty);
            QVERIFY(ScreenFixture::waitLoaded(homePage));
            QVERIFY2(!shown.texts().contains(LoginScreen::kPreferinteNesalvate), qPrintable(shown.texts().join(" | ")));
            QCOMPARE(snackText(homePage), QString());
        }

        // Said once a run: signed out and in again, nothing more is said.
        SnackBar::clear(homePage);
        await(context->signOut());
        homePage = signIn(window, type, user, home,
                          damage == QLatin1String("no room left") ? std::make_unique<WriteRoom>(8) : nullptr);
        QVERIFY(homePage);
        QCOMPARE(env.backend().count(loginPath(type), QStringLiteral("login")), 2);
        QVERIFY(ScreenFixture::waitLoaded(homePage));
        QCOMPARE(snackText(homePage), QString());
        context->setNavigator(nullptr);
        QVERIFY2(!rescue.rescued(), "the start or the sign-in waited on a FIFO");
    }

    if (lockDamaged) {
        // What stood at the lock's name is set aside unopened; the settings
        // file beside it was written.
        const QStringList aside = QDir(folder).entryList({kSettingsName + QStringLiteral(".lock.unreadable-*")},
                                                          QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(aside.size(), 1);
        QVERIFY(!QFileInfo(folder + QLatin1Char('/') + aside.front()).isFile());
        QVERIFY(QFileInfo(settingsFile).isFile());
    }
    if (damaged) {
        // The unreadable file is set aside under another name, beside it.
        const QStringList aside = QDir(folder).entryList({kSettingsName + QStringLiteral(".unreadable-*")},
                                                          QDir::AllEntries | QDir::Hidden | QDir::System);
        QCOMPARE(aside.size(), 1);
        if (damage == QLatin1String("a folder at its name"))
            QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + aside.front() + QStringLiteral("/inside")));
        if (damage == QLatin1String("a FIFO at its name"))
            QVERIFY(!QFileInfo(folder + QLatin1Char('/') + aside.front()).isFile());
        // In its place, a settings file that reads back whole.
        QVERIFY(QFileInfo(settingsFile).isFile());
        QSettings fresh(settingsFile, QSettings::IniFormat);
        QCOMPARE(fresh.status(), QSettings::NoError);
    }
    restore.dismiss();
    QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("ZENTRIX SOFTWARE")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // The next start (room again, the folder writable): clean, nothing said.
    {
        env.backend().clearRequests();
        auto context = start(env, settingsFile);
        AppWindow window(*context);
        window.resize(1100, 780);
        window.show();
        QWidget *homePage = signIn(window, type, user, home);
        QVERIFY(homePage);
        QCOMPARE(env.backend().count(loginPath(type), QStringLiteral("login")), 1);
        QVERIFY(ScreenFixture::waitLoaded(homePage));
        QCOMPARE(snackText(homePage), QString());
        context->setNavigator(nullptr);
    }
    QSettings after(settingsFile, QSettings::IniFormat);
    QCOMPARE(after.status(), QSettings::NoError);
    QCOMPARE(after.value(QStringLiteral("judet_cod")).toString(), demo::kCounty);
}

QTEST_MAIN(TestUnwritablePreferences)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_unwritable_preferences.moc"
