// How long the PDF kit takes to build a 100-page document of tables and
// wrapped text, beside the same text drawn page by page with bare QPainter
// calls on a QPdfWriter (the floor). Not a test: run it by hand, in a
// Release build:
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-bench --target pdf_bench
//   QT_QPA_PLATFORM=offscreen build-bench/tests/bench/pdf_bench
//
// The same work on both sides: the same texts in the same faces and sizes
// (the kit's fonts, at the writer's 72 dpi), the same A4 pages with 36 pt
// margins, the same column widths, fills, 4 pt cell padding and 0.5 pt
// grey lines around and between the cells, one page per paragraph and
// table, the same footer. The floor's cells are a text line plus the
// padding high, the line as high as the kit's (its faces' own line
// heights), so the rows are the same; the floor draws a cell's text with
// Qt::TextDontClip (a line of the font's own height is taller than the
// kit's and would be clipped to its cell), so nothing is clipped.
//
// Prints, for each, the median of 7 runs with their spread (lowest-highest),
// by wall-clock time and by the thread's processor time (which the load of
// a shared machine moves less), the kit's and the floor's runs in turn
// (kit, floor, floor, kit, ...),
// beside the size of its PDF and the number of pages in it (counted in the
// PDF itself). PDF_BENCH_ONLY=kit or =floor builds only that side, once
// after the warm-up of both (PDF_BENCH_SAVE=<file> writes its PDF there, to
// compare the two), in countedRun(), for an instruction count under
// callgrind that leaves out the warm-up (the first document made loads the
// fonts for both sides):
//
//   PDF_BENCH_ONLY=kit valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*countedRun*' build-bench/tests/bench/pdf_bench

#include "cpu_clock.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_fonts.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <tuple>

using namespace zentrix;
using namespace zentrix::pdf;
using zentrix::testing::threadCpuMs;

namespace {

constexpr int kPages = 100;
constexpr int kRows = 30;
constexpr int kRuns = 7;
const QStringList kHeader{QStringLiteral("Nr."), QStringLiteral("Disciplina"), QStringLiteral("Profesor"),
                          QStringLiteral("Note")};
constexpr qreal kWidths[] = {30, 160, 140, 193.28};

QString paragraph(int page)
{
    return QStringLiteral("Pagina %1. Situația școlară a elevilor din clasa a IX-a B, întocmită de "
                          "secretariatul școlii pe baza cataloagelor. Mențiuni privind performanțele "
                          "obținute, anii de repetenție, amânare medicală, respingere la examenul de "
                          "absolvire și alte observații ale dirigintelui, așa cum au fost trecute în "
                          "registrul matricol al unității de învățământ în anul școlar curent.")
        .arg(page + 1);
}

QStringList rowTexts(int page, int row)
{
    return {QString::number(row + 1), QStringLiteral("Limba și literatura română %1").arg(page),
            QStringLiteral("Ionescu Maria-Ștefania"), QStringLiteral("9, 10, 8, 7, 10, 9")};
}

QByteArray withKit()
{
    Document doc;
    doc.setTitle(QStringLiteral("Benchmark"));
    Section section;
    section.footer = [](const PageInfo &info) {
        return text(pageLabel(info, QStringLiteral(" / ")), TextStyle{}.withSize(8), Qt::AlignRight);
    };
    TableStyle style;
    for (qreal w : kWidths)
        style.columns.push_back(TableColumn::fixed(w));
    style.headerRows = 1;
    const TextStyle header = TextStyle{}.withSize(9).withBold().withColor(Qt::white);
    const TextStyle body = TextStyle{}.withSize(9);
    for (int page = 0; page < kPages; ++page) {
        section.body.push_back(text(paragraph(page), TextStyle{}.withSize(11)));
        section.body.push_back(gap(8));
        std::vector<TableRow> rows;
        TableRow head;
        for (const QString &h : kHeader)
            head.cells.push_back(cell(h, header));
        head.fill = QColor(0x1565C0);
        rows.push_back(head);
        for (int r = 0; r < kRows; ++r) {
            TableRow row;
            for (const QString &t : rowTexts(page, r))
                row.cells.push_back(cell(t, body));
            row.fill = r % 2 ? QColor(0xFAFAFA) : QColor(Qt::white);
            rows.push_back(row);
        }
        section.body.push_back(table(style, rows));
        if (page + 1 < kPages)
            section.body.push_back(pageBreak());
    }
    doc.addSection(section);
    const QByteArray bytes = doc.toPdf();
    if (doc.pageCount() != kPages)
        std::fprintf(stderr, "kit: %d pages\n", doc.pageCount());
    return bytes;
}

QByteArray bareFloor()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("Benchmark"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    // The same faces, sized for the writer's 72 dpi.
    const auto font = [](const TextStyle &style) {
        QFont f = Fonts::font(style);
        f.setPointSizeF(style.size);
        return f;
    };
    const QFont paragraphFont = font(TextStyle{}.withSize(11));
    const QFont headerFont = font(TextStyle{}.withSize(9).withBold());
    const QFont bodyFont = font(TextStyle{}.withSize(9));
    const QFont footerFont = font(TextStyle{}.withSize(8));
    const qreal left = 36;
    const qreal width = 523.28;
    const QPen grid(QColor(0xE0, 0xE0, 0xE0), 0.5);
    // A cell: one line of its text and the padding (4 pt on each side), the
    // line as high as the kit makes it (its faces' own line heights), so
    // both draw the same rows at the same places.
    const qreal lineHeight = qMax(Fonts::lineMetrics(TextStyle{}.withSize(9).withBold()).height(),
                                  Fonts::lineMetrics(TextStyle{}.withSize(9)).height());
    const qreal rowHeight = lineHeight + 8;
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setFont(paragraphFont);
        painter.setPen(Qt::black);
        QRectF used;
        painter.drawText(QRectF(left, 36, width, 400), Qt::TextWordWrap, paragraph(page), &used);
        qreal y = used.bottom() + 8;
        const qreal top = y;
        for (int r = -1; r < kRows; ++r) {
            const QStringList texts = r < 0 ? kHeader : rowTexts(page, r);
            painter.fillRect(QRectF(left, y, width, rowHeight),
                             r < 0 ? QColor(0x1565C0) : (r % 2 ? QColor(0xFAFAFA) : QColor(Qt::white)));
            painter.setFont(r < 0 ? headerFont : bodyFont);
            painter.setPen(r < 0 ? Qt::white : Qt::black);
            qreal x = left;
            for (int c = 0; c < 4; ++c) {
                painter.drawText(QRectF(x + 4, y + 4, kWidths[c] - 8, rowHeight - 8),
                                 Qt::TextWordWrap | Qt::TextDontClip, texts[c]);
                x += kWidths[c];
            }
            painter.setPen(grid);
            painter.drawLine(QPointF(left, y), QPointF(left + width, y));
            y += rowHeight;
        }
        painter.drawLine(QPointF(left, y), QPointF(left + width, y));
        qreal x = left;
        painter.drawLine(QPointF(x, top), QPointF(x, y));
        for (const qreal w : kWidths) {
            x += w;
            painter.drawLine(QPointF(x, top), QPointF(x, y));
        }
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, 841.89 - 36 - 12, width, 12), Qt::AlignRight,
                         QStringLiteral("Pagina %1 / %2").arg(page + 1).arg(kPages));
    }
    painter.end();
    return bytes;
}

// The pages of a PDF written by QPdfWriter: its page objects.
int pagesIn(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    int pages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    return pages;
}

// The one run an instruction count takes in: the side's whole document.
__attribute__((noinline)) QByteArray countedRun(bool kit)
{
    return kit ? withKit() : bareFloor();
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Result {
    std::vector<double> times;
    std::vector<double> cpu;
    qsizetype bytes = 0;
    int pages = 0;

    double median() const { return medianOf(times); }
    double lowest() const { return *std::min_element(times.begin(), times.end()); }
    double highest() const { return *std::max_element(times.begin(), times.end()); }
};

void runOnce(Result &result, const std::function<QByteArray()> &build)
{
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    const QByteArray pdf = build();
    result.times.push_back(double(timer.nsecsElapsed()) / 1e6);
    result.cpu.push_back(threadCpuMs() - cpu);
    result.bytes = pdf.size();
    result.pages = pagesIn(pdf);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (!Fonts::available()) {
        std::fprintf(stderr, "the bundled fonts did not load\n");
        return 1;
    }
    withKit(); // warm the font caches for both
    bareFloor();
    const QByteArray only = qgetenv("PDF_BENCH_ONLY");
    if (only == "kit" || only == "floor") {
        const QByteArray pdf = countedRun(only == "kit");
        if (const QString path = qEnvironmentVariable("PDF_BENCH_SAVE"); !path.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
                std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        }
        std::printf("%s: %lld bytes, %d pages\n", only.constData(), static_cast<long long>(pdf.size()), pagesIn(pdf));
        return 0;
    }
    Result kit;
    Result bare;
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    for (int i = 0; i < kRuns; ++i) {
        if (i % 2 == 0) {
            runOnce(kit, withKit);
            runOnce(bare, bareFloor);
        } else {
            runOnce(bare, bareFloor);
            runOnce(kit, withKit);
        }
        ratios.push_back(kit.times.back() / bare.times.back());
        cpuRatios.push_back(kit.cpu.back() / bare.cpu.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(cpuRatios.begin(), cpuRatios.end());
    std::printf("%d pages of text and tables, median of %d runs (lowest-highest)\n", kPages, kRuns);
    std::printf("               time ms                  bytes  pages\n");
    std::printf("kit           %8.1f (%6.1f-%6.1f)  %9lld  %5d\n", kit.median(), kit.lowest(), kit.highest(),
                static_cast<long long>(kit.bytes), kit.pages);
    std::printf("bare QPainter %8.1f (%6.1f-%6.1f)  %9lld  %5d\n", bare.median(), bare.lowest(), bare.highest(),
                static_cast<long long>(bare.bytes), bare.pages);
    std::printf("ratio of each pair %8.2f (%4.2f-%4.2f)\n", ratios[ratios.size() / 2], ratios.front(), ratios.back());
    const auto cpuSpread = [](const std::vector<double> &values) {
        return std::make_tuple(medianOf(values), *std::min_element(values.begin(), values.end()),
                               *std::max_element(values.begin(), values.end()));
    };
    const auto [kitCpu, kitCpuLow, kitCpuHigh] = cpuSpread(kit.cpu);
    const auto [bareCpu, bareCpuLow, bareCpuHigh] = cpuSpread(bare.cpu);
    std::printf("processor time ms: kit %.1f (%.1f-%.1f), bare QPainter %.1f (%.1f-%.1f), ratio of each pair "
                "%.2f (%.2f-%.2f)\n",
                kitCpu, kitCpuLow, kitCpuHigh, bareCpu, bareCpuLow, bareCpuHigh, cpuRatios[cpuRatios.size() / 2],
                cpuRatios.front(), cpuRatios.back());
    return 0;
}
