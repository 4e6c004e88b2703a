#include "services/xlsx/xlsx_reader.h"

#include "services/xlsx/xlsx_cell_text.h"
#include "services/xlsx/zip_archive.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace zentrix::xlsx {

namespace {

constexpr int kMaxRows = 1048576; // the format's own limits
constexpr int kMaxColumns = 16384;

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

// Moves to the root element, refusing a DOCTYPE on the way.
void enterDocument(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            throw XlsxError(QStringLiteral("Registrul Excel conține o declarație DOCTYPE, care nu este acceptată."));
        if (token == QXmlStreamReader::StartElement)
            return;
    }
    refuseDamaged(QStringLiteral("XML nevalid"));
}

void checkParsed(const QXmlStreamReader &xml)
{
    if (xml.hasError())
        refuseDamaged(QStringLiteral("XML nevalid"));
}

// An attribute by local name, whatever its namespace.
QString attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == name)
            return a.value().toString();
    return {};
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

// The text of a string item (<si> or <is>): its <t>, or the <t> of each
// rich-text run joined; phonetic runs left out. The reader stands on the
// item's start and ends on its end.
QString stringItem(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == u"t") {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == u"rPh" || name == u"phoneticPr") {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return unescapeText(std::move(text));
}

// "B12" as column 1 and row 11; false for anything else.
bool parseReference(QStringView ref, int &column, int &row)
{
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && i < 4) {
        const char16_t c = ref.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            col = col * 26 + (c - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            col = col * 26 + (c - u'a' + 1);
        else
            break;
        ++i;
    }
    if (i == 0 || col > kMaxColumns)
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > kMaxRows)
        return false;
    column = col - 1;
    row = r - 1;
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

struct XlsxReader::Package {
    struct SheetRef {
        QString name;
        QString part;
    };

    XlsxLimits limits;
    ZipArchive zip;
    qint64 bytesRead = 0;
    bool date1904 = false;
    QList<SheetRef> sheets;
    QStringList sharedStrings;
    QList<NumberFormatKind> styleKinds; // by cell format index

    bool hasPart(const QString &name) const { return zip.find(name) != nullptr; }
    QByteArray readPart(const QString &name);
    QHash<QString, std::pair<QString, QString>> relationships(const QString &part); // id -> (type, target)
    void readWorkbook();
    void readStyles(const QString &part);
    void readSharedStrings(const QString &part);
    Worksheet readSheet(const SheetRef &ref);
    bool cellValue(QStringView type, int style, const QString &value, bool hasValue, const QString &inlineText,
                   bool hasInline, Cell &cell) const;
};

QByteArray XlsxReader::Package::readPart(const QString &name)
{
    const ZipArchive::Entry *entry = zip.find(name);
    if (!entry)
        refuseDamaged(QStringLiteral("lipsește o parte a registrului"));
    ZipArchive::ReadError error = ZipArchive::ReadError::None;
    QByteArray data = zip.read(*entry, limits.maxPartBytes, error);
    switch (error) {
    case ZipArchive::ReadError::None:
        break;
    case ZipArchive::ReadError::TooLarge:
        refuseTooLarge(QStringLiteral("o parte depășește %1 MiB").arg(mebibytes(limits.maxPartBytes)));
    case ZipArchive::ReadError::Encrypted:
        throw XlsxError(QStringLiteral("Registrul Excel este protejat cu parolă."));
    case ZipArchive::ReadError::Unsupported:
    case ZipArchive::ReadError::Damaged:
        refuseDamaged(QStringLiteral("arhivă nevalidă"));
    }
    bytesRead += data.size();
    if (bytesRead > limits.maxTotalBytes)
        refuseTooLarge(QStringLiteral("conținutul depășește %1 MiB").arg(mebibytes(limits.maxTotalBytes)));
    return data;
}

QHash<QString, std::pair<QString, QString>> XlsxReader::Package::relationships(const QString &part)
{
    const QString folder = folderOf(part);
    const QString relsPart = folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
    QHash<QString, std::pair<QString, QString>> result;
    if (!hasPart(relsPart))
        return result;
    QXmlStreamReader xml(readPart(relsPart));
    enterDocument(xml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        if (attribute(xml, QLatin1StringView("TargetMode")) == u"External")
            continue;
        result.insert(attribute(xml, QLatin1StringView("Id")),
                      {attribute(xml, QLatin1StringView("Type")),
                       resolveTarget(folder, attribute(xml, QLatin1StringView("Target")))});
    }
    checkParsed(xml);
    return result;
}

void XlsxReader::Package::readWorkbook()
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
    {
        QXmlStreamReader xml(readPart(workbook));
        enterDocument(xml);
        if (xml.name() != u"workbook")
            refuseNotWorkbook();
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"workbookPr") {
                const QString flag = attribute(xml, QLatin1StringView("date1904"));
                date1904 = flag == u"1" || flag == u"true";
            } else if (xml.name() == u"sheet") {
                if (sheetIds.size() >= limits.maxSheets)
                    refuseTooLarge(QStringLiteral("mai mult de %1 foi").arg(limits.maxSheets));
                QString id;
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                        id = a.value().toString();
                sheetIds.append({attribute(xml, QLatin1StringView("name")), id});
            }
        }
        checkParsed(xml);
    }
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
            readSharedStrings(target);
    }
}

void XlsxReader::Package::readStyles(const QString &part)
{
    QXmlStreamReader xml(readPart(part));
    enterDocument(xml);
    QHash<int, NumberFormatKind> custom;
    int depth = 0;
    int numFmtsDepth = -1;
    int cellXfsDepth = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (depth < numFmtsDepth)
                numFmtsDepth = -1;
            if (depth < cellXfsDepth)
                cellXfsDepth = -1;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = xml.name();
        if (name == u"numFmts") {
            numFmtsDepth = depth;
        } else if (name == u"cellXfs") {
            cellXfsDepth = depth;
        } else if (name == u"numFmt" && numFmtsDepth > 0 && depth == numFmtsDepth + 1) {
            custom.insert(attribute(xml, QLatin1StringView("numFmtId")).toInt(),
                          formatCodeKind(attribute(xml, QLatin1StringView("formatCode"))));
        } else if (name == u"xf" && cellXfsDepth > 0 && depth == cellXfsDepth + 1) {
            const int id = attribute(xml, QLatin1StringView("numFmtId")).toInt();
            styleKinds.append(custom.value(id, builtInFormatKind(id)));
        }
    }
    checkParsed(xml);
}

void XlsxReader::Package::readSharedStrings(const QString &part)
{
    QXmlStreamReader xml(readPart(part));
    enterDocument(xml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
            continue;
        if (sharedStrings.size() >= limits.maxSharedStrings)
            refuseTooLarge(QStringLiteral("mai mult de %1 texte").arg(limits.maxSharedStrings));
        sharedStrings.append(stringItem(xml));
    }
    checkParsed(xml);
}

bool XlsxReader::Package::cellValue(QStringView type, int style, const QString &value, bool hasValue,
                                    const QString &inlineText, bool hasInline, Cell &cell) const
{
    if (type == u"inlineStr") {
        if (!hasInline && !hasValue)
            return false;
        cell.type = CellType::Text;
        cell.text = hasInline ? inlineText : unescapeText(value);
        return true;
    }
    if (!hasValue)
        return false;
    if (type == u"s") {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= sharedStrings.size())
            refuseDamaged(QStringLiteral("text partajat inexistent"));
        cell.type = CellType::Text;
        cell.text = sharedStrings.at(index);
        return true;
    }
    if (type == u"str") {
        cell.type = CellType::Text;
        cell.text = unescapeText(value);
        return true;
    }
    if (type == u"b") {
        const QString flag = value.trimmed();
        cell.type = CellType::Boolean;
        cell.number = (flag == QLatin1String("1") || flag == QLatin1String("true")) ? 1 : 0;
        cell.text = cell.number != 0 ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    }
    if (type == u"e") {
        cell.type = CellType::Error;
        cell.text = value.trimmed();
        return true;
    }
    if (type == u"d") {
        const QString iso = isoDateText(value);
        cell.type = iso.isEmpty() ? CellType::Text : CellType::Date;
        cell.text = iso.isEmpty() ? value : iso;
        return true;
    }
    // A number: an integer when its text is one that fits, else a decimal.
    const QString digits = value.trimmed();
    if (digits.isEmpty())
        return false;
    bool integer = digits.size() <= 20;
    for (qsizetype i = 0; integer && i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        integer = c.isDigit() || (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.size() > 1);
    }
    qint64 whole = 0;
    if (integer)
        whole = digits.toLongLong(&integer);
    double number = 0;
    if (integer) {
        number = double(whole);
    } else {
        bool ok = false;
        number = digits.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            refuseDamaged(QStringLiteral("număr nevalid"));
    }
    cell.number = number;
    const NumberFormatKind kind = style >= 0 && style < styleKinds.size() ? styleKinds.at(style) : NumberFormatKind::Number;
    if (kind == NumberFormatKind::Date) {
        const QString date = serialDateText(number, date1904);
        if (!date.isEmpty()) {
            cell.type = CellType::Date;
            cell.text = date;
            return true;
        }
    } else if (kind == NumberFormatKind::Time) {
        cell.type = CellType::Time;
        cell.text = serialTimeText(number);
        return true;
    }
    cell.type = integer ? CellType::Integer : CellType::Decimal;
    cell.text = integer ? integerText(whole) : decimalText(number);
    return true;
}

Worksheet XlsxReader::Package::readSheet(const SheetRef &ref)
{
    Worksheet sheet;
    sheet.name = ref.name;
    QXmlStreamReader xml(readPart(ref.part));
    enterDocument(xml);
    qint64 cellCount = 0;
    int lastRow = -1;
    Row current;
    bool inRow = false;
    bool rowSorted = true;

    const auto finishRow = [&] {
        inRow = false;
        if (current.cells.isEmpty())
            return;
        if (!rowSorted)
            sortAndMerge(current.cells, [](const Cell &c) { return c.column; });
        if (sheet.rows.isEmpty() || sheet.rows.constLast().index < current.index) {
            sheet.rows.append(std::move(current));
        } else {
            // Rows out of order: put the row in its place, merging a row
            // that came twice.
            const auto it = std::lower_bound(sheet.rows.begin(), sheet.rows.end(), current.index,
                                             [](const Row &r, int i) { return r.index < i; });
            if (it != sheet.rows.end() && it->index == current.index) {
                it->cells.append(std::move(current.cells));
                sortAndMerge(it->cells, [](const Cell &c) { return c.column; });
            } else {
                sheet.rows.insert(it, std::move(current));
            }
        }
        current = Row();
    };

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (inRow && xml.name() == u"row")
                finishRow();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"row") {
            if (inRow)
                finishRow();
            const QString r = attribute(xml, QLatin1StringView("r"));
            int index = lastRow + 1;
            if (!r.isEmpty()) {
                bool ok = false;
                index = r.toInt(&ok) - 1;
                if (!ok)
                    refuseDamaged(QStringLiteral("rând nevalid"));
            }
            if (index < 0 || index >= kMaxRows)
                refuseDamaged(QStringLiteral("rând nevalid"));
            lastRow = index;
            current = Row();
            current.index = index;
            inRow = true;
            rowSorted = true;
            continue;
        }
        if (name != u"c" || !inRow)
            continue;

        // One copy of the attributes per cell: r, t and s read in one pass.
        const QXmlStreamAttributes attributes = xml.attributes();
        QStringView ref;
        QStringView type;
        QStringView styleText;
        for (const QXmlStreamAttribute &a : attributes) {
            const QStringView n = a.name();
            if (n == u"r")
                ref = a.value();
            else if (n == u"t")
                type = a.value();
            else if (n == u"s")
                styleText = a.value();
        }
        int column = current.cells.isEmpty() ? 0 : current.cells.constLast().column + 1;
        if (!ref.isEmpty()) {
            int refRow = 0;
            if (!parseReference(ref, column, refRow))
                refuseDamaged(QStringLiteral("referință de celulă nevalidă"));
        } else if (column >= kMaxColumns) {
            refuseDamaged(QStringLiteral("referință de celulă nevalidă"));
        }
        const int style = styleText.isEmpty() ? -1 : styleText.toInt();
        QString value;
        QString inlineText;
        bool hasValue = false;
        bool hasInline = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType inner = xml.readNext();
            if (inner == QXmlStreamReader::EndElement)
                break; // </c>
            if (inner != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"v") {
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                hasValue = true;
            } else if (xml.name() == u"is") {
                inlineText = stringItem(xml);
                hasInline = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        Cell cell;
        cell.column = column;
        if (!cellValue(type, style, value, hasValue, inlineText, hasInline, cell))
            continue;
        if (++cellCount > limits.maxCells)
            refuseTooLarge(QStringLiteral("mai mult de %1 celule").arg(limits.maxCells));
        if (!current.cells.isEmpty() && current.cells.constLast().column >= column)
            rowSorted = false;
        current.cells.append(std::move(cell));
    }
    checkParsed(xml);
    if (inRow)
        finishRow();
    return sheet;
}

XlsxReader::XlsxReader(QByteArray bytes, XlsxLimits limits)
    : m(std::make_unique<Package>())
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
    for (const Package::SheetRef &ref : m->sheets)
        names << ref.name;
    return names;
}

Worksheet XlsxReader::sheet(int index)
{
    if (index < 0 || index >= m->sheets.size())
        refuseDamaged(QStringLiteral("foaie inexistentă"));
    return m->readSheet(m->sheets.at(index));
}

} // namespace zentrix::xlsx
