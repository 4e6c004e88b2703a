#include "services/office/xml_scanner.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace zentrix::office {

namespace {

// Far deeper than any office part nests; a part nested deeper is refused
// rather than held element by element.
constexpr qsizetype kMaxDepth = 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

bool isNameStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool allSpace(QByteArrayView text)
{
    for (const char c : text)
        if (!isSpace(c))
            return false;
    return true;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference at raw[at] ('&'): appends what it stands for and answers
// the index past its ';'. Throws for an unknown or malformed one.
qsizetype appendReference(QByteArrayView raw, qsizetype at, QByteArray &out)
{
    const qsizetype semicolon = raw.indexOf(';', at + 1);
    if (semicolon < 0 || semicolon - at > 12)
        throw XmlScanner::Error(false);
    const QByteArrayView ref = raw.sliced(at + 1, semicolon - at - 1);
    if (ref == "amp")
        out.append('&');
    else if (ref == "lt")
        out.append('<');
    else if (ref == "gt")
        out.append('>');
    else if (ref == "quot")
        out.append('"');
    else if (ref == "apos")
        out.append('\'');
    else if (ref.size() >= 2 && ref.at(0) == '#') {
        const bool hex = ref.at(1) == 'x';
        const QByteArrayView digits = ref.sliced(hex ? 2 : 1);
        if (digits.isEmpty())
            throw XmlScanner::Error(false);
        char32_t code = 0;
        for (const char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                throw XmlScanner::Error(false);
            code = code * (hex ? 16 : 10) + char32_t(d);
            if (code > 0x10FFFF)
                throw XmlScanner::Error(false);
        }
        if (!isXmlChar(code))
            throw XmlScanner::Error(false);
        appendUtf8(out, code);
    } else {
        throw XmlScanner::Error(false);
    }
    return semicolon + 1;
}

// Appends raw decoded: references replaced, line ends as "\n" and, in an
// attribute, tabs and line ends as spaces; a CDATA section only has its
// line ends normalised.
void decodeInto(QByteArrayView raw, QByteArray &out, bool attribute, bool cdata)
{
    out.reserve(out.size() + raw.size());
    for (qsizetype i = 0; i < raw.size();) {
        const char c = raw.at(i);
        if (c == '&' && !cdata) {
            i = appendReference(raw, i, out);
            continue;
        }
        if (c == '\r') {
            out.append(attribute ? ' ' : '\n');
            i += (i + 1 < raw.size() && raw.at(i + 1) == '\n') ? 2 : 1;
            continue;
        }
        out.append(attribute && (c == '\n' || c == '\t') ? ' ' : c);
        ++i;
    }
}

bool needsDecoding(QByteArrayView raw, bool attribute)
{
    for (const char c : raw)
        if (c == '&' || c == '\r' || (attribute && (c == '\n' || c == '\t')))
            return true;
    return false;
}

// Whether the bytes (UTF-8) hold a character XML 1.0 never allows, raw: a
// C0 control other than tab, line feed and carriage return, U+FFFE, U+FFFF
// or a surrogate. Blocks with no byte below 0x20 and none from 0xED up are
// passed over whole, in a loop the compiler turns into vector code; only a
// block that may hold one is looked at byte by byte.
bool holdsForbiddenCharacter(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    const auto forbiddenAt = [p, n](qsizetype i) {
        const unsigned char c = p[i];
        if (c < 0x20)
            return c != 0x9 && c != 0xA && c != 0xD;
        if (c == 0xED) // U+D800-U+DFFF: ED A0..BF
            return i + 1 < n && p[i + 1] >= 0xA0 && p[i + 1] <= 0xBF;
        if (c == 0xEF) // U+FFFE, U+FFFF: EF BF BE, EF BF BF
            return i + 2 < n && p[i + 1] == 0xBF && (p[i + 2] == 0xBE || p[i + 2] == 0xBF);
        return false;
    };
    constexpr qsizetype kBlock = 64;
    qsizetype at = 0;
    for (; at + kBlock <= n; at += kBlock) {
        unsigned char suspect = 0;
        for (qsizetype i = 0; i < kBlock; ++i) {
            const unsigned char c = p[at + i];
            suspect |= static_cast<unsigned char>((c < 0x20) | (c >= 0xED));
        }
        if (suspect) {
            for (qsizetype i = at; i < at + kBlock; ++i)
                if (forbiddenAt(i))
                    return true;
        }
    }
    for (; at < n; ++at)
        if (forbiddenAt(at))
            return true;
    return false;
}

// Whether two of a start tag's attributes bear the same name (as written:
// prefixes are not resolved).
bool repeatsAName(const QList<XmlScanner::Attribute> &attributes)
{
    const qsizetype n = attributes.size();
    if (n < 2)
        return false;
    if (n <= 16) {
        for (qsizetype i = 1; i < n; ++i)
            for (qsizetype j = 0; j < i; ++j)
                if (attributes.at(i).name == attributes.at(j).name)
                    return true;
        return false;
    }
    QVarLengthArray<QByteArrayView, 64> names;
    names.reserve(n);
    for (const XmlScanner::Attribute &attribute : attributes)
        names.append(attribute.name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

} // namespace

XmlScanner::XmlScanner(QByteArray xml)
{
    if (xml.startsWith("\xEF\xBB\xBF")) {
        xml.remove(0, 3);
    } else if (xml.startsWith("\xFF\xFE") || xml.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(xml.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(QByteArrayView(xml).sliced(2));
        xml = text.toUtf8();
    } else if (xml.size() >= 2 && (xml.at(0) == '\0' || xml.at(1) == '\0')) {
        fail(); // UTF-16 or UTF-32 without a byte-order mark
    }
    if (holdsForbiddenCharacter(xml))
        fail();
    m_bytes = std::move(xml);
    m_begin = m_bytes.constData();
    m_at = m_begin;
    m_end = m_begin + m_bytes.size();
}

void XmlScanner::fail()
{
    throw Error(false);
}

QByteArrayView XmlScanner::readName()
{
    const char *start = m_at;
    if (m_at == m_end || !isNameStart(static_cast<unsigned char>(*m_at)))
        fail();
    ++m_at;
    while (m_at != m_end && isNameChar(static_cast<unsigned char>(*m_at)))
        ++m_at;
    return QByteArrayView(start, m_at - start);
}

void XmlScanner::skipPast(QByteArrayView marker)
{
    const qsizetype found = QByteArrayView(m_at, m_end - m_at).indexOf(marker);
    if (found < 0)
        fail();
    m_at += found + marker.size();
}

// At "<?": the XML declaration, which only the document's very start may
// hold and whose parts come in their fixed order, or another processing
// instruction, passed over. A target named "xml" in any case elsewhere is
// reserved, and so refused.
void XmlScanner::readInstruction()
{
    const bool atStart = m_at == m_begin;
    m_at += 2;
    const QByteArrayView target = readName();
    const bool reserved = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm'
                          && (target[2] | 0x20) == 'l';
    if (!reserved) {
        if (m_at != m_end && *m_at == '?') {
            skipPast("?>");
            return;
        }
        if (m_at == m_end || !isSpace(*m_at))
            fail();
        skipPast("?>");
        return;
    }
    if (!atStart || target != "xml")
        fail();
    readDeclaration();
}

// After "<?xml": version, then an optional encoding and an optional
// standalone, each after white space, then "?>".
void XmlScanner::readDeclaration()
{
    const auto blanks = [this] {
        const char *from = m_at;
        while (m_at != m_end && isSpace(*m_at))
            ++m_at;
        return m_at != from;
    };
    // S? "=" S? then a quoted value, answered without its quotes.
    const auto value = [this, &blanks] {
        blanks();
        if (m_at == m_end || *m_at != '=')
            fail();
        ++m_at;
        blanks();
        if (m_at == m_end || (*m_at != '"' && *m_at != '\''))
            fail();
        const char quote = *m_at++;
        const char *start = m_at;
        while (m_at != m_end && *m_at != quote && *m_at != '<' && *m_at != '>')
            ++m_at;
        if (m_at == m_end || *m_at != quote)
            fail();
        const QByteArrayView v(start, m_at - start);
        ++m_at;
        return v;
    };
    const auto keyword = [this](QByteArrayView word) {
        if (QByteArrayView(m_at, m_end - m_at).startsWith(word)) {
            m_at += word.size();
            return true;
        }
        return false;
    };
    if (!blanks() || !keyword("version"))
        fail();
    const QByteArrayView version = value();
    if (version.size() < 3 || !version.startsWith("1.")
        || !std::all_of(version.begin() + 2, version.end(), [](char c) { return c >= '0' && c <= '9'; }))
        fail();
    bool spaced = blanks();
    if (spaced && keyword("encoding")) {
        const QByteArrayView encoding = value();
        const auto encodingChar = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
                   || c == '-';
        };
        if (encoding.isEmpty() || !((encoding[0] | 0x20) >= 'a' && (encoding[0] | 0x20) <= 'z')
            || !std::all_of(encoding.begin(), encoding.end(), encodingChar))
            fail();
        spaced = blanks();
    }
    if (spaced && keyword("standalone")) {
        const QByteArrayView standalone = value();
        if (standalone != "yes" && standalone != "no")
            fail();
        blanks();
    }
    if (!keyword("?>"))
        fail();
}

QByteArrayView XmlScanner::localName(QByteArrayView qualified)
{
    for (qsizetype i = qualified.size() - 1; i >= 0; --i)
        if (qualified.at(i) == ':')
            return qualified.sliced(i + 1);
    return qualified;
}

XmlScanner::Token XmlScanner::next()
{
    if (m_closeNext) {
        m_closeNext = false;
        m_open.removeLast();
        m_rootClosed = m_open.isEmpty();
        return Token::EndElement;
    }
    for (;;) {
        if (m_at == m_end) {
            if (!m_rootClosed)
                fail();
            return Token::EndOfDocument;
        }
        if (*m_at != '<') {
            const void *lt = std::memchr(m_at, '<', size_t(m_end - m_at));
            const char *stop = lt ? static_cast<const char *>(lt) : m_end;
            const QByteArrayView text(m_at, stop - m_at);
            m_at = stop;
            if (m_open.isEmpty()) {
                if (!allSpace(text))
                    fail();
                continue;
            }
            m_text = text;
            m_textCdata = false;
            m_textPlain = !needsDecoding(text, false);
            return Token::Text;
        }
        const char kind = m_at + 1 != m_end ? m_at[1] : '\0';
        if (kind == '?') {
            readInstruction();
            continue;
        }
        if (kind == '!') {
            const QByteArrayView rest(m_at, m_end - m_at);
            if (rest.startsWith("<!--")) {
                // A comment holds no "--" and ends with no "-": its first
                // "--" is its end.
                m_at += 4;
                skipPast("--");
                if (m_at == m_end || *m_at != '>')
                    fail();
                ++m_at;
                continue;
            }
            if (rest.startsWith("<![CDATA[")) {
                if (m_open.isEmpty())
                    fail();
                const char *start = m_at + 9;
                m_at = start;
                skipPast("]]>");
                m_text = QByteArrayView(start, m_at - 3 - start);
                m_textCdata = true;
                m_textPlain = !m_text.contains('\r');
                return Token::Text;
            }
            if (rest.startsWith("<!DOCTYPE"))
                throw Error(true);
            fail();
        }
        if (kind == '/') {
            m_at += 2;
            const QByteArrayView qualified = readName();
            while (m_at != m_end && isSpace(*m_at))
                ++m_at;
            if (m_at == m_end || *m_at != '>' || m_open.isEmpty() || m_open.last() != qualified)
                fail();
            ++m_at;
            m_open.removeLast();
            m_rootClosed = m_open.isEmpty();
            m_local = localName(qualified);
            return Token::EndElement;
        }
        // A start tag.
        ++m_at;
        const QByteArrayView qualified = readName();
        if (m_rootClosed)
            fail();
        m_attributes.clear();
        for (;;) {
            const char *before = m_at;
            while (m_at != m_end && isSpace(*m_at))
                ++m_at;
            if (m_at == m_end)
                fail();
            if (*m_at == '>') {
                ++m_at;
                break;
            }
            if (*m_at == '/') {
                if (m_at + 1 == m_end || m_at[1] != '>')
                    fail();
                m_at += 2;
                m_closeNext = true;
                break;
            }
            if (m_at == before)
                fail(); // attributes are separated by white space
            Attribute attribute;
            attribute.name = readName();
            while (m_at != m_end && isSpace(*m_at))
                ++m_at;
            if (m_at == m_end || *m_at != '=')
                fail();
            ++m_at;
            while (m_at != m_end && isSpace(*m_at))
                ++m_at;
            if (m_at == m_end || (*m_at != '"' && *m_at != '\''))
                fail();
            const char quote = *m_at++;
            const void *close = std::memchr(m_at, quote, size_t(m_end - m_at));
            if (!close)
                fail();
            attribute.raw = QByteArrayView(m_at, static_cast<const char *>(close) - m_at);
            if (attribute.raw.contains('<'))
                fail();
            attribute.plain = !needsDecoding(attribute.raw, true);
            m_at = static_cast<const char *>(close) + 1;
            m_attributes.append(attribute);
        }
        if (repeatsAName(m_attributes))
            fail();
        m_rootSeen = true;
        if (m_open.size() >= kMaxDepth)
            fail();
        m_open.append(qualified);
        m_local = localName(qualified);
        return Token::StartElement;
    }
}

QByteArrayView XmlScanner::valueOf(const Attribute &attribute, QByteArray &scratch)
{
    if (attribute.plain)
        return attribute.raw;
    scratch.clear();
    decodeInto(attribute.raw, scratch, true, false);
    return scratch;
}

QByteArrayView XmlScanner::attribute(QByteArrayView name, QByteArray &scratch) const
{
    for (const Attribute &a : m_attributes)
        if (localName(a.name) == name)
            return valueOf(a, scratch);
    return {};
}

QString XmlScanner::attributeText(QByteArrayView name) const
{
    QByteArray scratch;
    return QString::fromUtf8(attribute(name, scratch));
}

QByteArrayView XmlScanner::text(QByteArray &scratch) const
{
    if (m_textPlain)
        return m_text;
    scratch.clear();
    decodeInto(m_text, scratch, false, m_textCdata);
    return scratch;
}

QByteArrayView XmlScanner::elementText(QByteArray &scratch)
{
    if (m_closeNext) {
        next();
        return QByteArrayView("", 0);
    }
    // The common case: one plain text, then the end.
    Token token = next();
    if (token == Token::EndElement)
        return QByteArrayView("", 0);
    if (token == Token::Text && m_textPlain) {
        const QByteArrayView first = m_text;
        token = next();
        if (token == Token::EndElement)
            return first;
        scratch = first.toByteArray();
    } else {
        scratch.clear();
    }
    // Everything else: texts joined, children's texts included.
    int depth = 1;
    for (;;) {
        if (token == Token::Text)
            decodeInto(m_text, scratch, false, m_textCdata);
        else if (token == Token::StartElement)
            ++depth;
        else if (token == Token::EndElement && --depth == 0)
            break;
        else if (token == Token::EndOfDocument)
            fail();
        token = next();
    }
    return scratch;
}

void XmlScanner::skipElement()
{
    int depth = 1;
    while (depth > 0) {
        const Token token = next();
        if (token == Token::StartElement)
            ++depth;
        else if (token == Token::EndElement)
            --depth;
        else if (token == Token::EndOfDocument)
            fail();
    }
}

} // namespace zentrix::office
