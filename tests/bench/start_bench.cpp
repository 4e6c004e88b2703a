// The resident memory of the started program beside a bare window (the
// floor, start_floor). Not a test: run it by hand, in a Release build:
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-bench --target start_bench start_floor
//   QT_QPA_PLATFORM=offscreen build-bench/tests/bench/start_bench
//
// The program: this program started with --program does what the
// program's main does (the application, its theme, the default context,
// the window shown at the screen's size), its server on a closed port of
// this machine, so the version check fails at once and the sign-in page
// shows, as it does for a user without a network. The floor: a bare
// QApplication showing one empty QWidget at the screen's size. Both
// processes read their own resident memory (VmRSS of /proc/self/status)
// once the window's first paint is done and the events waiting are
// handled, print it and quit.
//
// Each side starts in its own process, in turn (program, floor, floor,
// program, ...), each with an empty home and settings; printed: the median
// of 7 runs of each with the spread (lowest-highest), and the ratio of the
// medians. START_BENCH_MAPS=1 also prints, for one program run, the
// resident memory of each mapped file (shared libraries, fonts) and the
// anonymous memory, largest first; START_BENCH_MAPS=2, of each file's
// mappings by their permissions.

#include "resident_memory.h"

#include "app_setup.h"
#include "app_window.h"
#include "core/app_context.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 7;

// Reads and prints this process's resident memory once the window was
// painted and the events waiting were handled, then quits.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window && ready()) {
            m_painted = true;
            // Let the paint finish and the events it posted run.
            QTimer::singleShot(50, qApp, [] {
                QCoreApplication::processEvents();
                std::printf("%lld\n", static_cast<long long>(residentKiB()));
                std::fflush(stdout);
                if (qEnvironmentVariableIsSet("START_BENCH_MAPS"))
                    printMaps(qEnvironmentVariableIntValue("START_BENCH_MAPS") == 2);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

    std::function<bool()> ready = [] { return true; };

private:
    QWidget *m_window;
    bool m_painted = false;
};

int runProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZENTRIX III"));
    QApplication::setOrganizationName(QStringLiteral("ZENTRIX SOFTWARE"));
    zentrix::startWidgets(app);
    auto context = zentrix::createDefaultContext();
    zentrix::AppWindow window(*context);
    AfterFirstPaint watch(&window);
    // The sign-in page, after the version check.
    watch.ready = [&window] { return window.mode() == zentrix::AppWindow::Mode::routed; };
    window.showAndFocus();
    return app.exec();
}

QString median(QList<qint64> values, double *middle)
{
    std::sort(values.begin(), values.end());
    *middle = double(values.at(values.size() / 2));
    return QStringLiteral("%1 (%2-%3)").arg(values.at(values.size() / 2)).arg(values.first()).arg(values.last());
}

qint64 startOne(const QString &program, const QStringList &arguments, bool maps)
{
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    // A closed port: the version check fails at once.
    env.insert(QStringLiteral("ZENTRIX3_SERVER_URL"), QStringLiteral("http://127.0.0.1:9"));
    if (maps)
        env.insert(QStringLiteral("START_BENCH_MAPS"), qEnvironmentVariable("START_BENCH_MAPS"));
    else
        env.remove(QStringLiteral("START_BENCH_MAPS"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(maps ? QProcess::ForwardedErrorChannel : QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.readAllStandardOutput().trimmed().toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString floor = QCoreApplication::applicationDirPath() + QStringLiteral("/start_floor");
    if (qEnvironmentVariableIsSet("START_BENCH_MAPS")) {
        std::fprintf(stderr, "program:\n");
        startOne(self, {QStringLiteral("--program")}, true);
        std::fprintf(stderr, "floor:\n");
        startOne(floor, {}, true);
    }
    QList<qint64> programKiB, floorKiB;
    QList<double> ratios;
    for (int run = 0; run < kRuns; ++run) {
        qint64 p = 0, f = 0;
        if (run % 2 == 0) {
            p = startOne(self, {QStringLiteral("--program")}, false);
            f = startOne(floor, {}, false);
        } else {
            f = startOne(floor, {}, false);
            p = startOne(self, {QStringLiteral("--program")}, false);
        }
        if (p <= 0 || f <= 0) {
            std::fprintf(stderr, "a run did not report its memory (program %lld, floor %lld KiB)\n",
                         static_cast<long long>(p), static_cast<long long>(f));
            return 1;
        }
        programKiB << p;
        floorKiB << f;
        ratios << double(p) / double(f);
    }
    double p = 0, f = 0;
    const QString programText = median(programKiB, &p);
    const QString floorText = median(floorKiB, &f);
    std::sort(ratios.begin(), ratios.end());
    QTextStream out(stdout);
    out << "Resident memory once the first window is painted, median of " << kRuns << " (lowest-highest):\n\n";
    out << "| program KiB | bare window KiB | ratio of the medians | ratio of each pair |\n|---:|---:|---:|---:|\n";
    out << "| " << programText << " | " << floorText << " | " << QString::number(p / f, 'f', 2) << " | "
        << QString::number(ratios.at(ratios.size() / 2), 'f', 2) << " (" << QString::number(ratios.first(), 'f', 2)
        << "-" << QString::number(ratios.last(), 'f', 2) << ") |\n";
    return 0;
}
