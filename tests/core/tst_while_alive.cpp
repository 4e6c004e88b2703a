#include "await.h"
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/while_alive.h"
#include "core/errors.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "fake_backend.h"
#include "memory_stores.h"
#include "recording_platform.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

QCoro::Task<int> answerLater(int value, bool fail)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(20);
    co_await timer;
    if (fail)
        throw ServiceError(QStringLiteral("refuzat"));
    co_return value;
}

QCoro::Task<> endLater()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(20);
    co_await timer;
}

// A task without a value, as one answering true once it ended.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// What a guarded call answered, for the table below.
struct Outcome {
    std::optional<int> value;
    QString failure;
    bool done = false;
};

QCoro::Task<> collect(QCoro::Task<std::optional<int>> task, Outcome *out)
{
    try {
        out->value = co_await std::move(task);
    } catch (const std::exception &) {
        out->failure = currentExceptionText();
    }
    out->done = true;
}

const QJsonObject kYear{{QStringLiteral("id_an_scolar"), 7}, {QStringLiteral("an"), 2024},
                        {QStringLiteral("an_curent"), 1}, {QStringLiteral("an_scolar"), QStringLiteral("2024-2025")}};

} // namespace

class TestWhileAlive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whileAliveAnswersOnlyWhileTheOwnerLives_data();
    void whileAliveAnswersOnlyWhileTheOwnerLives();
    void ownerDestroyedWhileItsCallIsOut_data();
    void ownerDestroyedWhileItsCallIsOut();
};

void TestWhileAlive::whileAliveAnswersOnlyWhileTheOwnerLives_data()
{
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("ownerGone");
    QTest::newRow("value, owner alive") << false << false;
    QTest::newRow("failure, owner alive") << true << false;
    QTest::newRow("value, owner gone") << false << true;
    QTest::newRow("failure, owner gone") << true << true;
}

void TestWhileAlive::whileAliveAnswersOnlyWhileTheOwnerLives()
{
    QFETCH(bool, fail);
    QFETCH(bool, ownerGone);
    auto owner = std::make_unique<QObject>();
    Outcome out;
    QCoro::Task<std::optional<int>> guarded = whileAlive(owner.get(), answerLater(42, fail));
    QCoro::Task<> collecting = collect(std::move(guarded), &out);
    if (ownerGone)
        owner.reset();
    QTRY_VERIFY(out.done);
    if (ownerGone) {
        // Nothing at all: neither the value nor the failure.
        QCOMPARE(out.value, std::optional<int>());
        QCOMPARE(out.failure, QString());
    } else if (fail) {
        QCOMPARE(out.failure, QStringLiteral("refuzat"));
    } else {
        QCOMPARE(out.value, std::optional<int>(42));
    }

    // A task without a value answers whether its owner lives.
    auto other = std::make_unique<QObject>();
    QCoro::Task<bool> ended = whileAlive(other.get(), endLater());
    if (ownerGone)
        other.reset();
    QTRY_VERIFY(ended.isReady());
    QCOMPARE(await(std::move(ended)), !ownerGone);
}

void TestWhileAlive::ownerDestroyedWhileItsCallIsOut_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("wholeContext");
    // The notifier alone: the reply does arrive, after the notifier went.
    QTest::newRow("school years, notifier destroyed") << "years" << false;
    QTest::newRow("sign-in, notifier destroyed") << "signIn" << false;
    // The context that owns them (a test's context torn down while the
    // home still loads): its transport ends the exchange as it goes.
    QTest::newRow("school years, context destroyed") << "years" << true;
    QTest::newRow("sign-in, context destroyed") << "signIn" << true;
}

// A member coroutine of a core object whose object is destroyed while its
// request is out must end without touching it (the address sanitizer sees
// any read of the freed object).
void TestWhileAlive::ownerDestroyedWhileItsCallIsOut()
{
    QFETCH(QString, call);
    QFETCH(bool, wholeContext);
    const bool years = call == QLatin1String("years");
    FakeBackend backend;
    backend.start();
    AppContextParts parts;
    parts.api.serverUrl = backend.baseUrl();
    parts.api.connectTimeoutMs = 3000;
    parts.api.receiveTimeoutMs = 5000;
    parts.platform = std::make_unique<RecordingPlatform>();
    parts.preferences = std::make_unique<MemoryPreferences>();
    parts.credentials = std::make_unique<MemoryCredentialStore>();
    auto context = std::make_unique<AppContext>(std::move(parts));
    const QString action = years ? QStringLiteral("an_scolar") : QStringLiteral("login");
    const QJsonObject data = years ? QJsonObject{{QStringLiteral("ani"), QJsonArray{kYear}}}
                                   : QJsonObject{{QStringLiteral("user"), QJsonObject{}}, {QStringLiteral("token"), "t"}};
    backend.reply(paths::kMain, action, FakeReply::envelope(data).delayed(300));

    std::unique_ptr<AnScolarNotifier> ownYears;
    std::unique_ptr<AuthNotifier> ownAuth;
    std::function<void()> destroyOwner;
    QCoro::Task<bool> running = [&]() -> QCoro::Task<bool> {
        if (wholeContext) {
            destroyOwner = [&context] { context.reset(); };
            if (years)
                return ended(context->anScolar().load());
            return context->auth().loginDirect(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("bc"),
                                                    UserType::zentrix3);
        }
        if (years) {
            ownYears = std::make_unique<AnScolarNotifier>(context->api());
            destroyOwner = [&ownYears] { ownYears.reset(); };
            return ended(ownYears->load());
        }
        ownAuth = std::make_unique<AuthNotifier>(context->api(), context->preferences());
        destroyOwner = [&ownAuth] { ownAuth.reset(); };
        return ownAuth->loginDirect(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("bc"),
                                    UserType::zentrix3);
    }();

    QTRY_COMPARE(backend.count(paths::kMain, action), 1);
    QVERIFY(!running.isReady());
    destroyOwner();
    // The reply (or the end of the exchange) comes; the call ends quietly.
    QTRY_VERIFY_WITH_TIMEOUT(running.isReady(), kEventWaitMs);
    const bool answer = await(std::move(running));
    // A sign-in whose notifier is gone answers no sign-in.
    if (!years)
        QVERIFY(!answer);
    QCOMPARE(backend.count(paths::kMain, action), 1);
}

QTEST_GUILESS_MAIN(TestWhileAlive)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_while_alive.moc"
