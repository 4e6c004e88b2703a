// How long the placeholder filler takes to fill a Word template, beside
// Debian's python3-docx filling the same template (Debian's
// /usr/bin/python3), printed from the same run. Not a test: run it by hand,
// in a Release build:
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTRIX_BUILD_BENCH=ON
//   cmake --build build-rel --target docx_bench
//   build-rel/tests/bench/docx_bench
//
// The template: DOCX_BENCH_PARAGRAPHS paragraphs (2,000 by default), each
// with three placeholders, two of them split over runs as Word splits
// them, a table of 200 rows of two cells with one split placeholder each,
// and a header and a footer with one placeholder each. Both sides take the
// template's bytes and give the filled package's bytes, all in memory.
// python-docx has no placeholder filling of its own; the usual way is
// timed: each paragraph of the body, the table cells, the header and the
// footer whose text holds a marker gets the replaced text in its first run
// and its other runs emptied. It is timed inside Python from after
// `import docx` (the interpreter's start and the module's import left
// out). Each figure is the median of 5 runs after one warm-up; both
// outputs' texts are compared once.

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

using namespace zentrix::office;

namespace {

constexpr int kBenchRuns = 5;

const QByteArray kBenchNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

double benchMedian(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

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
once()
times = []
for _ in range(int(sys.argv[3])):
    start = time.perf_counter()
    result = once()
    times.append((time.perf_counter() - start) * 1000)
times.sort()
open(sys.argv[4], "wb").write(result)
print(times[len(times) // 2])
)PY";

QStringList benchTexts(const QByteArray &package)
{
    DocxPackage reader(package);
    QStringList out = DocxPackage::paragraphTexts(reader.readPart(QStringLiteral("word/document.xml")));
    out << DocxPackage::paragraphTexts(reader.readPart(QStringLiteral("word/header1.xml")));
    out << DocxPackage::paragraphTexts(reader.readPart(QStringLiteral("word/footer1.xml")));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int paragraphs = qEnvironmentVariableIntValue("DOCX_BENCH_PARAGRAPHS") > 0
                               ? qEnvironmentVariableIntValue("DOCX_BENCH_PARAGRAPHS")
                               : 2000;
    const QByteArray templ = benchTemplate(paragraphs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sablon.docx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(templ) != templ.size())
        return 1;
    file.close();

    QByteArray filled = DocxPlaceholderService::substitute(templ, benchValues()); // warm-up
    QList<double> ours;
    for (int i = 0; i < kBenchRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        filled = DocxPlaceholderService::substitute(templ, benchValues());
        ours << timer.nsecsElapsed() / 1e6;
    }

    QString json = QStringLiteral("{");
    for (auto it = benchValues().cbegin(); it != benchValues().cend(); ++it) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += QLatin1Char('"') + it.key() + QStringLiteral("\":\"") + QString(it.value()).replace(QLatin1Char('"'), QStringLiteral("\\\""))
                + QLatin1Char('"');
    }
    json += QLatin1Char('}');
    const QString pythonOut = dir.filePath(QStringLiteral("python.docx"));
    QProcess python;
    QElapsedTimer whole;
    whole.start();
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kBenchPython), path, json,
                                                      QString::number(kBenchRuns), pythonOut});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3-docx failed: %s\n", python.readAllStandardError().constData());
        return 1;
    }
    const qint64 wholeMs = whole.elapsed();
    const double theirs = python.readAllStandardOutput().trimmed().toDouble();
    QFile theirFile(pythonOut);
    if (!theirFile.open(QIODevice::ReadOnly))
        return 1;
    const bool same = benchTexts(filled) == benchTexts(theirFile.readAll());

    std::printf("template: %d paragraphs + 200 table rows, %lld bytes (document.xml %lld bytes)\n", paragraphs,
                qlonglong(templ.size()),
                qlonglong(DocxPackage(templ).readPart(QStringLiteral("word/document.xml")).size()));
    std::printf("DocxPlaceholderService::substitute: %.1f ms (median of %d)\n", benchMedian(ours), kBenchRuns);
    std::printf("python3-docx open, fill, save:      %.1f ms (median of %d; whole process with %d runs %lld ms)\n",
                theirs, kBenchRuns, kBenchRuns + 1, qlonglong(wholeMs));
    std::printf("same texts: %s\n", same ? "yes" : "NO");
    return same ? 0 : 2;
}
