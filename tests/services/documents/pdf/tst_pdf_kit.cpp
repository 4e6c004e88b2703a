#include "cpu_clock.h"
#include "hostile_svg.h"
#include "memory_peak.h"
#include "pdf_probe.h"

#include "services/documents/pdf/pdf_digit_boxes.h"
#include "services/documents/pdf/pdf_document.h"
#include "services/documents/pdf/pdf_fonts.h"
#include "services/documents/pdf/pdf_image.h"
#include "services/documents/pdf/pdf_layout.h"
#include "services/documents/pdf/pdf_table.h"
#include "services/documents/pdf/pdf_text.h"

#include <QBuffer>
#include <array>
#include <QUrl>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <functional>

ZENTRIX_SMALL_SANITIZER_QUARANTINE

namespace ZENTRIX_TEST_FILE_ID {

using namespace zentrix;
using namespace zentrix::pdf;
using namespace zentrix::testing;

namespace {

// A4 portrait with 36 pt margins: the body is 523.28 wide, 769.89 high.
constexpr qreal kBodyHeight = 841.89 - 72;

const QString kDiacritics = QStringLiteral("Școala Gimnazială „Ștefan cel Mare” din Bacău — țară, "
                                           "înțelegere, ĂÂÎȘȚ ăâîșț • liceal");

Section bodySection(Nodes body)
{
    Section section;
    section.body = std::move(body);
    return section;
}

Node footerLabel(const PageInfo &info, const QString &separator)
{
    BoxStyle style;
    style.padding.setTop(8);
    return box(text(pageLabel(info, separator), TextStyle{}.withSize(8).withColor(QColor(0x9E9E9E)),
                    Qt::AlignRight),
               style);
}

Node headerLabel(const QString &title)
{
    BoxStyle style;
    style.padding.setBottom(6);
    style.margin.setBottom(10);
    style.border = {2, QColor(0x1565C0)};
    style.sides = Sides::Bottom;
    return box(spreadRow(text(title, TextStyle{}.withSize(16).withBold()),
                         text(QStringLiteral("Catalog"), TextStyle{}.withSize(9))),
               style);
}

std::vector<TableRow> gradeRows(int count)
{
    std::vector<TableRow> rows;
    rows.push_back({{cell(QStringLiteral("Nr."), TextStyle{}.withBold().withColor(Qt::white)),
                     cell(QStringLiteral("Disciplina"), TextStyle{}.withBold().withColor(Qt::white)),
                     cell(QStringLiteral("Note"), TextStyle{}.withBold().withColor(Qt::white))},
                    QColor(0x1565C0)});
    for (int i = 0; i < count; ++i) {
        rows.push_back({{cell(QString::number(i + 1)), cell(QStringLiteral("Materia%1").arg(i + 1)),
                         cell(QStringLiteral("9, 10, 8"))},
                        i % 2 ? QColor(0xFAFAFA) : QColor(Qt::white)});
    }
    return rows;
}

TableStyle gradeTableStyle()
{
    TableStyle style;
    style.columns = {TableColumn::fixed(25), TableColumn::flex(2), TableColumn::flex(1)};
    style.headerRows = 1;
    return style;
}


// gzip's checksum (CRC-32, reflected 0xEDB88320).
quint32 gzipCrc(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ quint8(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((value >> (8 * i)) & 0xFF);
    return out;
}

// A compressed SVG (SVGZ) of a few tens of KiB that inflates to `inflated`
// bytes: a comment of one letter repeated.
QByteArray svgzBomb(qint64 inflated)
{
    const QByteArray head = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><!--";
    const QByteArray tail = "--><rect width='10' height='10' fill='red'/></svg>";
    const QByteArray svg = head + QByteArray(inflated - head.size() - tail.size(), 'A') + tail;
    const QByteArray zlib = qCompress(svg, 9); // 4 bytes of length, 2 of header, deflate, 4 of Adler-32
    const QByteArray deflate = zlib.mid(6, zlib.size() - 10);
    return QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03", 10) + deflate + littleEndian32(gzipCrc(svg))
           + littleEndian32(quint32(svg.size()));
}

QByteArray pngOf(const QColor &colour, int width = 4, int height = 4)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An SVG 20 × 10 with a blue ground and one picture over all of it.
QByteArray svgWithPicture(const QByteArray &href)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='20' height='10'"
           " viewBox='0 0 20 10'><rect width='20' height='10' fill='#0000ff'/>"
           "<image x='0' y='0' width='20' height='10' preserveAspectRatio='none' xlink:href='"
           + href + "'/></svg>";
}

QByteArray dataAddress(const QByteArray &type, const QByteArray &bytes)
{
    return "data:" + type + ";base64," + bytes.toBase64();
}

} // namespace

class TestPdfKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bundledFontsHaveEveryGlyph();
    void rowWidths_data();
    void rowWidths();
    void tableColumnWidths_data();
    void tableColumnWidths();
    void boxAddsPaddingAndKeepsMinimumHeight();
    void bodyFlowsBetweenBlocksAndAtForcedBreaks();
    void keptBlocksMoveWholeUnlessTallerThanAPage();
    void leadingLinesGoWithWhatFollows();
    void longTextSplitsBetweenLines();
    void wrapsRomanianTextAndKeepsItsLetters();
    void linesAreAsFarApartAsTheFaceSays_data();
    void linesAreAsFarApartAsTheFaceSays();
    void tokensAreNotCut_data();
    void tokensAreNotCut();
    void multiPageTableRepeatsHeaderAndNumbersPages();
    void headerFromSecondPageAndNumbersAcrossSections();
    void titleAndAuthorAreStored();
    void saveIsAtomic();
    void digitBoxesShowOneCharacterEach_data();
    void digitBoxesShowOneCharacterEach();
    void svgLosesExternalReferences();
    void picturesInsideAnSvg_data();
    void picturesInsideAnSvg();
    void picturesAreRecognised();
    void costlySvgsAreNotDrawn_data();
    void costlySvgsAreNotDrawn();
    void superscriptRunsAreDrawn();
    void paragraphPaintedInAnotherBoxLooksLaidOutForIt_data();
    void paragraphPaintedInAnotherBoxLooksLaidOutForIt();
    void tableTextsShowOverTheirFillsInTheirColours();
    void lineBreaksOfEveryKindStartLines_data();
    void lineBreaksOfEveryKindStartLines();
};

void TestPdfKit::bundledFontsHaveEveryGlyph()
{
    QVERIFY(Fonts::available());
    const QString needed = QStringLiteral("ĂÂÎȘȚăâîșțşţ„”—–•…«»©°€×");
    for (const QString &resource : {QStringLiteral(":/fonts/Roboto-Regular.ttf"), QStringLiteral(":/fonts/Roboto-Bold.ttf"),
                                    QStringLiteral(":/fonts/NotoSans-Regular.ttf"),
                                    QStringLiteral(":/fonts/NotoSans-Bold.ttf")}) {
        QFile file(resource);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(resource));
        const QRawFont raw(file.readAll(), 10);
        QVERIFY(raw.isValid());
        for (const QChar c : needed)
            QVERIFY2(raw.supportsCharacter(c), qPrintable(resource + QLatin1Char(' ') + c));
    }
    // The marks the text faces lack are in the symbols face.
    QFile symbols(QStringLiteral(":/fonts/NotoSansSymbols2-Regular.ttf"));
    QVERIFY(symbols.open(QIODevice::ReadOnly));
    const QRawFont marks(symbols.readAll(), 10);
    for (const QChar c : QStringLiteral(" ✓✔☐☑•"))
        QVERIFY2(marks.supportsCharacter(c), qPrintable(QString(c)));
    // The bold faces are real faces, not a synthesised bold.
    const QFont bold = Fonts::font(TextStyle{}.withBold());
    QCOMPARE(QFontInfo(bold).weight(), int(QFont::Bold));
    QCOMPARE(Fonts::font(TextStyle{}.withBold().withTypeface(Typeface::RobotoOneFace)).weight(), int(QFont::Normal));
    QCOMPARE(Fonts::font(TextStyle{}.withBold().withTypeface(Typeface::Symbols)).weight(), int(QFont::Normal));

    // A mark in a run of its own comes out of the PDF as the character.
    Document doc;
    const TextStyle green = TextStyle{}.withBold().withColor(QColor(0x388E3C));
    doc.addSection(bodySection({richText({{QStringLiteral("Răspuns corect "), TextStyle{}},
                                          {QStringLiteral("✓"), green.withTypeface(Typeface::Symbols)},
                                          {QStringLiteral(" bifat "), TextStyle{}},
                                          {QStringLiteral("☑"), TextStyle{}.withTypeface(Typeface::Symbols)}})}));
    const QStringList pages = pdfPageLines(doc.toPdf());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first(), QStringLiteral("Răspuns corect ✓ bifat ☑"));
}

void TestPdfKit::rowWidths_data()
{
    QTest::addColumn<int>("mainAxis");
    QTest::addColumn<QList<qreal>>("lefts");
    QTest::addColumn<qreal>("rowWidth");
    // Three bars 40, 60 and 100 wide in a row 400 wide: 200 free.
    QTest::newRow("start") << int(MainAxis::Start) << QList<qreal>{0, 40, 100} << 200.0;
    QTest::newRow("end") << int(MainAxis::End) << QList<qreal>{200, 240, 300} << 400.0;
    QTest::newRow("center") << int(MainAxis::Center) << QList<qreal>{100, 140, 200} << 400.0;
    QTest::newRow("space between") << int(MainAxis::SpaceBetween) << QList<qreal>{0, 140, 300} << 400.0;
    QTest::newRow("space around") << int(MainAxis::SpaceAround) << QList<qreal>{200.0 / 6, 40 + 200.0 / 2, 100 + 200.0 * 5 / 6} << 400.0;
    QTest::newRow("space evenly") << int(MainAxis::SpaceEvenly) << QList<qreal>{50, 140, 250} << 400.0;
}

void TestPdfKit::rowWidths()
{
    QFETCH(int, mainAxis);
    QFETCH(QList<qreal>, lefts);
    QFETCH(qreal, rowWidth);
    // Bars painted into an image tell where the row put them.
    const Node r = row({{bar(40, 10, Qt::red)}, {bar(60, 10, Qt::green)}, {bar(100, 10, Qt::blue)}},
                       MainAxis(mainAxis));
    QCOMPARE(r->measure(400), QSizeF(rowWidth, 10));
    QImage canvas(400, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    r->paint(painter, QRectF(0, 0, 400, 10));
    painter.end();
    const QList<QRgb> colours{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        int first = -1;
        for (int x = 0; x < 400 && first < 0; ++x) {
            if (canvas.pixel(x, 5) == colours[i])
                first = x;
        }
        QVERIFY2(std::abs(first - lefts[i]) <= 1, qPrintable(QStringLiteral("bar %1 at %2").arg(i).arg(first)));
    }

    // Fixed and flexible children: 100 fixed, 10 spacing twice, the rest 1:3.
    const auto widths = std::make_shared<Row>(
        std::vector<RowItem>{fixed(bar(5, 5, Qt::red), 100), flex(bar(5, 5, Qt::red)), flex(bar(5, 5, Qt::red), 3)},
        MainAxis::Start, CrossAxis::Start, 10);
    QCOMPARE(widths->measure(500).width(), 500.0);
}

void TestPdfKit::tableColumnWidths_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<qreal>>("values");
    QTest::addColumn<QList<qreal>>("expected");
    QTest::addColumn<qreal>("tableWidth");
    const int F = int(TableColumn::Kind::Fixed), R = int(TableColumn::Kind::Fraction), X = int(TableColumn::Kind::Flex);
    QTest::newRow("fixed, as wide as its columns") << QList<int>{F, F, F, F, F}
                                                   << QList<qreal>{25, 140, 100, 160, 35}
                                                   << QList<qreal>{25, 140, 100, 160, 35} << 460.0;
    QTest::newRow("ratio 4:2:2") << QList<int>{X, X, X} << QList<qreal>{4, 2, 2} << QList<qreal>{250, 125, 125} << 500.0;
    QTest::newRow("flex beside fixed") << QList<int>{X, X, F, F, F} << QList<qreal>{3, 2, 50, 70, 40}
                                       << QList<qreal>{204, 136, 50, 70, 40} << 500.0;
    QTest::newRow("fraction and flex") << QList<int>{R, X} << QList<qreal>{0.3, 1} << QList<qreal>{150, 350} << 500.0;
}

void TestPdfKit::tableColumnWidths()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QList<qreal>, values);
    QFETCH(QList<qreal>, expected);
    QFETCH(qreal, tableWidth);
    TableStyle style;
    TableRow only;
    for (int i = 0; i < kinds.size(); ++i) {
        style.columns.push_back({TableColumn::Kind(kinds[i]), values[i]});
        only.cells.push_back(cell(QStringLiteral("x")));
    }
    const Table t(style, {only});
    const std::vector<qreal> widths = t.columnWidths(500);
    QCOMPARE(int(widths.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(widths[size_t(i)], expected[i]);
    QCOMPARE(t.measure(500).width(), tableWidth);
    // Row height: the tallest cell plus the padding (4 + 4).
    const qreal line = text(QStringLiteral("x"))->measure(100).height();
    QCOMPARE(t.measure(500).height(), line + 8);
}

void TestPdfKit::boxAddsPaddingAndKeepsMinimumHeight()
{
    BoxStyle style;
    style.padding = insets(10, 6);
    style.margin = QMarginsF(0, 0, 0, 12);
    const Node inner = bar(100, 20, Qt::black);
    QCOMPARE(box(inner, style)->measure(500), QSizeF(120, 20 + 12 + 12));
    style.minHeight = 60;
    QCOMPARE(box(inner, style)->measure(500), QSizeF(120, 60 + 12));
    style.width = 300;
    QCOMPARE(box(inner, style)->measure(500).width(), 300.0);
    // A column stacks heights and spacing; a centred column is as wide as its widest child.
    QCOMPARE(column({bar(50, 10, Qt::red), bar(80, 20, Qt::red)}, 5)->measure(400), QSizeF(400, 35));
    QCOMPARE(centredColumn({bar(50, 10, Qt::red), bar(80, 20, Qt::red)})->measure(400), QSizeF(80, 30));
}

void TestPdfKit::bodyFlowsBetweenBlocksAndAtForcedBreaks()
{
    // 100 pt blocks: 7 fit on a page (769.89 high); a block is never cut.
    Section section;
    for (int i = 0; i < 10; ++i)
        section.body.push_back(bar(50, 100, Qt::black));
    section.body.push_back(pageBreak());
    section.body.push_back(gap(40)); // dropped at the top of the page
    section.body.push_back(bar(50, 700, Qt::black));
    section.body.push_back(bar(50, 100, Qt::black));
    Document doc;
    doc.addSection(section);
    const auto &pages = doc.pages();
    QCOMPARE(int(pages.size()), 4);
    QCOMPARE(pages[0].body->measure(523).height(), 700.0);
    QCOMPARE(pages[1].body->measure(523).height(), 300.0);
    QCOMPARE(pages[2].body->measure(523).height(), 700.0);
    QCOMPARE(pages[3].body->measure(523).height(), 100.0);
    // A block taller than a page still goes out (clipped) instead of looping.
    Document tall;
    tall.addSection(bodySection({bar(50, 2000, Qt::black), bar(50, 10, Qt::black)}));
    QCOMPARE(tall.pageCount(), 2);
    QVERIFY(!tall.toPdf().isEmpty());
}

void TestPdfKit::keptBlocksMoveWholeUnlessTallerThanAPage()
{
    // 600 pt, then a kept block of 2 x 100 pt: it does not fit under the
    // first block (769.89 high), so it starts the next page whole.
    const Node kept = keepTogether(column({bar(50, 100, Qt::black), bar(50, 100, Qt::black)}));
    Document doc;
    doc.addSection(bodySection({bar(50, 600, Qt::black), kept, bar(50, 100, Qt::black)}));
    const auto &pages = doc.pages();
    QCOMPARE(int(pages.size()), 2);
    QCOMPARE(pages[0].body->measure(523).height(), 600.0);
    QCOMPARE(pages[1].body->measure(523).height(), 300.0);
    // Where it fits it stays where it is.
    Document fits;
    fits.addSection(bodySection({bar(50, 500, Qt::black), kept}));
    QCOMPARE(fits.pageCount(), 1);
    // Inside a box, as a question card is.
    BoxStyle card;
    card.padding = insets(10);
    Document boxed;
    boxed.addSection(bodySection({bar(50, 650, Qt::black), keepTogether(box(column({bar(50, 60, Qt::black),
                                                                                    bar(50, 60, Qt::black)}), card))}));
    QCOMPARE(boxed.pageCount(), 2);
    QCOMPARE(boxed.pages()[1].body->measure(523).height(), 140.0);
    // A block taller than a page moves to a fresh page and flows from there.
    const Node tall = keepTogether(column({bar(50, 500, Qt::black), bar(50, 500, Qt::black)}));
    Document flows;
    flows.addSection(bodySection({bar(50, 100, Qt::black), tall}));
    const auto &flowed = flows.pages();
    QCOMPARE(int(flowed.size()), 3);
    QCOMPARE(flowed[0].body->measure(523).height(), 100.0);
    QCOMPARE(flowed[1].body->measure(523).height(), 500.0);
    QCOMPARE(flowed[2].body->measure(523).height(), 500.0);
    // With a bound, a block taller than the bound flows where it stands.
    Document bounded;
    bounded.addSection(bodySection({bar(50, 600, Qt::black),
                                    keepTogether(column({bar(50, 100, Qt::black), bar(50, 100, Qt::black)}), 150)}));
    QCOMPARE(bounded.pageCount(), 2);
    QCOMPARE(bounded.pages()[0].body->measure(523).height(), 700.0);
}

void TestPdfKit::leadingLinesGoWithWhatFollows()
{
    // A 20 pt title over two 100 pt bars, after 700 pt: only the title
    // would fit, so the title goes on with the first bar.
    const Node headed = keepWithNext({bar(50, 20, Qt::black)},
                                     column({bar(50, 100, Qt::black), bar(50, 100, Qt::black)}));
    Document doc;
    doc.addSection(bodySection({bar(50, 700, Qt::black), headed}));
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages()[0].body->measure(523).height(), 700.0);
    // With room for the title and a bar, the rest follows on the next page.
    Document room;
    room.addSection(bodySection({bar(50, 600, Qt::black), headed}));
    QCOMPARE(room.pageCount(), 2);
    QCOMPARE(room.pages()[0].body->measure(523).height(), 720.0);
}

void TestPdfKit::longTextSplitsBetweenLines()
{
    QStringList words;
    for (int i = 0; i < 3000; ++i)
        words << QStringLiteral("cuvânt%1").arg(i);
    const auto paragraph = std::make_shared<Text>(std::vector<Run>{{words.join(QLatin1Char(' ')), TextStyle{}}});
    const qreal width = 523.28;
    const int lines = paragraph->lineCount(width);
    const qreal lineHeight = paragraph->measure(width).height() / lines;

    Document doc;
    Section section = bodySection({paragraph});
    section.footer = [](const PageInfo &info) { return footerLabel(info, QStringLiteral(" / ")); };
    doc.addSection(section);
    const int perPage = int((kBodyHeight - footerLabel({}, QStringLiteral(" / "))->measure(width).height()) / lineHeight);
    QCOMPARE(doc.pageCount(), (lines + perPage - 1) / perPage);

    // Every word once, in order, across the pages; the pages are full but the last.
    QString all;
    for (const Page &page : doc.pages()) {
        auto head = std::dynamic_pointer_cast<const Column>(page.body);
        QVERIFY(head);
        auto part = std::dynamic_pointer_cast<const Text>(head->children().front());
        QVERIFY(part);
        if (&page != &doc.pages().back())
            QCOMPARE(part->lineCount(width), perPage);
        all += part->plainText();
    }
    QCOMPARE(all.split(QLatin1Char(' '), Qt::SkipEmptyParts), words);

    const QStringList texts = pdfPageLines(doc.toPdf());
    QCOMPARE(texts.size(), doc.pageCount());
    QVERIFY(texts.first().startsWith(QStringLiteral("cuvânt0 cuvânt1 ")));
    QVERIFY(texts.last().contains(QStringLiteral("cuvânt2999")));
}

void TestPdfKit::linesAreAsFarApartAsTheFaceSays_data()
{
    QTest::addColumn<int>("typeface");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("line");
    // Ascender minus descender of the face's "hhea" table, per unit of size.
    QTest::newRow("Roboto 12") << int(Typeface::Roboto) << 12.0 << false << 12 * 2400.0 / 2048;
    QTest::newRow("Roboto bold 10") << int(Typeface::Roboto) << 10.0 << true << 10 * 2400.0 / 2048;
    QTest::newRow("Noto Sans 12") << int(Typeface::NotoSans) << 12.0 << false << 12 * 1.362;
    QTest::newRow("Noto Sans bold 9") << int(Typeface::NotoSans) << 9.0 << true << 9 * 1.362;
}

void TestPdfKit::linesAreAsFarApartAsTheFaceSays()
{
    QFETCH(int, typeface);
    QFETCH(qreal, size);
    QFETCH(bool, bold);
    QFETCH(qreal, line);
    TextStyle style = TextStyle{}.withSize(size);
    style.typeface = Typeface(typeface);
    style.bold = bold;
    const auto one = std::make_shared<Text>(std::vector<Run>{{QStringLiteral("Ăîșțâ gjpq"), style}});
    QVERIFY2(std::abs(one->measure(500).height() - line) < 0.01,
             qPrintable(QStringLiteral("%1 instead of %2").arg(one->measure(500).height()).arg(line)));
    const auto three = std::make_shared<Text>(std::vector<Run>{{QStringLiteral("a\nb\nc"), style}});
    QVERIFY(std::abs(three->measure(500).height() - 3 * line) < 0.03);

    // In the PDF, the baselines of consecutive lines are that far apart.
    Document doc;
    Section section = bodySection({three});
    doc.addSection(section);
    const QImage page = renderPdfPage(doc.toPdf(), 1, 288);
    QVERIFY(!page.isNull());
    // The bottom of each letter's ink (a, b, c sit on the baseline), in points.
    QList<qreal> bottoms;
    bool inLine = false;
    int last = 0;
    for (int y = 0; y < page.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < page.width() / 2 && !ink; ++x)
            ink = qGray(page.pixel(x, y)) < 128;
        if (inLine && !ink)
            bottoms << last / 4.0;
        if (ink)
            last = y;
        inLine = ink;
    }
    QVERIFY2(bottoms.size() >= 3, qPrintable(QString::number(bottoms.size())));
    QVERIFY2(std::abs((bottoms.at(2) - bottoms.at(0)) / 2 - line) < 0.3,
             qPrintable(QStringLiteral("%1 apart instead of %2").arg((bottoms.at(2) - bottoms.at(0)) / 2).arg(line)));
}

void TestPdfKit::tokensAreNotCut_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("token");
    QTest::newRow("a mark with its date") << "Matematică 9/05-XI," << "6/27-X";
    QTest::newRow("a hyphenated word") << "Fișa de" << "auto-evaluare";
    QTest::newRow("a number with a slash") << "Nr." << "2622/20.06.2025";
}

// A line breaks only at a blank: a token that does not fit goes whole to
// the next line, even where Unicode would allow a break after "/" or "-".
void TestPdfKit::tokensAreNotCut()
{
    QFETCH(QString, before);
    QFETCH(QString, token);
    const TextStyle style = TextStyle{}.withSize(12);
    const QString all = before + QLatin1Char(' ') + token;
    // Room for everything but the token's last character.
    const qreal width = std::make_shared<Text>(std::vector<Run>{{all.chopped(1), style}})->measure(2000).width() + 0.5;
    const auto paragraph = std::make_shared<Text>(std::vector<Run>{{all, style}});
    QCOMPARE(paragraph->lineCount(width), 2);
    const qreal oneLine = paragraph->measure(width).height() / 2;
    const Split parts = paragraph->split(width, oneLine + 0.1, true);
    QVERIFY(parts.head && parts.tail);
    QCOMPARE(std::dynamic_pointer_cast<const Text>(parts.tail)->plainText(), token);
    // A token wider than the line is still cut somewhere.
    const auto alone = std::make_shared<Text>(std::vector<Run>{{token, style}});
    QVERIFY(alone->lineCount(alone->measure(2000).width() / 2) >= 2);
}

void TestPdfKit::wrapsRomanianTextAndKeepsItsLetters()
{
    const auto paragraph = std::make_shared<Text>(std::vector<Run>{{kDiacritics, TextStyle{}.withSize(12)}});
    const qreal natural = paragraph->measure(2000).width();
    QCOMPARE(paragraph->lineCount(2000), 1);
    QVERIFY(natural > 200);
    const int narrow = paragraph->lineCount(natural / 3);
    QVERIFY2(narrow >= 3, qPrintable(QString::number(narrow)));
    // Explicit line breaks start new lines.
    QCOMPARE(std::make_shared<Text>(std::vector<Run>{{QStringLiteral("a\nb\nc"), TextStyle{}}})->lineCount(500), 3);
    // Extra line spacing adds between lines, not after the last.
    const auto spaced = std::make_shared<Text>(std::vector<Run>{{QStringLiteral("a\nb"), TextStyle{}.withLineSpacing(4)}});
    const auto tight = std::make_shared<Text>(std::vector<Run>{{QStringLiteral("a\nb"), TextStyle{}}});
    QCOMPARE(spaced->measure(500).height(), tight->measure(500).height() + 4);
    // Runs measure as the same text in one piece.
    const TextStyle twelve = TextStyle{}.withSize(12);
    QVERIFY(std::abs(richText({{QStringLiteral("Școala "), twelve}, {QStringLiteral("Gimnazială"), twelve}})->measure(500).width()
                     - text(QStringLiteral("Școala Gimnazială"), twelve)->measure(500).width())
            < 0.5);
    // Letter spacing widens a line.
    const qreal spacedWidth = text(QStringLiteral("RAPORT"), TextStyle{}.withLetterSpacing(2))->measure(500).width();
    const qreal plainWidth = text(QStringLiteral("RAPORT"))->measure(500).width();
    QVERIFY2(spacedWidth > plainWidth + 10, qPrintable(QStringLiteral("%1 %2").arg(spacedWidth).arg(plainWidth)));

    for (Typeface face : {Typeface::Roboto, Typeface::NotoSans}) {
        Document doc;
        const TextStyle style = TextStyle{}.withSize(12).withTypeface(face);
        BoxStyle narrow;
        narrow.width = natural / 3;
        doc.addSection(bodySection({box(text(kDiacritics, style), narrow),
                                    text(kDiacritics, style.withBold(), Qt::AlignCenter)}));
        const QStringList pages = pdfPageLines(doc.toPdf());
        QCOMPARE(pages.size(), 1);
        for (const QString &word : kDiacritics.split(QLatin1Char(' ')))
            QVERIFY2(pages.first().contains(word), qPrintable(word));
    }
}

void TestPdfKit::multiPageTableRepeatsHeaderAndNumbersPages()
{
    Document doc;
    doc.setTitle(QStringLiteral("Carnet Elev — Popescu Ana"));
    Section section;
    section.header = [](const PageInfo &) { return headerLabel(QStringLiteral("CARNET ELEV")); };
    section.footer = [](const PageInfo &info) { return footerLabel(info, QStringLiteral(" / ")); };
    section.body = {text(QStringLiteral("CENTRALIZATOR NOTE"), TextStyle{}.withSize(13).withBold()), gap(6),
                    table(gradeTableStyle(), gradeRows(120)), gap(16), text(QStringLiteral("SFÂRȘIT"))};
    doc.addSection(section);
    const int count = doc.pageCount();
    QVERIFY(count >= 3);
    const QByteArray pdf = doc.toPdf();
    QVERIFY(pdf.startsWith("%PDF"));
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), count);
    QStringList seen;
    for (int i = 0; i < count; ++i) {
        const QString &page = pages[i];
        QVERIFY2(page.contains(QStringLiteral("CARNET ELEV")), qPrintable(page.left(80)));
        QVERIFY(page.contains(QStringLiteral("Nr. Disciplina Note")));
        QVERIFY(page.contains(QStringLiteral("Pagina %1 / %2").arg(i + 1).arg(count)));
        static const QRegularExpression name(QStringLiteral("Materia\\d+"));
        for (auto m = name.globalMatch(page); m.hasNext();)
            seen << m.next().captured();
    }
    QCOMPARE(seen.size(), 120);
    QCOMPARE(seen.first(), QStringLiteral("Materia1"));
    QCOMPARE(seen.last(), QStringLiteral("Materia120"));
    QCOMPARE(seen.removeDuplicates(), 0);
    QVERIFY(pages.last().contains(QStringLiteral("SFÂRȘIT")));
    QVERIFY(!renderPdfPage(pdf, 2, 60, QStringLiteral("pdf_kit_table")).isNull());
}

void TestPdfKit::headerFromSecondPageAndNumbersAcrossSections()
{
    Document doc;
    Section letter;
    letter.header = [](const PageInfo &info) -> Node {
        if (info.sectionPage < 2)
            return nullptr;
        return alignedRight(text(QStringLiteral("Contract nr. 12/2024")));
    };
    letter.footer = [](const PageInfo &info) { return footerLabel(info, QStringLiteral(" din ")); };
    for (int i = 0; i < 40; ++i)
        letter.body.push_back(text(QStringLiteral("Articolul %1. ").arg(i + 1).repeated(30)));
    doc.addSection(letter);
    Section landscape;
    landscape.orientation = QPageLayout::Landscape;
    landscape.footer = letter.footer;
    landscape.body = {text(QStringLiteral("ANEXA"))};
    doc.addSection(landscape);

    const int count = doc.pageCount();
    QVERIFY(count >= 3);
    const QByteArray pdf = doc.toPdf();
    const QStringList pages = pdfPageLines(pdf);
    QCOMPARE(pages.size(), count);
    QVERIFY(!pages.first().contains(QStringLiteral("Contract nr.")));
    QVERIFY(pages[1].contains(QStringLiteral("Contract nr. 12/2024")));
    QVERIFY(!pages.last().contains(QStringLiteral("Contract nr.")));
    QVERIFY(pages.last().contains(QStringLiteral("ANEXA")));
    for (int i = 0; i < count; ++i)
        QVERIFY(pages[i].contains(QStringLiteral("Pagina %1 din %2").arg(i + 1).arg(count)));
    QBuffer buffer(const_cast<QByteArray *>(&pdf));
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument reader;
    reader.load(&buffer);
    QTRY_COMPARE(reader.status(), QPdfDocument::Status::Ready);
    QCOMPARE(reader.pagePointSize(0).toSize(), QSize(595, 842));
    QCOMPARE(reader.pagePointSize(count - 1).toSize(), QSize(842, 595));
}

void TestPdfKit::titleAndAuthorAreStored()
{
    Document doc;
    doc.setTitle(QStringLiteral("Fișa de progres — Ana <Pop> & Co"));
    doc.setAuthor(QStringLiteral("Ionescu Maria"));
    doc.addSection(bodySection({text(QStringLiteral("x"))}));
    const QByteArray pdf = doc.toPdf();
    const QString info = pdfInfo(pdf);
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Fișa de progres — Ana <Pop> & Co\n"))),
             qPrintable(info));
    const QString meta = pdfInfo(pdf, true);
    QVERIFY(meta.contains(QStringLiteral("<rdf:li>Ionescu Maria</rdf:li>")));
    QVERIFY(meta.contains(QStringLiteral("Ana &lt;Pop&gt; &amp; Co")));
}

void TestPdfKit::saveIsAtomic()
{
    QTemporaryDir dir;
    Document doc;
    doc.addSection(bodySection({text(QStringLiteral("Adeverință"))}));
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QVERIFY(doc.save(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("%PDF"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    QVERIFY(!doc.save(dir.filePath(QStringLiteral("missing/b.pdf"))));
    QCOMPARE(doc.error(), QStringLiteral("Fișierul PDF nu a putut fi scris."));
}

void TestPdfKit::digitBoxesShowOneCharacterEach_data()
{
    QTest::addColumn<QString>("characters");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("cnp") << QStringLiteral("5080512040016") << 13
                         << QStringList{"5", "0", "8", "0", "5", "1", "2", "0", "4", "0", "0", "1", "6"};
    QTest::newRow("padded cif") << QStringLiteral(" 1234567") << 8
                                << QStringList{"", "1", "2", "3", "4", "5", "6", "7"};
    QTest::newRow("short") << QStringLiteral("12") << 4 << QStringList{"1", "2", "", ""};
    QTest::newRow("long") << QStringLiteral("1234567890") << 8 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
}

void TestPdfKit::digitBoxesShowOneCharacterEach()
{
    QFETCH(QString, characters);
    QFETCH(int, count);
    QFETCH(QStringList, shown);
    const DigitBoxes boxes(characters, count, 18, TextStyle{}.withSize(11));
    QCOMPARE(boxes.measure(500), QSizeF(18 * count, 18));
    QStringList actual;
    for (int i = 0; i < count; ++i)
        actual << boxes.boxText(i);
    QCOMPARE(actual, shown);
}

void TestPdfKit::svgLosesExternalReferences()
{
    const QByteArray svg = R"(<?xml version="1.0"?>
<!DOCTYPE svg [<!ENTITY ext SYSTEM "file:///etc/passwd">]>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="10" viewBox="0 0 20 10">
  <defs><rect id="r" width="20" height="10" fill="#ff0000"/></defs>
  <use xlink:href="#r"/>
  <image xlink:href="file:///etc/hosts" width="5" height="5"/>
  <image href="https://example.com/x.png" width="5" height="5"/>
</svg>)";
    const QByteArray clean = withoutExternalReferences(svg);
    QVERIFY(!clean.isEmpty());
    QVERIFY(clean.contains("#r"));
    QVERIFY(!clean.contains("file://"));
    QVERIFY(!clean.contains("example.com"));
    QVERIFY(!clean.contains("ENTITY"));
    const QImage picture = renderSvg(svg, 400);
    QCOMPARE(picture.size(), QSize(400, 200));
    QCOMPARE(picture.pixelColor(200, 100), QColor(Qt::red));
    QVERIFY(withoutExternalReferences("<svg><unclosed></svg>").isEmpty());
}

void TestPdfKit::picturesInsideAnSvg_data()
{
    QTest::addColumn<QByteArray>("href");
    QTest::addColumn<QColor>("shown"); // at the middle of the picture

    // A red picture on this computer that a server's SVG must never draw.
    static QTemporaryDir folder;
    const QString local = folder.filePath(QStringLiteral("local.png"));
    {
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf(Qt::red));
    }
    const QByteArray localUrl = QUrl::fromLocalFile(local).toEncoded();
    const QByteArray nested = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                              " width='20' height='10' viewBox='0 0 20 10'><image width='20' height='10'"
                              " preserveAspectRatio='none' xlink:href='" + localUrl + "'/></svg>";
    const QColor blue(Qt::blue);
    QTest::newRow("PNG") << dataAddress("image/png", pngOf(Qt::green)) << QColor(Qt::green);
    QTest::newRow("JPEG") << dataAddress("image/jpeg", [] {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }()) << QColor(Qt::black);
    QTest::newRow("local file") << localUrl << blue;
    QTest::newRow("nested SVG drawing a local file") << dataAddress("image/svg+xml", nested) << blue;
    QTest::newRow("nested SVG labelled PNG") << dataAddress("image/png", nested) << blue;
    QTest::newRow("SVGZ bomb") << dataAddress("image/svg+xml", svgzBomb(64 * 1024 * 1024)) << blue;
    QTest::newRow("SVGZ bomb labelled PNG") << dataAddress("image/png", svgzBomb(64 * 1024 * 1024)) << blue;
    QTest::newRow("second address hidden after a PNG")
        << dataAddress("image/png", pngOf(Qt::green)) + "#base64," + nested.toBase64() << blue;
    QTest::newRow("GIF") << dataAddress("image/gif", QByteArray("GIF89a\x01\x00\x01\x00")) << blue;
    QTest::newRow("plain text address") << QByteArray("data:image/png,") + pngOf(Qt::green).toPercentEncoding() << blue;
    QTest::newRow("PNG announcing too many pixels") << dataAddress("image/png", [] {
        QByteArray png = pngOf(Qt::green);
        png.replace(16, 8, QByteArray("\x00\x00\x4E\x21\x00\x00\x4E\x21", 8)); // 20001 × 20001
        return png;
    }()) << blue;
}

void TestPdfKit::picturesInsideAnSvg()
{
    QFETCH(QByteArray, href);
    QFETCH(QColor, shown);
    const QByteArray svg = svgWithPicture(href);
    const PeakGrowth peak;
    QElapsedTimer clock;
    clock.start();
    const QImage server = readServerPicture(svg, 200);
    const QImage own = readPicture(svg, 200);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(server.size(), QSize(200, 100));
    QCOMPARE(server.pixelColor(100, 50), shown);
    QCOMPARE(own.pixelColor(100, 50), shown);
    // Nothing unpacked, no file read: quick and small.
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
    QVERIFY2(peak.megabytes() < 32, qPrintable(QString::number(peak.megabytes())));
    const QByteArray clean = withoutExternalReferences(svg);
    QVERIFY(!clean.contains("svg+xml"));
    QVERIFY(!clean.contains("file:"));
}

// An SVG past a budget (elements, nesting, elements drawn through <use>,
// processor time to draw) is not drawn, and costs no more than its budget;
// one just within the element budgets draws.
void TestPdfKit::costlySvgsAreNotDrawn_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("elements at the budget") << svgOfManyElements(kMaxSvgElements - 1) << true;
    QTest::newRow("elements past the budget") << svgOfManyElements(kMaxSvgElements + 1) << false;
    QTest::newRow("nested at the budget") << svgNestedDeep(kMaxSvgDepth - 2) << true;
    QTest::newRow("nested past the budget") << svgNestedDeep(5000) << false;
    QTest::newRow("use within the budget") << svgUseBomb(3) << true;
    QTest::newRow("use bomb") << svgUseBomb(9) << false;
    QTest::newRow("use of itself") << svgUseCycle() << false;
    QTest::newRow("costly drawing") << svgCostlyToDraw(kMaxSvgElements - 10) << false;
}

void TestPdfKit::costlySvgsAreNotDrawn()
{
    QFETCH(QByteArray, svg);
    QFETCH(bool, drawn);
    // Processor time of this thread, which reads and draws the picture.
    const double before = threadCpuMs();
    const QImage picture = readServerPicture(svg, 1600);
    const double spent = threadCpuMs() - before;
    QCOMPARE(!picture.isNull(), drawn);
    QCOMPARE(readPicture(svg, 1600).isNull(), !drawn);
    // The drawing budget, and the reading of a text of at most a few MiB.
    QVERIFY2(spent < kSvgDrawBudgetMs + 3000, qPrintable(QString::number(spent)));
}

void TestPdfKit::picturesAreRecognised()
{
    QImage png(30, 20, QImage::Format_RGB32);
    png.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    QCOMPARE(readPicture(bytes).size(), QSize(30, 20));
    QVERIFY(readPicture("GIF89a......").isNull());
    QVERIFY(looksLikeSvg("  <svg xmlns='http://www.w3.org/2000/svg'/>"));
    QVERIFY(!looksLikeSvg("%PDF-1.4"));

    const Image picture(readPicture(bytes));
    QCOMPARE(picture.measure(500), QSizeF(30, 20));
    QCOMPARE(picture.measure(15), QSizeF(15, 10));
    QCOMPARE(Image(readPicture(bytes), 60).measure(500), QSizeF(60, 40));
    QCOMPARE(Image(readPicture(bytes), 85, 85).measure(500), QSizeF(85, 85));

    Document doc;
    const QByteArray circle = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
                              "<circle cx='5' cy='5' r='5' fill='green'/></svg>";
    doc.addSection(bodySection({image(readPicture(bytes), 100), image(renderSvg(circle, 100))}));
    QVERIFY(doc.toPdf().size() > 500);
}

void TestPdfKit::superscriptRunsAreDrawn()
{
    const TextStyle base = TextStyle{}.withSize(12);
    const auto formula = std::make_shared<Text>(std::vector<Run>{
        {QStringLiteral("x"), base},
        {QStringLiteral("2"), base.withScript(Script::Superscript)},
        {QStringLiteral(" + H"), base},
        {QStringLiteral("2"), base.withScript(Script::Subscript)},
        {QStringLiteral("O și "), base},
        {QStringLiteral("bold"), base.withBold().withColor(QColor(0xC62828))}});
    QCOMPARE(formula->lineCount(500), 1);
    Document doc;
    doc.addSection(bodySection({formula}));
    const QByteArray pdf = doc.toPdf();
    const QString page = pdfPageLines(pdf).value(0);
    QVERIFY2(page.contains(QStringLiteral("O și bold")), qPrintable(page));
    QVERIFY(!renderPdfPage(pdf, 1, 150, QStringLiteral("pdf_kit_scripts")).isNull());
}

void TestPdfKit::paragraphPaintedInAnotherBoxLooksLaidOutForIt_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("content");
    QTest::addColumn<qreal>("measuredAt");
    QTest::addColumn<qreal>("paintedAt");
    const QString oneLine = QStringLiteral("Școala Gimnazială");
    const QString wrapped = QStringLiteral("Situația școlară a elevilor din clasa a IX-a B, întocmită de secretariat");
    QTest::newRow("left, its own width") << int(Qt::AlignLeft) << oneLine << 300.0 << 0.0;
    QTest::newRow("centred, its own width") << int(Qt::AlignHCenter) << oneLine << 300.0 << 0.0;
    QTest::newRow("right, its own width") << int(Qt::AlignRight) << oneLine << 300.0 << 0.0;
    QTest::newRow("centred, wider box") << int(Qt::AlignHCenter) << oneLine << 200.0 << 280.0;
    QTest::newRow("right, wider box") << int(Qt::AlignRight) << oneLine << 200.0 << 280.0;
    QTest::newRow("wrapped centred, its own width") << int(Qt::AlignHCenter) << wrapped << 160.0 << 0.0;
    QTest::newRow("wrapped right, its own width") << int(Qt::AlignRight) << wrapped << 160.0 << 0.0;
    QTest::newRow("wrapped left, its own width") << int(Qt::AlignLeft) << wrapped << 160.0 << 0.0;
    QTest::newRow("wrapped justified, its own width") << int(Qt::AlignJustify) << wrapped << 160.0 << 0.0;
}

void TestPdfKit::paragraphPaintedInAnotherBoxLooksLaidOutForIt()
{
    QFETCH(int, alignment);
    QFETCH(QString, content);
    QFETCH(qreal, measuredAt);
    QFETCH(qreal, paintedAt);
    const TextStyle style = TextStyle{}.withSize(11);
    // Measured first, then painted in the box the parent gives it (its own
    // width when paintedAt is 0).
    const Node measured = text(content, style, Qt::Alignment(alignment));
    const QSizeF size = measured->measure(measuredAt);
    const QRectF box(10, 10, paintedAt > 0 ? paintedAt : size.width(), size.height());
    // The same paragraph laid out only for the box it is painted in.
    const Node fresh = text(content, style, Qt::Alignment(alignment));
    QCOMPARE(fresh->measure(box.width()).height(), size.height());
    const auto paint = [&](const Node &node) {
        QImage canvas(320, int(size.height()) + 20, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        node->paint(painter, box);
        painter.end();
        return canvas;
    };
    // Where each pixel row of ink starts and ends: the same lines in the
    // same places (within a pixel of rounding).
    const auto inkOf = [](const QImage &image) {
        QList<QPair<int, int>> rows;
        for (int y = 0; y < image.height(); ++y) {
            int first = -1;
            int last = -1;
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
            rows.append({first, last});
        }
        return rows;
    };
    const QList<QPair<int, int>> shown = inkOf(paint(measured));
    const QList<QPair<int, int>> laid = inkOf(paint(fresh));
    int inked = 0;
    int inkedLaid = 0;
    for (int y = 0; y < shown.size(); ++y) {
        inkedLaid += laid.at(y).first < 0 ? 0 : 1;
        if (shown.at(y).first < 0 || laid.at(y).first < 0)
            continue;
        ++inked;
        QVERIFY2(std::abs(shown.at(y).first - laid.at(y).first) <= 1 && std::abs(shown.at(y).second - laid.at(y).second) <= 1,
                 qPrintable(QStringLiteral("row %1: %2-%3 against %4-%5")
                                .arg(y)
                                .arg(shown.at(y).first)
                                .arg(shown.at(y).second)
                                .arg(laid.at(y).first)
                                .arg(laid.at(y).second)));
    }
    QVERIFY(inked > 5);
    QVERIFY(std::abs(inked - inkedLaid) <= 2);
}

// A table's fills lie under its texts, every text in its own colour, and
// the lines drawn after the texts (the table's grid, a divider) keep
// their own colour whatever colour the last text left the painter in.
void TestPdfKit::tableTextsShowOverTheirFillsInTheirColours()
{
    const QColor blue(0x1565C0);
    const QColor yellow(0xFFF59D);
    const QColor red(0xD32F2F);
    const QColor grid(0x00, 0xC8, 0x00);
    TableStyle style;
    style.columns = {TableColumn::fixed(150), TableColumn::fixed(150)};
    style.border = {2, grid};
    const TextStyle white = TextStyle{}.withSize(14).withBold().withColor(Qt::white);
    const TextStyle black = TextStyle{}.withSize(14).withBold();
    std::vector<TableRow> rows;
    rows.push_back({{cell(QStringLiteral("MMMMMM"), white), cell(QStringLiteral("MMMMMM"), white)}, blue});
    TableRow body{{cell(QStringLiteral("MMMMMM"), black), cell(QStringLiteral("MMMMMM"), black)}, Qt::white};
    body.cells[1].fill = yellow;
    rows.push_back(body);
    rows.push_back({{cell(QStringLiteral("MMMMMM"), black.withColor(red)), cell(QString(), black)}, QColor()});
    const Node page = column({table(style, rows), divider(3, blue)});
    const QSizeF size = page->measure(300);
    QImage canvas(320, int(size.height()) + 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    page->paint(painter, QRectF(10, 10, 300, size.height()));
    painter.end();
    // The colours found inside a rectangle of the canvas.
    const auto count = [&canvas](const QRect &area, const std::function<bool(QColor)> &like) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += like(canvas.pixelColor(x, y)) ? 1 : 0;
        return found;
    };
    const auto near = [](const QColor &wanted) {
        return [wanted](QColor c) {
            return std::abs(c.red() - wanted.red()) < 40 && std::abs(c.green() - wanted.green()) < 40
                   && std::abs(c.blue() - wanted.blue()) < 40;
        };
    };
    const int line = int(Fonts::lineMetrics(black).height()) + 8;
    const QRect header(14, 14, 140, line - 8);
    const QRect plain(14, 14 + line, 140, line - 8);
    const QRect filled(164, 14 + line, 140, line - 8);
    const QRect redRow(14, 14 + 2 * line, 140, line - 8);
    // White letters on the blue header, both there.
    QVERIFY(count(header, near(blue)) > 50);
    QVERIFY(count(header, near(Qt::white)) > 50);
    // Black letters on white and on the cell's own yellow.
    QVERIFY(count(plain, near(Qt::black)) > 50);
    QVERIFY(count(filled, near(yellow)) > 50);
    QVERIFY(count(filled, near(Qt::black)) > 50);
    // Red letters in the last row, then the grid in green and the divider
    // in blue under the table, never in the last text's red.
    QVERIFY(count(redRow, near(red)) > 50);
    QVERIFY(count(QRect(10, 10, 300, int(size.height()) - 4), near(grid)) > 300);
    const int below = 10 + int(size.height()) - 4;
    QVERIFY(count(QRect(10, below, 300, 8), near(blue)) > 300);
    QCOMPARE(count(QRect(10, below, 300, 8), near(red)), 0);
}

void TestPdfKit::lineBreaksOfEveryKindStartLines_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("twoRuns");
    QTest::addColumn<QStringList>("lines");
    const QStringList three{QStringLiteral("Rândul unu"), QStringLiteral("Rândul doi"), QStringLiteral("Rândul trei")};
    const QString unu = QStringLiteral("Rândul unu");
    for (const bool twoRuns : {false, true}) {
        const char *const runs = twoRuns ? ", two runs" : ", one run";
        QTest::addRow("new line%s", runs) << QStringLiteral("Rândul unu\nRândul doi\nRândul trei") << twoRuns << three;
        QTest::addRow("carriage return and new line%s", runs)
            << QStringLiteral("Rândul unu\r\nRândul doi\r\nRândul trei") << twoRuns << three;
        QTest::addRow("carriage return%s", runs) << QStringLiteral("Rândul unu\rRândul doi\rRândul trei") << twoRuns
                                                 << three;
        QTest::addRow("mixed%s", runs) << QStringLiteral("Rândul unu\r\nRândul doi\rRândul trei") << twoRuns << three;
        QTest::addRow("blank line%s", runs) << QStringLiteral("Rândul unu\r\n\r\nRândul trei") << twoRuns
                                            << QStringList{unu, QString(), QStringLiteral("Rândul trei")};
        QTest::addRow("none%s", runs) << QStringLiteral("Rândul unu") << twoRuns << QStringList{unu};
    }
}

void TestPdfKit::lineBreaksOfEveryKindStartLines()
{
    QFETCH(QString, content);
    QFETCH(bool, twoRuns);
    QFETCH(QStringList, lines);
    const TextStyle style = TextStyle{}.withSize(12);
    // Split after "Rândul " so a break may fall in either run.
    const Node paragraph = twoRuns ? richText({{content.left(7), style}, {content.mid(7), style}}) : text(content, style);
    QCOMPARE(std::static_pointer_cast<const Text>(paragraph)->lineCount(500), lines.size());
    QCOMPARE(std::static_pointer_cast<const Text>(paragraph)->plainText().contains(QLatin1Char('\r')), false);
    Document doc;
    doc.addSection(bodySection({paragraph}));
    const QStringList pages = pdfPageTexts(doc.toPdf());
    QCOMPARE(pages.size(), 1);
    QStringList shown;
    for (const QString &line : pages.first().split(QLatin1Char('\n')))
        shown << line.trimmed();
    while (!shown.isEmpty() && shown.last().isEmpty())
        shown.removeLast();
    QCOMPARE(shown, lines);
}

QTEST_MAIN(TestPdfKit)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_pdf_kit.moc"
