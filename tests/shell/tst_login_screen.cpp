#include "core/app_context.h"
#include "core/providers/auth_provider.h"
#include "screens/login/login_screen.h"
#include "screens/login/saved_credentials.h"
#include "accessibility_walker.h"
#include "await.h"
#include "memory_stores.h"
#include "recording_platform.h"
#include "recording_navigator.h"
#include "scenario/demo_scenario.h"
#include "screen_fixture.h"
#include "screen_reader.h"
#include "screenshot.h"
#include "test_env.h"
#include "widgets/behaviour/start_up.h"
#include "widgets/forms/snack_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <QCoroSignal>

#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::login;

namespace {

// Lets the held credential store's reads answer when the test says so, as
// a keychain answers once the user has dealt with its prompt.
class HeldReads : public QObject {
    Q_OBJECT
public:
    void release() { Q_EMIT released(); }
    int started = 0;
    int answered = 0;
    static inline const QString kParola = QStringLiteral("parola din depozit");

Q_SIGNALS:
    void released();
};

// A credential store whose reads wait for HeldReads. A read touches nothing
// of the store once it waits: the store may be gone by the answer.
class HeldCredentialStore : public CredentialStore {
public:
    explicit HeldCredentialStore(HeldReads *reads) : m_reads(reads) {}

    QCoro::Task<std::optional<QString>> read(QString) override
    {
        HeldReads *reads = m_reads;
        ++reads->started;
        co_await qCoro(reads, &HeldReads::released);
        ++reads->answered;
        co_return HeldReads::kParola;
    }
    QCoro::Task<bool> write(QString, QString) override { co_return false; }
    QCoro::Task<bool> remove(QString) override { co_return true; }

private:
    HeldReads *m_reads;
};

// A context whose preferences remember the school user and whose
// credential store holds its reads until the test releases them.
std::unique_ptr<AppContext> contextWithHeldStore(TestEnv &env, HeldReads *reads)
{
    AppContextParts parts;
    parts.api = env.apiConfig();
    parts.platform = std::make_unique<RecordingPlatform>();
    auto preferences = std::make_unique<MemoryPreferences>();
    preferences->setValue(QStringLiteral("saved_user"), demo::kSchoolUser);
    parts.preferences = std::move(preferences);
    parts.credentials = std::make_unique<HeldCredentialStore>(reads);
    return std::make_unique<AppContext>(std::move(parts));
}

// Ends the calls of a silent credential store when the test says so; until
// then they wait, as on a service that does not answer or behind a prompt
// nobody sees.
class Silence : public QObject {
    Q_OBJECT
public:
    void end() { Q_EMIT ended(); }
    QStringList calls;
    int answered = 0;

Q_SIGNALS:
    void ended();
};

// A credential store that answers no call before the test ends its
// silence, and then refuses each. A call touches nothing of the store once
// it waits.
class SilentCredentialStore : public CredentialStore {
public:
    explicit SilentCredentialStore(Silence *silence) : m_silence(silence) {}

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await wait(QStringLiteral("read ") + key);
        co_return std::nullopt;
    }
    QCoro::Task<bool> write(QString key, QString) override
    {
        co_await wait(QStringLiteral("write ") + key);
        co_return false;
    }
    QCoro::Task<bool> remove(QString key) override
    {
        co_await wait(QStringLiteral("remove ") + key);
        co_return false;
    }

private:
    QCoro::Task<> wait(QString call)
    {
        Silence *silence = m_silence;
        silence->calls << call;
        co_await qCoro(silence, &Silence::ended);
        ++silence->answered;
    }

    Silence *m_silence;
};

} // namespace

class TestLoginScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's keys: Return presses the focused button, as Space does.
    void initTestCase() { startWidgets(*qApp); }
    void firstStart();
    void validation_data();
    void validation();
    void errorBox_data();
    void errorBox();
    void refusalIsToldAndTheKeyboardComesBack_data();
    void refusalIsToldAndTheKeyboardComesBack();
    void spinnerWhileSigningIn();
    void signsInAndGoesHome_data();
    void signsInAndGoesHome();
    void rememberedCredentialsAfterRestart();
    void storedValuesOutsideTheTables();
    void rememberBoxUntickedForgets();
    void deleteBoxForgets();
    void withoutCredentialStoreRemembersUserOnly();
    void passwordInSettingsIsMoved();
    void passwordInSettingsStaysUntilStored();
    void closedWhileTheCredentialStoreReads_data();
    void closedWhileTheCredentialStoreReads();
    void credentialStoreThatNeverAnswers_data();
    void credentialStoreThatNeverAnswers();
    void lateStorePasswordLeavesWhatWasTyped();
    void enterInPasswordSignsIn();
    void renuntareAndAccountTypeLabels();
    void keyboardEntersAccountTypesOnTheChosenOne_data();
    void keyboardEntersAccountTypesOnTheChosenOne();
    void passwordVisibilityToggle();

private:
    struct Page {
        std::unique_ptr<LoginScreen> screen;
        RecordingNavigator navigator;
    };
    static std::unique_ptr<Page> open(TestEnv &env);
    static QLineEdit *user(LoginScreen *s) { return s->findChild<QLineEdit *>(QStringLiteral("utilizator")); }
    static QLineEdit *parola(LoginScreen *s) { return s->findChild<QLineEdit *>(QStringLiteral("parola")); }
    static QLabel *labelOf(LoginScreen *s, const char *name) { return s->findChild<QLabel *>(QString::fromLatin1(name)); }
    static QCheckBox *box(LoginScreen *s, const char *name) { return s->findChild<QCheckBox *>(QString::fromLatin1(name)); }
    static QPushButton *button(LoginScreen *s, const char *name)
    {
        return s->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static void fill(LoginScreen *s, const QString &u, const QString &p)
    {
        user(s)->clear();
        parola(s)->clear();
        QTest::keyClicks(user(s), u);
        QTest::keyClicks(parola(s), p);
    }
};

std::unique_ptr<TestLoginScreen::Page> TestLoginScreen::open(TestEnv &env)
{
    auto page = std::make_unique<Page>();
    env.context().setNavigator(&page->navigator);
    page->screen = std::make_unique<LoginScreen>(env.context());
    page->screen->resize(900, 900);
    page->screen->show();
    LoginScreen *s = page->screen.get();
    if (!waitUntil([s] { return s->savedLoaded(); }))
        qFatal("remembered credentials were not read");
    return page;
}

void TestLoginScreen::firstStart()
{
    TestEnv env;
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QCOMPARE(s->tipCont(), UserType::zentrix3);
    QVERIFY(s->findChild<QAbstractButton *>(QStringLiteral("tipCont_zentrix3"))->isChecked());
    auto *judet = s->findChild<QComboBox *>(QStringLiteral("judet"));
    QCOMPARE(judet->count(), 42);
    QCOMPARE(judet->currentText(), QStringLiteral("BC - Bacău"));
    QCOMPARE(judet->itemText(0), QStringLiteral("AB - Alba"));
    QVERIFY(!box(s, "memoreaza")->isChecked());
    QVERIFY(!s->findChild<QWidget *>(QStringLiteral("stergeBox"))->isVisible());
    QVERIFY(!labelOf(s, "errorBox")->isVisible());
    QCOMPARE(labelOf(s, "userLabel")->text(), QStringLiteral("Utilizator"));
    QCOMPARE(user(s)->placeholderText(), QStringLiteral("Utilizator secretariat"));
    QCOMPARE(parola(s)->placeholderText(), QStringLiteral("Introduceți parola"));
    // The user field holds the focus once the window is active.
    QCOMPARE(s->focusWidget(), user(s));
    s->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s));
    QTRY_VERIFY(user(s)->hasFocus());
}

void TestLoginScreen::validation_data()
{
    QTest::addColumn<QString>("userText");
    QTest::addColumn<QString>("parolaText");
    QTest::addColumn<QString>("userError");
    QTest::addColumn<QString>("parolaError");
    QTest::addColumn<bool>("sent");
    QTest::newRow("both empty") << "" << "" << "Câmp obligatoriu" << "Câmp obligatoriu" << false;
    QTest::newRow("user blanks") << "   " << "demo" << "Câmp obligatoriu" << "" << false;
    QTest::newRow("password empty") << "scoala1" << "" << "" << "Câmp obligatoriu" << false;
    QTest::newRow("password of blanks is accepted") << "scoala1" << "   " << "" << "" << true;
}

void TestLoginScreen::validation()
{
    QFETCH(QString, userText);
    QFETCH(QString, parolaText);
    QFETCH(QString, userError);
    QFETCH(QString, parolaError);
    QFETCH(bool, sent);
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("login"), FakeReply::envelope({}, false));
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    fill(s, userText, parolaText);
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    QCOMPARE(labelOf(s, "utilizatorError")->isVisible() ? labelOf(s, "utilizatorError")->text() : QString(), userError);
    QCOMPARE(labelOf(s, "parolaError")->isVisible() ? labelOf(s, "parolaError")->text() : QString(), parolaError);
    // Each error is read with its field, after its hint, never apart from it.
    const auto readWith = [](QLineEdit *field, QLabel *note, const QString &error) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
        const QString hint = field->placeholderText();
        QCOMPARE(node->text(QAccessible::Description), error.isEmpty() ? hint : hint + QStringLiteral(". Eroare: ") + error);
        if (!error.isEmpty())
            QVERIFY(QAccessible::queryAccessibleInterface(note)->state().invisible);
    };
    readWith(user(s), labelOf(s, "utilizatorError"), userError);
    readWith(s->findChild<QLineEdit *>(QStringLiteral("parola")), labelOf(s, "parolaError"), parolaError);
    // The keyboard goes to the first field in error.
    if (!userError.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(user(s)));
    else if (!parolaError.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget(), s->findChild<QWidget *>(QStringLiteral("parola")));
    if (sent) {
        QVERIFY(waitUntil([&] { return env.backend().count(paths::kMain, QStringLiteral("login")) == 1; }));
        QVERIFY(waitUntil([&] { return !env.context().auth().state().isLoading; }));
        QCOMPARE(env.backend().last(paths::kMain, QStringLiteral("login")).json().value(QStringLiteral("parola")).toString(),
                 parolaText);
    } else {
        QVERIFY(networkSettled(env.context()));
        QCOMPARE(env.backend().count(paths::kMain, QStringLiteral("login")), 0);
    }
}

void TestLoginScreen::errorBox_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << FakeReply::failure(QStringLiteral("Parolă greșită")) << "Utilizator sau parolă incorectă!";
    QTest::newRow("401") << FakeReply::failure(QStringLiteral("x"), 401) << "Utilizator sau parolă incorectă!";
    QTest::newRow("500") << FakeReply::failure(QStringLiteral("x"), 500) << "Verificați conexiunea la internet.";
    QTest::newRow("dropped") << FakeReply::dropped() << "Verificați conexiunea la internet.";
}

void TestLoginScreen::errorBox()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, text);
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("login"), reply);
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    fill(s, QStringLiteral("scoala1"), QStringLiteral("gresit"));
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return labelOf(s, "errorBox")->isVisible(); }));
    QCOMPARE(labelOf(s, "errorBox")->text(), text);
    QCOMPARE(labelOf(s, "errorBox")->textFormat(), Qt::PlainText);
    // The form keeps its contents; nothing navigates.
    QCOMPARE(user(s)->text(), QStringLiteral("scoala1"));
    QVERIFY(page->navigator.calls.isEmpty());

    // After a sign-out a new page shows no stale error.
    await(env.context().auth().logout());
    auto again = open(env);
    QVERIFY(!labelOf(again->screen.get(), "errorBox")->isVisible());
}

void TestLoginScreen::refusalIsToldAndTheKeyboardComesBack_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("keyboard");
    const FakeReply refused = FakeReply::failure(QStringLiteral("Parolă greșită")).delayed(300);
    const FakeReply unreachable = FakeReply::failure(QStringLiteral("x"), 500).delayed(300);
    // Wrong credentials: the password is typed again. No answer: the
    // keyboard stays where the user signed in from (the button tries once
    // more).
    QTest::newRow("Space on the button, refused") << refused << "space" << "parola";
    QTest::newRow("Return on the button, refused") << refused << "return on the button" << "parola";
    QTest::newRow("its action, refused") << refused << "action" << "parola";
    QTest::newRow("Return in the password, refused") << refused << "return" << "parola";
    QTest::newRow("Space on the button, no answer") << unreachable << "space" << "autentificare";
    QTest::newRow("Return on the button, no answer") << unreachable << "return on the button" << "autentificare";
    QTest::newRow("Return in the password, no answer") << unreachable << "return" << "parola";
    QTest::newRow("its action, no answer") << unreachable << "action" << "utilizator";
}

// A refusal is an alert a screen reader says at once, and the keyboard
// comes back where the user goes on (the password typed again, or the
// button that tries once more), read as the one focused node; what was
// typed stays, and a second Return there signs in again, never empties
// the form through "Renunțare".
void TestLoginScreen::refusalIsToldAndTheKeyboardComesBack()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, how);
    QFETCH(QString, keyboard);
    TestEnv env;
    env.backend().reply(paths::kMain, QStringLiteral("login"), reply);
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    s->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s));
    fill(s, QStringLiteral("scoala1"), QStringLiteral("gresit"));
    ScreenReader reader;
    QVERIFY(reader.attached());
    QPushButton *go = button(s, "autentificare");
    testing::saveScreenshot(s, QStringLiteral("login_before"));
    if (how == QLatin1String("space") || how == QLatin1String("return on the button")) {
        go->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(go->hasFocus());
        QTest::keyClick(go, how == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
    } else if (how == QLatin1String("action")) {
        QAccessible::queryAccessibleInterface(go)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    } else {
        parola(s)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(parola(s), Qt::Key_Return);
    }
    QVERIFY(waitUntil([&] { return env.context().auth().state().isLoading; }));
    // While the server decides, no key reaches "Renunțare", which would
    // empty the form.
    QVERIFY(QApplication::focusWidget() != button(s, "renuntare"));
    QLabel *refusal = labelOf(s, "errorBox");
    QVERIFY(waitUntil([&] { return refusal->isVisible(); }));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(refusal);
    QCOMPARE(node->role(), QAccessible::AlertMessage);
    QCOMPARE(node->text(QAccessible::Name), refusal->text());
    // A reader is told of it at once, as an alert reading its text.
    QTRY_VERIFY2(reader.alerts().contains(refusal->text()), qPrintable(reader.alerts().join(QStringLiteral(" | "))));
    // The keyboard, as the tree reads it.
    QWidget *expected = s->findChild<QWidget *>(keyboard);
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QVERIFY(QAccessible::queryAccessibleInterface(expected)->state().focused);
    const QStringList problems = testing::treeProblems(s);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(user(s)->text(), QStringLiteral("scoala1"));
    QCOMPARE(parola(s)->text(), QStringLiteral("gresit"));
    QVERIFY(page->navigator.calls.isEmpty());
    QVERIFY(go->isVisible() && go->isEnabled());
    // A second Return where the keyboard stands tries once more.
    const int attempts = env.backend().count(paths::kMain, QStringLiteral("login"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(waitUntil([&] { return env.backend().count(paths::kMain, QStringLiteral("login")) == attempts + 1; }));
    QVERIFY(waitUntil([&] { return !env.context().auth().state().isLoading && go->isVisible(); }));
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(user(s)->text(), QStringLiteral("scoala1"));
    QCOMPARE(parola(s)->text(), QStringLiteral("gresit"));
    QVERIFY(page->navigator.calls.isEmpty());
    QVERIFY(refusal->isVisible());
    testing::saveScreenshot(s, QStringLiteral("login_refused_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void TestLoginScreen::spinnerWhileSigningIn()
{
    TestEnv env;
    installDemoScenario(env.backend());
    env.backend().replyOnce(paths::kMain, QStringLiteral("login"), FakeReply::failure(QStringLiteral("x")).delayed(400));
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QWidget *dots = s->findChild<QWidget *>(QStringLiteral("loadingIndicator"));
    QVERIFY(!dots->isVisible());
    fill(s, demo::kSchoolUser, demo::kPassword);
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return dots->isVisible(); }));
    QVERIFY(!button(s, "autentificare")->isVisible());
    // A second Enter while signing in sends nothing more.
    QTest::keyClick(parola(s), Qt::Key_Return);
    QVERIFY(waitUntil([&] { return !dots->isVisible(); }));
    QVERIFY(button(s, "autentificare")->isVisible());
    QCOMPARE(env.backend().count(paths::kMain, QStringLiteral("login")), 1);
}

void TestLoginScreen::signsInAndGoesHome_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("userText");
    QTest::addColumn<QString>("home");
    QTest::addColumn<TurnBy>("by");
    QTest::newRow("school") << "tipCont_zentrix3" << demo::kSchoolUser << "/meniu" << TurnBy::Mouse;
    QTest::newRow("teacher") << "tipCont_cadre" << demo::kTeacherCnp << "/cadre" << TurnBy::Mouse;
    QTest::newRow("pupil") << "tipCont_elev" << demo::kPupilCnp << "/elev" << TurnBy::Mouse;
    // The account type chosen as a screen reader chooses it, or by Space.
    QTest::newRow("teacher, through the tree") << "tipCont_cadre" << demo::kTeacherCnp << "/cadre" << TurnBy::Tree;
    QTest::newRow("pupil, by Space") << "tipCont_elev" << demo::kPupilCnp << "/elev" << TurnBy::Space;
}

void TestLoginScreen::signsInAndGoesHome()
{
    QFETCH(QString, type);
    QFETCH(QString, userText);
    QFETCH(QString, home);
    QFETCH(TurnBy, by);
    TestEnv env;
    installDemoScenario(env.backend());
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QVERIFY(turnButton(s->findChild<QAbstractButton *>(type), by));
    QTRY_VERIFY(s->findChild<QAbstractButton *>(type)->isChecked());
    // The field asks for what the account type signs in with.
    QCOMPARE(labelOf(s, "userLabel")->text(),
             type == QLatin1String("tipCont_zentrix3") ? QStringLiteral("Utilizator") : QStringLiteral("CNP"));
    fill(s, QStringLiteral("  ") + userText + QStringLiteral(" "), demo::kPassword);
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !page->navigator.calls.isEmpty(); }));
    QCOMPARE(page->navigator.calls, QStringList{QStringLiteral("go ") + home});
    QVERIFY(env.context().auth().session().has_value());
    QCOMPARE(env.context().auth().session()->judetCod, QStringLiteral("bc"));
    // Not remembered: nothing stored.
    QVERIFY(!env.preferences().contains(QStringLiteral("saved_user")));
    QVERIFY(env.credentials().store()->isEmpty());
}

void TestLoginScreen::rememberedCredentialsAfterRestart()
{
    TestEnv::Options options;
    options.preferences = std::make_shared<MemoryPreferences::Store>();
    options.credentials = std::make_shared<MemoryCredentialStore::Store>();
    {
        TestEnv env(options);
        installDemoScenario(env.backend());
        auto page = open(env);
        LoginScreen *s = page->screen.get();
        s->findChild<QAbstractButton *>(QStringLiteral("tipCont_cadre"))->click();
        auto *judet = s->findChild<QComboBox *>(QStringLiteral("judet"));
        judet->setCurrentIndex(judet->findData(QStringLiteral("cj")));
        fill(s, demo::kTeacherCnp, demo::kPassword);
        box(s, "memoreaza")->click();
        // The Cluj teacher is not in the demo data: answer it here.
        env.backend().replyOnce(paths::kCadre, QStringLiteral("login"),
                                FakeReply::envelope(QJsonObject{{QStringLiteral("user"),
                                                                 QJsonObject{{QStringLiteral("cnp"), demo::kTeacherCnp}}},
                                                                {QStringLiteral("token"), QStringLiteral("t")}}));
        QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return !page->navigator.calls.isEmpty(); }));
        // The password is never in the settings, only in the credential store.
        QVERIFY(!options.preferences->contains(QStringLiteral("saved_parola")));
        QCOMPARE(options.preferences->value(QStringLiteral("saved_user")).toString(), demo::kTeacherCnp);
        QCOMPARE(options.preferences->value(QStringLiteral("saved_judet")).toString(), QStringLiteral("cj"));
        QCOMPARE(options.preferences->value(QStringLiteral("saved_tip_cont")).toInt(), 1);
        QCOMPARE(options.credentials->value(QStringLiteral("saved_parola")), demo::kPassword);
    }
    // "Restart": a new context over the same stores.
    TestEnv env(options);
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QCOMPARE(s->tipCont(), UserType::cadre);
    QVERIFY(s->findChild<QAbstractButton *>(QStringLiteral("tipCont_cadre"))->isChecked());
    QCOMPARE(s->findChild<QComboBox *>(QStringLiteral("judet"))->currentText(), QStringLiteral("CJ - Cluj"));
    QCOMPARE(user(s)->text(), demo::kTeacherCnp);
    QCOMPARE(parola(s)->text(), demo::kPassword);
    QCOMPARE(labelOf(s, "userLabel")->text(), QStringLiteral("CNP"));
    QVERIFY(box(s, "memoreaza")->isChecked());
    QVERIFY(s->findChild<QWidget *>(QStringLiteral("stergeBox"))->isVisible());
    QVERIFY(!box(s, "sterge")->isChecked());
    // The two boxes exclude each other.
    box(s, "sterge")->click();
    QVERIFY(!box(s, "memoreaza")->isChecked());
    box(s, "memoreaza")->click();
    QVERIFY(!box(s, "sterge")->isChecked());
}

void TestLoginScreen::storedValuesOutsideTheTables()
{
    TestEnv env;
    env.preferences().setValue(QStringLiteral("saved_user"), QStringLiteral("scoala9"));
    env.preferences().setValue(QStringLiteral("saved_judet"), QStringLiteral("zz"));
    env.preferences().setValue(QStringLiteral("saved_tip_cont"), 5);
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QCOMPARE(s->judetCod(), QStringLiteral("bc"));
    QCOMPARE(s->tipCont(), UserType::zentrix3);
    QCOMPARE(user(s)->text(), QStringLiteral("scoala9"));
    QCOMPARE(parola(s)->text(), QString());
    QVERIFY(s->areSalvate());
}

void TestLoginScreen::rememberBoxUntickedForgets()
{
    TestEnv env;
    installDemoScenario(env.backend());
    env.preferences().setValue(QStringLiteral("saved_user"), demo::kSchoolUser);
    env.credentials().store()->insert(QStringLiteral("saved_parola"), demo::kPassword);
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    box(s, "memoreaza")->click();
    QVERIFY(!box(s, "memoreaza")->isChecked());
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !page->navigator.calls.isEmpty(); }));
    QVERIFY(!env.preferences().contains(QStringLiteral("saved_user")));
    QVERIFY(!env.credentials().store()->contains(QStringLiteral("saved_parola")));
}

void TestLoginScreen::deleteBoxForgets()
{
    TestEnv env;
    installDemoScenario(env.backend());
    env.preferences().setValue(QStringLiteral("saved_user"), demo::kSchoolUser);
    env.preferences().setValue(QStringLiteral("saved_judet"), QStringLiteral("bc"));
    env.preferences().setValue(QStringLiteral("saved_tip_cont"), 0);
    env.credentials().store()->insert(QStringLiteral("saved_parola"), demo::kPassword);
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QCOMPARE(box(s, "sterge")->text(), QStringLiteral("Șterge credențialele salvate"));
    box(s, "sterge")->click();
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !page->navigator.calls.isEmpty(); }));
    for (const char *key : {"saved_user", "saved_parola", "saved_judet", "saved_tip_cont"})
        QVERIFY2(!env.preferences().contains(QString::fromLatin1(key)), key);
    QVERIFY(env.credentials().store()->isEmpty());
}

void TestLoginScreen::withoutCredentialStoreRemembersUserOnly()
{
    TestEnv env;
    installDemoScenario(env.backend());
    env.credentials().available = false;
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    s->findChild<QAbstractButton *>(QStringLiteral("tipCont_elev"))->click();
    fill(s, demo::kPupilCnp, demo::kPassword);
    box(s, "memoreaza")->click();
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return !page->navigator.calls.isEmpty(); }));
    QCOMPARE(page->navigator.calls.front(), QStringLiteral("go /elev"));
    QCOMPARE(env.preferences().text(QStringLiteral("saved_user")), demo::kPupilCnp);
    QCOMPARE(env.preferences().value(QStringLiteral("saved_tip_cont")).toInt(), 2);
    QVERIFY(!env.preferences().contains(QStringLiteral("saved_parola")));
    // The sign-in went through: no error under the form, but an orange
    // message says the password was not kept.
    QVERIFY(!labelOf(s, "errorBox")->isVisible());
    QTRY_COMPARE(snackText(s), LoginScreen::kParolaNememorata);
    QCOMPARE(SnackBar::current(s)->color(), SnackBar::orange);
    // Said once a run: signing in again says nothing more.
    SnackBar::clear(s);
    await(env.context().auth().logout());
    page->navigator.calls.clear();
    QVERIFY(box(s, "memoreaza")->isChecked());
    QTest::mouseClick(button(s, "autentificare"), Qt::LeftButton);
    // The page goes home once the store has answered.
    QVERIFY(waitUntil([&] { return !page->navigator.calls.isEmpty(); }));
    QCOMPARE(page->navigator.calls.front(), QStringLiteral("go /elev"));
    QCOMPARE(snackText(s), QString());
}

void TestLoginScreen::passwordInSettingsIsMoved()
{
    TestEnv env;
    env.preferences().setValue(QStringLiteral("saved_user"), demo::kSchoolUser);
    env.preferences().setValue(QStringLiteral("saved_parola"), QStringLiteral("vechea parolă"));
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QCOMPARE(parola(s)->text(), QStringLiteral("vechea parolă"));
    QVERIFY(!env.preferences().contains(QStringLiteral("saved_parola")));
    QCOMPARE(env.credentials().store()->value(QStringLiteral("saved_parola")), QStringLiteral("vechea parolă"));

    // A credential store that refuses it leaves it in the settings, whole.
    TestEnv bare;
    bare.credentials().available = false;
    bare.preferences().setValue(QStringLiteral("saved_parola"), QStringLiteral("x"));
    QVERIFY(!savedcredentials::remembered(&bare.context()).has_value());
    QCOMPARE(await(savedcredentials::storedPassword(&bare.context())), std::optional<QString>(QStringLiteral("x")));
    QCOMPARE(bare.preferences().text(QStringLiteral("saved_parola")), QStringLiteral("x"));
    QVERIFY(bare.credentials().store()->isEmpty());
}

// A password an older version left in the settings, at a start whose
// credential store refuses it (its prompt turned down, or none reachable):
// the form shows it, and closing without signing in keeps it in the
// settings until a later start's store takes it.
void TestLoginScreen::passwordInSettingsStaysUntilStored()
{
    TestEnv::Options options;
    options.preferences = std::make_shared<MemoryPreferences::Store>();
    options.credentials = std::make_shared<MemoryCredentialStore::Store>();
    options.preferences->insert(QStringLiteral("saved_user"), demo::kSchoolUser);
    options.preferences->insert(QStringLiteral("saved_parola"), QStringLiteral("vechea parolă"));
    for (int refusingStarts = 0; refusingStarts < 2; ++refusingStarts) {
        TestEnv env(options);
        env.credentials().available = false;
        auto page = open(env);
        LoginScreen *s = page->screen.get();
        QCOMPARE(user(s)->text(), demo::kSchoolUser);
        QCOMPARE(parola(s)->text(), QStringLiteral("vechea parolă"));
        // Closed without signing in.
        page.reset();
        QCOMPARE(options.preferences->value(QStringLiteral("saved_parola")).toString(), QStringLiteral("vechea parolă"));
        QVERIFY(options.credentials->isEmpty());
    }
    // A start whose store takes it: it moves there and leaves the settings.
    TestEnv env(options);
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QCOMPARE(parola(s)->text(), QStringLiteral("vechea parolă"));
    QVERIFY(!options.preferences->contains(QStringLiteral("saved_parola")));
    QCOMPARE(options.credentials->value(QStringLiteral("saved_parola")), QStringLiteral("vechea parolă"));
    page.reset();
    // And stays there at the next start.
    TestEnv again(options);
    auto next = open(again);
    QCOMPARE(parola(next->screen.get())->text(), QStringLiteral("vechea parolă"));
    QVERIFY(!options.preferences->contains(QStringLiteral("saved_parola")));
}

void TestLoginScreen::closedWhileTheCredentialStoreReads_data()
{
    QTest::addColumn<bool>("wholeContext");
    QTest::newRow("page closed") << false;
    QTest::newRow("page and context destroyed") << true;
}

// The page opens and asks the credential store for the remembered password;
// the page closes (and, as when the window closes, the context goes) before
// the store answers. The answer that comes then touches neither (the
// address sanitizer sees any read of them), and a page opened again on a
// context that lives reads the remembered form.
void TestLoginScreen::closedWhileTheCredentialStoreReads()
{
    QFETCH(bool, wholeContext);
    TestEnv env;
    HeldReads reads;
    auto context = contextWithHeldStore(env, &reads);

    auto screen = std::make_unique<LoginScreen>(*context);
    screen->show();
    QTRY_COMPARE(reads.started, 1);
    QVERIFY(!screen->savedLoaded());
    screen.reset();
    if (wholeContext)
        context.reset();
    reads.release();
    // What followed the store's answer ran with it.
    QTRY_COMPARE(reads.answered, 1);
    if (wholeContext)
        return;

    screen = std::make_unique<LoginScreen>(*context);
    screen->show();
    QTRY_COMPARE(reads.started, 2);
    reads.release();
    QTRY_VERIFY(screen->savedLoaded());
    QCOMPARE(user(screen.get())->text(), demo::kSchoolUser);
    QCOMPARE(parola(screen.get())->text(), HeldReads::kParola);
    QVERIFY(box(screen.get(), "memoreaza")->isChecked());
}

void TestLoginScreen::credentialStoreThatNeverAnswers_data()
{
    QTest::addColumn<bool>("oldPassword");
    QTest::addColumn<QString>("pressed");
    for (const bool old : {false, true}) {
        const char *what = old ? "a password an older version left in the settings" : "a remembered user";
        QTest::addRow("%s, signed in as shown", what) << old << "";
        QTest::addRow("%s, remember box unticked", what) << old << "memoreaza";
        QTest::addRow("%s, delete box ticked", what) << old << "sterge";
    }
}

// The credential store answers nothing while the page is used (its service
// frozen, its prompt unseen). The form shows at once what the settings
// remember, and a sign-in made meanwhile, whatever its boxes say, leaves
// the remembered form as the settings keep it: the user, and a password an
// older version left there until the store takes it.
void TestLoginScreen::credentialStoreThatNeverAnswers()
{
    QFETCH(bool, oldPassword);
    QFETCH(QString, pressed);
    Silence silence;
    TestEnv env;
    installDemoScenario(env.backend());
    auto stored = std::make_shared<MemoryPreferences::Store>();
    stored->insert(QStringLiteral("saved_user"), demo::kTeacherCnp);
    stored->insert(QStringLiteral("saved_judet"), demo::kCounty);
    stored->insert(QStringLiteral("saved_tip_cont"), 1);
    if (oldPassword)
        stored->insert(QStringLiteral("saved_parola"), demo::kPassword);
    // The remembered form's keys (a sign-in writes the session's own).
    const auto rememberedForm = [&stored] {
        MemoryPreferences::Store form;
        for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
            if (it.key().startsWith(QLatin1String("saved_")))
                form.insert(it.key(), it.value());
        }
        return form;
    };
    const MemoryPreferences::Store before = rememberedForm();
    AppContextParts parts;
    parts.api = env.apiConfig();
    parts.platform = std::make_unique<RecordingPlatform>();
    parts.preferences = std::make_unique<MemoryPreferences>(stored);
    parts.credentials = std::make_unique<SilentCredentialStore>(&silence);
    auto context = std::make_unique<AppContext>(std::move(parts));
    RecordingNavigator navigator;
    context->setNavigator(&navigator);
    auto screen = std::make_unique<LoginScreen>(*context);
    // However the test ends, the store's calls end with it.
    auto ending = qScopeGuard([&silence] { silence.end(); });
    screen->resize(900, 900);
    screen->show();
    LoginScreen *s = screen.get();
    s->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s));

    // The store was asked and has not answered; the form is filled already.
    QTRY_COMPARE(silence.calls.size(), 1);
    QCOMPARE(silence.calls.front(), oldPassword ? QStringLiteral("write saved_parola") : QStringLiteral("read saved_parola"));
    QVERIFY(!s->savedLoaded());
    QCOMPARE(user(s)->text(), demo::kTeacherCnp);
    QCOMPARE(parola(s)->text(), oldPassword ? demo::kPassword : QString());
    QVERIFY(s->findChild<QAbstractButton *>(QStringLiteral("tipCont_cadre"))->isChecked());
    QCOMPARE(labelOf(s, "userLabel")->text(), QStringLiteral("CNP"));
    QCOMPARE(s->judetCod(), demo::kCounty);
    QVERIFY(box(s, "memoreaza")->isChecked());
    QVERIFY(s->findChild<QWidget *>(QStringLiteral("stergeBox"))->isVisible());
    QTRY_VERIFY(user(s)->hasFocus());

    // The user signs in meanwhile, by the keyboard.
    if (!pressed.isEmpty()) {
        box(s, qPrintable(pressed))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(box(s, "memoreaza")->isChecked(), false);
        QCOMPARE(box(s, "sterge")->isChecked(), pressed == QLatin1String("sterge"));
    }
    parola(s)->setFocus(Qt::TabFocusReason);
    if (!oldPassword)
        QTest::keyClicks(parola(s), demo::kPassword);
    QTest::keyClick(parola(s), Qt::Key_Return);
    QVERIFY(waitUntil([&] { return !navigator.calls.isEmpty(); }));
    QCOMPARE(navigator.calls, QStringList{QStringLiteral("go /cadre")});
    QVERIFY(context->auth().state().isSignedIn());
    QCOMPARE(rememberedForm(), before);
    QCOMPARE(silence.calls.size(), 1);

    // The store answers at last, refusing: the settings keep the form still.
    screen.reset();
    ending.dismiss();
    silence.end();
    QTRY_COMPARE(silence.answered, 1);
    QCOMPARE(rememberedForm(), before);
    context->setNavigator(nullptr);
}

// The credential store answers after the user has typed a password: what was
// typed stays.
void TestLoginScreen::lateStorePasswordLeavesWhatWasTyped()
{
    TestEnv env;
    HeldReads reads;
    auto context = contextWithHeldStore(env, &reads);
    auto screen = std::make_unique<LoginScreen>(*context);
    screen->show();
    QTRY_COMPARE(reads.started, 1);
    QCOMPARE(user(screen.get())->text(), demo::kSchoolUser);
    QTest::keyClicks(parola(screen.get()), QStringLiteral("tastata"));
    reads.release();
    QTRY_VERIFY(screen->savedLoaded());
    QCOMPARE(parola(screen.get())->text(), QStringLiteral("tastata"));
}

void TestLoginScreen::enterInPasswordSignsIn()
{
    TestEnv env;
    installDemoScenario(env.backend());
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    fill(s, demo::kSchoolUser, demo::kPassword);
    QTest::keyClick(parola(s), Qt::Key_Return);
    QVERIFY(waitUntil([&] { return !page->navigator.calls.isEmpty(); }));
    QCOMPARE(page->navigator.calls.front(), QStringLiteral("go /meniu"));
    const QJsonObject body = env.backend().last(paths::kMain, QStringLiteral("login")).json();
    QCOMPARE(body.value(QStringLiteral("utilizator")).toString(), demo::kSchoolUser);
    QCOMPARE(body.value(QStringLiteral("judet")).toString(), QStringLiteral("bc"));
}

void TestLoginScreen::renuntareAndAccountTypeLabels()
{
    TestEnv env;
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    fill(s, QStringLiteral("abc"), QStringLiteral("def"));
    s->findChild<QAbstractButton *>(QStringLiteral("tipCont_elev"))->click();
    QCOMPARE(labelOf(s, "userLabel")->text(), QStringLiteral("CNP"));
    QCOMPARE(user(s)->placeholderText(), QStringLiteral("CNP (13 cifre)"));
    QCOMPARE(user(s)->text(), QStringLiteral("abc"));
    box(s, "memoreaza")->click();
    QTest::mouseClick(button(s, "renuntare"), Qt::LeftButton);
    QCOMPARE(user(s)->text(), QString());
    QCOMPARE(parola(s)->text(), QString());
    QCOMPARE(s->tipCont(), UserType::elev);
    QVERIFY(box(s, "memoreaza")->isChecked());
}

void TestLoginScreen::keyboardEntersAccountTypesOnTheChosenOne_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("next");
    QTest::newRow("nothing remembered") << -1 << "tipCont_zentrix3" << int(Qt::Key_Down) << "tipCont_cadre";
    QTest::newRow("school remembered") << 0 << "tipCont_zentrix3" << int(Qt::Key_Down) << "tipCont_cadre";
    QTest::newRow("teacher remembered") << 1 << "tipCont_cadre" << int(Qt::Key_Down) << "tipCont_elev";
    QTest::newRow("pupil remembered") << 2 << "tipCont_elev" << int(Qt::Key_Up) << "tipCont_cadre";
}

void TestLoginScreen::keyboardEntersAccountTypesOnTheChosenOne()
{
    QFETCH(int, saved);
    QFETCH(QString, chosen);
    QFETCH(int, arrow);
    QFETCH(QString, next);
    TestEnv env;
    if (saved >= 0) {
        env.preferences().setValue(QStringLiteral("saved_user"), QStringLiteral("scoala9"));
        env.preferences().setValue(QStringLiteral("saved_tip_cont"), saved);
    }
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    s->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s));
    QTRY_VERIFY(user(s)->hasFocus());
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key(key), modifiers);
    };
    const auto focusedName = [] {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    };
    // Round the whole Tab ring, each way, back to where it started: the
    // account types are met once, on the chosen one.
    const auto typesOnTheRing = [&](bool forward) {
        QStringList met;
        const QString start = focusedName();
        for (int i = 0; i < 40; ++i) {
            if (forward)
                press(Qt::Key_Tab);
            else
                press(Qt::Key_Backtab, Qt::ShiftModifier);
            const QString name = focusedName();
            if (name.startsWith(QStringLiteral("tipCont_")))
                met << name;
            if (name == start)
                break;
        }
        return met;
    };

    // Shift+Tab from the user field: the county, then the chosen type.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("judet"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), chosen);
    QVERIFY(s->findChild<QAbstractButton *>(chosen)->isChecked());
    QCOMPARE(typesOnTheRing(true), QStringList{chosen});
    QCOMPARE(typesOnTheRing(false), QStringList{chosen});

    // An arrow moves to the neighbouring type and chooses it, Space keeps it; the
    // keyboard then enters on it, from either side.
    press(arrow);
    QCOMPARE(focusedName(), next);
    press(Qt::Key_Space);
    QVERIFY(s->findChild<QAbstractButton *>(next)->isChecked());
    QVERIFY(!s->findChild<QAbstractButton *>(chosen)->isChecked());
    QCOMPARE(labelOf(s, "userLabel")->text(), QStringLiteral("CNP"));
    QCOMPARE(typesOnTheRing(true), QStringList{next});
    QCOMPARE(typesOnTheRing(false), QStringList{next});
}

void TestLoginScreen::passwordVisibilityToggle()
{
    TestEnv env;
    auto page = open(env);
    LoginScreen *s = page->screen.get();
    QCOMPARE(parola(s)->echoMode(), QLineEdit::Password);
    auto *toggle = s->findChild<QAction *>(QStringLiteral("showPassword"));
    toggle->trigger();
    QCOMPARE(parola(s)->echoMode(), QLineEdit::Normal);
    toggle->trigger();
    QCOMPARE(parola(s)->echoMode(), QLineEdit::Password);
}

QTEST_MAIN(TestLoginScreen)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_login_screen.moc"
