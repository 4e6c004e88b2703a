// How long the XLSX reader takes to read a generated 5,000-row SIIIR report
// (the own pupil base's import: the first worksheet, the first 12 columns
// of every row as texts trimmed), beside Debian's python3-openpyxl reading
// the same file (Debian's /usr/bin/python3), printed from the same run.
// Not a test: run it by hand, in a Release build:
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-bench --target xlsx_bench
//   QT_QPA_PLATFORM=offscreen build-bench/tests/bench/xlsx_bench
//
// The same work on both sides: one file written once, then per run the
// file opened from its path, the first worksheet's rows 2 to the last
// read, and each row's 12 values turned into trimmed texts (an empty text
// for a missing cell). openpyxl is timed inside Python from after
// `import openpyxl` (the interpreter's start and the module's import left
// out), in read-only mode (its streaming reader, its fastest, the fair
// peer) and in normal mode; the whole process is given beside.
// XLSX_BENCH_ROWS=1000 changes the size. After one warm-up of each, the
// reader and openpyxl run in turn (reader, openpyxl, openpyxl, reader, ...);
// each figure is the median of 5 runs with the spread (lowest-highest).
//
// Then the own pupil base screen over a base of 5,000 pupils (the demo back
// end on 127.0.0.1, pages of 100): the time from opening the screen to a
// painted first page (the list's viewport painted), and from typing a
// search to its painted answer, less the demo back end's own handling (it
// answers in this process), with the paint events the list handled; and
// the same screen when a server answers all 5,000 pupils in one page. These
// have no floor and no goal: they say how the screen scales.

#include "card_list_probe.h"
#include "screen_fixture.h"
#include "scenario/demo_fm.h"
#include "scenario/demo_school.h"

#include "screens/fm/baza_proprie_screen.h"
#include "services/office/xlsx_reader.h"
#include "widgets/cards/card_list_view.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/theme/theme.h"
#include "widgets/behaviour/start_up.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

using namespace zentrix;
using namespace zentrix::testing;
using namespace zentrix::office;

namespace {

constexpr int kRuns = 5;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// "median (lowest-highest)".
QString spread(QList<double> values)
{
    if (values.isEmpty())
        return QStringLiteral("-");
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(values.at(values.size() / 2), 0, 'f', 1)
        .arg(values.first(), 0, 'f', 1)
        .arg(values.last(), 0, 'f', 1);
}

// A valid CNP for a pupil born on 14 May 2010 in county 04, serial n.
QByteArray cnp(int n)
{
    QByteArray digits = QByteArray("5100514") + "04" + QByteArray::number(n % 1000).rightJustified(3, '0');
    static const int weights[] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits.at(i) - '0') * weights[i];
    const int control = sum % 11 == 10 ? 1 : sum % 11;
    return digits + QByteArray::number(control);
}

// The report as SIIIR exports it: a header row, then one pupil a row with
// the CNP as a number, names as texts, the birth date as a date cell (every
// tenth as text) and the register columns as texts.
bool writeReport(const QByteArray &path, int rows)
{
    static const char *const last[] = {"Popescu", "Ionescu", "Dumitrescu", "Stan", "Munteanu", "Ștefănescu"};
    static const char *const first[] = {"Ana", "Ioana", "Mihai", "Vlad", "Teodora", "Rareș", "Luca"};
    static const char *const places[] = {"Bacău", "Onești", "Moinești", "Comănești", "Buhuși"};
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Raport 400");
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    const char *const header[] = {"CNP", "NUME", "INITIALA TATĂLUI", "PRENUME1", "PRENUME2", "PRENUME3",
                                  "DATA NAȘTERII", "LOCALITATE NAȘTERE", "NAȚIONALITATE", "VOLUM", "NUMĂR", "PAGINA"};
    for (lxw_col_t c = 0; c < 12; ++c)
        worksheet_write_string(sheet, 0, c, header[c], nullptr);
    for (int i = 0; i < rows; ++i) {
        const lxw_row_t r = lxw_row_t(i + 1);
        worksheet_write_number(sheet, r, 0, cnp(i).toDouble(), nullptr);
        worksheet_write_string(sheet, r, 1, last[i % 6], nullptr);
        worksheet_write_string(sheet, r, 2, "M", nullptr);
        worksheet_write_string(sheet, r, 3, first[(i / 6) % 7], nullptr);
        if (i % 3 == 0)
            worksheet_write_string(sheet, r, 4, first[(i / 2) % 7], nullptr);
        if (i % 10 == 0) {
            worksheet_write_string(sheet, r, 6, "14.05.2010", nullptr);
        } else {
            lxw_datetime birth = {2010, 1 + i % 12, 1 + i % 28, 0, 0, 0};
            worksheet_write_datetime(sheet, r, 6, &birth, date);
        }
        worksheet_write_string(sheet, r, 7, places[i % 5], nullptr);
        worksheet_write_string(sheet, r, 8, "Română", nullptr);
        worksheet_write_string(sheet, r, 9, QByteArray::number(1 + i / 500).constData(), nullptr);
        worksheet_write_string(sheet, r, 10, QByteArray::number(i + 1).constData(), nullptr);
        worksheet_write_string(sheet, r, 11, QByteArray::number(1 + i / 20).constData(), nullptr);
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// The reader's run: the file's bytes to the texts of the first 12 columns
// of every row; answers the number of rows read.
int readWithReader(const QString &path, QStringList &sample)
{
    const std::unique_ptr<XlsxReader> reader = XlsxReader::fromFile(path);
    const Worksheet sheet = reader->sheet(0);
    int count = 0;
    for (int r = 1; r < sheet.rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < 12; ++c)
            texts << sheet.text(r, c);
        if (r == 1 || r == 2)
            sample << texts.join(QLatin1Char('|'));
        ++count;
    }
    return count;
}

// argv: the file, then "1" for read-only mode. Prints rows and ms.
const char kPython[] = R"(
import sys, time
import openpyxl
t0 = time.perf_counter()
wb = openpyxl.load_workbook(sys.argv[1], read_only=sys.argv[2] == "1")
ws = wb.worksheets[0]
count = 0
for row in ws.iter_rows(min_row=2, max_col=12, values_only=True):
    texts = ["" if v is None else str(v).strip() for v in row]
    count += 1
t1 = time.perf_counter()
print(count, (t1 - t0) * 1000.0)
)";

struct PythonTimes {
    QList<double> inside;
    QList<double> process;
    int rows = 0;
    QString failure;
};

// One run of openpyxl on the file: false when it failed (the failure in
// times).
bool timeOpenpyxlOnce(const QString &path, bool readOnly, PythonTimes &times)
{
    const QStringList arguments{QStringLiteral("-c"), QString::fromUtf8(kPython), path,
                                readOnly ? QStringLiteral("1") : QStringLiteral("0")};
    QProcess python;
    QElapsedTimer timer;
    timer.start();
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        times.failure = QString::fromUtf8(python.readAllStandardError()).trimmed();
        return false;
    }
    const double process = double(timer.nsecsElapsed()) / 1e6;
    const QList<QByteArray> fields = python.readAllStandardOutput().trimmed().split(' ');
    times.process << process;
    times.rows = fields.value(0).toInt();
    times.inside << fields.value(1).toDouble();
    return true;
}

QJsonObject pupil(int i)
{
    return QJsonObject{{QStringLiteral("id_baza"), 10000 + i},
                       {QStringLiteral("cnp"), QJsonValue(cnp(i).toLongLong())},
                       {QStringLiteral("nume"), QStringLiteral("Zamfir")},
                       {QStringLiteral("initiala_tatalui"), QStringLiteral("M")},
                       {QStringLiteral("prenume1"), QStringLiteral("Elev%1").arg(i)},
                       {QStringLiteral("data_nasterii"), QStringLiteral("2010-05-14")},
                       {QStringLiteral("localitate_nasterii"), QStringLiteral("Bacău")},
                       {QStringLiteral("nationalitate"), QStringLiteral("Română")},
                       {QStringLiteral("volumul"), QStringLiteral("3")},
                       {QStringLiteral("numarul"), QString::number(i)},
                       {QStringLiteral("pagina"), QString::number(i / 20)}};
}

// Whether the list shows its rows and can paint its first one.
bool listShown(fm::BazaProprieScreen *screen, const QString &firstRowHas)
{
    auto *view = screen->findChild<LoadStateView *>();
    CardListView *list = screen->list();
    if (!view || view->state() != LoadStateView::State::Content || !list->model() || list->model()->rowCount() == 0)
        return false;
    const QModelIndex first = list->model()->index(0, 0);
    if (!first.data().toString().contains(firstRowHas))
        return false;
    const QRect rect = list->visualRect(first);
    return rect.isValid() && list->indexAt(rect.center()) == first;
}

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

// Waits until the list shows firstRowHas first and paints it; answers the
// ms since timer started, less the demo back end's handling since served
// (it answers in this process).
double waitPainted(fm::BazaProprieScreen *screen, const QString &firstRowHas, const QElapsedTimer &timer,
                   const FakeBackend &backend, qint64 served)
{
    while (!listShown(screen, firstRowHas) && timer.elapsed() < 60000)
        QCoreApplication::processEvents();
    screen->list()->viewport()->repaint();
    return double(timer.nsecsElapsed() - (backend.handlingNs() - served)) / 1e6;
}

struct ListTimes {
    double open = 0;
    double search = 0;
    int rows = 0;
    int paints = 0;
};

// Opens the screen, then searches for one pupil; onePage: the server
// answers every pupil in one page.
ListTimes timeList(ScreenFixture &f, bool onePage)
{
    ListTimes times;
    if (onePage) {
        QJsonArray rows;
        for (int i = 0; i < 5000; ++i)
            rows << pupil(i);
        f.backend().replyOnce(paths::kMain, QStringLiteral("fm_baza_lista"),
                              FakeReply::envelope(QJsonObject{{QStringLiteral("rows"), rows}, {QStringLiteral("total"), 5000}}));
    }
    QElapsedTimer timer;
    qint64 served = f.backend().handlingNs();
    timer.start();
    auto screen = std::make_unique<fm::BazaProprieScreen>(f.context());
    PaintCounter paints(screen->list()->viewport());
    screen->resize(1100, 820);
    screen->show();
    times.open = waitPainted(screen.get(), QStringLiteral("Zamfir"), timer, f.backend(), served);
    times.rows = screen->list()->model()->rowCount();
    served = f.backend().handlingNs();
    timer.restart();
    screen->findChild<QLineEdit *>(QStringLiteral("bazaSearch"))->setText(QStringLiteral("Elev4321"));
    times.search = waitPainted(screen.get(), QStringLiteral("Elev4321"), timer, f.backend(), served);
    times.paints = paints.count;
    screen.reset();
    f.settle();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    startWidgets(app);
    const int rows = qEnvironmentVariableIsSet("XLSX_BENCH_ROWS") ? qEnvironmentVariableIntValue("XLSX_BENCH_ROWS") : 5000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raport_400.xlsx"));
    if (!dir.isValid() || !writeReport(path.toLocal8Bit(), rows)) {
        std::fprintf(stderr, "could not write the report\n");
        return 1;
    }
    QTextStream out(stdout);
    out << "Report: " << rows << " rows, " << QFileInfo(path).size() << " bytes\n";

    // One warm-up of each, then the reader and openpyxl's two modes in
    // turn, the order turned about every run.
    QList<double> readerMs;
    QStringList sample;
    int readerRows = 0;
    PythonTimes readOnly;
    PythonTimes normal;
    PythonTimes warmUp;
    readWithReader(path, sample);
    timeOpenpyxlOnce(path, true, warmUp);
    const auto reader = [&] {
        sample.clear();
        QElapsedTimer timer;
        timer.start();
        readerRows = readWithReader(path, sample);
        readerMs << double(timer.nsecsElapsed()) / 1e6;
    };
    const auto peers = [&] {
        if (readOnly.failure.isEmpty())
            timeOpenpyxlOnce(path, true, readOnly);
        if (normal.failure.isEmpty())
            timeOpenpyxlOnce(path, false, normal);
    };
    for (int run = 0; run < kRuns; ++run) {
        if (run % 2 == 0) {
            reader();
            peers();
        } else {
            peers();
            reader();
        }
    }
    out << "First rows read: " << sample.join(QStringLiteral("  /  ")) << "\n";

    const double floor = median(readerMs);
    out << "\nMedian of " << kRuns << " runs in turn (lowest-highest):\n";
    out << "\n| reader | rows | ms | × XlsxReader |\n|---|---:|---:|---:|\n";
    out << "| XlsxReader (C++) | " << readerRows << " | " << spread(readerMs) << " | 1.0 |\n";
    for (const auto &[label, times] : {std::pair{"openpyxl read-only", &readOnly}, std::pair{"openpyxl normal", &normal}}) {
        if (!times->failure.isEmpty() || times->inside.isEmpty()) {
            out << "| " << label << " | " << times->failure << " (apt-get install python3-openpyxl) | | |\n";
            continue;
        }
        const double inside = median(times->inside);
        out << "| " << label << ", after the import | " << times->rows << " | " << spread(times->inside) << " | "
            << QString::number(inside / floor, 'f', 1) << " |\n";
        out << "| " << label << ", whole process | " << times->rows << " | " << spread(times->process) << " | |\n";
    }

    // The own base screen over 5,000 pupils.
    ScreenFixture::Options options;
    options.account = UserType::zentrix3;
    ScreenFixture fixture(options);
    fixture.school->fm.baza.clear();
    for (int i = 0; i < 5000; ++i)
        fixture.school->fm.baza << pupil(i);
    out << "\n| own base, 5,000 pupils | rows shown | open ms | search ms | paints |\n|---|---:|---:|---:|---:|\n";
    for (const bool onePage : {false, true}) {
        timeList(fixture, onePage); // warm-up
        QList<double> open;
        QList<double> search;
        int rowsShown = 0;
        int paints = 0;
        for (int run = 0; run < kRuns; ++run) {
            const ListTimes times = timeList(fixture, onePage);
            open << times.open;
            search << times.search;
            rowsShown = times.rows;
            paints += times.paints;
        }
        out << (onePage ? "| all in one reply | " : "| pages of 100 (demo back end) | ") << rowsShown << " | "
            << spread(open) << " | " << spread(search) << " | " << paints << " |\n";
    }
    return 0;
}
