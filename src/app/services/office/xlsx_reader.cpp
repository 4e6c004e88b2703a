#include "services/office/xlsx_reader.h"

#include "services/office/xlsx_cell_text.h"
#include "services/office/xml_scanner.h"
#include "services/office/zip_archive.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace zentrix::office {

namespace {

constexpr int kMaxRows = 1048576; // the format's own limits
constexpr int kMaxColumns = 16384;
// One step of a SheetReading: bytes unpacked, or bytes of XML read.
constexpr qint64 kUnpackSlice = 1024 * 1024;
constexpr qsizetype kReadSlice = 128 * 1024;

[[noreturn]] void refuseNotWorkbook()
{
    throw XlsxError(QStringLiteral("Fișierul nu este un registru Excel .xlsx valid."));
}

[[noreturn]] void refuseDamaged(const QString &what)
{
    throw XlsxError(QStringLiteral("Registrul Excel este deteriorat (%1).").arg(what));
}

[[noreturn]] void refuseTooLarge(const QString &what)
{
    throw XlsxError(QStringLiteral("Registrul Excel depășește limitele acceptate (%1).").arg(what));
}

[[noreturn]] void refuseXml(const XmlScanner::Error &error)
{
    if (error.doctype())
        throw XlsxError(QStringLiteral("Registrul Excel conține o declarație DOCTYPE, care nu este acceptată."));
    refuseDamaged(QStringLiteral("XML nevalid"));
}

QString mebibytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

// The folder of a part ("xl/" for "xl/workbook.xml").
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship's target as a part name: absolute targets from the
// package root, relative ones from the source's folder, "." and ".."
// resolved.
QString resolveTarget(const QString &sourceFolder, const QString &target)
{
    const QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1) : sourceFolder + target;
    QStringList parts;
    for (const QString &piece : joined.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("."))
            continue;
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << piece;
    }
    return parts.join(QLatin1Char('/'));
}

// Moves to the root element.
void enterDocument(XmlScanner &xml)
{
    for (;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::StartElement)
            return;
        if (token == XmlScanner::Token::EndOfDocument)
            refuseDamaged(QStringLiteral("XML nevalid"));
    }
}

// Reads a whole part with the scanner; its failures become XlsxError.
template <typename Read>
void readXml(QByteArray bytes, Read read)
{
    try {
        XmlScanner xml(std::move(bytes));
        enterDocument(xml);
        read(xml);
        while (xml.next() != XmlScanner::Token::EndOfDocument) {
        }
    } catch (const XmlScanner::Error &error) {
        refuseXml(error);
    }
}

// Text in the format's escape for characters XML cannot carry: "_x000D_"
// is a carriage return, "_x005F_" an underscore.
QString unescapeText(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QString unescapedText(QByteArrayView utf8)
{
    QString text = QString::fromUtf8(utf8);
    return utf8.contains("_x") ? unescapeText(std::move(text)) : text;
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each
// rich-text run joined; phonetic runs left out. The scanner stands on the
// item's start and ends on its end.
QString stringItem(XmlScanner &xml, QByteArray &scratch)
{
    QByteArray text;
    int depth = 1;
    while (depth > 0) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::StartElement) {
            const QByteArrayView name = xml.name();
            if (name == "t")
                text += xml.elementText(scratch);
            else if (name == "rPh" || name == "phoneticPr")
                xml.skipElement();
            else
                ++depth;
        } else if (token == XmlScanner::Token::EndElement) {
            --depth;
        }
    }
    return unescapedText(text);
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.chop(1);
    return text;
}

// A whole number written in full (an optional sign, then digits); nullopt
// for anything else or one past 64 bits.
std::optional<qint64> wholeNumber(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    const char *begin = text.data();
    const char *end = begin + text.size();
    if (*begin == '+' && text.size() > 1)
        ++begin;
    for (const char *p = (*begin == '-' ? begin + 1 : begin); p != end; ++p)
        if (*p < '0' || *p > '9')
            return std::nullopt;
    qint64 value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// "B12" as column 1; false for anything else (the row must be one too).
bool parseReference(QByteArrayView ref, int &column)
{
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && i < 4) {
        const char c = ref.at(i);
        if (c >= 'A' && c <= 'Z')
            col = col * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            col = col * 26 + (c - 'a' + 1);
        else
            break;
        ++i;
    }
    if (i == 0 || col > kMaxColumns)
        return false;
    const std::optional<qint64> row = wholeNumber(ref.sliced(i));
    if (!row || *row < 1 || *row > kMaxRows || ref.at(i) == '+' || ref.at(i) == '-')
        return false;
    column = col - 1;
    return true;
}

template <typename T>
void sortAndMerge(QList<T> &list, auto key)
{
    std::stable_sort(list.begin(), list.end(), [&](const T &a, const T &b) { return key(a) < key(b); });
    // Of several entries with one key the last one read stays.
    QList<T> merged;
    merged.reserve(list.size());
    for (T &item : list) {
        if (!merged.isEmpty() && key(merged.constLast()) == key(item))
            merged.last() = std::move(item);
        else
            merged.append(std::move(item));
    }
    list = std::move(merged);
}

} // namespace

XlsxError::XlsxError(QString reason)
    : m_reason(std::move(reason))
{
}

QString XlsxError::text() const
{
    return m_reason;
}

const Cell *Row::cell(int column) const
{
    const auto it = std::lower_bound(cells.cbegin(), cells.cend(), column,
                                     [](const Cell &c, int col) { return c.column < col; });
    return it != cells.cend() && it->column == column ? &*it : nullptr;
}

const Row *Worksheet::row(int index) const
{
    const auto it = std::lower_bound(rows.cbegin(), rows.cend(), index,
                                     [](const Row &r, int i) { return r.index < i; });
    return it != rows.cend() && it->index == index ? &*it : nullptr;
}

QString Worksheet::text(int rowIndex, int column) const
{
    const Row *r = row(rowIndex);
    const Cell *c = r ? r->cell(column) : nullptr;
    return c ? c->text.trimmed() : QString();
}

struct XlsxPackage {
    struct SheetRef {
        QString name;
        QString part;
    };

    XlsxLimits limits;
    ZipArchive zip;
    qint64 bytesRead = 0;
    bool date1904 = false;
    QList<SheetRef> sheets;
    QString sharedStringsPart;
    bool sharedStringsRead = false;
    QList<QString> sharedStrings;
    QList<NumberFormatKind> styleKinds; // by cell format index

    bool hasPart(const QString &name) const { return zip.find(name) != nullptr; }
    const ZipArchive::Entry &entry(const QString &name) const;
    void check(ZipArchive::ReadError error) const;
    void count(qint64 bytes);
    QByteArray readPart(const QString &name);
    QHash<QString, std::pair<QString, QString>> relationships(const QString &part); // id -> (type, target)
    void readWorkbook();
    void readStyles(const QString &part);
    bool cellValue(QByteArrayView type, int style, QByteArrayView value, bool hasValue, const QString &inlineText,
                   bool hasInline, Cell &cell) const;
};

const ZipArchive::Entry &XlsxPackage::entry(const QString &name) const
{
    const ZipArchive::Entry *found = zip.find(name);
    if (!found)
        refuseDamaged(QStringLiteral("lipsește o parte a registrului"));
    return *found;
}

void XlsxPackage::check(ZipArchive::ReadError error) const
{
    switch (error) {
    case ZipArchive::ReadError::None:
        return;
    case ZipArchive::ReadError::TooLarge:
        refuseTooLarge(QStringLiteral("o parte depășește %1 MiB").arg(mebibytes(limits.maxPartBytes)));
    case ZipArchive::ReadError::Encrypted:
        throw XlsxError(QStringLiteral("Registrul Excel este protejat cu parolă."));
    case ZipArchive::ReadError::Unsupported:
    case ZipArchive::ReadError::Damaged:
        refuseDamaged(QStringLiteral("arhivă nevalidă"));
    }
}

void XlsxPackage::count(qint64 bytes)
{
    bytesRead += bytes;
    if (bytesRead > limits.maxTotalBytes)
        refuseTooLarge(QStringLiteral("conținutul depășește %1 MiB").arg(mebibytes(limits.maxTotalBytes)));
}

QByteArray XlsxPackage::readPart(const QString &name)
{
    ZipArchive::ReadError error = ZipArchive::ReadError::None;
    QByteArray data = zip.read(entry(name), std::min(limits.maxPartBytes, limits.maxTotalBytes - bytesRead + 1), error);
    if (error == ZipArchive::ReadError::TooLarge && limits.maxTotalBytes - bytesRead < limits.maxPartBytes)
        count(limits.maxTotalBytes + 1);
    check(error);
    count(data.size());
    return data;
}

QHash<QString, std::pair<QString, QString>> XlsxPackage::relationships(const QString &part)
{
    const QString folder = folderOf(part);
    const QString relsPart = folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
    QHash<QString, std::pair<QString, QString>> result;
    if (!hasPart(relsPart))
        return result;
    readXml(readPart(relsPart), [&](XmlScanner &xml) {
        for (;;) {
            const XmlScanner::Token token = xml.next();
            if (token == XmlScanner::Token::EndOfDocument)
                return;
            if (token != XmlScanner::Token::StartElement || xml.name() != "Relationship")
                continue;
            if (xml.attributeText("TargetMode") == u"External")
                continue;
            result.insert(xml.attributeText("Id"),
                          {xml.attributeText("Type"), resolveTarget(folder, xml.attributeText("Target"))});
        }
    });
    return result;
}

void XlsxPackage::readWorkbook()
{
    // The workbook part is named by the package's relationships.
    QString workbook;
    for (const auto &[type, target] : relationships(QString()))
        if (type.endsWith(QLatin1String("/officeDocument")))
            workbook = target;
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    if (!hasPart(workbook))
        refuseNotWorkbook();

    const auto rels = relationships(workbook);
    QList<std::pair<QString, QString>> sheetIds; // name, relationship id
    readXml(readPart(workbook), [&](XmlScanner &xml) {
        if (xml.name() != "workbook")
            refuseNotWorkbook();
        for (;;) {
            const XmlScanner::Token token = xml.next();
            if (token == XmlScanner::Token::EndOfDocument)
                return;
            if (token != XmlScanner::Token::StartElement)
                continue;
            if (xml.name() == "workbookPr") {
                const QString flag = xml.attributeText("date1904");
                date1904 = flag == u"1" || flag == u"true";
            } else if (xml.name() == "sheet") {
                if (sheetIds.size() >= limits.maxSheets)
                    refuseTooLarge(QStringLiteral("mai mult de %1 foi").arg(limits.maxSheets));
                // The relationship id is the prefixed "id" (r:id).
                QString id;
                QByteArray scratch;
                for (const XmlScanner::Attribute &a : xml.attributes())
                    if (XmlScanner::localName(a.name) == "id" && a.name.contains(':') && !a.name.startsWith("xmlns:"))
                        id = QString::fromUtf8(XmlScanner::valueOf(a, scratch));
                sheetIds.append({xml.attributeText("name"), id});
            }
        }
    });
    for (const auto &[name, id] : std::as_const(sheetIds)) {
        const auto rel = rels.constFind(id);
        if (rel == rels.cend())
            refuseDamaged(QStringLiteral("o foaie fără conținut"));
        if (rel->first.endsWith(QLatin1String("/worksheet")))
            sheets.append(SheetRef{name, rel->second});
    }
    for (const auto &[type, target] : rels) {
        if (type.endsWith(QLatin1String("/styles")) && hasPart(target))
            readStyles(target);
        else if (type.endsWith(QLatin1String("/sharedStrings")) && hasPart(target))
            sharedStringsPart = target;
    }
    sharedStringsRead = sharedStringsPart.isEmpty();
}

void XlsxPackage::readStyles(const QString &part)
{
    readXml(readPart(part), [&](XmlScanner &xml) {
        QHash<int, NumberFormatKind> custom;
        int depth = 1;
        int numFmtsDepth = -1;
        int cellXfsDepth = -1;
        for (;;) {
            const XmlScanner::Token token = xml.next();
            if (token == XmlScanner::Token::EndOfDocument)
                return;
            if (token == XmlScanner::Token::EndElement) {
                --depth;
                if (depth < numFmtsDepth)
                    numFmtsDepth = -1;
                if (depth < cellXfsDepth)
                    cellXfsDepth = -1;
                continue;
            }
            if (token != XmlScanner::Token::StartElement)
                continue;
            ++depth;
            const QByteArrayView name = xml.name();
            if (name == "numFmts") {
                numFmtsDepth = depth;
            } else if (name == "cellXfs") {
                cellXfsDepth = depth;
            } else if (name == "numFmt" && numFmtsDepth > 0 && depth == numFmtsDepth + 1) {
                custom.insert(xml.attributeText("numFmtId").toInt(), formatCodeKind(xml.attributeText("formatCode")));
            } else if (name == "xf" && cellXfsDepth > 0 && depth == cellXfsDepth + 1) {
                const int id = xml.attributeText("numFmtId").toInt();
                styleKinds.append(custom.value(id, builtInFormatKind(id)));
            }
        }
    });
}

bool XlsxPackage::cellValue(QByteArrayView type, int style, QByteArrayView value, bool hasValue,
                            const QString &inlineText, bool hasInline, Cell &cell) const
{
    if (type == "inlineStr") {
        if (!hasInline && !hasValue)
            return false;
        cell.type = CellType::Text;
        cell.text = hasInline ? inlineText : unescapedText(value);
        return true;
    }
    if (!hasValue)
        return false;
    if (type == "s") {
        const std::optional<qint64> index = wholeNumber(trimmed(value));
        if (!index || *index < 0 || *index >= sharedStrings.size())
            refuseDamaged(QStringLiteral("text partajat inexistent"));
        cell.type = CellType::Text;
        cell.text = sharedStrings.at(qsizetype(*index));
        return true;
    }
    if (type == "str") {
        cell.type = CellType::Text;
        cell.text = unescapedText(value);
        return true;
    }
    if (type == "b") {
        const QByteArrayView flag = trimmed(value);
        cell.type = CellType::Boolean;
        cell.number = (flag == "1" || flag == "true") ? 1 : 0;
        cell.text = cell.number != 0 ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    }
    if (type == "e") {
        cell.type = CellType::Error;
        cell.text = QString::fromUtf8(trimmed(value));
        return true;
    }
    if (type == "d") {
        const QString text = QString::fromUtf8(value);
        const QString iso = isoDateText(text);
        cell.type = iso.isEmpty() ? CellType::Text : CellType::Date;
        cell.text = iso.isEmpty() ? text : iso;
        return true;
    }
    // A number: an integer when its text is one that fits, else a decimal.
    const QByteArrayView digits = trimmed(value);
    if (digits.isEmpty())
        return false;
    const std::optional<qint64> whole = wholeNumber(digits);
    double number = 0;
    if (whole) {
        number = double(*whole);
    } else {
        const char *begin = digits.data();
        const char *end = begin + digits.size();
        if (*begin == '+' && digits.size() > 1)
            ++begin;
        const auto result = std::from_chars(begin, end, number);
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
            refuseDamaged(QStringLiteral("număr nevalid"));
    }
    cell.number = number;
    const NumberFormatKind kind = style >= 0 && style < styleKinds.size() ? styleKinds.at(style) : NumberFormatKind::Number;
    if (kind == NumberFormatKind::Date) {
        QString date = serialDateText(number, date1904);
        if (!date.isEmpty()) {
            cell.type = CellType::Date;
            cell.text = std::move(date);
            return true;
        }
    } else if (kind == NumberFormatKind::Time) {
        cell.type = CellType::Time;
        cell.text = serialTimeText(number);
        return true;
    }
    cell.type = whole ? CellType::Integer : CellType::Decimal;
    cell.text = whole ? integerText(*whole) : decimalText(number);
    return true;
}

struct SheetReading::State {
    enum class Phase { StringsUnpack, StringsRead, SheetUnpack, SheetRead, Done };

    XlsxPackage *package = nullptr;
    XlsxPackage::SheetRef ref;
    Phase phase = Phase::StringsUnpack;
    quint64 stringsSize = 0;
    quint64 sheetSize = 0;
    quint64 done = 0;

    std::unique_ptr<ZipArchive::Stream> stream;
    QByteArray bytes;
    std::optional<XmlScanner> xml;
    qsizetype readBefore = 0;
    QByteArray scratch;
    QList<QString> strings;

    QList<Row> rows; // in the order read
    bool rowsInOrder = true;
    Row current;
    bool inRow = false;
    bool rowInOrder = true;
    int lastRow = -1;
    qint64 cellCount = 0;

    void startUnpacking(const QString &part);
    bool unpack(); // true once the part is whole
    bool readStrings();
    bool readSheet();
    void readCell();
    void finishRow();
    Worksheet finish();
};

void SheetReading::State::startUnpacking(const QString &part)
{
    ZipArchive::ReadError error = ZipArchive::ReadError::None;
    const qint64 room = std::min(package->limits.maxPartBytes, package->limits.maxTotalBytes - package->bytesRead + 1);
    stream = package->zip.stream(package->entry(part), room, error);
    if (error == ZipArchive::ReadError::TooLarge && room < package->limits.maxPartBytes)
        package->count(package->limits.maxTotalBytes + 1);
    package->check(error);
    bytes.clear();
}

bool SheetReading::State::unpack()
{
    ZipArchive::ReadError error = ZipArchive::ReadError::None;
    const qsizetype before = bytes.size();
    const bool whole = stream->readSome(bytes, kUnpackSlice, error);
    const qint64 room = std::min(package->limits.maxPartBytes, package->limits.maxTotalBytes - package->bytesRead + 1);
    if (error == ZipArchive::ReadError::TooLarge && room < package->limits.maxPartBytes)
        package->count(package->limits.maxTotalBytes + 1);
    package->check(error);
    package->count(bytes.size() - before);
    done += quint64(bytes.size() - before);
    if (!whole)
        return false;
    stream.reset();
    try {
        xml.emplace(std::move(bytes));
        enterDocument(*xml);
    } catch (const XmlScanner::Error &e) {
        refuseXml(e);
    }
    bytes = QByteArray();
    readBefore = 0;
    return true;
}

bool SheetReading::State::readStrings()
{
    const XlsxLimits &limits = package->limits;
    const qsizetype stop = xml->position() + kReadSlice;
    bool end = false;
    while (xml->position() < stop) {
        const XmlScanner::Token token = xml->next();
        if (token == XmlScanner::Token::EndOfDocument) {
            end = true;
            break;
        }
        if (token != XmlScanner::Token::StartElement || xml->name() != "si")
            continue;
        if (strings.size() >= limits.maxSharedStrings)
            refuseTooLarge(QStringLiteral("mai mult de %1 texte").arg(limits.maxSharedStrings));
        strings.append(stringItem(*xml, scratch));
    }
    done += quint64(xml->position() - readBefore);
    readBefore = xml->position();
    return end;
}

void SheetReading::State::finishRow()
{
    inRow = false;
    if (current.cells.isEmpty())
        return;
    if (!rowInOrder)
        sortAndMerge(current.cells, [](const Cell &c) { return c.column; });
    if (!rows.isEmpty() && rows.constLast().index >= current.index)
        rowsInOrder = false;
    if (rows.size() >= package->limits.maxRows)
        refuseTooLarge(QStringLiteral("mai mult de %1 rânduri").arg(package->limits.maxRows));
    rows.append(std::move(current));
    current = Row();
}

void SheetReading::State::readCell()
{
    QByteArrayView ref;
    QByteArrayView type;
    QByteArrayView styleText;
    QByteArray refScratch;
    QByteArray typeScratch;
    QByteArray styleScratch;
    for (const XmlScanner::Attribute &a : xml->attributes()) {
        const QByteArrayView n = XmlScanner::localName(a.name);
        if (n == "r")
            ref = XmlScanner::valueOf(a, refScratch);
        else if (n == "t")
            type = XmlScanner::valueOf(a, typeScratch);
        else if (n == "s")
            styleText = XmlScanner::valueOf(a, styleScratch);
    }
    int column = current.cells.isEmpty() ? 0 : current.cells.constLast().column + 1;
    if (!ref.isEmpty()) {
        if (!parseReference(ref, column))
            refuseDamaged(QStringLiteral("referință de celulă nevalidă"));
    } else if (column >= kMaxColumns) {
        refuseDamaged(QStringLiteral("referință de celulă nevalidă"));
    }
    const std::optional<qint64> styleNumber = wholeNumber(styleText);
    const int style = styleNumber && *styleNumber >= 0 && *styleNumber < 1000000 ? int(*styleNumber) : -1;
    QByteArrayView value;
    QString inlineText;
    bool hasValue = false;
    bool hasInline = false;
    for (;;) {
        const XmlScanner::Token token = xml->next();
        if (token == XmlScanner::Token::EndElement)
            break; // </c>
        if (token != XmlScanner::Token::StartElement)
            continue;
        if (xml->name() == "v") {
            value = xml->elementText(scratch);
            hasValue = true;
        } else if (xml->name() == "is") {
            inlineText = stringItem(*xml, scratch);
            hasInline = true;
        } else {
            xml->skipElement();
        }
    }
    Cell cell;
    cell.column = column;
    if (!package->cellValue(type, style, value, hasValue, inlineText, hasInline, cell))
        return;
    if (++cellCount > package->limits.maxCells)
        refuseTooLarge(QStringLiteral("mai mult de %1 celule").arg(package->limits.maxCells));
    if (!current.cells.isEmpty() && current.cells.constLast().column >= column)
        rowInOrder = false;
    current.cells.append(std::move(cell));
}

bool SheetReading::State::readSheet()
{
    const qsizetype stop = xml->position() + kReadSlice;
    bool end = false;
    QByteArray rowScratch;
    while (xml->position() < stop) {
        const XmlScanner::Token token = xml->next();
        if (token == XmlScanner::Token::EndOfDocument) {
            end = true;
            break;
        }
        if (token == XmlScanner::Token::EndElement) {
            if (inRow && xml->name() == "row")
                finishRow();
            continue;
        }
        if (token != XmlScanner::Token::StartElement)
            continue;
        const QByteArrayView name = xml->name();
        if (name == "row") {
            if (inRow)
                finishRow();
            const QByteArrayView r = xml->attribute("r", rowScratch);
            qint64 index = lastRow + 1;
            if (!r.isEmpty()) {
                const std::optional<qint64> number = wholeNumber(trimmed(r));
                if (!number)
                    refuseDamaged(QStringLiteral("rând nevalid"));
                index = *number - 1;
            }
            if (index < 0 || index >= kMaxRows)
                refuseDamaged(QStringLiteral("rând nevalid"));
            lastRow = int(index);
            current = Row();
            current.index = int(index);
            inRow = true;
            rowInOrder = true;
            continue;
        }
        if (name == "c" && inRow)
            readCell();
    }
    done += quint64(xml->position() - readBefore);
    readBefore = xml->position();
    return end;
}

Worksheet SheetReading::State::finish()
{
    if (inRow)
        finishRow();
    if (!rowsInOrder) {
        // Rows out of order or read twice: sorted once, a row read twice
        // merged (its later cells win).
        std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.index < b.index; });
        QList<Row> merged;
        merged.reserve(rows.size());
        bool mergedAny = false;
        for (Row &row : rows) {
            if (!merged.isEmpty() && merged.constLast().index == row.index) {
                merged.last().cells.append(std::move(row.cells));
                mergedAny = true;
            } else {
                if (mergedAny) {
                    sortAndMerge(merged.last().cells, [](const Cell &c) { return c.column; });
                    mergedAny = false;
                }
                merged.append(std::move(row));
            }
        }
        if (mergedAny)
            sortAndMerge(merged.last().cells, [](const Cell &c) { return c.column; });
        rows = std::move(merged);
    }
    Worksheet sheet;
    sheet.name = ref.name;
    sheet.rows = std::move(rows);
    return sheet;
}

SheetReading::SheetReading(std::unique_ptr<State> state)
    : d(std::move(state))
{
}

SheetReading::~SheetReading() = default;

bool SheetReading::step()
{
    using Phase = State::Phase;
    try {
        switch (d->phase) {
        case Phase::StringsUnpack:
            if (d->package->sharedStringsRead) {
                d->phase = Phase::SheetUnpack;
                d->startUnpacking(d->ref.part);
            } else if (d->unpack()) {
                d->phase = Phase::StringsRead;
            }
            return false;
        case Phase::StringsRead:
            if (d->readStrings()) {
                d->xml.reset();
                d->package->sharedStrings = std::move(d->strings);
                d->package->sharedStringsRead = true;
                d->phase = Phase::SheetUnpack;
                d->startUnpacking(d->ref.part);
            }
            return false;
        case Phase::SheetUnpack:
            if (d->unpack())
                d->phase = Phase::SheetRead;
            return false;
        case Phase::SheetRead:
            if (d->readSheet()) {
                d->xml.reset();
                d->phase = Phase::Done;
                return true;
            }
            return false;
        case Phase::Done:
            return true;
        }
    } catch (const XmlScanner::Error &error) {
        refuseXml(error);
    }
    return true;
}

int SheetReading::percent() const
{
    const quint64 total = 2 * (d->stringsSize + d->sheetSize);
    if (d->phase == State::Phase::Done)
        return 100;
    return total == 0 ? 0 : int(std::min<quint64>(99, d->done * 100 / total));
}

Worksheet SheetReading::take()
{
    return d->finish();
}

XlsxReader::XlsxReader(QByteArray bytes, XlsxLimits limits)
    : m(std::make_unique<XlsxPackage>())
{
    m->limits = limits;
    if (bytes.size() > limits.maxFileBytes)
        refuseTooLarge(QStringLiteral("fișierul depășește %1 MiB").arg(mebibytes(limits.maxFileBytes)));
    bool tooMany = false;
    if (!m->zip.open(bytes, limits.maxEntries, &tooMany)) {
        if (tooMany)
            refuseTooLarge(QStringLiteral("mai mult de %1 fișiere în arhivă").arg(limits.maxEntries));
        refuseNotWorkbook();
    }
    m->readWorkbook();
}

XlsxReader::~XlsxReader() = default;

std::unique_ptr<XlsxReader> XlsxReader::fromFile(const QString &path, XlsxLimits limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw XlsxError(QStringLiteral("Fișierul nu poate fi citit."));
    if (file.size() > limits.maxFileBytes)
        refuseTooLarge(QStringLiteral("fișierul depășește %1 MiB").arg(mebibytes(limits.maxFileBytes)));
    QByteArray bytes = file.read(limits.maxFileBytes + 1);
    return std::make_unique<XlsxReader>(std::move(bytes), limits);
}

bool XlsxReader::date1904() const
{
    return m->date1904;
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const XlsxPackage::SheetRef &ref : m->sheets)
        names << ref.name;
    return names;
}

std::unique_ptr<SheetReading> XlsxReader::readSheet(int index)
{
    if (index < 0 || index >= m->sheets.size())
        refuseDamaged(QStringLiteral("foaie inexistentă"));
    auto state = std::make_unique<SheetReading::State>();
    state->package = m.get();
    state->ref = m->sheets.at(index);
    state->sheetSize = m->entry(state->ref.part).size;
    if (!m->sharedStringsRead) {
        state->stringsSize = m->entry(m->sharedStringsPart).size;
        state->startUnpacking(m->sharedStringsPart);
    }
    return std::unique_ptr<SheetReading>(new SheetReading(std::move(state)));
}

Worksheet XlsxReader::sheet(int index)
{
    const std::unique_ptr<SheetReading> reading = readSheet(index);
    while (!reading->step()) {
    }
    return reading->take();
}

} // namespace zentrix::office
