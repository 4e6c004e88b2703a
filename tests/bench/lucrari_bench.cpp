// How the grid of a data-collection work scales: works of 50 and 150
// columns with 100, 1,000 and 5,000 rows. Not a test: run it by hand, in a
// Release build:
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-bench --target lucrari_bench
//   QT_QPA_PLATFORM=offscreen build-bench/tests/bench/lucrari_bench
//
// The floor of the grid: a bare QTableView over a plain table model of the
// same rows in memory (the records as the service answers them), whose
// data() turns a cell's value into its text when the view asks for it, with
// the grid's row height and column widths, in a window of the same size.
// It converts only the cells it paints, keeps no second copy of the rows and
// checks nothing; the grid does the same conversion plus its own painting
// (checks of the typed cells, list hints, marks).
//
// Per size it prints:
// - grid: from the rows in memory to the first painted frame of the shown
//   window (model filled, view shown, the viewport's first paint event
//   handled), beside the floor, the two run in turn (grid, floor, floor,
//   grid, ...); the paint events each side handled; the heap each holds
//   once painted, less the window's backing store (glibc's mallinfo2);
// - open: the page opened until its grid is painted, less the time the demo
//   back end spent answering (its own reading and writing of the rows);
// - edit + save: one edit, then the selection moved to another row, which
//   starts the automatic save of every row: the time the window's thread is
//   held by that step, the longest the window's thread is held while the
//   save runs (a 1 ms timer's largest gap, the demo back end's own handling
//   of the save removed), and the save body's build (on a worker thread in
//   the program, timed here on its own);
// - save-all and automatic saves (LUCRARI_BENCH_SAVES=1, 150 x 5,000 unless
//   LUCRARI_BENCH_SIZES says otherwise): one edit, then "Salvare și
//   Ieșire" pressed: the time the press holds the window's thread (the
//   check of every cell starts there) and the longest the thread is held
//   from the press until the page is closed (the check, the body's build
//   and its sending, the answer); then kAutoSaves automatic saves, each an
//   edit and a change of row, and the longest hold of each save until it
//   settles. The holds are gaps of a 1 ms timer, the demo back end's own
//   handling of a request removed (its reading of the request's bytes as
//   they arrive stays in: it shares the window's thread). The program's
//   runs alternate with those of another build of it (the build before a
//   change) run the same way by hand: run the two binaries in turn. Each
//   hold is printed with what the program ran in it: the window thread's
//   processor time and that of the program's other threads (the workers
//   that check and build the body, the transport's release thread); under
//   taskset on one processor the two together are the program's part of
//   the hold, and the rest is the window waiting for other programs.
// - priority (LUCRARI_BENCH_PRIORITY=1, 150 x 5,000 unless
//   LUCRARI_BENCH_SIZES says otherwise; run it under taskset on one
//   processor): the workers' step (kWorkerNiceSteps) beside the window's
//   priority, with a busy program of ordinary priority on the same
//   processor: the export, an automatic save and "Salvare și Ieșire" by the
//   clock; then, with nothing else running, the window's holds during
//   automatic saves at the step beside the step before (10). The sides
//   run in turn within each run (LUCRARI_BENCH_STEPS and
//   LUCRARI_BENCH_HOLD_STEPS list other steps, "none" leaves a part out);
//   see besideBusy and holdsAtSteps.
// - export: the XLSX workbook written by the program, beside python3-openpyxl
//   writing the same cells in its write-only mode (timed inside Python after
//   its import).
// Each figure is the median of 5 runs after one warm-up, with the spread
// (lowest-highest). LUCRARI_BENCH_SIZES ("50x100,150x5000") narrows the
// sizes; LUCRARI_BENCH_GRID_ONLY=1 measures only the grid beside its floor;
// LUCRARI_BENCH_EXPORT_ONLY=1 only the export beside openpyxl, away from the
// page: the program from the rows as the grid holds them after opening
// (records whose texts are made as the export reads them, as on its worker
// thread) and from texts already made, openpyxl from the texts (its input
// read before its clock starts), the three run in turn.

#include "screen_fixture.h"
#include "stall_probe.h"
#include "scenario/demo_lucrari.h"
#include "scenario/demo_school.h"

#include "screens/lucrari/lucrare_detail_screen.h"
#include "screens/lucrari/lucrare_grid.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "services/lucrari/lucrare_excel_service.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include "core/json.h"
#include "core/worker_priority.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace zentrix;
using namespace zentrix::lucrari;
using namespace zentrix::testing;

namespace {

constexpr int kRuns = 5;
// The workers' step before it was measured beside a busy program.
constexpr int kOldSteps = 10;
constexpr int kBenchWork = 77;

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The floor's model: the records as they are in memory, a cell's text made
// when the view asks for it.
class FloorModel : public QAbstractTableModel {
public:
    FloorModel(QList<QJsonObject> records, QStringList keys) : m_records(std::move(records)), m_keys(std::move(keys)) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_keys.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return json::textOf(m_records.at(index.row()).value(m_keys.at(index.column())));
    }

private:
    QList<QJsonObject> m_records;
    QStringList m_keys;
};

// Counts the paint events a widget handled.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// The heap in use, in KiB (glibc's count of allocated chunks and of blocks
// mapped on their own).
double heapKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

// The backing store of a shown top-level window of size, in KiB: 4 bytes a
// pixel.
double backingKiB(const QSize &size)
{
    return double(size.width()) * size.height() * 4.0 / 1024.0;
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Median and spread of a list of figures: "m (lo-hi)".
QString spread(QList<double> values, int decimals = 1)
{
    if (values.isEmpty())
        return QStringLiteral("-");
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(values.at(values.size() / 2), 0, 'f', decimals)
        .arg(values.first(), 0, 'f', decimals)
        .arg(values.last(), 0, 'f', decimals);
}

void seed(DemoSchool &school, int columns, int rows)
{
    DemoLucrare w;
    w.idAnScolar = school.years.first().id;
    w.summary = QJsonObject{{QStringLiteral("id_lucrari0"), kBenchWork}, {QStringLiteral("lucrare"), QStringLiteral("Bench")}};
    const QStringList types{QStringLiteral("Text"), QStringLiteral("Numeric"), QStringLiteral("CNP"), QStringLiteral("Lista"),
                            QStringLiteral("Data_calendaristica")};
    for (int c = 1; c <= columns; ++c) {
        const QString n = QString::number(c);
        w.structura.insert(QStringLiteral("D") + n, QStringLiteral("Coloana %1").arg(c));
        w.structura.insert(QStringLiteral("T") + n, types.at(c % 5));
        if (c % 5 == 3)
            w.structura.insert(QStringLiteral("G") + n, 11);
    }
    QList<QJsonObject> data;
    data.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QJsonObject row;
        for (int c = 1; c <= columns; ++c) {
            QString v;
            switch (c % 5) {
            case 0:
                v = QStringLiteral("Valoare %1-%2").arg(r).arg(c);
                break;
            case 1:
                v = QStringLiteral("1234.5");
                break;
            case 2:
                v = QStringLiteral("6120314046781");
                break;
            case 3:
                v = QStringLiteral("Merit");
                break;
            default:
                v = QStringLiteral("05.03.2025");
            }
            row.insert(QStringLiteral("D") + QString::number(c), v);
        }
        data << row;
    }
    school.lucrari.works.removeIf([](const DemoLucrare &x) { return x.summary.value(QStringLiteral("id_lucrari0")).toInt() == kBenchWork; });
    school.lucrari.works << w;
    school.lucrari.rows.insert(DemoLucrari::key(kBenchWork, school.unitId), data);
}

// Wall-clock and processor time of one side, in ms.
struct Timed {
    double wall = -1;
    double cpu = -1;
};

Timed openpyxlWrite(const QList<Coloana> &cols, const TexteRanduri &texts, const QString &dir)
{
    QJsonArray rows;
    QJsonArray header;
    for (const Coloana &c : cols)
        header << c.header;
    rows << header;
    for (qsizetype r = 0; r < texts.size(); ++r)
        rows << QJsonArray::fromStringList(texts.at(r));
    const QString input = dir + QStringLiteral("/cells.json");
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    f.close();
    // Write-only mode, openpyxl's fastest for the same cells: one sheet
    // "Sheet1", the header in bold, empty texts left out.
    const char *script = R"PY(
import json, sys, time
import openpyxl
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Font
rows = json.load(open(sys.argv[1]))
t = time.perf_counter()
cpu0 = time.process_time()
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet("Sheet1")
bold = Font(bold=True)
head = []
for v in rows[0]:
    c = WriteOnlyCell(ws, value=v)
    c.font = bold
    head.append(c)
ws.append(head)
for r in rows[1:]:
    ws.append([v if v != "" else None for v in r])
wb.save(sys.argv[2])
print((time.perf_counter() - t) * 1000.0, (time.process_time() - cpu0) * 1000.0)
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), input,
                                                  dir + QStringLiteral("/py.xlsx")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = p.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return {};
    return {figures.at(0).toDouble(), figures.at(1).toDouble()};
}

const QSize kGridWindow(1280, 700);

struct Shown {
    double ms = 0;
    int paints = 0;
    double kib = 0;
};

// Shows view (whose viewport paints the cells) until its first paint event
// was handled; answers the time since the clock started, the paint events
// and the heap added since heapBefore, less the backing store.
Shown firstFrame(QAbstractItemView *view, const QElapsedTimer &t, double heapBefore)
{
    PaintCounter paints(view->viewport());
    view->resize(kGridWindow);
    view->show();
    QElapsedTimer limit;
    limit.start();
    while (paints.count == 0 && limit.elapsed() < 60000)
        QCoreApplication::processEvents();
    Shown shown;
    shown.ms = ms(t);
    shown.paints = paints.count;
    shown.kib = heapKiB() - heapBefore - backingKiB(kGridWindow);
    return shown;
}

Shown gridRun(const LucrareDate &date)
{
    settle();
    const double before = heapKiB();
    QElapsedTimer t;
    t.start();
    auto model = std::make_unique<LucrareTableModel>();
    model->setDate(date);
    auto grid = std::make_unique<LucrareGridView>();
    grid->setGridModel(model.get());
    const Shown shown = firstFrame(grid.get(), t, before);
    grid.reset();
    model.reset();
    return shown;
}

Shown floorRun(const LucrareDate &date)
{
    settle();
    const double before = heapKiB();
    QElapsedTimer t;
    t.start();
    QStringList keys;
    for (const Coloana &c : date.coloane)
        keys << c.cheie();
    auto model = std::make_unique<FloorModel>(date.randuri, keys);
    auto floor = std::make_unique<QTableView>();
    floor->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    floor->verticalHeader()->setDefaultSectionSize(LucrareCellDelegate::kRowHeight);
    floor->setModel(model.get());
    for (int c = 0; c < date.coloane.size(); ++c)
        floor->setColumnWidth(c, date.coloane.at(c).latime());
    const Shown shown = firstFrame(floor.get(), t, before);
    floor.reset();
    model.reset();
    return shown;
}

// The rows of a work as the service answers them.
LucrareDate benchDate(int columns, int rows)
{
    const std::shared_ptr<DemoSchool> demo = makeDemoSchool();
    DemoSchool &school = *demo;
    seed(school, columns, rows);
    const DemoLucrare &w = school.lucrari.works.last();
    LucrareDate date;
    date.coloane = coloaneDinStructura(w.structura);
    date.liste.insert(11, {QStringLiteral("Merit"), QStringLiteral("Studiu")});
    date.randuri = school.lucrari.rows.value(DemoLucrari::key(kBenchWork, school.unitId));
    return date;
}

void gridVsFloor(int columns, int rows)
{
    const LucrareDate date = benchDate(columns, rows);
    QList<double> gridMs, floorMs, gridKiB, floorKiB, ratios;
    int gridPaints = 0, floorPaints = 0;
    gridRun(date); // warm-up: fonts, glyphs, style
    floorRun(date);
    for (int run = 0; run < kRuns; ++run) {
        // Alternate which side goes first.
        Shown g, f;
        if (run % 2 == 0) {
            g = gridRun(date);
            f = floorRun(date);
        } else {
            f = floorRun(date);
            g = gridRun(date);
        }
        gridMs << g.ms;
        floorMs << f.ms;
        gridKiB << g.kib;
        floorKiB << f.kib;
        ratios << g.ms / f.ms;
        gridPaints += g.paints;
        floorPaints += f.paints;
    }
    std::printf("%3d columns x %4d rows | grid %s ms, floor %s ms, ratio %s | paints %d / %d | "
                "heap grid %s KiB, floor %s KiB\n",
                columns, rows, qPrintable(spread(gridMs)), qPrintable(spread(floorMs)), qPrintable(spread(ratios, 2)),
                gridPaints, floorPaints, qPrintable(spread(gridKiB, 0)), qPrintable(spread(floorKiB, 0)));
    std::fflush(stdout);
}

struct Figures {
    QList<double> open, blocked, stall, body, xlsx, openpyxl, ratio;
};

void exportOnly(int columns, int rows)
{
    const LucrareDate date = benchDate(columns, rows);
    const TexteRanduri ready = [&] {
        TexteRanduri texts(date.coloane, date.randuri);
        for (qsizetype r = 0; r < texts.size(); ++r)
            texts.at(r);
        return texts;
    }();
    const bool noPeer = qEnvironmentVariableIsSet("LUCRARI_BENCH_NO_PEER"); // for a profile of the program alone
    QList<double> fromRecords, fromTexts, peer, ratio, ratioReady, cpuRecords, cpuTexts, cpuPeer, cpuRatio,
        cpuRatioReady;
    for (int run = 0; run <= kRuns; ++run) {
        QTemporaryDir dir;
        const auto program = [&](bool textsMade) {
            // A fresh copy of the grid's rows, not read yet, or the texts.
            const TexteRanduri texts = textsMade ? ready : TexteRanduri(date.coloane, date.randuri);
            QElapsedTimer t;
            const double cpu = threadCpuMs();
            t.start();
            LucrareExcelService::scrie(date.coloane, texts, dir.filePath(QStringLiteral("x.xlsx")));
            return Timed{ms(t), threadCpuMs() - cpu};
        };
        Timed a, b, py;
        if (noPeer) {
            a = program(false);
            b = program(true);
        } else if (run % 2 == 0) {
            a = program(false);
            b = program(true);
            py = openpyxlWrite(date.coloane, ready, dir.path());
        } else {
            py = openpyxlWrite(date.coloane, ready, dir.path());
            b = program(true);
            a = program(false);
        }
        if (run == 0)
            continue; // warm-up
        fromRecords << a.wall;
        fromTexts << b.wall;
        cpuRecords << a.cpu;
        cpuTexts << b.cpu;
        if (py.wall >= 0) {
            peer << py.wall;
            ratio << py.wall / a.wall;
            ratioReady << py.wall / b.wall;
            cpuPeer << py.cpu;
            cpuRatio << py.cpu / a.cpu;
            cpuRatioReady << py.cpu / b.cpu;
        }
    }
    std::printf("%3d columns x %4d rows | wall: export from the grid's rows %s ms, from texts %s ms | openpyxl "
                "write-only %s ms | times faster: %s from the rows, %s from texts\n",
                columns, rows, qPrintable(spread(fromRecords)), qPrintable(spread(fromTexts)), qPrintable(spread(peer)),
                qPrintable(spread(ratio)), qPrintable(spread(ratioReady)));
    std::printf("%3d columns x %4d rows | processor: export from the grid's rows %s ms, from texts %s ms | openpyxl "
                "write-only %s ms | times faster: %s from the rows, %s from texts\n",
                columns, rows, qPrintable(spread(cpuRecords)), qPrintable(spread(cpuTexts)), qPrintable(spread(cpuPeer)),
                qPrintable(spread(cpuRatio)), qPrintable(spread(cpuRatioReady)));
    std::fflush(stdout);
}

// The longest gap of a 1 ms timer while it runs, the demo back end's
// handling of requests (in this process) removed from the gap that held it;
// and what the program ran in that gap: the window thread's processor time
// (its own work, the back end's handling removed) and that of the program's
// other threads (the workers, the release thread). On one processor the
// program's part of a hold is the two together; the rest of the hold is
// the window waiting for other programs. A virtual machine whose host
// takes the processor away (about 100 ms at a time on a loaded host) charges
// that time to whichever thread was running, the window's or a worker's, so
// a single hold of about 100 ms says nothing of the program by itself.
class Holds {
public:
    struct Hold {
        double ms = 0;
        double window = 0;
        double others = 0;
        double program() const { return window + others; }
    };

    explicit Holds(const FakeBackend &backend) : m_backend(backend)
    {
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_backend.handlingNs();
            const double handled = double(now - m_served) / 1e6;
            const double thread = threadCpuMs();
            const double process = processCpuMs();
            const double gap = ms(m_gap) - handled;
            if (gap > m_longest.ms)
                m_longest = {gap, std::max(0.0, thread - m_threadAt - handled),
                             std::max(0.0, (process - m_processAt) - (thread - m_threadAt))};
            m_served = now;
            m_threadAt = thread;
            m_processAt = process;
            m_gap.restart();
        });
    }
    void start()
    {
        m_longest = {};
        m_served = m_backend.handlingNs();
        m_threadAt = threadCpuMs();
        m_processAt = processCpuMs();
        m_gap.start();
        m_ticker.start();
    }
    Hold stop()
    {
        m_ticker.stop();
        return m_longest;
    }

private:
    const FakeBackend &m_backend;
    QTimer m_ticker;
    QElapsedTimer m_gap;
    qint64 m_served = 0;
    double m_threadAt = 0;
    double m_processAt = 0;
    Hold m_longest;
};

QString holdText(const Holds::Hold &h)
{
    return QStringLiteral("%1 (%2+%3)").arg(h.ms, 0, 'f', 1).arg(h.window, 0, 'f', 1).arg(h.others, 0, 'f', 1);
}

// The fixture's options for a run: the platform account, and room for the
// large tables' requests to take their time.
ScreenFixture::Options benchOptions()
{
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    options.receiveTimeoutMs = 120000;
    options.connectTimeoutMs = 10000;
    return options;
}

constexpr int kAutoSaves = 6;

void savesOnly(int columns, int rows)
{
    // LUCRARI_BENCH_RUNS: fewer runs, for runs of two builds in turn.
    const int runs = qEnvironmentVariableIntValue("LUCRARI_BENCH_RUNS") > 0
        ? qEnvironmentVariableIntValue("LUCRARI_BENCH_RUNS")
        : kRuns;
    QList<double> press, saveAll, autoSaves, programParts;
    qint64 programOver = 0;
    for (int run = 0; run <= runs; ++run) {
        ScreenFixture f(benchOptions());
        seed(*f.school, columns, rows);
        auto screen = std::make_unique<LucrareDetailScreen>(f.context(), kBenchWork, QStringLiteral("Bench"), false);
        screen->resize(1280, 800);
        screen->show();
        waitUntil([&] { return !screen->isLoading(); }, 600000);
        LucrareTableModel *m = screen->model();
        screen->grid()->chooseRow(0, 0);
        QSignalSpy first(screen.get(), &LucrareDetailScreen::savesSettled);
        waitUntil([&] { return first.count() > 0; }, 600000);
        Holds holds(f.backend());

        // Automatic saves: an edit, then another row.
        QList<Holds::Hold> autos;
        for (int i = 0; i < kAutoSaves; ++i) {
            m->setData(m->index(i % 2, 4), QStringLiteral("Editat %1").arg(i)); // a text column
            QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
            holds.start();
            screen->grid()->chooseRow((i + 1) % 2, 0);
            waitUntil([&] { return settled.count() > 0; }, 600000);
            autos << holds.stop();
        }

        // Save-all: an edit (of a text column: every cell passes its
        // check), then the press.
        m->setData(m->index(0, 4), QStringLiteral("Editat"));
        settle();
        QElapsedTimer t;
        const qint64 served = f.backend().handlingNs();
        holds.start();
        t.start();
        screen->saveButton()->click();
        const double held = ms(t) - double(f.backend().handlingNs() - served) / 1e6;
        waitUntil([&] { return f.navigator.calls.contains(QStringLiteral("pop")); }, 600000);
        const Holds::Hold longest = holds.stop();
        if (run == 0)
            continue; // warm-up
        press << held;
        saveAll << longest.ms;
        QStringList each;
        for (const Holds::Hold &a : std::as_const(autos)) {
            autoSaves << a.ms;
            programParts << a.program();
            programOver += a.ms > 50 && a.program() > 50 ? 1 : 0;
            each << holdText(a);
        }
        programParts << longest.program();
        programOver += longest.ms > 50 && longest.program() > 50 ? 1 : 0;
        std::printf("  run %d: press held %.1f ms, longest hold until closed %s ms, automatic saves %s ms "
                    "(hold (window thread's processor + the program's other threads' processor))\n",
                    run, held, qPrintable(holdText(longest)), qPrintable(each.join(QLatin1Char(' '))));
        std::fflush(stdout);
    }
    const auto over = std::count_if(autoSaves.cbegin(), autoSaves.cend(), [](double v) { return v > 50; });
    std::printf("%3d columns x %4d rows | save-all: press held %s ms, longest hold until closed %s ms | "
                "automatic saves: longest hold %s ms, %lld of %lld over 50 ms | the program's part of each hold "
                "%s ms, %lld holds over 50 ms with over 50 ms of it\n",
                columns, rows, qPrintable(spread(press)), qPrintable(spread(saveAll)), qPrintable(spread(autoSaves)),
                qint64(over), qint64(autoSaves.size()), qPrintable(spread(programParts)), programOver);
    std::fflush(stdout);
}

// The workers' priority, side by side (LUCRARI_BENCH_PRIORITY=1). Every
// thread the program lowers (lowerThisThread: the workers, the transport's
// release thread) sets its nice value by setpriority(); this program's own
// setpriority (below, found before the C library's) puts the thread a
// side's steps below the window instead of kWorkerNiceSteps, so one run
// takes the same program at each step in turn. Side 0 is the window's
// priority.
std::atomic<int> g_sideSteps{-1}; // -1: the program's own step
std::atomic<int> g_lowered{0};
std::atomic<int> g_lastNice{-100};

} // namespace

extern "C" int setpriority(__priority_which_t which, id_t who, int prio) noexcept
{
    const int steps = g_sideSteps.load();
    if (steps >= 0) {
        errno = 0;
        const int now = getpriority(which, who);
        if (now != -1 || errno == 0)
            prio = std::min(19, now + steps);
    }
    ++g_lowered;
    g_lastNice.store(prio);
    return int(syscall(SYS_setpriority, which, who, prio));
}

namespace {

// A busy program of ordinary priority: this program again, spinning
// (main, "--busy"). It starts from the window's thread, so it has the
// window's nice value and the processors this program may use: under
// taskset on one processor, the same one. Both are in one session (one
// scheduling group where the kernel groups sessions), as a program started
// from the same desktop.
class BusyProgram {
public:
    BusyProgram()
    {
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--busy")});
        m_process.waitForStarted();
    }
    ~BusyProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

QList<int> stepsFrom(const char *variable, const QList<int> &otherwise)
{
    const QString text = qEnvironmentVariable(variable);
    if (text.isEmpty())
        return otherwise;
    QList<int> steps;
    if (text == QLatin1String("none"))
        return steps;
    for (const QString &s : text.split(QLatin1Char(',')))
        steps << std::clamp(s.toInt(), 0, 19);
    return steps;
}

int benchRuns()
{
    // LUCRARI_BENCH_RUNS: fewer runs, for runs of two builds in turn.
    return qEnvironmentVariableIntValue("LUCRARI_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("LUCRARI_BENCH_RUNS")
                                                                    : kRuns;
}

// The sides of a run in turn: as listed in even runs, the other way round
// in odd ones.
QList<int> turnOf(QList<int> sides, int run)
{
    if (run % 2 == 1)
        std::reverse(sides.begin(), sides.end());
    return sides;
}

// The page opened and its first automatic save (of the opening) settled.
std::unique_ptr<LucrareDetailScreen> openedPage(ScreenFixture &f)
{
    auto screen = std::make_unique<LucrareDetailScreen>(f.context(), kBenchWork, QStringLiteral("Bench"), false);
    screen->resize(1280, 800);
    screen->show();
    waitUntil([&] { return !screen->isLoading(); }, 600000);
    screen->grid()->chooseRow(0, 0);
    QSignalSpy first(screen.get(), &LucrareDetailScreen::savesSettled);
    waitUntil([&] { return first.count() > 0; }, 600000);
    return screen;
}

void printSide(const char *what, int side, const QList<double> &values, const QList<double> &ratios)
{
    std::printf("    %-44s %2d steps: %s ms", what, side, qPrintable(spread(values)));
    if (!ratios.isEmpty())
        std::printf(", %s times its time at the window's priority", qPrintable(spread(ratios, 2)));
    std::printf("\n");
}

// Work the user waits for beside a busy program, at each step of sides
// (0 among them), in turn: the XLSX export as "Export XLS" runs it
// (LucrareExcelService::scrieInFundal, on its worker, from the grid's rows
// not read yet); an automatic save (an edit, then another row, until it
// settles); "Salvare și Ieșire" (an edit, then the press, until the page is
// closed). By the clock on the wall: the demo back end (on the window's
// thread) and the window's own work share the processor too. Each side's
// figure is also divided by the one at the window's priority of the same
// run.
void besideBusy(int columns, int rows, const QList<int> &sides)
{
    const int runs = benchRuns();
    const LucrareDate date = benchDate(columns, rows);
    QMap<int, QList<double>> exports, autos, saveAlls;
    BusyProgram busy;
    for (int run = 0; run <= runs; ++run) {
        for (const int side : turnOf(sides, run)) {
            g_sideSteps.store(side);
            const int lowered = g_lowered.load();
            QTemporaryDir dir;
            QElapsedTimer t;
            t.start();
            await(LucrareExcelService::scrieInFundal(date.coloane, TexteRanduri(date.coloane, date.randuri),
                                                     dir.filePath(QStringLiteral("x.xlsx"))),
                  600000);
            const double exportMs = ms(t);

            ScreenFixture f(benchOptions());
            seed(*f.school, columns, rows);
            const auto screen = openedPage(f);
            LucrareTableModel *m = screen->model();
            m->setData(m->index(0, 4), QStringLiteral("Editat"));
            QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
            t.restart();
            screen->grid()->chooseRow(1, 0);
            waitUntil([&] { return settled.count() > 0; }, 600000);
            const double autoMs = ms(t);

            m->setData(m->index(1, 4), QStringLiteral("Editat din nou"));
            settle();
            t.restart();
            screen->saveButton()->click();
            waitUntil([&] { return f.navigator.calls.contains(QStringLiteral("pop")); }, 600000);
            const double saveAllMs = ms(t);
            if (g_lowered.load() == lowered) {
                std::printf("no thread was lowered: the bench's setpriority was not used\n");
                std::exit(1);
            }
            std::printf("  run %d, %2d steps (workers at nice %d): export %.0f ms, automatic save %.0f ms, "
                        "\"Salvare și Ieșire\" %.0f ms\n",
                        run, side, g_lastNice.load(), exportMs, autoMs, saveAllMs);
            std::fflush(stdout);
            if (run == 0)
                continue; // warm-up
            exports[side] << exportMs;
            autos[side] << autoMs;
            saveAlls[side] << saveAllMs;
        }
    }
    g_sideSteps.store(-1);
    // A side's figure of run r over the window's priority's of run r.
    const auto ratios = [&](const QMap<int, QList<double>> &of, int side) {
        QList<double> r;
        if (!of.contains(0))
            return r;
        for (qsizetype i = 0; i < of.value(side).size(); ++i)
            r << of.value(side).at(i) / of.value(0).at(i);
        return r;
    };
    std::printf("%3d columns x %4d rows, beside a busy program of the window's priority, %d runs a side; "
                "median (lowest-highest):\n",
                columns, rows, runs);
    for (const int side : sides)
        printSide("export", side, exports.value(side), ratios(exports, side));
    for (const int side : sides)
        printSide("automatic save", side, autos.value(side), ratios(autos, side));
    for (const int side : sides)
        printSide("\"Salvare și Ieșire\" until the page closed", side, saveAlls.value(side), ratios(saveAlls, side));
    std::fflush(stdout);
}

// The window's holds during automatic saves, nothing else running (on one
// processor under taskset), at each step of sides in turn: as savesOnly,
// kAutoSaves saves a run, each save's longest hold.
void holdsAtSteps(int columns, int rows, const QList<int> &sides)
{
    const int runs = benchRuns();
    QMap<int, QList<double>> holds, parts;
    for (int run = 0; run <= runs; ++run) {
        for (const int side : turnOf(sides, run)) {
            g_sideSteps.store(side);
            ScreenFixture f(benchOptions());
            seed(*f.school, columns, rows);
            const auto screen = openedPage(f);
            LucrareTableModel *m = screen->model();
            Holds probe(f.backend());
            QStringList each;
            QList<Holds::Hold> autos;
            for (int i = 0; i < kAutoSaves; ++i) {
                m->setData(m->index(i % 2, 4), QStringLiteral("Editat %1").arg(i));
                QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
                probe.start();
                screen->grid()->chooseRow((i + 1) % 2, 0);
                waitUntil([&] { return settled.count() > 0; }, 600000);
                autos << probe.stop();
                each << holdText(autos.last());
            }
            std::printf("  run %d, %2d steps (workers at nice %d): automatic saves %s ms\n", run, side,
                        g_lastNice.load(), qPrintable(each.join(QLatin1Char(' '))));
            std::fflush(stdout);
            if (run == 0)
                continue; // warm-up
            for (const Holds::Hold &a : std::as_const(autos)) {
                holds[side] << a.ms;
                parts[side] << a.program();
            }
        }
    }
    g_sideSteps.store(-1);
    std::printf("%3d columns x %4d rows, the window's longest hold during an automatic save, nothing else "
                "running, %d runs of %d saves a side; median (lowest-highest):\n",
                columns, rows, runs, kAutoSaves);
    for (const int side : sides) {
        const QList<double> &h = holds.value(side);
        std::printf("    %2d steps: %s ms, %lld of %lld over 50 ms; the program's part %s ms\n", side,
                    qPrintable(spread(h)), qint64(std::count_if(h.cbegin(), h.cend(), [](double v) { return v > 50; })),
                    qint64(h.size()), qPrintable(spread(parts.value(side))));
    }
    std::fflush(stdout);
}

void runSize(int columns, int rows)
{
    Figures fig;
    for (int run = 0; run <= kRuns; ++run) {
        ScreenFixture f(benchOptions());
        seed(*f.school, columns, rows);

        // Open: requests, reading, model and the first paint, less the demo
        // back end's own handling of the requests.
        QElapsedTimer t;
        qint64 served = f.backend().handlingNs();
        t.start();
        auto screen = std::make_unique<LucrareDetailScreen>(f.context(), kBenchWork, QStringLiteral("Bench"), false);
        screen->resize(1280, 800);
        screen->show();
        waitUntil([&] { return !screen->isLoading(); }, 600000);
        screen->grid()->viewport()->repaint();
        const double open = ms(t) - double(f.backend().handlingNs() - served) / 1e6;

        // One edit, then the row left: the automatic save of every row.
        LucrareTableModel *m = screen->model();
        screen->grid()->chooseRow(0, 0);
        QSignalSpy first(screen.get(), &LucrareDetailScreen::savesSettled);
        waitUntil([&] { return first.count() > 0; }, 600000);
        m->setData(m->index(0, 0), QStringLiteral("Editat"));
        QElapsedTimer gap;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(1);
        // A gap that holds the back end's handling of the save counts
        // without it.
        qint64 servedAtTick = f.backend().handlingNs();
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = f.backend().handlingNs();
            longest = std::max(longest, ms(gap) - double(now - servedAtTick) / 1e6);
            servedAtTick = now;
            gap.restart();
        });
        QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
        t.restart();
        served = f.backend().handlingNs();
        screen->grid()->chooseRow(1, 0);
        const double blocked = ms(t) - double(f.backend().handlingNs() - served) / 1e6;
        ticker.start();
        servedAtTick = f.backend().handlingNs();
        gap.start();
        waitUntil([&] { return settled.count() > 0; }, 600000);
        ticker.stop();

        t.restart();
        const QByteArray body = corpSalvare(kBenchWork, f.school->unitId, m->randuri());
        const double bodyMs = ms(t);

        // Export beside openpyxl, in turn.
        QTemporaryDir dir;
        double py = -1;
        if (run % 2 == 0)
            py = openpyxlWrite(m->coloane(), m->texte(), dir.path()).wall;
        t.restart();
        LucrareExcelService::scrie(m->coloane(), m->texte(), dir.filePath(QStringLiteral("x.xlsx")));
        const double xlsx = ms(t);
        if (run % 2 == 1)
            py = openpyxlWrite(m->coloane(), m->texte(), dir.path()).wall;

        if (run == 0)
            continue; // warm-up
        fig.open << open;
        fig.blocked << blocked;
        fig.stall << longest;
        fig.body << bodyMs;
        fig.xlsx << xlsx;
        if (py >= 0) {
            fig.openpyxl << py;
            fig.ratio << py / xlsx;
        }
        Q_UNUSED(body);
    }
    std::printf("%3d columns x %4d rows | open %s ms | edit+save: window held %s ms, longest stall %s ms, "
                "body %s ms | export %s ms, openpyxl write-only %s ms (%s times faster)\n",
                columns, rows, qPrintable(spread(fig.open)), qPrintable(spread(fig.blocked, 2)),
                qPrintable(spread(fig.stall)), qPrintable(spread(fig.body)), qPrintable(spread(fig.xlsx)),
                qPrintable(spread(fig.openpyxl)), qPrintable(spread(fig.ratio)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--busy") == 0)
        for (volatile unsigned long spin = 0;;)
            spin = spin + 1;
    QApplication app(argc, argv);
    startWidgets(app);
    QList<QPair<int, int>> sizes{{50, 100}, {50, 1000}, {50, 5000}, {150, 100}, {150, 1000}, {150, 5000}};
    const QString only = qEnvironmentVariable("LUCRARI_BENCH_SIZES");
    if (!only.isEmpty()) {
        sizes.clear();
        for (const QString &s : only.split(QLatin1Char(','))) {
            const QStringList p = s.split(QLatin1Char('x'));
            if (p.size() == 2)
                sizes.append({p.at(0).toInt(), p.at(1).toInt()});
        }
    }
    if (qEnvironmentVariableIsSet("LUCRARI_BENCH_SAVES")) {
        if (only.isEmpty())
            sizes = {{150, 5000}};
        for (const auto &[columns, rows] : sizes)
            savesOnly(columns, rows);
        return 0;
    }
    if (qEnvironmentVariableIsSet("LUCRARI_BENCH_PRIORITY")) {
        if (only.isEmpty())
            sizes = {{150, 5000}};
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) != 1)
            std::printf("(not on one processor: run it under taskset -c <one processor>)\n");
        const QList<int> busySides = stepsFrom("LUCRARI_BENCH_STEPS", {kWorkerNiceSteps, 0});
        const QList<int> holdSides = stepsFrom("LUCRARI_BENCH_HOLD_STEPS", {kWorkerNiceSteps, kOldSteps});
        for (const auto &[columns, rows] : sizes) {
            if (!busySides.isEmpty())
                besideBusy(columns, rows, busySides);
            if (!holdSides.isEmpty())
                holdsAtSteps(columns, rows, holdSides);
        }
        return 0;
    }
    if (qEnvironmentVariableIsSet("LUCRARI_BENCH_EXPORT_ONLY")) {
        for (const auto &[columns, rows] : sizes)
            exportOnly(columns, rows);
        return 0;
    }
    const bool gridOnly = qEnvironmentVariableIsSet("LUCRARI_BENCH_GRID_ONLY");
    for (const auto &[columns, rows] : sizes)
        gridVsFloor(columns, rows);
    if (!gridOnly)
        for (const auto &[columns, rows] : sizes)
            runSize(columns, rows);
    return 0;
}
