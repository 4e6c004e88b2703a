#include "services/office/xlsx_text_sheet.h"

#include "services/office/zip_writer.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace zentrix::office {

namespace {

// The fixed parts of the package.
constexpr char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(</Types>)";

constexpr char kRootRels[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

constexpr char kWorkbookRels[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Two cell formats: 0 the plain text, 1 the same in bold.
constexpr char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font>)"
    R"(<font><b/><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(<dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium9" defaultPivotStyle="PivotStyleLight16"/>)"
    R"(</styleSheet>)";

constexpr char kSheetStart[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";

constexpr char kSheetViews[] =
    R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="15"/><sheetData>)";

constexpr char kSheetEnd[] =
    R"(</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
    R"(</worksheet>)";

// The most bytes one UTF-16 unit of a text takes in the sheet ("_x0001_").
constexpr qsizetype kMostBytesPerUnit = 7;
// The most bytes of a cell's markup around its text:
// <row r="1048576"><c r="XFD1048576" s="1" t="inlineStr"><is><t xml:space="preserve"></t></is></c></row>
constexpr qsizetype kCellMarkup = 128;
// The sheet's XML is handed to the archive in pieces of about this size.
constexpr qsizetype kPieceBytes = 256 * 1024;

// Counts the bytes the sheet's XML takes: the archive is told the part's
// size before it reads it.
struct CountSink {
    qsizetype n = 0;
    void byte(char) { ++n; }
    template <size_t N>
    void text(const char (&)[N])
    {
        n += qsizetype(N - 1);
    }
};

// Writes at a place known to have room.
struct WriteSink {
    char *p = nullptr;
    void byte(char c) { *p++ = c; }
    template <size_t N>
    void text(const char (&s)[N])
    {
        std::memcpy(p, s, N - 1);
        p += N - 1;
    }
};

// A column's letters ("A", "Z", "AA", "XFD") for its 1-based number.
template <class Sink>
void putColumn(Sink &out, qsizetype column)
{
    char letters[4];
    int n = 0;
    while (column > 0 && n < 4) {
        letters[n++] = char('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    while (n > 0)
        out.byte(letters[--n]);
}

template <class Sink>
void putNumber(Sink &out, qsizetype value)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0)
        out.byte(digits[--n]);
}

template <class Sink>
void putHexUnit(Sink &out, char16_t unit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.byte('_');
    out.byte('x');
    for (int shift = 12; shift >= 0; shift -= 4)
        out.byte(kHex[(unit >> shift) & 0xF]);
    out.byte('_');
}

// text as UTF-8 with the XML escapes of an element's content.
template <class Sink>
void putEscaped(Sink &out, const QString &text)
{
    const auto *s = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            if (u >= 0x20) {
                switch (u) {
                case u'&':
                    out.text("&amp;");
                    break;
                case u'<':
                    out.text("&lt;");
                    break;
                case u'>':
                    out.text("&gt;");
                    break;
                default:
                    out.byte(char(u));
                }
            } else if (u == u'\t' || u == u'\n' || u == u'\r') {
                out.byte(char(u));
            } else {
                putHexUnit(out, u);
            }
        } else if (u < 0x800) {
            out.byte(char(0xC0 | (u >> 6)));
            out.byte(char(0x80 | (u & 0x3F)));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            if (u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
                ++i;
                out.byte(char(0xF0 | (c >> 18)));
                out.byte(char(0x80 | ((c >> 12) & 0x3F)));
                out.byte(char(0x80 | ((c >> 6) & 0x3F)));
                out.byte(char(0x80 | (c & 0x3F)));
            } else {
                out.text("\xEF\xBF\xBD");
            }
        } else if (u == 0xFFFE || u == 0xFFFF) {
            putHexUnit(out, u);
        } else {
            out.byte(char(0xE0 | (u >> 12)));
            out.byte(char(0x80 | ((u >> 6) & 0x3F)));
            out.byte(char(0x80 | (u & 0x3F)));
        }
    }
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// One row: nothing when it has no cells. An empty text is a text cell
// holding nothing, as every other cell is a text cell.
template <class Sink>
void putRow(Sink &out, qsizetype row, std::span<const QString> cells, bool bold)
{
    if (cells.empty())
        return;
    out.text("<row r=\"");
    putNumber(out, row);
    out.text("\">");
    for (size_t c = 0; c < cells.size(); ++c) {
        const QString &text = cells[c];
        out.text("<c r=\"");
        putColumn(out, qsizetype(c) + 1);
        putNumber(out, row);
        if (bold)
            out.text("\" s=\"1\" t=\"inlineStr\"><is><t");
        else
            out.text("\" t=\"inlineStr\"><is><t");
        // Blanks at either end are kept only when the text says so.
        if (!text.isEmpty() && (isBlank(text.front()) || isBlank(text.back())))
            out.text(" xml:space=\"preserve\"");
        out.byte('>');
        putEscaped(out, text);
        out.text("</t></is></c>");
    }
    out.text("</row>");
}

QByteArray escapedAttribute(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
    return out;
}

QByteArray cellReference(qsizetype row, qsizetype column)
{
    QByteArray out(32, Qt::Uninitialized);
    WriteSink sink{out.data()};
    putColumn(sink, column);
    putNumber(sink, row);
    out.truncate(sink.p - out.constData());
    return out;
}

// The sheet's XML handed out a piece at a time.
class SheetPieces {
public:
    SheetPieces(const TextSheetRows &rows, QByteArray head) : m_rows(rows), m_head(std::move(head)) {}

    QByteArrayView next()
    {
        if (m_stage == 0) {
            m_stage = 1;
            return m_head;
        }
        if (m_stage == 1) {
            qsizetype used = 0;
            while (m_row < m_rows.count && used < kPieceBytes) {
                const std::span<const QString> cells = m_rows.row(m_row);
                qsizetype most = kCellMarkup;
                for (const QString &text : cells)
                    most += kCellMarkup + text.size() * kMostBytesPerUnit;
                if (used + most > m_chunk.size())
                    m_chunk.resize(std::max(used + most, kPieceBytes + kPieceBytes / 2));
                WriteSink sink{m_chunk.data() + used};
                putRow(sink, m_row + 1, cells, m_row < m_rows.boldRows);
                used = sink.p - m_chunk.constData();
                ++m_row;
            }
            if (used > 0)
                return QByteArrayView(m_chunk.constData(), used);
            m_stage = 2;
        }
        if (m_stage == 2) {
            m_stage = 3;
            return QByteArrayView(kSheetEnd, qsizetype(sizeof kSheetEnd - 1));
        }
        return {};
    }

private:
    const TextSheetRows &m_rows;
    QByteArray m_head;
    QByteArray m_chunk; // reused for every piece of rows
    qsizetype m_row = 0;
    int m_stage = 0;
};

} // namespace

QByteArray xlsxTextWorkbook(const QString &sheetName, const TextSheetRows &rows)
{
    if (rows.count > kXlsxMaxRows)
        return {};
    // First pass: the size of the rows' XML and the used range (1-based).
    CountSink count;
    qsizetype firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    for (qsizetype r = 0; r < rows.count; ++r) {
        const std::span<const QString> cells = rows.row(r);
        if (qsizetype(cells.size()) > kXlsxMaxColumns)
            return {};
        putRow(count, r + 1, cells, r < rows.boldRows);
        if (cells.empty())
            continue;
        // Every row's cells start at column A.
        if (firstRow == 0)
            firstRow = r + 1;
        lastRow = r + 1;
        firstColumn = 1;
        lastColumn = std::max(lastColumn, qsizetype(cells.size()));
    }
    // The used range: "A1" for a sheet without cells.
    QByteArray dimension = firstRow == 0 ? QByteArrayLiteral("A1") : cellReference(firstRow, firstColumn);
    if (firstRow != 0 && (lastRow != firstRow || lastColumn != firstColumn))
        dimension += ':' + cellReference(lastRow, lastColumn);
    const QByteArray head = QByteArray(kSheetStart) + "<dimension ref=\"" + dimension + "\"/>" + kSheetViews;
    const qint64 sheetSize = head.size() + count.n + qsizetype(sizeof kSheetEnd - 1);

    const QByteArray workbook =
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" "
                          "windowHeight=\"9660\"/></bookViews><sheets><sheet name=\"")
        + escapedAttribute(sheetName) + QByteArrayLiteral("\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");

    ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), QByteArray::fromRawData(kContentTypes, sizeof kContentTypes - 1));
    zip.add(QStringLiteral("_rels/.rels"), QByteArray::fromRawData(kRootRels, sizeof kRootRels - 1));
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray::fromRawData(kWorkbookRels, sizeof kWorkbookRels - 1));
    zip.add(QStringLiteral("xl/workbook.xml"), workbook);
    zip.add(QStringLiteral("xl/styles.xml"), QByteArray::fromRawData(kStyles, sizeof kStyles - 1));
    zip.addPieces(
        QStringLiteral("xl/worksheets/sheet1.xml"), sheetSize,
        [&rows, head]() -> ZipWriter::Pieces {
            auto pieces = std::make_shared<SheetPieces>(rows, head);
            return [pieces] { return pieces->next(); };
        },
        ZipWriter::Method::DeflateFast);
    return zip.finish();
}

} // namespace zentrix::office
