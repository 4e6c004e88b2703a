// How long the placeholder filler takes to fill a Word template, beside
// Debian's python3-docx filling the same template (Debian's
// /usr/bin/python3), printed from the same run. Not a test: run it by hand,
// in a Release build:
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-rel --target docx_bench
//   build-rel/tests/bench/docx_bench
//
// The floor: python3-docx doing the same work, template bytes in, filled
// package bytes out, all in memory. python-docx has no placeholder filling
// of its own; the usual way is timed: each paragraph of the body, the table
// cells, the header and the footer whose text holds a marker gets the
// replaced text in its first run and its other runs emptied. It runs in
// one Python process that stays up, timed inside Python from after
// `import docx` (the interpreter's start and the module's import left
// out), so that its runs and ours can alternate.
//
// The template: N paragraphs (DOCX_BENCH_PARAGRAPHS, a comma-separated
// list; 20, 2,000 and 10,000 by default), each with three placeholders, two
// of them split over runs as Word splits them, a table of 200 rows of two
// cells with one split placeholder each, and a header and a footer with one
// placeholder each. For each size, after one warm-up of each side, the two
// sides run in turn (ours, theirs, theirs, ours, ...) DOCX_BENCH_RUNS times
// (7 by default, at least 5); the median and the spread (lowest to highest)
// of each side are printed, and both outputs' texts are compared once.

#include "cpu_clock.h"
#include "services/office/docx_package.h"
#include "services/office/docx_placeholder_service.h"
#include "services/office/zip_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace zentrix::office;
using zentrix::testing::threadCpuMs;

namespace {


const QByteArray kBenchNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

QByteArray benchRun(const QByteArray &text, const QByteArray &properties = "<w:lang w:val=\"ro-RO\"/>")
{
    return R"(<w:r w:rsidR="00A1"><w:rPr>)" + properties + R"(</w:rPr><w:t xml:space="preserve">)" + text
           + "</w:t></w:r>";
}

QByteArray benchParagraph(const QByteArray &runs)
{
    return R"(<w:p w:rsidR="00B2"><w:pPr><w:spacing w:after="0"/></w:pPr>)" + runs + "</w:p>";
}

QByteArray benchPart(const QByteArray &root, const QByteArray &inner)
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\r\n<w:" + root + R"( xmlns:w=")" + kBenchNs
           + R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" + inner + "</w:" + root
           + ">";
}

QByteArray benchTemplate(int paragraphs)
{
    QByteArray body;
    for (int i = 0; i < paragraphs; ++i)
        body += benchParagraph(benchRun("Alineatul " + QByteArray::number(i) + ": subsemnatul {{nume_", "<w:b/>")
                               + benchRun("salariat}}, CNP {{cnp", "<w:i/>") + benchRun("_salariat}}, angajat la ")
                               + benchRun("{{nume_scoala}} din localitatea de domiciliu."));
    body += R"(<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/></w:tblPr><w:tblGrid><w:gridCol w:w="4500"/><w:gridCol w:w="4500"/></w:tblGrid>)";
    for (int i = 0; i < 200; ++i)
        body += "<w:tr><w:tc>" + benchParagraph(benchRun("Rândul " + QByteArray::number(i) + " {{data") + benchRun("_zi}}"))
                + "</w:tc><w:tc>" + benchParagraph(benchRun("{{") + benchRun("functie}}")) + "</w:tc></w:tr>";
    body += "</w:tbl>";
    body += R"(<w:sectPr><w:headerReference w:type="default" r:id="rId8"/><w:footerReference w:type="default" r:id="rId9"/><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)";

    ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"),
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/><Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/></Types>)");
    zip.add(QStringLiteral("_rels/.rels"),
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
    zip.add(QStringLiteral("word/document.xml"), benchPart("document", "<w:body>" + body + "</w:body>"));
    zip.add(QStringLiteral("word/_rels/document.xml.rels"),
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/><Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/></Relationships>)");
    zip.add(QStringLiteral("word/header1.xml"), benchPart("hdr", benchParagraph(benchRun("Antet {{nume_") + benchRun("scoala}}"))));
    zip.add(QStringLiteral("word/footer1.xml"), benchPart("ftr", benchParagraph(benchRun("Subsol {{data_zi}}"))));
    return zip.finish();
}

const QHash<QString, QString> &benchValues()
{
    static const QHash<QString, QString> values{
        {QStringLiteral("nume_salariat"), QStringLiteral("Ionescu Maria")},
        {QStringLiteral("cnp_salariat"), QStringLiteral("2800101123456")},
        {QStringLiteral("nume_scoala"), QStringLiteral("Școala Gimnazială „Ion Creangă” & Co")},
        {QStringLiteral("data_zi"), QStringLiteral("14")},
        {QStringLiteral("functie"), QStringLiteral("profesor")}};
    return values;
}

// Reads the template's path, the values (JSON) and where to write its
// output from its arguments; then, for every line "go" on its input, fills
// the template once and answers the milliseconds it took on a line.
const char *kBenchPython = R"PY(
import io, re, sys, time, json
import docx
values = json.loads(sys.argv[2])
data = open(sys.argv[1], "rb").read()
pattern = re.compile(r"\{\{(\w+)\}\}")
def fill(p):
    text = p.text
    if "{{" not in text:
        return
    new = pattern.sub(lambda m: values.get(m.group(1), m.group(0)), text)
    if new == text or not p.runs:
        return
    p.runs[0].text = new
    for r in p.runs[1:]:
        r.text = ""
def once():
    d = docx.Document(io.BytesIO(data))
    for p in d.paragraphs:
        fill(p)
    for t in d.tables:
        for row in t.rows:
            for c in row.cells:
                for p in c.paragraphs:
                    fill(p)
    for s in d.sections:
        for p in s.header.paragraphs:
            fill(p)
        for p in s.footer.paragraphs:
            fill(p)
    out = io.BytesIO()
    d.save(out)
    return out.getvalue()
result = None
for line in sys.stdin:
    if line.strip() != "go":
        break
    start = time.perf_counter()
    cpu = time.process_time()
    result = once()
    print((time.perf_counter() - start) * 1000, (time.process_time() - cpu) * 1000, flush=True)
if result is not None:
    open(sys.argv[3], "wb").write(result)
)PY";

struct BenchSpread {
    double median = 0;
    double low = 0;
    double high = 0;
};

BenchSpread benchSpread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.at(values.size() / 2), values.first(), values.last()};
}

QStringList benchTexts(const QByteArray &package)
{
    DocxPackage reader(package);
    QStringList out = DocxPackage::paragraphTexts(reader.readPart(QStringLiteral("word/document.xml")));
    out << DocxPackage::paragraphTexts(reader.readPart(QStringLiteral("word/header1.xml")));
    out << DocxPackage::paragraphTexts(reader.readPart(QStringLiteral("word/footer1.xml")));
    return out;
}

QString benchValuesJson()
{
    QString json = QStringLiteral("{");
    for (auto it = benchValues().cbegin(); it != benchValues().cend(); ++it) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += QLatin1Char('"') + it.key() + QStringLiteral("\":\"")
                + QString(it.value()).replace(QLatin1Char('"'), QStringLiteral("\\\""))
                + QLatin1Char('"');
    }
    return json + QLatin1Char('}');
}

// One run's wall-clock and processor milliseconds.
struct BenchTime {
    double wall = -1;
    double cpu = -1;
};

// One run of the Python side: "go", then its answer.
BenchTime benchPythonOnce(QProcess &python)
{
    python.write("go\n");
    while (!python.canReadLine())
        if (!python.waitForReadyRead(600000))
            return {};
    const QList<QByteArray> fields = python.readLine().trimmed().split(' ');
    return {fields.value(0).toDouble(), fields.value(1).toDouble()};
}

BenchTime benchOursOnce(const QByteArray &templ, QByteArray &filled)
{
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    filled = DocxPlaceholderService::substitute(templ, benchValues());
    return {timer.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

// One size: answers false when a side failed or the texts differ.
bool benchSize(int paragraphs, int runs)
{
    const QByteArray templ = benchTemplate(paragraphs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sablon.docx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(templ) != templ.size())
        return false;
    file.close();
    const QString pythonOut = dir.filePath(QStringLiteral("python.docx"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kBenchPython), path, benchValuesJson(), pythonOut});
    if (!python.waitForStarted())
        return false;

    QByteArray filled;
    benchOursOnce(templ, filled); // warm-ups
    if (benchPythonOnce(python).wall < 0)
        return false;
    QList<double> ours;
    QList<double> theirs;
    QList<double> oursCpu;
    QList<double> theirsCpu;
    for (int i = 0; i < runs; ++i) {
        // In turn: ours, theirs, theirs, ours, ...
        BenchTime a;
        BenchTime b;
        if (i % 2 == 0) {
            a = benchOursOnce(templ, filled);
            b = benchPythonOnce(python);
        } else {
            b = benchPythonOnce(python);
            a = benchOursOnce(templ, filled);
        }
        if (b.wall < 0)
            return false;
        ours << a.wall;
        oursCpu << a.cpu;
        theirs << b.wall;
        theirsCpu << b.cpu;
    }
    python.closeWriteChannel();
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3-docx failed: %s\n", python.readAllStandardError().constData());
        return false;
    }
    QFile theirFile(pythonOut);
    if (!theirFile.open(QIODevice::ReadOnly))
        return false;
    const bool same = benchTexts(filled) == benchTexts(theirFile.readAll());

    const BenchSpread a = benchSpread(ours);
    const BenchSpread b = benchSpread(theirs);
    const BenchSpread ac = benchSpread(oursCpu);
    const BenchSpread bc = benchSpread(theirsCpu);
    std::printf("%d paragraphs + 200 table rows, %lld bytes (document.xml %lld bytes), %d interleaved runs\n",
                paragraphs, qlonglong(templ.size()),
                qlonglong(DocxPackage(templ).readPart(QStringLiteral("word/document.xml")).size()), runs);
    std::printf("  DocxPlaceholderService::substitute: wall %9.2f ms (%.2f–%.2f), processor %9.2f ms (%.2f–%.2f)\n",
                a.median, a.low, a.high, ac.median, ac.low, ac.high);
    std::printf("  python3-docx open, fill, save:      wall %9.2f ms (%.2f–%.2f), processor %9.2f ms (%.2f–%.2f)\n",
                b.median, b.low, b.high, bc.median, bc.low, bc.high);
    std::printf("  ratio of the medians: wall %.1f×, processor %.1f×; same texts: %s\n", b.median / a.median,
                bc.median / ac.median, same ? "yes" : "NO");
    std::fflush(stdout);
    return same;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (const QString &size : qEnvironmentVariable("DOCX_BENCH_PARAGRAPHS").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (size.toInt() > 0)
            sizes << size.toInt();
    if (sizes.isEmpty())
        sizes = {20, 2000, 10000};
    const int runs = std::max(5, qEnvironmentVariableIntValue("DOCX_BENCH_RUNS") > 0
                                     ? qEnvironmentVariableIntValue("DOCX_BENCH_RUNS")
                                     : 7);
    bool ok = true;
    for (const int size : sizes)
        ok = benchSize(size, runs) && ok;
    return ok ? 0 : 2;
}
