#include "services/office/docx_package.h"

#include "services/office/xml_scanner.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace zentrix::office {

namespace {

QString docxMebibytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

[[noreturn]] void docxRefuseTooLarge(const QString &what)
{
    throw DocxError(QStringLiteral("Documentul Word depășește limitele acceptate (%1).").arg(what), true);
}

[[noreturn]] void docxRefuseFilledTooLarge(const QString &what)
{
    throw DocxError(QStringLiteral("Documentul Word completat depășește limitele acceptate (%1).").arg(what), true);
}

[[noreturn]] void docxRefuseDamaged(const QString &what)
{
    throw DocxError(QStringLiteral("Documentul Word este deteriorat (%1).").arg(what));
}

} // namespace

DocxError::DocxError(QString reason, bool tooLarge)
    : m_reason(std::move(reason)), m_tooLarge(tooLarge)
{
}

QString DocxError::text() const
{
    return m_reason;
}

DocxPackage::DocxPackage(const QByteArray &bytes, DocxLimits limits)
    : m_limits(limits)
{
    if (bytes.size() > m_limits.maxFileBytes)
        docxRefuseTooLarge(QStringLiteral("fișierul depășește %1 MiB").arg(docxMebibytes(m_limits.maxFileBytes)));
    bool tooMany = false;
    if (!m_zip.open(bytes, m_limits.maxEntries, &tooMany)) {
        if (tooMany)
            docxRefuseTooLarge(QStringLiteral("mai mult de %1 fișiere în arhivă").arg(m_limits.maxEntries));
        throw DocxError(QStringLiteral("Fișierul nu este un document Word .docx valid."));
    }
    // What the archive declares, before anything is unpacked.
    for (const ZipArchive::Entry &entry : m_zip.entries()) {
        const qint64 cap = isXmlPart(entry) ? m_limits.maxPartBytes : m_limits.maxMediaBytes;
        if (entry.size > quint64(cap))
            docxRefuseTooLarge(QStringLiteral("o parte depășește %1 MiB").arg(docxMebibytes(cap)));
        m_declared += qint64(entry.size);
        if (m_declared > m_limits.maxTotalBytes)
            docxRefuseTooLarge(QStringLiteral("conținutul depășește %1 MiB").arg(docxMebibytes(m_limits.maxTotalBytes)));
    }
}

bool DocxPackage::isXmlPart(const ZipArchive::Entry &entry)
{
    return entry.name.endsWith(QLatin1StringView(".xml"), Qt::CaseInsensitive)
           || entry.name.endsWith(QLatin1StringView(".rels"), Qt::CaseInsensitive);
}

bool DocxPackage::isDirectory(const ZipArchive::Entry &entry)
{
    return entry.name.endsWith(QLatin1Char('/'));
}

QByteArray DocxPackage::read(const ZipArchive::Entry &entry)
{
    const qint64 room = m_limits.maxTotalBytes - m_bytesRead;
    const qint64 cap = isXmlPart(entry) ? m_limits.maxPartBytes : m_limits.maxMediaBytes;
    ZipArchive::ReadError error = ZipArchive::ReadError::None;
    QByteArray data = m_zip.read(entry, std::min(cap, room), error);
    switch (error) {
    case ZipArchive::ReadError::None:
        break;
    case ZipArchive::ReadError::TooLarge:
        if (room < cap)
            docxRefuseTooLarge(QStringLiteral("conținutul depășește %1 MiB").arg(docxMebibytes(m_limits.maxTotalBytes)));
        docxRefuseTooLarge(QStringLiteral("o parte depășește %1 MiB").arg(docxMebibytes(cap)));
    case ZipArchive::ReadError::Encrypted:
        throw DocxError(QStringLiteral("Documentul Word este protejat cu parolă."));
    case ZipArchive::ReadError::Unsupported:
    case ZipArchive::ReadError::Damaged:
        docxRefuseDamaged(QStringLiteral("arhivă nevalidă"));
    }
    m_bytesRead += data.size();
    return data;
}

QByteArray DocxPackage::readPart(const QString &name)
{
    for (const ZipArchive::Entry &entry : m_zip.entries())
        if (entry.name == name)
            return read(entry);
    docxRefuseDamaged(QStringLiteral("lipsește %1").arg(name));
}

QStringList DocxPackage::paragraphTexts(const QByteArray &partXml)
{
    QStringList paragraphs;
    QList<QByteArray> open; // the paragraphs being read, innermost last
    QByteArray scratch;
    int inText = 0; // depth inside a "t" element
    try {
        XmlScanner xml(partXml);
        for (;;) {
            const XmlScanner::Token token = xml.next();
            if (token == XmlScanner::Token::EndOfDocument)
                break;
            if (token == XmlScanner::Token::StartElement) {
                const QByteArrayView name = xml.name();
                if (name == "p")
                    open.append(QByteArray());
                else if (name == "t")
                    ++inText;
                else if (!open.isEmpty() && name == "tab")
                    open.last().append('\t');
                else if (!open.isEmpty() && (name == "br" || name == "cr"))
                    open.last().append('\n');
            } else if (token == XmlScanner::Token::EndElement) {
                const QByteArrayView name = xml.name();
                if (name == "p" && !open.isEmpty())
                    paragraphs << QString::fromUtf8(open.takeLast());
                else if (name == "t" && inText > 0)
                    --inText;
            } else if (token == XmlScanner::Token::Text && inText > 0 && !open.isEmpty()) {
                open.last().append(xml.text(scratch));
            }
        }
    } catch (const XmlScanner::Error &error) {
        if (error.doctype())
            throw DocxError(QStringLiteral("Documentul Word conține o declarație DOCTYPE, care nu este acceptată."));
        docxRefuseDamaged(QStringLiteral("XML nevalid"));
    }
    return paragraphs;
}

void DocxWrittenSize::addPart(const ZipArchive::Entry &entry, qint64 bytes)
{
    const qint64 cap = DocxPackage::isXmlPart(entry) ? m_limits.maxPartBytes : m_limits.maxMediaBytes;
    if (bytes > cap)
        docxRefuseFilledTooLarge(QStringLiteral("o parte depășește %1 MiB").arg(docxMebibytes(cap)));
    m_total += bytes;
    if (m_total > m_limits.maxTotalBytes)
        docxRefuseFilledTooLarge(
            QStringLiteral("conținutul depășește %1 MiB").arg(docxMebibytes(m_limits.maxTotalBytes)));
}

void DocxWrittenSize::checkFile(qint64 bytes) const
{
    if (bytes > m_limits.maxFileBytes)
        docxRefuseFilledTooLarge(QStringLiteral("fișierul depășește %1 MiB").arg(docxMebibytes(m_limits.maxFileBytes)));
}

bool isDocxPackage(const QByteArray &bytes)
{
    if (!bytes.startsWith(QByteArrayLiteral("PK\x03\x04")))
        return false;
    ZipArchive zip;
    if (!zip.open(bytes, DocxLimits().maxEntries))
        return false;
    return zip.find(QStringLiteral("[Content_Types].xml")) && zip.find(QStringLiteral("word/document.xml"));
}

namespace {

// Whether a processing instruction whose target is "xml" in any case (the
// declaration's reserved name) starts at or after `from`: only the part's
// very start may hold a declaration.
bool reservedInstructionFrom(QByteArrayView bytes, qsizetype from)
{
    for (qsizetype at = bytes.indexOf("<?", from); at >= 0; at = bytes.indexOf("<?", at + 2)) {
        const QByteArrayView rest = bytes.sliced(at + 2);
        if (rest.size() < 3 || (rest[0] | 0x20) != 'x' || (rest[1] | 0x20) != 'm' || (rest[2] | 0x20) != 'l')
            continue;
        if (rest.size() == 3)
            return true;
        const char after = rest[3];
        if (after == '?' || after == ' ' || after == '\t' || after == '\r' || after == '\n')
            return true;
    }
    return false;
}

} // namespace

void checkDocxDeclaration(const QByteArray &bytes, const QString &partName)
{
    // The start of the part as UTF-8 text: a declaration is short.
    constexpr qsizetype kStart = 1024;
    QByteArray start;
    bool utf16 = false;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        utf16 = true;
        QStringDecoder decoder(QStringDecoder::Utf16);
        start = QString(decoder.decode(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), kStart * 2)))).toUtf8();
    } else {
        start = bytes.left(kStart + 3);
        if (start.startsWith("\xEF\xBB\xBF"))
            start.remove(0, 3);
    }
    const auto broken = [&partName] {
        docxRefuseDamaged(QStringLiteral("%1 nu este XML valid").arg(partName));
    };
    // A declaration anywhere but at the very start is refused, as the
    // scanner refuses it.
    const QByteArray trimmed = start.trimmed();
    const bool declarationFirst = trimmed.size() >= 5 && trimmed.first(5).toLower() == "<?xml"
                                  && (trimmed.size() == 5 || trimmed.at(5) == '?' || trimmed.at(5) == ' '
                                      || trimmed.at(5) == '\t' || trimmed.at(5) == '\r' || trimmed.at(5) == '\n');
    // The bytes of the part as they came, where a second declaration is
    // looked for (a part in UTF-16 is read by its start only).
    const qsizetype markLength = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (!declarationFirst) {
        if (!utf16 && reservedInstructionFrom(bytes, markLength))
            broken();
        return;
    }
    if (!start.startsWith("<?xml"))
        broken();
    const qsizetype end = start.indexOf("?>");
    if (end < 0)
        broken();
    if (!utf16 && reservedInstructionFrom(bytes, markLength + end + 2))
        broken();
    const QByteArray declaration = start.first(end + 2);
    try {
        XmlScanner scanner(declaration + "<r/>");
        while (scanner.next() != XmlScanner::Token::EndOfDocument) {
        }
    } catch (const XmlScanner::Error &) {
        broken();
    }
    static const QRegularExpression encodingOf(QStringLiteral(R"(\sencoding\s*=\s*(["'])([^"']*)\1)"));
    const QRegularExpressionMatch match = encodingOf.match(QString::fromUtf8(declaration));
    if (!match.hasMatch())
        return;
    const QString encoding = match.captured(2).toLower();
    if (encoding == QLatin1String("utf-8") || (utf16 && encoding == QLatin1String("utf-16")))
        return;
    docxRefuseDamaged(QStringLiteral("%1 nu este codificat UTF-8").arg(partName));
}

void checkDocxUtf8(const QByteArray &bytes, const QString &partName)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = at + bytes.size();
    while (at != end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // no overlong form
            else if (lead == 0xED)
                high = 0x9F; // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F; // at most U+10FFFF
        } else {
            docxRefuseDamaged(QStringLiteral("%1 nu este text UTF-8 valid").arg(partName));
        }
        if (end - at < length || at[1] < low || at[1] > high)
            docxRefuseDamaged(QStringLiteral("%1 nu este text UTF-8 valid").arg(partName));
        for (int i = 2; i < length; ++i)
            if (at[i] < 0x80 || at[i] > 0xBF)
                docxRefuseDamaged(QStringLiteral("%1 nu este text UTF-8 valid").arg(partName));
        at += length;
    }
}

} // namespace zentrix::office
