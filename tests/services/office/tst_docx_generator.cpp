// The DOCX writer: the five parts in order, the document's paragraphs and
// signature table read back structurally, escaping, the frame texts of
// letters and reports, the same bytes for the same input, and the package
// as python3-docx (and LibreOffice, where installed) opens it.
#include "docx_fixture.h"

#include "services/office/docx_generator.h"
#include "services/office/docx_package.h"
#include "services/office/zip_archive.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix::office;
using namespace zentrix::testing;

namespace {

const QString kW = QString::fromLatin1(docx::kMainNs);

struct RunFormat {
    bool bold = false;
    QString size;
    QString fonts;
};

// The formatting inside a w:rPr, from its start to its end.
RunFormat readRunFormat(QXmlStreamReader &xml)
{
    RunFormat format;
    while (xml.readNextStartElement()) {
        const auto a = xml.attributes();
        if (xml.name() == u"b")
            format.bold = true;
        else if (xml.name() == u"sz")
            format.size = a.value(kW, QStringLiteral("val")).toString();
        else if (xml.name() == u"rFonts")
            format.fonts = a.value(kW, QStringLiteral("ascii")).toString() + QLatin1Char('/') + a.value(kW, QStringLiteral("hAnsi")).toString()
                           + QLatin1Char('/') + a.value(kW, QStringLiteral("cs")).toString();
        xml.skipCurrentElement();
    }
    return format;
}

// One paragraph as a line: "∅" for an empty one, otherwise
// "[center ][before=N ]b|size|text" ("-" for not bold), after checking
// that the paragraph mark and its one run carry the same Arial format.
QString readParagraph(QXmlStreamReader &xml)
{
    QString jc;
    QString before;
    std::optional<RunFormat> mark;
    QList<std::pair<RunFormat, QString>> runs;
    bool pPr = false;
    bool preserve = true;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"pPr") {
            pPr = true;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"jc") {
                    jc = xml.attributes().value(kW, QStringLiteral("val")).toString();
                    xml.skipCurrentElement();
                } else if (xml.name() == u"spacing") {
                    before = xml.attributes().value(kW, QStringLiteral("before")).toString();
                    xml.skipCurrentElement();
                } else if (xml.name() == u"rPr") {
                    mark = readRunFormat(xml);
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else if (xml.name() == u"r") {
            RunFormat format;
            QString text;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"rPr") {
                    format = readRunFormat(xml);
                } else if (xml.name() == u"t") {
                    preserve = preserve
                               && xml.attributes().value(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                                                         QStringLiteral("space"))
                                      == u"preserve";
                    text += xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
            runs.append({format, text});
        } else {
            xml.skipCurrentElement();
        }
    }
    if (runs.isEmpty())
        return pPr && !mark && jc.isEmpty() && before.isEmpty() ? QStringLiteral("∅") : QStringLiteral("BAD empty");
    const RunFormat &run = runs.first().first;
    if (runs.size() != 1 || !mark || mark->bold != run.bold || mark->size != run.size
        || run.fonts != u"Arial/Arial/Arial" || mark->fonts != run.fonts || !preserve)
        return QStringLiteral("BAD format: ") + runs.first().second;
    QString line;
    if (!jc.isEmpty())
        line += jc + QLatin1Char(' ');
    if (!before.isEmpty())
        line += QStringLiteral("before=") + before + QLatin1Char(' ');
    return line + (run.bold ? QStringLiteral("b|") : QStringLiteral("-|")) + run.size + QLatin1Char('|')
           + runs.first().second;
}

// The document part's body, one line per paragraph, the table's lines
// indented under "TABLE ..." and "CELL ...".
QStringList outline(const QByteArray &documentXml)
{
    QStringList lines;
    QXmlStreamReader xml(documentXml);
    if (!xml.readNextStartElement() || xml.name() != u"document" || xml.namespaceUri() != kW)
        return {QStringLiteral("BAD root")};
    if (!xml.readNextStartElement() || xml.name() != u"body")
        return {QStringLiteral("BAD body")};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"p") {
            lines << readParagraph(xml);
        } else if (xml.name() == u"tbl") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"tblPr") {
                    QString width;
                    QStringList borders;
                    while (xml.readNextStartElement()) {
                        if (xml.name() == u"tblW") {
                            width = xml.attributes().value(kW, QStringLiteral("w")).toString() + QLatin1Char('/')
                                    + xml.attributes().value(kW, QStringLiteral("type")).toString();
                            xml.skipCurrentElement();
                        } else if (xml.name() == u"tblBorders") {
                            while (xml.readNextStartElement()) {
                                const auto a = xml.attributes();
                                borders << xml.name().toString() + QLatin1Char('=')
                                               + a.value(kW, QStringLiteral("val")).toString() + QLatin1Char(',')
                                               + a.value(kW, QStringLiteral("sz")).toString() + QLatin1Char(',')
                                               + a.value(kW, QStringLiteral("space")).toString() + QLatin1Char(',')
                                               + a.value(kW, QStringLiteral("color")).toString();
                                xml.skipCurrentElement();
                            }
                        } else {
                            xml.skipCurrentElement();
                        }
                    }
                    lines << QStringLiteral("TABLE ") + width + QLatin1Char(' ') + borders.join(QLatin1Char(' '));
                } else if (xml.name() == u"tblGrid") {
                    QStringList columns;
                    while (xml.readNextStartElement()) {
                        columns << xml.attributes().value(kW, QStringLiteral("w")).toString();
                        xml.skipCurrentElement();
                    }
                    lines << QStringLiteral("GRID ") + columns.join(QLatin1Char(' '));
                } else if (xml.name() == u"tr") {
                    while (xml.readNextStartElement()) {
                        if (xml.name() != u"tc") {
                            lines << QStringLiteral("BAD row child");
                            xml.skipCurrentElement();
                            continue;
                        }
                        while (xml.readNextStartElement()) {
                            if (xml.name() == u"tcPr") {
                                xml.readNextStartElement(); // tcW
                                lines << QStringLiteral("CELL ") + xml.attributes().value(kW, QStringLiteral("w")).toString()
                                             + QLatin1Char('/') + xml.attributes().value(kW, QStringLiteral("type")).toString();
                                xml.skipCurrentElement();
                                xml.skipCurrentElement();
                            } else if (xml.name() == u"p") {
                                lines << QStringLiteral("  ") + readParagraph(xml);
                            } else {
                                lines << QStringLiteral("BAD cell child");
                                xml.skipCurrentElement();
                            }
                        }
                    }
                } else {
                    lines << QStringLiteral("BAD table child ") + xml.name().toString();
                    xml.skipCurrentElement();
                }
            }
        } else {
            lines << QStringLiteral("BAD body child ") + xml.name().toString();
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        lines << QStringLiteral("XML ERROR ") + xml.errorString();
    return lines;
}

const QString kNone = QStringLiteral("none,0,0,auto");

// The lines around the sections for the default frame.
QStringList framed(const QString &numberLine, const QStringList &sections, const QString &beneficiar)
{
    QStringList lines{QStringLiteral("center b|32|Contract prestări servicii informatice"),
                      QStringLiteral("center b|26|") + numberLine, QStringLiteral("∅")};
    lines << sections;
    lines << QStringLiteral("∅") << QStringLiteral("∅");
    lines << QStringLiteral("TABLE 5000/pct top=%1 left=%1 bottom=%1 right=%1 insideH=%1 insideV=%1").arg(kNone)
          << QStringLiteral("GRID 4513 4513") << QStringLiteral("CELL 2500/pct")
          << QStringLiteral("  b|20|PRESTATORUL DE SERVICII INFORMATICE,")
          << QStringLiteral("  ∅") << QStringLiteral("  ∅") << QStringLiteral("  -|22|_________________________")
          << QStringLiteral("CELL 2500/pct") << QStringLiteral("  b|20|BENEFICIAR,")
          << QStringLiteral("  -|22|") + beneficiar << QStringLiteral("  -|22|Director,") << QStringLiteral("  ∅")
          << QStringLiteral("  -|22|_________________________");
    return lines;
}

QVariantMap section(const QVariant &titlu, const QVariant &continut)
{
    QVariantMap map;
    if (titlu.isValid())
        map.insert(QStringLiteral("titlu"), titlu);
    if (continut.isValid())
        map.insert(QStringLiteral("continut"), continut);
    return map;
}

QList<QPair<QString, QByteArray>> parts(const QByteArray &package)
{
    ZipArchive zip;
    if (!zip.open(package, 100))
        return {};
    QList<QPair<QString, QByteArray>> out;
    for (const ZipArchive::Entry &entry : zip.entries()) {
        ZipArchive::ReadError error = ZipArchive::ReadError::None;
        out.append({entry.name, zip.read(entry, 1 << 20, error)});
    }
    return out;
}

} // namespace

class TestDocxGenerator : public QObject {
    Q_OBJECT
private slots:
    void fivePartsInOrder();
    void stylesPart();
    void documentBody_data();
    void documentBody();
    void frameOfLettersAndReports();
    void moduleMaps_data();
    void moduleMaps();
    void titleThatIsNotTextIsRefused();
    void escaping_data();
    void escaping();
    void sameInputSameBytes();
    void pythonDocxReadsIt();
    void libreOfficeConvertsIt();
};

void TestDocxGenerator::fivePartsInOrder()
{
    const QByteArray package = DocxGenerator::genereaza(QStringLiteral("Client"), QStringLiteral("01.02.2026"),
                                                        QList<DocxSection>{}, QStringLiteral("7"));
    const auto entries = parts(package);
    QStringList names;
    for (const auto &entry : entries)
        names << entry.first;
    QCOMPARE(names, (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                                 QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("word/styles.xml"),
                                 QStringLiteral("word/document.xml")}));
    for (const auto &entry : entries) {
        QVERIFY2(entry.second.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"),
                 qPrintable(entry.first));
        QXmlStreamReader xml(entry.second);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(entry.first + QLatin1Char(' ') + xml.errorString()));
    }

    // Content types: two defaults, two overrides, in that order.
    QXmlStreamReader types(entries.at(0).second);
    QStringList typeLines;
    types.readNextStartElement();
    QCOMPARE(types.namespaceUri(), u"http://schemas.openxmlformats.org/package/2006/content-types");
    while (types.readNextStartElement()) {
        const auto a = types.attributes();
        typeLines << types.name().toString() + QLatin1Char(' ') + a.value(QStringLiteral("Extension")).toString()
                         + a.value(QStringLiteral("PartName")).toString() + QLatin1Char(' ') + a.value(QStringLiteral("ContentType")).toString();
        types.skipCurrentElement();
    }
    QCOMPARE(typeLines,
             (QStringList{
                 QStringLiteral("Default rels application/vnd.openxmlformats-package.relationships+xml"),
                 QStringLiteral("Default xml application/xml"),
                 QStringLiteral("Override /word/document.xml "
                                "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"),
                 QStringLiteral("Override /word/styles.xml "
                                "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml")}));

    // One relationship each: the document, then the styles.
    const auto relationship = [](const QByteArray &part) {
        QXmlStreamReader xml(part);
        xml.readNextStartElement();
        QStringList out{xml.namespaceUri().toString()};
        while (xml.readNextStartElement()) {
            const auto a = xml.attributes();
            out << a.value(QStringLiteral("Id")).toString() + QLatin1Char(' ') + a.value(QStringLiteral("Type")).toString() + QLatin1Char(' ')
                       + a.value(QStringLiteral("Target")).toString();
            xml.skipCurrentElement();
        }
        return out;
    };
    const QString rels = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    QCOMPARE(relationship(entries.at(1).second),
             (QStringList{rels, QStringLiteral("rId1 http://schemas.openxmlformats.org/officeDocument/2006/"
                                               "relationships/officeDocument word/document.xml")}));
    QCOMPARE(relationship(entries.at(2).second),
             (QStringList{rels, QStringLiteral("rId1 http://schemas.openxmlformats.org/officeDocument/2006/"
                                               "relationships/styles styles.xml")}));
}

void TestDocxGenerator::stylesPart()
{
    const auto entries = parts(
        DocxGenerator::genereaza(std::nullopt, QString(), QList<DocxSection>{}, QString()));
    QXmlStreamReader xml(entries.at(3).second);
    xml.readNextStartElement();
    QCOMPARE(xml.name(), u"styles");
    QCOMPARE(xml.namespaceUri(), kW);
    QStringList styles;
    while (xml.readNextStartElement()) {
        const auto a = xml.attributes();
        QString line = a.value(kW, QStringLiteral("type")).toString() + QLatin1Char(' ') + a.value(kW, QStringLiteral("styleId")).toString()
                       + QLatin1Char(' ') + a.value(kW, QStringLiteral("default")).toString();
        while (xml.readNextStartElement()) {
            const QString child = xml.name().toString();
            if (child == u"name") {
                line += QStringLiteral(" name=") + xml.attributes().value(kW, QStringLiteral("val")).toString();
                xml.skipCurrentElement();
            } else if (child == u"rPr") {
                const RunFormat format = readRunFormat(xml);
                line += QStringLiteral(" rPr(") + format.fonts + (format.bold ? QStringLiteral(",b,") : QStringLiteral(","))
                        + format.size + QLatin1Char(')');
            } else if (child == u"pPr") {
                line += QStringLiteral(" pPr(");
                while (xml.readNextStartElement()) {
                    line += xml.name().toString();
                    for (const auto &attribute : xml.attributes())
                        line += QLatin1Char(' ') + attribute.name().toString() + QLatin1Char('=') + attribute.value().toString();
                    line += QLatin1Char(';');
                    xml.skipCurrentElement();
                }
                line += QLatin1Char(')');
            } else {
                xml.skipCurrentElement();
            }
        }
        styles << line;
    }
    QCOMPARE(styles,
             (QStringList{QStringLiteral("paragraph Normal 1 name=Normal rPr(Arial/Arial/Arial,22) "
                                         "pPr(spacing after=120 line=276 lineRule=auto;)"),
                          QStringLiteral("paragraph Heading1  name=heading 1 pPr(jc val=center;spacing before=240 "
                                         "after=120;) rPr(Arial/Arial/Arial,b,32)"),
                          QStringLiteral("paragraph Heading2  name=heading 2 pPr(spacing before=200 after=80;) "
                                         "rPr(Arial/Arial/Arial,b,24)")}));
}

void TestDocxGenerator::documentBody_data()
{
    QTest::addColumn<QVariant>("beneficiar");
    QTest::addColumn<QString>("numar");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QVariantList>("module");
    QTest::addColumn<QStringList>("expected");

    const QString kClient = QStringLiteral("Școala Gimnazială „Mihai Eminescu”");
    QTest::newRow("no sections") << QVariant(kClient) << QStringLiteral("12/2025") << QStringLiteral("01.02.2026")
                                 << QVariantList{}
                                 << framed(QStringLiteral("NR: 12/2025 din 01.02.2026"), {}, kClient);
    QTest::newRow("lines, an empty one kept")
        << QVariant(kClient) << QStringLiteral("3") << QStringLiteral("05.01.2026")
        << QVariantList{section(QStringLiteral("Obiectul contractului"), QStringLiteral("Linia 1\n\nLinia 3")),
                        section(QStringLiteral("Durata"), QStringLiteral("12 luni"))}
        << framed(QStringLiteral("NR: 3 din 05.01.2026"),
                  {QStringLiteral("before=200 b|24|Obiectul contractului"), QStringLiteral("-|22|Linia 1"),
                   QStringLiteral("-|22|"), QStringLiteral("-|22|Linia 3"), QStringLiteral("before=200 b|24|Durata"),
                   QStringLiteral("-|22|12 luni")},
                  kClient);
    QTest::newRow("body ending in a line feed, blanks kept")
        << QVariant(kClient) << QStringLiteral("4") << QStringLiteral("d")
        << QVariantList{section(QStringLiteral("  Plata "), QStringLiteral("  în avans\n"))}
        << framed(QStringLiteral("NR: 4 din d"),
                  {QStringLiteral("before=200 b|24|  Plata "), QStringLiteral("-|22|  în avans"), QStringLiteral("-|22|")},
                  kClient);
    QTest::newRow("missing keys: empty heading and body")
        << QVariant(kClient) << QStringLiteral("5") << QStringLiteral("d") << QVariantList{QVariantMap{}}
        << framed(QStringLiteral("NR: 5 din d"), {QStringLiteral("before=200 b|24|"), QStringLiteral("-|22|")}, kClient);
    QTest::newRow("ampersand and markup stay text")
        << QVariant(QStringLiteral("A & B <SRL>")) << QStringLiteral("7&8") << QStringLiteral("\"azi\" 'ieri'")
        << QVariantList{section(QStringLiteral("<b>Titlu</b>"), QStringLiteral("x < y && y > z"))}
        << framed(QStringLiteral("NR: 7&8 din \"azi\" 'ieri'"),
                  {QStringLiteral("before=200 b|24|<b>Titlu</b>"), QStringLiteral("-|22|x < y && y > z")},
                  QStringLiteral("A & B <SRL>"));
    QTest::newRow("no beneficiary: an empty line under BENEFICIAR")
        << QVariant() << QStringLiteral("1") << QStringLiteral("d") << QVariantList{}
        << framed(QStringLiteral("NR: 1 din d"), {}, QString());
}

void TestDocxGenerator::documentBody()
{
    QFETCH(QVariant, beneficiar);
    QFETCH(QString, numar);
    QFETCH(QString, data);
    QFETCH(QVariantList, module);
    QFETCH(QStringList, expected);
    const std::optional<QString> name =
        beneficiar.isValid() ? std::optional<QString>(beneficiar.toString()) : std::nullopt;
    const QByteArray package = DocxGenerator::genereaza(name, data, module, numar);
    DocxPackage reader(package);
    const QByteArray document = reader.readPart(QStringLiteral("word/document.xml"));
    QCOMPARE(outline(document), expected);
    QCOMPARE(QString::fromUtf8(document), DocxGenerator::document(name, data, DocxGenerator::sections(module), numar));
    // No section properties: the page is the word processor's default.
    QVERIFY(!document.contains("sectPr"));
}

void TestDocxGenerator::frameOfLettersAndReports()
{
    DocxFrame frame;
    frame.title = QStringLiteral("ADRESĂ");
    frame.numberLine = QStringLiteral("Nr. 15 / 03.03.2026 & anexă");
    frame.providerCaption = QStringLiteral("EMITENT,");
    frame.beneficiaryCaption = QStringLiteral("DESTINATAR,");
    frame.beneficiaryRole = QStringLiteral("Secretar-șef,");
    const QByteArray package = DocxGenerator::genereaza(QStringLiteral("Primăria"), QStringLiteral("x"),
                                                        QList<DocxSection>{{QStringLiteral("Către"), QStringLiteral("Text")}},
                                                        QStringLiteral("y"), frame);
    const QStringList lines = outline(DocxPackage(package).readPart(QStringLiteral("word/document.xml")));
    QCOMPARE(lines.at(0), u"center b|32|ADRESĂ");
    QCOMPARE(lines.at(1), u"center b|26|Nr. 15 / 03.03.2026 & anexă");
    QVERIFY(lines.contains(QStringLiteral("  b|20|EMITENT,")));
    QVERIFY(lines.contains(QStringLiteral("  b|20|DESTINATAR,")));
    QVERIFY(lines.contains(QStringLiteral("  -|22|Secretar-șef,")));
    QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("PRESTATORUL")));
}

void TestDocxGenerator::moduleMaps_data()
{
    QTest::addColumn<QVariantList>("module");
    QTest::addColumn<QString>("titlu");
    QTest::addColumn<QString>("continut");

    QTest::newRow("map") << QVariantList{section(QStringLiteral("T"), QStringLiteral("C"))} << QStringLiteral("T")
                         << QStringLiteral("C");
    QJsonObject json{{QStringLiteral("titlu"), QStringLiteral("J")}, {QStringLiteral("continut"), 42},
                     {QStringLiteral("modul_id"), 9}};
    QTest::newRow("JSON object, number body") << QVariantList{QVariant(json)} << QStringLiteral("J") << QStringLiteral("42");
    QJsonObject nulls{{QStringLiteral("titlu"), QJsonValue::Null}, {QStringLiteral("continut"), QJsonValue::Null}};
    QTest::newRow("nulls are absent") << QVariantList{QVariant(nulls)} << QString() << QString();
}

void TestDocxGenerator::moduleMaps()
{
    QFETCH(QVariantList, module);
    QFETCH(QString, titlu);
    QFETCH(QString, continut);
    const QList<DocxSection> sections = DocxGenerator::sections(module);
    QCOMPARE(sections.size(), 1);
    QCOMPARE(sections.first().titlu, titlu);
    QCOMPARE(sections.first().continut, continut);
}

void TestDocxGenerator::titleThatIsNotTextIsRefused()
{
    const QVariantList module{section(QVariant(5), QStringLiteral("x"))};
    QVERIFY_THROWS_EXCEPTION(DocxError, DocxGenerator::genereaza(std::nullopt, QString(), module, QString()));
}

void TestDocxGenerator::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("five escapes, ampersand first") << QStringLiteral("&lt; & < > \" '")
                                                   << QStringLiteral("&amp;lt; &amp; &lt; &gt; &quot; &apos;");
    QTest::newRow("diacritics and emoji kept") << QStringLiteral("ăîșțâ 😀") << QStringLiteral("ăîșțâ 😀");
    QTest::newRow("tab and line ends kept") << QStringLiteral("a\tb\nc\rd") << QStringLiteral("a\tb\nc\rd");
    QTest::newRow("control characters removed") << QString::fromUtf16(u"a\u0001b\u0008c\u000Bd\u001Fe")
                                                 << QStringLiteral("abcde");
    QTest::newRow("non-characters removed") << QString::fromUtf16(u"x\uFFFEy\uFFFFz") << QStringLiteral("xyz");
    const QChar lone[] = {QLatin1Char('p'), QChar(0xD800), QLatin1Char('q'), QChar(0xDC00), QLatin1Char('r')};
    QTest::newRow("unpaired surrogates removed") << QString(lone, 5) << QStringLiteral("pqr");
}

void TestDocxGenerator::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DocxGenerator::esc(text), expected);
    // Whatever the text, the document stays well-formed XML.
    const QString document =
        DocxGenerator::document(text, text, QList<DocxSection>{{text, text}}, text);
    QXmlStreamReader xml(document);
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
}

void TestDocxGenerator::sameInputSameBytes()
{
    const QList<DocxSection> module{{QStringLiteral("Art. 1"), QStringLiteral("Text\nmai departe")}};
    const QByteArray first = DocxGenerator::genereaza(QStringLiteral("B"), QStringLiteral("d"), module, QStringLiteral("n"));
    const QByteArray second = DocxGenerator::genereaza(QStringLiteral("B"), QStringLiteral("d"), module, QStringLiteral("n"));
    QCOMPARE(second, first);
}

void TestDocxGenerator::pythonDocxReadsIt()
{
    const QVariantList module{section(QStringLiteral("Art. 1 — Obiect"), QStringLiteral("Servicii & mentenanță\nLinia 2")),
                              section(QStringLiteral("Art. 2"), QStringLiteral("Preț: 150.50 RON"))};
    const QByteArray package =
        DocxGenerator::genereaza(QStringLiteral("Liceul „Ion Creangă”"), QStringLiteral("10.03.2026"), module,
                                 QStringLiteral("45/A&B"));
    const QJsonObject dump = docx::pythonDocxDump(package);
    QVERIFY2(!dump.isEmpty(), "python3-docx must open the package");

    QStringList texts;
    for (const QJsonValue &p : dump.value(QStringLiteral("paragraphs")).toArray())
        texts << p.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(texts, (QStringList{QStringLiteral("Contract prestări servicii informatice"),
                                 QStringLiteral("NR: 45/A&B din 10.03.2026"), QString(),
                                 QStringLiteral("Art. 1 — Obiect"), QStringLiteral("Servicii & mentenanță"),
                                 QStringLiteral("Linia 2"), QStringLiteral("Art. 2"), QStringLiteral("Preț: 150.50 RON"),
                                 QString(), QString()}));
    const QJsonArray paragraphs = dump.value(QStringLiteral("paragraphs")).toArray();
    const QJsonObject title = paragraphs.at(0).toObject();
    QVERIFY(title.value(QStringLiteral("align")).toString().startsWith(QStringLiteral("CENTER")));
    const QJsonObject titleRun = title.value(QStringLiteral("runs")).toArray().at(0).toObject();
    QCOMPARE(titleRun.value(QStringLiteral("bold")).toBool(), true);
    QCOMPARE(titleRun.value(QStringLiteral("size")).toDouble(), 16.0);
    QCOMPARE(titleRun.value(QStringLiteral("font")).toString(), u"Arial");
    const QJsonObject heading = paragraphs.at(3).toObject();
    QCOMPARE(heading.value(QStringLiteral("before")).toDouble(), 10.0);
    QCOMPARE(heading.value(QStringLiteral("runs")).toArray().at(0).toObject().value(QStringLiteral("size")).toDouble(), 12.0);
    const QJsonObject line = paragraphs.at(4).toObject().value(QStringLiteral("runs")).toArray().at(0).toObject();
    QVERIFY(line.value(QStringLiteral("bold")).isNull()); // no bold mark
    QCOMPARE(line.value(QStringLiteral("size")).toDouble(), 11.0);

    const QJsonArray tables = dump.value(QStringLiteral("tables")).toArray();
    QCOMPARE(tables.size(), 1);
    const QJsonArray row = tables.at(0).toArray().at(0).toArray();
    QCOMPARE(row.size(), 2);
    QCOMPARE(row.at(0).toString(), QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,\n\n\n_________________________"));
    QCOMPARE(row.at(1).toString(),
             QStringLiteral("BENEFICIAR,\nLiceul „Ion Creangă”\nDirector,\n\n_________________________"));
    const QJsonArray styles = dump.value(QStringLiteral("styles")).toArray();
    QVERIFY(styles.contains(QStringLiteral("Normal")));
}

void TestDocxGenerator::libreOfficeConvertsIt()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("contract.docx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(DocxGenerator::genereaza(QStringLiteral("Beneficiar"), QStringLiteral("d"),
                                        QList<DocxSection>{{QStringLiteral("Art. 1"), QStringLiteral("Text")}},
                                        QStringLiteral("1")));
    file.close();
    QProcess process;
    process.start(office, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                           QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), path});
    QVERIFY(process.waitForFinished(180000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("contract.pdf"))).size() > 1000);
}

QTEST_GUILESS_MAIN(TestDocxGenerator)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_docx_generator.moc"
