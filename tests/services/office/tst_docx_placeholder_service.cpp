// The placeholder filler: split placeholders glued inside one paragraph
// and never anything outside them (Word-like fixtures with proofing marks,
// bookmarks, tabs, hyperlinks, tables, text boxes and a very large
// single-line part), listing, substituting and contexts over body, header,
// footer, notes and the parts left alone, the package's refusals and caps,
// and a filled template as python3-docx reads it.
#include "docx_fixture.h"
#include "hostile_docx.h"

#include "services/office/docx_package.h"
#include "services/office/docx_placeholder_service.h"
#include "services/off_thread.h"
#include "services/office/zip_archive.h"
#include "services/office/zip_writer.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace ZENTRIX_TEST_FILE_ID {

using zentrix::WorkCancelled;
using zentrix::WorkProgress;
using namespace zentrix::office;
using namespace zentrix::testing;
using namespace zentrix::testing::docx;

namespace {

// Runs as Word writes them: run properties, then one text.
QByteArray r(const QByteArray &text, const QByteArray &properties = "<w:lang w:val=\"ro-RO\"/>")
{
    return run(text, properties);
}

// A glued run: as r(), its text marked to keep its blanks.
QByteArray g(const QByteArray &text, const QByteArray &properties = "<w:lang w:val=\"ro-RO\"/>")
{
    return R"(<w:r w:rsidR="00A1"><w:rPr>)" + properties + R"(</w:rPr><w:t xml:space="preserve">)" + text
           + "</w:t></w:r>";
}

const QByteArray kProofStart = R"(<w:proofErr w:type="spellStart"/>)";
const QByteArray kProofEnd = R"(<w:proofErr w:type="spellEnd"/>)";
const QByteArray kBookmark = R"(<w:bookmarkStart w:id="0" w:name="camp"/><w:bookmarkEnd w:id="0"/>)";

bool wellFormed(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QByteArray entryBytes(const QByteArray &package, const QString &name)
{
    ZipArchive zip;
    if (!zip.open(package, 100))
        return {};
    const ZipArchive::Entry *entry = zip.find(name);
    if (!entry)
        return {};
    ZipArchive::ReadError error = ZipArchive::ReadError::None;
    return zip.read(*entry, 64 << 20, error);
}

QStringList entryNames(const QByteArray &package)
{
    ZipArchive zip;
    if (!zip.open(package, 100))
        return {};
    QStringList names;
    for (const ZipArchive::Entry &entry : zip.entries())
        names << entry.name;
    return names;
}

QStringList texts(const QByteArray &package, const QString &part)
{
    return DocxPackage::paragraphTexts(entryBytes(package, part));
}

// A package with the given entries only.
QByteArray rawPackage(const QList<QPair<QString, QByteArray>> &entries)
{
    ZipWriter zip;
    for (const auto &[name, content] : entries)
        zip.add(name, content);
    return zip.finish();
}

// A template with split placeholders in the body (a table cell included),
// the header and the footer.
QByteArray splitTemplate()
{
    const QByteArray body =
        paragraph(r("Către {{nume_", "<w:b/>") + r("scoala}}, cu sediul în ", "<w:i/>") + r("{{") + r("adresa_")
                  + r("scoala}}.")) + paragraph(r("Subsemnatul ") + r("{{nume_sal") + r("ariat}} și {{nu") + r("me_salariat}}"))
        + R"(<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/></w:tblPr><w:tblGrid><w:gridCol w:w="4500"/><w:gridCol w:w="4500"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w="2500" w:type="pct"/></w:tcPr>)"
        + paragraph(r("CNP: {") + r("{cnp_sal") + r("ariat}}")) + R"(</w:tc><w:tc><w:tcPr><w:tcW w:w="2500" w:type="pct"/></w:tcPr>)"
        + paragraph(r("Data {{data") + r("_zi}}.{{data_luna}}")) + "</w:tc></w:tr></w:tbl>"
        + paragraph(r("Rămâne: {{necu") + r("noscut}}"));
    const QByteArray header = paragraph(r("Antet {{nume_", "<w:sz w:val=\"18\"/>") + r("scoala}}", "<w:sz w:val=\"18\"/>"));
    const QByteArray footer = paragraph(r("Pagina subsol — {{nume_scoala}}"));
    return templatePackage(body, header, footer);
}

QHash<QString, QString> splitValues()
{
    return {{QStringLiteral("nume_scoala"), QStringLiteral("Școala „A & B” <Nr. 1>")},
            {QStringLiteral("adresa_scoala"), QStringLiteral("Str. Mare 1")},
            {QStringLiteral("nume_salariat"), QStringLiteral("Ion Pop")},
            {QStringLiteral("cnp_salariat"), QStringLiteral("1800101123456")},
            {QStringLiteral("data_zi"), QStringLiteral("05")},
            {QStringLiteral("data_luna"), QStringLiteral("03")}};
}

// A random paragraph of Word-like runs: pieces of placeholders and text,
// formatting changes, and (with breakers) proofing marks, bookmarks,
// tabs, line breaks, empty texts and hyperlinks between them.
QByteArray randomParagraph(QRandomGenerator &random, bool breakers)
{
    static const QList<QByteArray> pieces{"{{", "{", "}}", "}", "nu", "me_", "x", " ", "a b", "&amp;", "ș", "{{ab}}",
                                          "}} ", "{{c", "d}}", "_1", "{{{", "&lt;", "text lung ", "Z"};
    static const QList<QByteArray> properties{"", "<w:b/>", "<w:i/>", R"(<w:lang w:val="ro-RO"/>)",
                                              R"(<w:sz w:val="20"/><w:szCs w:val="20"/>)"};
    static const QList<QByteArray> breaks{kProofStart, kProofEnd, kBookmark, R"(<w:r><w:tab/></w:r>)",
                                          R"(<w:r><w:br/><w:t>}}</w:t></w:r>)", R"(<w:r><w:rPr><w:b/></w:rPr><w:t/></w:r>)"};
    QByteArray inner;
    const int runs = 1 + int(random.bounded(8));
    for (int i = 0; i < runs; ++i) {
        if (breakers && random.bounded(4) == 0)
            inner += breaks.at(int(random.bounded(qsizetype(breaks.size()))));
        QByteArray text;
        const int count = 1 + int(random.bounded(3));
        for (int j = 0; j < count; ++j)
            text += pieces.at(int(random.bounded(qsizetype(pieces.size()))));
        QByteArray one = r(text, properties.at(int(random.bounded(qsizetype(properties.size())))));
        if (breakers && random.bounded(10) == 0)
            one = R"(<w:hyperlink r:id="rId5">)" + one + "</w:hyperlink>";
        inner += one;
    }
    return paragraph(inner);
}

} // namespace

class TestDocxPlaceholderService : public QObject {
    Q_OBJECT
private slots:
    void gluing_data();
    void gluing();
    void textOutsidePlaceholdersNeverChanges_data();
    void textOutsidePlaceholdersNeverChanges();
    void randomParagraphs_data();
    void randomParagraphs();
    void veryLargeSingleLinePart();
    void processedParts_data();
    void processedParts();
    void listing();
    void namesThatAreNotPlaceholders();
    void substituting();
    void otherPartsAreCopiedUnchanged();
    void templateWithoutPlaceholders();
    void contexts();
    void refusedPackages_data();
    void refusedPackages();
    void everyPartKeepsItsDeclaration_data();
    void everyPartKeepsItsDeclaration();
    void oversizedTemplateRefusedAtOnce();
    void progressAndCancel();
    void filledTemplateInPythonDocx();
    void filledTemplateInLibreOffice();
};

void TestDocxPlaceholderService::gluing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("two runs: the first run's formatting")
        << paragraph(r("Stimate {{nume_", "<w:b/>") + r("scoala}} din", "<w:i/>"))
        << paragraph(g("Stimate {{nume_scoala}}", "<w:b/>") + g(" din", "<w:i/>"));
    QTest::newRow("three runs, the emptied ones removed")
        << paragraph(r("{{") + r("nume_") + r("scoala}}")) << paragraph(g("{{nume_scoala}}"));
    QTest::newRow("one brace, then the rest")
        << paragraph(r("Data: {") + r("{data_zi}}.")) << paragraph(g("Data: {{data_zi}}") + g("."));
    QTest::newRow("two placeholders sharing a run")
        << paragraph(r("{{a") + r("}} și {{b") + r("}}")) << paragraph(g("{{a}}") + g(" și {{b}}"));
    QTest::newRow("references re-escaped")
        << paragraph(r("{{a") + r("b}} &amp; &lt;c&gt;")) << paragraph(g("{{ab}}") + g(" &amp; &lt;c&gt;"));
    QTest::newRow("an empty text between")
        << paragraph(r("{{a") + R"(<w:r><w:rPr><w:b/></w:rPr><w:t/></w:r>)" + r("b}}"))
        << paragraph(g("{{ab}}") + R"(<w:r><w:rPr><w:b/></w:rPr><w:t/></w:r>)");
    QTest::newRow("inside one hyperlink")
        << paragraph(R"(<w:hyperlink r:id="rId5">)" + r("{{li") + r("nk}}") + "</w:hyperlink>")
        << paragraph(R"(<w:hyperlink r:id="rId5">)" + g("{{link}}") + "</w:hyperlink>");
    QTest::newRow("inside one table cell")
        << (R"(<w:tbl><w:tr><w:tc>)" + paragraph(r("{{ce") + r("la}}")) + "</w:tc></w:tr></w:tbl>")
        << (R"(<w:tbl><w:tr><w:tc>)" + paragraph(g("{{cela}}")) + "</w:tc></w:tr></w:tbl>");
    QTest::newRow("a text box's own paragraph")
        << paragraph(r("{{x") + R"(<w:r><w:drawing><w:txbxContent>)" + paragraph(r("{{in") + r("ner}}"))
                     + "</w:txbxContent></w:drawing></w:r>" + r("y}}"))
        << paragraph(r("{{x") + R"(<w:r><w:drawing><w:txbxContent>)" + paragraph(g("{{inner}}"))
                     + "</w:txbxContent></w:drawing></w:r>" + r("y}}"));
    const QByteArray whole = paragraph(r("Deja {{intreg}} aici") + r("{{alt}}"));
    QTest::newRow("whole placeholders untouched") << whole << whole;
    const QByteArray proofing = paragraph(r("{{nume") + kProofStart + r("_elev}}") + kProofEnd);
    QTest::newRow("a proofing mark between stops it") << proofing << proofing;
    const QByteArray bookmark = paragraph(r("{{nume") + kBookmark + r("_elev}}"));
    QTest::newRow("a bookmark between stops it") << bookmark << bookmark;
    const QByteArray tooLong = paragraph(r("{{" + QByteArray(30, 'a')) + r(QByteArray(11, 'b') + "}}"));
    QTest::newRow("a name longer than 40") << tooLong << tooLong;
    const QByteArray paragraphs = paragraph(r("{{nu")) + paragraph(r("me}}"));
    QTest::newRow("two paragraphs") << paragraphs << paragraphs;
    const QByteArray tab = paragraph(r("{{nu") + R"(<w:r><w:tab/><w:t>me}}</w:t></w:r>)");
    QTest::newRow("a tab inside") << tab << tab;
    const QByteArray link = paragraph(r("{{li") + R"(<w:hyperlink r:id="rId5">)" + r("nk}}") + "</w:hyperlink>");
    QTest::newRow("a hyperlink's edge") << link << link;
    const QByteArray cells = R"(<w:tbl><w:tr><w:tc>)" + paragraph(r("{{ce")) + "</w:tc><w:tc>" + paragraph(r("la}}"))
                             + "</w:tc></w:tr></w:tbl>";
    QTest::newRow("two table cells") << cells << cells;
    const QByteArray field = paragraph(r("{{a") + R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)" + r("b}}"));
    QTest::newRow("a field between") << field << field;
    const QByteArray deleted = paragraph(r("{{a") + R"(<w:del w:id="1"><w:r><w:delText>x</w:delText></w:r></w:del>)" + r("b}}"));
    QTest::newRow("deleted text between") << deleted << deleted;
    QTest::newRow("a comment before the paragraph")
        << ("<!-- generat -->" + paragraph(r("{{a") + "<?mso x?>" + r("b}}")))
        << ("<!-- generat -->" + paragraph(g("{{ab}}") + "<?mso x?>"));
    const QByteArray spaced = paragraph(r("{{ nume") + r(" }}"));
    QTest::newRow("not a placeholder") << spaced << spaced;
}

void TestDocxPlaceholderService::gluing()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    const QByteArray glued = DocxPlaceholderService::normalizeRunsForPlaceholders(documentPart(body));
    QCOMPARE(QString::fromUtf8(glued), QString::fromUtf8(documentPart(expected)));
    QVERIFY(wellFormed(glued));
}

void TestDocxPlaceholderService::textOutsidePlaceholdersNeverChanges_data()
{
    QTest::addColumn<QByteArray>("body");
    // Runs whose edges the earlier regular-expression gluing crossed: a
    // run that opens "{{" and is followed by run properties and then no
    // text, a tab, a table, proofing marks and bookmarks inside markers.
    QTest::newRow("run properties then a tab, text far later")
        << (paragraph(r("Total {{suma") + R"(<w:r><w:rPr><w:b/></w:rPr><w:tab/><w:t>lei</w:t></w:r>)")
            + paragraph(r("Alt paragraf important")) + paragraph(r("final", "<w:b/>") + r("}} rest")));
    QTest::newRow("a table after an open marker")
        << (paragraph(r("Începe {{camp")) + R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tr><w:tc>)"
            + paragraph(r("celulă")) + "</w:tc></w:tr></w:tbl>" + paragraph(r("_x}} gata")));
    QTest::newRow("proofing marks and bookmarks inside markers")
        << paragraph(r("A {{nu") + kProofStart + r("me") + kProofEnd + r("}} B ") + kBookmark + r("{{x") + r("y}} C"));
    QTest::newRow("several markers, formatting changes")
        << paragraph(r("{{a", "<w:b/>") + r("b}}{{c", "<w:i/>") + r("d}}{{", "<w:u w:val=\"single\"/>") + r("e}} f {{")
                     + r("g") + r("h") + r("}}"));
    QTest::newRow("line break inside")
        << paragraph(r("{{a") + R"(<w:r><w:br/><w:t>b}}</w:t></w:r>)" + r("{{c") + r("d}}"));
}

void TestDocxPlaceholderService::textOutsidePlaceholdersNeverChanges()
{
    QFETCH(QByteArray, body);
    const QByteArray part = documentPart(body);
    const QByteArray glued = DocxPlaceholderService::normalizeRunsForPlaceholders(part);
    QVERIFY(wellFormed(glued));
    QCOMPARE(DocxPackage::paragraphTexts(glued), DocxPackage::paragraphTexts(part));
}

void TestDocxPlaceholderService::randomParagraphs_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("breakers");
    for (quint32 seed = 1; seed <= 4; ++seed) {
        QTest::addRow("runs only, seed %u", seed) << seed << false;
        QTest::addRow("with breakers, seed %u", seed) << seed << true;
    }
}

void TestDocxPlaceholderService::randomParagraphs()
{
    QFETCH(quint32, seed);
    QFETCH(bool, breakers);
    QRandomGenerator random(seed);
    const QRegularExpression marker(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    for (int i = 0; i < 400; ++i) {
        const QByteArray part = documentPart(randomParagraph(random, breakers));
        const QByteArray glued = DocxPlaceholderService::normalizeRunsForPlaceholders(part);
        QVERIFY2(wellFormed(glued), glued.constData());
        const QStringList before = DocxPackage::paragraphTexts(part);
        QCOMPARE(DocxPackage::paragraphTexts(glued), before);
        // Once is enough: a second pass finds nothing more to glue.
        QCOMPARE(DocxPlaceholderService::normalizeRunsForPlaceholders(glued), glued);
        if (!breakers) {
            // Side-by-side runs only: every placeholder of the text ends up
            // whole in one run.
            int expected = 0;
            for (auto it = marker.globalMatch(before.first()); it.hasNext();)
                expected += it.next().captured(1).size() <= DocxPlaceholderService::kMaxGluedName;
            int whole = 0;
            const QStringList runTexts = [&] {
                QStringList out;
                QXmlStreamReader xml(glued);
                while (!xml.atEnd())
                    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t")
                        out << xml.readElementText();
                return out;
            }();
            for (const QString &text : runTexts)
                for (auto it = marker.globalMatch(text); it.hasNext();)
                    whole += it.next().captured(1).size() <= DocxPlaceholderService::kMaxGluedName;
            QVERIFY2(whole == expected, glued.constData());
        }
    }
}

void TestDocxPlaceholderService::veryLargeSingleLinePart()
{
    // About 8 MB on one line, as Word writes document.xml.
    constexpr int kParagraphs = 15000;
    QByteArray body;
    body.reserve(kParagraphs * 330);
    for (int i = 0; i < kParagraphs; ++i)
        body += paragraph(r("Rândul " + QByteArray::number(i) + " {{nume_", "<w:b/>") + r("elev}} are ", "<w:i/>")
                          + kProofStart + r("{{x}}") + kProofEnd + r(" și {") + r("{nota}}"));
    const QByteArray part = documentPart(body);
    QVERIFY(part.size() > 7'000'000);
    QElapsedTimer timer;
    timer.start();
    const QByteArray glued = DocxPlaceholderService::normalizeRunsForPlaceholders(part);
    qInfo("gluing %lld bytes took %lld ms", qlonglong(part.size()), qlonglong(timer.elapsed()));
    QCOMPARE(glued.count("{{nume_elev}}"), kParagraphs);
    QCOMPARE(glued.count("{{nota}}"), kParagraphs);
    QCOMPARE(glued.count("{{x}}"), kParagraphs);
    QCOMPARE(DocxPackage::paragraphTexts(glued), DocxPackage::paragraphTexts(part));

    // Past the default limit of a part (8 MiB): read under a larger one.
    const QByteArray package = templatePackage(body, paragraph(r("antet")), paragraph(r("subsol")));
    DocxLimits large;
    large.maxPartBytes = 16LL * 1024 * 1024;
    QVERIFY_THROWS_EXCEPTION(DocxError, DocxPlaceholderService::extractPlaceholders(package));
    QCOMPARE(DocxPlaceholderService::extractPlaceholders(package, large),
             (QStringList{QStringLiteral("nota"), QStringLiteral("nume_elev"), QStringLiteral("x")}));
    const QByteArray filled = DocxPlaceholderService::substitute(
        package, {{QStringLiteral("nume_elev"), QStringLiteral("Ana")}, {QStringLiteral("nota"), QStringLiteral("10")}},
        large);
    const QStringList lines = texts(filled, QStringLiteral("word/document.xml"));
    QCOMPARE(lines.size(), kParagraphs);
    QCOMPARE(lines.at(123), u"Rândul 123 Ana are {{x}} și 10");
}

void TestDocxPlaceholderService::processedParts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("processed");
    QTest::newRow("body") << QStringLiteral("word/document.xml") << true;
    QTest::newRow("header") << QStringLiteral("word/header1.xml") << true;
    QTest::newRow("footer") << QStringLiteral("word/footer3.xml") << true;
    QTest::newRow("footnotes") << QStringLiteral("word/footnotes.xml") << true;
    QTest::newRow("endnotes") << QStringLiteral("word/endnotes.xml") << true;
    QTest::newRow("comments") << QStringLiteral("word/comments.xml") << false;
    QTest::newRow("settings") << QStringLiteral("word/settings.xml") << false;
    QTest::newRow("styles") << QStringLiteral("word/styles.xml") << false;
    QTest::newRow("header relationships") << QStringLiteral("word/_rels/header1.xml.rels") << false;
    QTest::newRow("case differs") << QStringLiteral("Word/Document.xml") << false;
}

void TestDocxPlaceholderService::processedParts()
{
    QFETCH(QString, name);
    QFETCH(bool, processed);
    QCOMPARE(DocxPlaceholderService::shouldProcessFile(name), processed);
}

void TestDocxPlaceholderService::listing()
{
    QCOMPARE(DocxPlaceholderService::extractPlaceholders(splitTemplate()),
             (QStringList{QStringLiteral("adresa_scoala"), QStringLiteral("cnp_salariat"), QStringLiteral("data_luna"),
                          QStringLiteral("data_zi"), QStringLiteral("necunoscut"), QStringLiteral("nume_salariat"),
                          QStringLiteral("nume_scoala")}));

    // Notes count; comments and settings do not; code-unit order.
    const QByteArray package = templatePackage(
        paragraph(r("{{beta}} {{Alpha}} {{_x}}")), paragraph(r("{{a1}}")), paragraph(r("{{A_b}}")),
        {{QStringLiteral("word/footnotes.xml"), wordPart("footnotes", R"(<w:footnote w:id="1">)" + paragraph(r("{{9z}}")) + "</w:footnote>")},
         {QStringLiteral("word/endnotes.xml"), wordPart("endnotes", R"(<w:endnote w:id="1">)" + paragraph(r("{{no") + r("ta}}")) + "</w:endnote>")},
         {QStringLiteral("word/comments.xml"), wordPart("comments", R"(<w:comment w:id="0">)" + paragraph(r("{{comentariu}}")) + "</w:comment>")},
         {QStringLiteral("word/settings.xml"), wordPart("settings", R"(<w:docVars><w:docVar w:name="v" w:val="{{setare}}"/></w:docVars>)")}});
    QCOMPARE(DocxPlaceholderService::extractPlaceholders(package),
             (QStringList{QStringLiteral("9z"), QStringLiteral("A_b"), QStringLiteral("Alpha"), QStringLiteral("_x"),
                          QStringLiteral("a1"), QStringLiteral("beta"), QStringLiteral("nota")}));
}

void TestDocxPlaceholderService::namesThatAreNotPlaceholders()
{
    const QByteArray package = templatePackage(
        paragraph(r("{{ nume }} {{numă}} {{nume-x}} {nume} {{}} {{{triplu}}} {{a}b}}")), QByteArray(), QByteArray());
    QCOMPARE(DocxPlaceholderService::extractPlaceholders(package), (QStringList{QStringLiteral("triplu")}));
}

void TestDocxPlaceholderService::substituting()
{
    QHash<QString, QString> values = splitValues();
    values.insert(QStringLiteral("necunoscut_in_sablon"), QStringLiteral("ignorat"));
    const QByteArray filled = DocxPlaceholderService::substitute(splitTemplate(), values);

    QCOMPARE(texts(filled, QStringLiteral("word/document.xml")),
             (QStringList{QStringLiteral("Către Școala „A & B” <Nr. 1>, cu sediul în Str. Mare 1."),
                          QStringLiteral("Subsemnatul Ion Pop și Ion Pop"), QStringLiteral("CNP: 1800101123456"),
                          QStringLiteral("Data 05.03"), QStringLiteral("Rămâne: {{necunoscut}}")}));
    QCOMPARE(texts(filled, QStringLiteral("word/header1.xml")), (QStringList{QStringLiteral("Antet Școala „A & B” <Nr. 1>")}));
    QCOMPARE(texts(filled, QStringLiteral("word/footer1.xml")),
             (QStringList{QStringLiteral("Pagina subsol — Școala „A & B” <Nr. 1>")}));
    const QByteArray document = entryBytes(filled, QStringLiteral("word/document.xml"));
    QVERIFY(document.contains("Școala „A &amp; B” &lt;Nr. 1&gt;"));
    QVERIFY(wellFormed(document));

    // An empty value removes the placeholder; a line feed and markup stay
    // plain text in the run; characters XML does not allow go.
    const QByteArray small = templatePackage(paragraph(r("[{{gol}}] [{{linii}}] [{{ctrl}}]")), QByteArray(), QByteArray());
    const QByteArray out = DocxPlaceholderService::substitute(
        small, {{QStringLiteral("gol"), QString()},
                {QStringLiteral("linii"), QStringLiteral("a\n<w:p>b")},
                {QStringLiteral("ctrl"), QString::fromUtf16(u"x\u0001y\u001Fz")}});
    const QByteArray part = entryBytes(out, QStringLiteral("word/document.xml"));
    QVERIFY(wellFormed(part));
    QCOMPARE(DocxPackage::paragraphTexts(part), (QStringList{QStringLiteral("[] [a\n<w:p>b] [xyz]")}));
    // Values are not searched again.
    const QByteArray again = DocxPlaceholderService::substitute(
        small, {{QStringLiteral("gol"), QStringLiteral("{{linii}}")}, {QStringLiteral("linii"), QStringLiteral("L")}});
    QCOMPARE(texts(again, QStringLiteral("word/document.xml")), (QStringList{QStringLiteral("[{{linii}}] [L] [{{ctrl}}]")}));
}

void TestDocxPlaceholderService::otherPartsAreCopiedUnchanged()
{
    const QByteArray comments =
        wordPart("comments", R"(<w:comment w:id="0">)" + paragraph(r("{{nume_scoala}}")) + "</w:comment>");
    const QByteArray settings = wordPart("settings", R"(<w:docVars><w:docVar w:name="v" w:val="{{nume_scoala}}"/></w:docVars>)");
    const QByteArray image("\x89PNG\r\n\x1a\n\0\0binary{{nume_scoala}}", 30);
    const QByteArray source = templatePackage(
        paragraph(r("{{nume_") + r("scoala}}")), paragraph(r("h")), paragraph(r("f")),
        {{QStringLiteral("word/media/"), QByteArray()},
         {QStringLiteral("word/media/image1.png"), image},
         {QStringLiteral("word/comments.xml"), comments},
         {QStringLiteral("word/settings.xml"), settings}});
    const QByteArray filled =
        DocxPlaceholderService::substitute(source, {{QStringLiteral("nume_scoala"), QStringLiteral("Liceul X")}});
    QCOMPARE(entryNames(filled), entryNames(source));
    QCOMPARE(entryBytes(filled, QStringLiteral("word/comments.xml")), comments);
    QCOMPARE(entryBytes(filled, QStringLiteral("word/settings.xml")), settings);
    QCOMPARE(entryBytes(filled, QStringLiteral("word/media/image1.png")), image);
    QCOMPARE(entryBytes(filled, QStringLiteral("[Content_Types].xml")), kContentTypes);
    QCOMPARE(texts(filled, QStringLiteral("word/document.xml")), (QStringList{QStringLiteral("Liceul X")}));
    ZipArchive zip;
    QVERIFY(zip.open(filled, 100));
    QVERIFY(DocxPackage::isDirectory(*zip.find(QStringLiteral("word/media/"))));
}

void TestDocxPlaceholderService::templateWithoutPlaceholders()
{
    const QByteArray source = templatePackage(paragraph(r("Fără câmpuri {")) + paragraph(r("} nimic")),
                                              paragraph(r("antet")), paragraph(r("subsol")));
    QCOMPARE(DocxPlaceholderService::extractPlaceholders(source), QStringList());
    QVERIFY(DocxPlaceholderService::extractPlaceholdersWithContext(source).isEmpty());
    const QByteArray copy = DocxPlaceholderService::substitute(source, {{QStringLiteral("a"), QStringLiteral("b")}});
    QCOMPARE(entryNames(copy), entryNames(source));
    for (const QString &name : entryNames(source))
        QCOMPARE(entryBytes(copy, name), entryBytes(source, name));
}

void TestDocxPlaceholderService::contexts()
{
    const QByteArray body =
        paragraph(r("Prima {{un") + r("u}} linie")) + paragraph(r("Subsemnatul {{nume}}, domiciliat în localitatea {{localitate}}, "))
        + paragraph(r("str. Lungă nr. 2 &amp; 3, declar că {{nume}} este elev.")) + paragraph(r("   ") + r("x"));
    const QByteArray package = templatePackage(body, paragraph(r("{{doar_antet}}")), paragraph(r("{{nume}}")));
    const QMap<QString, QStringList> contexts = DocxPlaceholderService::extractPlaceholdersWithContext(package);
    QCOMPARE(contexts.keys(), (QStringList{QStringLiteral("localitate"), QStringLiteral("nume"), QStringLiteral("unu")}));
    QCOMPARE(contexts.value(QStringLiteral("unu")), (QStringList{QStringLiteral("…Prima {{unu}} linie Subsemnatul {{nume}}, d…")}));
    QCOMPARE(contexts.value(QStringLiteral("nume")),
             (QStringList{QStringLiteral("…ima {{unu}} linie Subsemnatul {{nume}}, domiciliat în localitatea {{…"),
                          QStringLiteral("…ungă nr. 2 &amp; 3, declar că {{nume}} este elev. x…")}));
    QCOMPARE(contexts.value(QStringLiteral("localitate")),
             (QStringList{QStringLiteral("…}}, domiciliat în localitatea {{localitate}}, str. Lungă nr. 2 &amp; 3, de…")}));
    // A marker 10 characters into the body: the body's first characters.
    const QByteArray early = templatePackage(paragraph(r("Începutul {{camp}} și restul textului de după el, lung")),
                                             QByteArray(), QByteArray());
    QCOMPARE(DocxPlaceholderService::extractPlaceholdersWithContext(early).value(QStringLiteral("camp")),
             (QStringList{QStringLiteral("…Începutul {{camp}} și restul textului de după el…")}));
}

void TestDocxPlaceholderService::refusedPackages_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<int>("maxPartBytes");
    QTest::addColumn<int>("maxTotalBytes");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<QString>("reason");

    const QByteArray fine = splitTemplate();
    QTest::newRow("not a ZIP") << QByteArray("PK but not really a document") << 1 << 1 << 100
                               << QStringLiteral("Fișierul nu este un document Word .docx valid.");
    QTest::newRow("bad UTF-8 in a header")
        << rawPackage({{QStringLiteral("word/document.xml"), documentPart(paragraph(r("ok")))},
                       {QStringLiteral("word/header2.xml"), wordPart("hdr", paragraph(r("\xC3\x28")))}})
        << 0 << 0 << 100 << QStringLiteral("Documentul Word este deteriorat (word/header2.xml nu este text UTF-8 valid).");
    QTest::newRow("a DOCTYPE")
        << rawPackage({{QStringLiteral("word/document.xml"),
                        R"(<?xml version="1.0"?><!DOCTYPE w:document [<!ENTITY x "y">]><w:document xmlns:w=")" + kMainNs
                            + R"("><w:body><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body></w:document>)"}})
        << 0 << 0 << 100 << QStringLiteral("Documentul Word conține o declarație DOCTYPE, care nu este acceptată.");
    QTest::newRow("not well-formed")
        << rawPackage({{QStringLiteral("word/document.xml"), "<w:document><w:body></w:document>"}}) << 0 << 0 << 100
        << QStringLiteral("Documentul Word este deteriorat (word/document.xml nu este XML valid).");
    QTest::newRow("a broken XML declaration")
        << rawPackage({{QStringLiteral("word/document.xml"),
                        R"(<?xml version="1.0" encoding="UTF 8" standalone="perhaps"?><w:document xmlns:w=")" + kMainNs
                            + R"("><w:body><w:p><w:r><w:t>{{a}}</w:t></w:r></w:p></w:body></w:document>)"}})
        << 0 << 0 << 100 << QStringLiteral("Documentul Word este deteriorat (word/document.xml nu este XML valid).");
    QTest::newRow("an XML declaration after the start")
        << rawPackage({{QStringLiteral("word/document.xml"),
                        "<w:document xmlns:w=\"" + kMainNs
                            + R"("><?xml version="1.0"?><w:body><w:p><w:r><w:t>{{a}}</w:t></w:r></w:p></w:body></w:document>)"}})
        << 0 << 0 << 100 << QStringLiteral("Documentul Word este deteriorat (word/document.xml nu este XML valid).");
    // Parts that are not well-formed XML, told as any other damaged part.
    QTest::newRow("a repeated attribute")
        << rawPackage({{QStringLiteral("word/document.xml"),
                        "<w:document xmlns:w=\"" + kMainNs
                            + R"("><w:body><w:p><w:r><w:t xml:space="preserve" xml:space="preserve">{{a}}</w:t></w:r></w:p></w:body></w:document>)"}})
        << 0 << 0 << 100 << QStringLiteral("Documentul Word este deteriorat (word/document.xml nu este XML valid).");
    QTest::newRow("a raw U+0001 in a header")
        << rawPackage({{QStringLiteral("word/document.xml"), documentPart(paragraph(r("ok")))},
                       {QStringLiteral("word/header2.xml"), wordPart("hdr", paragraph(r("a\x01" "b")))}})
        << 0 << 0 << 100 << QStringLiteral("Documentul Word este deteriorat (word/header2.xml nu este XML valid).");
    QTest::newRow("'--' inside a comment")
        << rawPackage({{QStringLiteral("word/document.xml"),
                        "<w:document xmlns:w=\"" + kMainNs
                            + R"("><!-- a -- b --><w:body><w:p><w:r><w:t>{{a}}</w:t></w:r></w:p></w:body></w:document>)"}})
        << 0 << 0 << 100 << QStringLiteral("Documentul Word este deteriorat (word/document.xml nu este XML valid).");
    QTest::newRow("a part past its cap") << fine << 1000 << 0 << 100
                                         << QStringLiteral("Documentul Word depășește limitele acceptate (o parte depășește 0 MiB).");
    QTest::newRow("the whole past its cap") << fine << 0 << 1500 << 100
                                            << QStringLiteral("Documentul Word depășește limitele acceptate (conținutul depășește 0 MiB).");
    QTest::newRow("too many entries") << fine << 0 << 0 << 3
                                      << QStringLiteral("Documentul Word depășește limitele acceptate (mai mult de 3 fișiere în arhivă).");
}

void TestDocxPlaceholderService::refusedPackages()
{
    QFETCH(QByteArray, package);
    QFETCH(int, maxPartBytes);
    QFETCH(int, maxTotalBytes);
    QFETCH(int, maxEntries);
    QFETCH(QString, reason);
    DocxLimits limits;
    if (maxPartBytes > 0)
        limits.maxPartBytes = maxPartBytes;
    if (maxTotalBytes > 0)
        limits.maxTotalBytes = maxTotalBytes;
    limits.maxEntries = maxEntries;
    const auto refusal = [](auto call) {
        try {
            call();
        } catch (const DocxError &error) {
            return error.text();
        }
        return QStringLiteral("(accepted)");
    };
    QCOMPARE(refusal([&] { DocxPlaceholderService::extractPlaceholders(package, limits); }), reason);
    QCOMPARE(refusal([&] { DocxPlaceholderService::substitute(package, {}, limits); }), reason);
    if (!reason.contains(QStringLiteral("header2")))
        QCOMPARE(refusal([&] { DocxPlaceholderService::extractPlaceholdersWithContext(package, limits); }), reason);
}

// Every XML part the filler reads or writes holds its XML declaration to
// one rule, not the main document alone: a declaration broken or not at
// the start, or an encoding other than UTF-8, refuses the package, and
// nothing is filled from it.
void TestDocxPlaceholderService::everyPartKeepsItsDeclaration_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<QString>("fault"); // "" when the package is sound
    const QStringList parts{QStringLiteral("word/document.xml"), QStringLiteral("word/header1.xml"),
                            QStringLiteral("word/footer1.xml"), QStringLiteral("word/footnotes.xml"),
                            QStringLiteral("word/styles.xml"), QStringLiteral("word/_rels/document.xml.rels")};
    const QList<std::tuple<const char *, QByteArray, const char *>> declarations{
        {"sound", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", ""},
        {"lower-case encoding", R"(<?xml version="1.0" encoding="utf-8"?>)", ""},
        {"none", "", ""},
        {"ISO-8859-1", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", "nu este codificat UTF-8"},
        {"windows-1250", R"(<?xml version='1.0' encoding='windows-1250' standalone='yes'?>)", "nu este codificat UTF-8"},
        {"UTF-16 without its mark", R"(<?xml version="1.0" encoding="UTF-16"?>)", "nu este codificat UTF-8"},
        {"not closed", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes")", "nu este XML valid"},
        {"in capitals", R"(<?XML version="1.0" encoding="UTF-8"?>)", "nu este XML valid"},
        {"out of order", R"(<?xml encoding="UTF-8" version="1.0"?>)", "nu este XML valid"},
        {"after blanks", R"(  <?xml version="1.0" encoding="UTF-8"?>)", "nu este XML valid"},
        {"a second one", R"(<?xml version="1.0"?><?xml version="1.0" encoding="ISO-8859-1"?>)", "nu este XML valid"},
        {"a second one after a comment", R"(<?xml version="1.0" encoding="UTF-8"?><!-- x --><?XML version="1.0"?>)",
         "nu este XML valid"},
        {"one after a comment", R"(<!-- x --><?xml version="1.0" encoding="UTF-8"?>)", "nu este XML valid"},
        {"another instruction after it", R"(<?xml version="1.0" encoding="UTF-8"?><?xml-stylesheet href="a"?>)", ""},
    };
    for (const QString &part : parts)
        for (const auto &[name, declaration, fault] : declarations)
            QTest::addRow("%s, %s", qPrintable(part), name) << part << declaration << QString::fromUtf8(fault);
}

void TestDocxPlaceholderService::everyPartKeepsItsDeclaration()
{
    QFETCH(QString, part);
    QFETCH(QByteArray, declaration);
    QFETCH(QString, fault);
    QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("[Content_Types].xml"), kContentTypes},
        {QStringLiteral("word/document.xml"), documentPart(paragraph(r("{{nume}}")))},
        {QStringLiteral("word/header1.xml"), wordPart("hdr", paragraph(r("{{nume}}")))},
        {QStringLiteral("word/footer1.xml"), wordPart("ftr", paragraph(r("Pagina")))},
        {QStringLiteral("word/footnotes.xml"), wordPart("footnotes", QByteArray())},
        {QStringLiteral("word/styles.xml"), wordPart("styles", QByteArray())},
        {QStringLiteral("word/_rels/document.xml.rels"), kDocumentRels},
    };
    // The part under test begins with the declaration of the row.
    for (auto &[name, bytes] : entries) {
        if (name != part)
            continue;
        const qsizetype declared = bytes.indexOf("?>");
        const qsizetype rootStart = bytes.indexOf('<', declared < 0 ? 0 : declared + 2);
        bytes = declaration + bytes.sliced(rootStart);
    }
    const QByteArray package = rawPackage(entries);
    const QString reason = fault.isEmpty() ? QString()
                                           : QStringLiteral("Documentul Word este deteriorat (%1 %2).").arg(part, fault);
    const auto refusal = [](auto call) {
        try {
            call();
        } catch (const DocxError &error) {
            return error.text();
        }
        return QString();
    };
    QByteArray filled;
    QCOMPARE(refusal([&] { filled = DocxPlaceholderService::substitute(package, {{QStringLiteral("nume"), QStringLiteral("Ana")}}); }),
             reason);
    QCOMPARE(filled.isEmpty(), !fault.isEmpty());
    // Listing reads the parts that hold placeholders.
    const bool read = DocxPlaceholderService::shouldProcessFile(part);
    QCOMPARE(refusal([&] { DocxPlaceholderService::extractPlaceholders(package); }), read ? reason : QString());
    if (fault.isEmpty())
        QCOMPARE(DocxPackage::paragraphTexts(DocxPackage(filled).readPart(QStringLiteral("word/document.xml"))),
                 QStringList{QStringLiteral("Ana")});
}

void TestDocxPlaceholderService::oversizedTemplateRefusedAtOnce()
{
    const QByteArray package = oversizedTemplate();
    QVERIFY(package.size() < 1024 * 1024);
    const QString reason = QStringLiteral("Documentul Word depășește limitele acceptate (o parte depășește 8 MiB).");
    const auto refusal = [](auto call) {
        try {
            call();
        } catch (const DocxError &error) {
            return error.tooLarge() ? error.text() : QStringLiteral("(not for its size) ") + error.text();
        }
        return QStringLiteral("(accepted)");
    };
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(refusal([&] { DocxPlaceholderService::extractPlaceholders(package); }), reason);
    QCOMPARE(refusal([&] { DocxPlaceholderService::extractPlaceholdersWithContext(package); }), reason);
    QCOMPARE(refusal([&] { DocxPlaceholderService::substitute(package, {{QStringLiteral("nume"), QStringLiteral("x")}}); }),
             reason);
    // Nothing unpacked: the refusal comes from what the archive declares.
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    // Within the part's limit, past the whole's.
    const QByteArray many = heavyTemplate(13, qint64(3900) * 1024);
    QCOMPARE(refusal([&] { DocxPlaceholderService::extractPlaceholders(many); }),
             QStringLiteral("Documentul Word depășește limitele acceptate (conținutul depășește 48 MiB)."));
}

void TestDocxPlaceholderService::progressAndCancel()
{
    const QByteArray package = heavyTemplate(3, 256 * 1024);
    WorkProgress progress;
    QCOMPARE(DocxPlaceholderService::extractPlaceholders(package, {}, &progress), QStringList{QStringLiteral("nume")});
    QCOMPARE(progress.percent(), 100);
    WorkProgress filling;
    const QByteArray filled = DocxPlaceholderService::substitute(package, {{QStringLiteral("nume"), QStringLiteral("Ana")}},
                                                                 {}, &filling);
    QVERIFY(filling.percent() >= 60);
    QVERIFY(DocxPlaceholderService::extractPlaceholders(filled).isEmpty());
    WorkProgress called;
    called.cancel();
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, DocxPlaceholderService::extractPlaceholders(package, {}, &called));
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, DocxPlaceholderService::substitute(package, {}, {}, &called));
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, DocxPlaceholderService::extractPlaceholdersWithContext(package, {}, &called));
}

void TestDocxPlaceholderService::filledTemplateInPythonDocx()
{
    const QByteArray filled = DocxPlaceholderService::substitute(splitTemplate(), splitValues());
    const QJsonObject dump = pythonDocxDump(filled);
    QVERIFY2(!dump.isEmpty(), "python3-docx must open the filled package");
    QStringList body;
    for (const QJsonValue &p : dump.value(QStringLiteral("paragraphs")).toArray())
        body << p.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(body, (QStringList{QStringLiteral("Către Școala „A & B” <Nr. 1>, cu sediul în Str. Mare 1."),
                                QStringLiteral("Subsemnatul Ion Pop și Ion Pop"), QStringLiteral("Rămâne: {{necunoscut}}")}));
    const QJsonArray row = dump.value(QStringLiteral("tables")).toArray().at(0).toArray().at(0).toArray();
    QCOMPARE(row.at(0).toString(), u"CNP: 1800101123456");
    QCOMPARE(row.at(1).toString(), u"Data 05.03");
    QCOMPARE(dump.value(QStringLiteral("header")).toArray().at(0).toString(), u"Antet Școala „A & B” <Nr. 1>");
    QCOMPARE(dump.value(QStringLiteral("footer")).toArray().at(0).toString(), u"Pagina subsol — Școala „A & B” <Nr. 1>");
    // The glued run keeps the first run's bold.
    const QJsonArray runs = dump.value(QStringLiteral("paragraphs")).toArray().at(0).toObject().value(QStringLiteral("runs")).toArray();
    QCOMPARE(runs.at(0).toObject().value(QStringLiteral("text")).toString(), u"Către Școala „A & B” <Nr. 1>");
    QCOMPARE(runs.at(0).toObject().value(QStringLiteral("bold")).toBool(), true);
    QCOMPARE(runs.at(1).toObject().value(QStringLiteral("text")).toString(), u", cu sediul în ");
}

void TestDocxPlaceholderService::filledTemplateInLibreOffice()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("completat.docx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(DocxPlaceholderService::substitute(splitTemplate(), splitValues()));
    file.close();
    QProcess process;
    process.start(office, {QStringLiteral("--headless"),
                           QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                           QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), path});
    QVERIFY(process.waitForFinished(180000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("completat.pdf"))).size() > 1000);
}

QTEST_GUILESS_MAIN(TestDocxPlaceholderService)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_docx_placeholder_service.moc"
