#include "screen_fixture.h"

#include "core/providers/auth_provider.h"
#include "route_table.h"
#include "router.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include "core/http_transport.h"
#include <QTest>

#include <algorithm>

namespace zentrix::testing {

namespace {

QString loginOf(UserType type)
{
    switch (type) {
    case UserType::cadre:
        return demo::kTeacherCnp;
    case UserType::elev:
        return demo::kPupilCnp;
    default:
        return demo::kSchoolUser;
    }
}

bool inFlight(HttpTransport &network)
{
    return network.activeExchanges() > 0;
}

} // namespace

ScreenFixture::ScreenFixture()
    : ScreenFixture(Options{})
{
}

ScreenFixture::ScreenFixture(Options options)
    : env(TestEnv::Options{options.connectTimeoutMs, options.receiveTimeoutMs, {}, {}, options.serverHost})
{
    env.context().setNavigator(&navigator);
    navigator.builder = [this](const QString &location, const QVariantMap &extra) {
        return buildRoute(env.context(), heldPages(), location, extra);
    };
    school = installDemoScenario(env.backend(), options.demo);
    if (!options.account)
        return;
    const QString login = options.login.isEmpty() ? loginOf(*options.account) : options.login;
    m_signedIn = await(env.context().auth().loginDirect(login, demo::kPassword, demo::kCounty,
                                                         *options.account));
    QVERIFY2(m_signedIn, "the demo account did not sign in");
}

ScreenFixture::~ScreenFixture()
{
    // Pushed pages go first, and their requests end, before the back end.
    navigator.pages.clear();
    settle();
    env.context().setNavigator(nullptr);
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

bool networkSettled(AppContext &context, int timeoutMs)
{
    HttpTransport &network = context.network();
    QElapsedTimer clock;
    clock.start();
    // Work queued by the caller may start a request, and the continuations
    // of the last answers (they run on the event loop) the next one: the
    // network is settled once a turn after the last answer starts none.
    for (;;) {
        QCoreApplication::processEvents();
        const int left = int(std::max<qint64>(0, timeoutMs - clock.elapsed()));
        if (!waitUntil([&network] { return !inFlight(network); }, left))
            return false;
        QCoreApplication::processEvents();
        if (!inFlight(network))
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
    }
}

bool ScreenFixture::settle(int timeoutMs)
{
    if (networkSettled(context(), timeoutMs))
        return true;
    QStringList seen;
    const QList<RecordedRequest> &requests = backend().requests();
    for (qsizetype i = std::max<qsizetype>(0, requests.size() - 5); i < requests.size(); ++i)
        seen << QStringLiteral("%1 %2 %3 (%4 bytes)")
                    .arg(QString::fromLatin1(requests.at(i).method), requests.at(i).path, requests.at(i).action())
                    .arg(requests.at(i).body.size());
    qWarning().noquote() << QStringLiteral("Still running after %1 ms: %2 requests. The fake back end saw %3 in "
                                           "all, last: %4")
                                .arg(timeoutMs)
                                .arg(context().network().activeExchanges())
                                .arg(requests.size())
                                .arg(seen.join(QStringLiteral("; ")));
    return false;
}

bool ScreenFixture::waitLoaded(QWidget *page, int timeoutMs)
{
    return waitUntil([page] {
        for (LoadStateView *view : page->findChildren<LoadStateView *>())
            if (view->isVisibleTo(page) && view->state() == LoadStateView::State::Loading)
                return false;
        return true;
    }, timeoutMs);
}

} // namespace zentrix::testing
