// Work beside the window runs below the window's thread: a body built on a
// worker (OffThread) and a large body let go of on the transport's release
// thread. On one free processor the same priority let the worker take the
// processor from the window's repaint.
#include "core/http_transport.h"
#include "core/worker_priority.h"
#include "services/off_thread.h"
#include "await.h"

#include <QFile>
#include <QTest>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::testing;

namespace {

// A thread's nice value and scheduling policy as the system shows them
// (/proc/self/task/<id>/stat, fields 19 and 41; the name, field 2, is in
// parentheses and may hold blanks, so the fields are counted after it).
struct Scheduling {
    int nice = -100;
    int policy = -1;
};

Scheduling schedulingOf(pid_t thread)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool niceRead = false;
    bool policyRead = false;
    Scheduling s;
    s.nice = fields.value(19 - 3).toInt(&niceRead);
    s.policy = fields.value(41 - 3).toInt(&policyRead);
    return niceRead && policyRead ? s : Scheduling{};
}

// How far below the window the work runs, as measured: beside a busy
// program of ordinary priority the work the user waits for keeps within
// 1.5 times its time at the window's priority, at the lowest cost to the
// window's holds during a save on one processor (docs/performance.md). A
// change of kWorkerNiceSteps fails here until it is measured again.
constexpr int kMeasuredSteps = 2;

// What a worker saw of its own thread while it ran.
struct Seen {
    std::atomic<bool> done{false};
    Scheduling scheduling;
};

void look(Seen &seen)
{
    seen.scheduling = schedulingOf(gettid());
    seen.done = true;
}

// Let go of on the thread that drops its last reference.
struct Witness {
    explicit Witness(Seen &s) : seen(s) {}
    ~Witness() { look(seen); }
    Witness(const Witness &) = delete;
    Witness &operator=(const Witness &) = delete;
    Seen &seen;
};

QCoro::Task<int> offThread(std::function<int()> work)
{
    OffThread<int> running(std::move(work));
    const int result = co_await running;
    co_return result;
}

} // namespace

class TestOffThread : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workRunsBelowTheWindow_data();
    void workRunsBelowTheWindow();
};

void TestOffThread::workRunsBelowTheWindow_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("a worker's work (OffThread)") << "worker";
    QTest::newRow("a body let go of by the transport") << "release";
}

void TestOffThread::workRunsBelowTheWindow()
{
    QFETCH(QString, where);
    const pid_t window = gettid();
    const Scheduling before = schedulingOf(window);
    QVERIFY(before.policy >= 0);
    HttpTransport network;
    // Twice: the second runs as far below the window as the first (a
    // release thread is kept, a worker's thread is new), and the window's
    // thread keeps its own priority.
    for (int round = 0; round < 2; ++round) {
        Seen seen;
        if (where == QLatin1String("worker")) {
            QCOMPARE(await(offThread([&seen] {
                         look(seen);
                         return 7;
                     })),
                     7);
        } else {
            network.release(std::make_shared<Witness>(seen));
        }
        QTRY_VERIFY(seen.done.load());
        QCOMPARE(seen.scheduling.policy, before.policy);
        QCOMPARE(seen.scheduling.nice, std::min(19, before.nice + kMeasuredSteps));
        const Scheduling after = schedulingOf(window);
        QCOMPARE(after.nice, before.nice);
        QCOMPARE(after.policy, before.policy);
    }
}

QTEST_GUILESS_MAIN(TestOffThread)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_off_thread.moc"
