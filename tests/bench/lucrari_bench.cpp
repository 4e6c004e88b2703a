// How the grid of a data-collection work scales: works of 50 and 150
// columns with 100, 1,000 and 5,000 rows served by the demo back end on
// 127.0.0.1. Not a test: run it by hand, in a Release build:
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-rel --target lucrari_bench
//   QT_QPA_PLATFORM=offscreen build-rel/tests/bench/lucrari_bench
//
// Per size it prints:
// - open: the page opened until its grid is painted (requests, reading,
//   model, first paint);
// - grid: the rows in memory to a painted grid (model built, view painted),
//   beside the floor: a bare QTableView over a plain model of the same
//   texts;
// - edit + save: one edit, then the selection moved to another row, which
//   starts the automatic save of every row: the time the window's thread is
//   held by that step, the longest the window's thread is held while the
//   save runs (a 1 ms timer's largest gap), and the save body's build (on a
//   worker thread in the program, timed here on its own);
// - export: the XLSX workbook written by the program, beside python3-openpyxl
//   writing the same cells (timed inside Python after its import).
// Each figure is the median of 3 runs after one warm-up. LUCRARI_BENCH_SIZES
// ("50x100,150x5000") narrows the sizes.

#include "screen_fixture.h"
#include "scenario/demo_lucrari.h"
#include "scenario/demo_school.h"

#include "screens/lucrari/lucrare_detail_screen.h"
#include "screens/lucrari/lucrare_grid.h"
#include "screens/lucrari/lucrare_table_model.h"
#include "services/lucrari/lucrare_excel_service.h"
#include "widgets/theme.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace zentrix;
using namespace zentrix::lucrari;
using namespace zentrix::testing;

namespace {

constexpr int kRuns = 3;
constexpr int kBenchWork = 77;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The floor: a plain model over the texts.
class FloorModel : public QAbstractTableModel {
public:
    FloorModel(QList<QStringList> texts, int columns) : m_texts(std::move(texts)), m_columns(columns) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_texts.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_texts.at(index.row()).at(index.column());
    }

private:
    QList<QStringList> m_texts;
    int m_columns;
};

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

struct Figures {
    QList<double> open, grid, floor, blocked, stall, body, xlsx, openpyxl;
};

double openpyxlWrite(const QList<Coloana> &cols, const QList<QStringList> &texts, const QString &dir)
{
    QJsonArray rows;
    QJsonArray header;
    for (const Coloana &c : cols)
        header << c.header;
    rows << header;
    for (const QStringList &t : texts)
        rows << QJsonArray::fromStringList(t);
    const QString input = dir + QStringLiteral("/cells.json");
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    f.close();
    const char *script = R"PY(
import json, sys, time
import openpyxl
from openpyxl.styles import Font
rows = json.load(open(sys.argv[1]))
t = time.perf_counter()
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Sheet1"
bold = Font(bold=True)
ws.append(rows[0])
for c in ws[1]:
    c.font = bold
for r in rows[1:]:
    ws.append(r)
wb.save(sys.argv[2])
print((time.perf_counter() - t) * 1000.0)
)PY";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), input,
                                                  dir + QStringLiteral("/py.xlsx")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    return p.readAllStandardOutput().trimmed().toDouble();
}

void runSize(int columns, int rows)
{
    Figures fig;
    for (int run = 0; run <= kRuns; ++run) {
        ScreenFixture::Options options;
        options.account = UserType::zentrix3;
        options.receiveTimeoutMs = 120000;
        options.connectTimeoutMs = 10000;
        ScreenFixture f(options);
        seed(*f.school, columns, rows);

        // Open: requests, reading, model and the first paint.
        QElapsedTimer t;
        t.start();
        auto screen = std::make_unique<LucrareDetailScreen>(f.context(), kBenchWork, QStringLiteral("Bench"), false);
        screen->resize(1280, 800);
        screen->show();
        waitUntil([&] { return !screen->isLoading(); }, 600000);
        screen->grid()->viewport()->repaint();
        const double open = ms(t);

        // Grid: the rows in memory to a painted grid.
        LucrareDate date;
        date.coloane = screen->model()->coloane();
        date.randuri = screen->model()->randuri().inregistrari;
        date.liste.insert(11, {QStringLiteral("Merit"), QStringLiteral("Studiu")});
        t.restart();
        LucrareTableModel model;
        model.setDate(date);
        LucrareGridView grid;
        grid.setGridModel(&model);
        grid.resize(1280, 700);
        grid.show();
        grid.viewport()->repaint();
        const double gridMs = ms(t);

        t.restart();
        QList<QStringList> texts;
        texts.reserve(date.randuri.size());
        for (const QJsonObject &r : std::as_const(date.randuri)) {
            QStringList row;
            row.reserve(columns);
            for (const Coloana &c : std::as_const(date.coloane))
                row << r.value(c.cheie()).toString();
            texts << row;
        }
        FloorModel floorModel(texts, int(date.coloane.size()));
        QTableView floor;
        floor.setModel(&floorModel);
        floor.resize(1280, 700);
        floor.show();
        floor.viewport()->repaint();
        const double floorMs = ms(t);
        grid.hide();
        floor.hide();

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
        gap.start();
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, ms(gap));
            gap.restart();
        });
        QSignalSpy settled(screen.get(), &LucrareDetailScreen::savesSettled);
        t.restart();
        screen->grid()->chooseRow(1, 0);
        const double blocked = ms(t);
        ticker.start();
        gap.restart();
        waitUntil([&] { return settled.count() > 0; }, 600000);
        ticker.stop();

        t.restart();
        const QByteArray body = corpSalvare(kBenchWork, f.school->unitId, m->randuri());
        const double bodyMs = ms(t);

        // Export beside openpyxl.
        QTemporaryDir dir;
        t.restart();
        LucrareExcelService::scrie(m->coloane(), m->texte(), dir.filePath(QStringLiteral("x.xlsx")));
        const double xlsx = ms(t);
        const double py = run == 1 ? openpyxlWrite(m->coloane(), m->texte(), dir.path()) : -1;

        if (run == 0)
            continue; // warm-up
        fig.open << open;
        fig.grid << gridMs;
        fig.floor << floorMs;
        fig.blocked << blocked;
        fig.stall << longest;
        fig.body << bodyMs;
        fig.xlsx << xlsx;
        if (py >= 0)
            fig.openpyxl << py;
        Q_UNUSED(body);
    }
    const double grid = median(fig.grid);
    const double floor = median(fig.floor);
    const double xlsx = median(fig.xlsx);
    const double py = fig.openpyxl.isEmpty() ? -1 : median(fig.openpyxl);
    std::printf("%3d columns x %4d rows | open %8.1f ms | grid %7.1f ms, floor %7.1f ms (x%.2f) | "
                "edit+save: window held %5.2f ms, longest stall %6.1f ms, body %7.1f ms | "
                "export %8.1f ms, openpyxl %9.1f ms (x%.1f faster)\n",
                columns, rows, median(fig.open), grid, floor, floor > 0 ? grid / floor : 0.0, median(fig.blocked),
                median(fig.stall), median(fig.body), xlsx, py, xlsx > 0 && py > 0 ? py / xlsx : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppTheme::apply(app);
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
    for (const auto &[columns, rows] : sizes)
        runSize(columns, rows);
    return 0;
}
