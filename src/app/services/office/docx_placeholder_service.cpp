#include "services/office/docx_placeholder_service.h"

#include "services/office/docx_generator.h"
#include "services/office/xml_scanner.h"
#include "services/office/zip_writer.h"
#include "services/off_thread.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace zentrix::office {

namespace {

const QByteArrayView kDocxMainNamespace("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QByteArrayView kDocxStrictNamespace("http://purl.oclc.org/ooxml/wordprocessingml/main");
constexpr int kDocxContextChars = 30;

bool docxIsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool docxIsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The next placeholder ("{{" name "}}") at or after from, as the pattern
// \{\{(\w+)\}\} finds it scanning left to right.
struct DocxMarker {
    qsizetype start = -1;
    qsizetype end = -1; // past the closing braces
    qsizetype nameLength() const { return end - start - 4; }
};

DocxMarker docxNextMarkerBytes(QByteArrayView text, qsizetype from)
{
    const qsizetype size = text.size();
    for (;;) {
        const qsizetype at = text.indexOf(QByteArrayView("{{"), from);
        if (at < 0)
            return {};
        qsizetype j = at + 2;
        while (j < size && docxIsWordChar(text[j]))
            ++j;
        if (j > at + 2 && j + 1 < size && text[j] == '}' && text[j + 1] == '}')
            return DocxMarker{at, j + 2};
        from = at + 1;
    }
}

DocxMarker docxNextMarkerText(const QString &text, qsizetype from)
{
    const qsizetype size = text.size();
    const auto word = [&](qsizetype i) {
        const char16_t c = text.at(i).unicode();
        return c < 0x80 && docxIsWordChar(char(c));
    };
    for (;;) {
        const qsizetype at = text.indexOf(QLatin1StringView("{{"), from);
        if (at < 0)
            return {};
        qsizetype j = at + 2;
        while (j < size && word(j))
            ++j;
        if (j > at + 2 && j + 1 < size && text.at(j) == u'}' && text.at(j + 1) == u'}')
            return DocxMarker{at, j + 2};
        from = at + 1;
    }
}

// Text content escaped for an element's content: the stretches between
// the characters to escape are copied whole.
QByteArray docxEscapeText(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    qsizetype from = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '&' && c != '<' && c != '>')
            continue;
        out.append(text.sliced(from, i - from));
        out.append(c == '&' ? QByteArrayView("&amp;") : c == '<' ? QByteArrayView("&lt;") : QByteArrayView("&gt;"));
        from = i + 1;
    }
    out.append(text.sliced(from));
    return out;
}

// Placeholders in a stretch of a part, each named in values replaced by
// its value (already escaped). A placeholder never reaches over "<" or
// ">", so a part can be filled a stretch at a time between tags.
qsizetype docxFilledSize(QByteArrayView text, const QHash<QByteArray, QByteArray> &values)
{
    qsizetype size = text.size();
    for (DocxMarker marker = docxNextMarkerBytes(text, 0); marker.start >= 0;
         marker = docxNextMarkerBytes(text, marker.end)) {
        const auto value = values.constFind(text.sliced(marker.start + 2, marker.nameLength()).toByteArray());
        if (value != values.cend())
            size += value->size() - (marker.end - marker.start);
    }
    return size;
}

void docxAppendFilled(QByteArray &out, QByteArrayView text, const QHash<QByteArray, QByteArray> &values)
{
    qsizetype at = 0;
    for (DocxMarker marker = docxNextMarkerBytes(text, 0); marker.start >= 0;
         marker = docxNextMarkerBytes(text, marker.end)) {
        const auto value = values.constFind(text.sliced(marker.start + 2, marker.nameLength()).toByteArray());
        if (value == values.cend())
            continue;
        out += text.sliced(at, marker.start - at);
        out += *value;
        at = marker.end;
    }
    out += text.sliced(at);
}

QByteArray docxFilled(QByteArrayView text, const QHash<QByteArray, QByteArray> &values)
{
    QByteArray out;
    out.reserve(docxFilledSize(text, values));
    docxAppendFilled(out, text, values);
    return out;
}

// Walks a part's paragraphs and glues split placeholders. A chain is a
// stretch of one paragraph where nothing but run boundaries separates
// texts: run starts and ends, run properties, "w:t" elements and white
// space between tags. Anything else (a proofing mark, a bookmark, a field,
// a tab, a hyperlink's edge, the paragraph's end) ends the chain, so a
// placeholder is glued only from texts that sit side by side.
class DocxRunGluer {
public:
    explicit DocxRunGluer(const QByteArray &xml)
        : m_xml(xml)
    {
    }

    // The part glued; with values, each placeholder named in them also
    // replaced by its (escaped) value in the same pass.
    QByteArray run(const QHash<QByteArray, QByteArray> *values = nullptr);
    // Whether the gluing changed anything.
    bool edited() const { return !m_edits.isEmpty(); }

private:
    struct Piece {
        qsizetype tagStart = 0;
        qsizetype tagEnd = 0;
        qsizetype contentStart = 0;
        qsizetype contentEnd = 0;
        bool hasSpaceAttribute = false;
        QByteArray text; // decoded
        qsizetype run = -1;
    };
    struct Run {
        qsizetype start = 0;
        qsizetype end = -1; // past its end tag, once closed
        bool pure = true;   // only run properties and texts inside
    };
    struct Frame {
        qsizetype depth = 0;
        QList<Piece> chain;
        qsizetype openRun = -1;
        qsizetype runDepth = -1;
    };
    struct Edit {
        qsizetype start = 0;
        qsizetype end = 0;
        QByteArray with;
    };

    bool isMain(qsizetype tagStart, int skip) const;
    void readNamespaces(XmlScanner &xml);
    void readText(XmlScanner &xml, Frame &frame, qsizetype before, qsizetype after);
    void flush(Frame &frame);

    const QByteArray &m_xml;
    QList<QByteArray> m_mainPrefixes;
    QList<Run> m_runs;
    QList<Frame> m_frames;
    QList<Edit> m_edits;
};

bool DocxRunGluer::isMain(qsizetype tagStart, int skip) const
{
    const char *begin = m_xml.constData() + tagStart + skip;
    const char *end = m_xml.constData() + m_xml.size();
    const char *at = begin;
    while (at != end && !docxIsBlank(*at) && *at != '/' && *at != '>')
        ++at;
    const QByteArrayView qualified(begin, at - begin);
    const qsizetype colon = qualified.indexOf(':');
    const QByteArrayView prefix = colon < 0 ? QByteArrayView() : qualified.first(colon);
    for (const QByteArray &main : m_mainPrefixes)
        if (prefix == main)
            return true;
    return false;
}

void DocxRunGluer::readNamespaces(XmlScanner &xml)
{
    QByteArray scratch;
    for (const XmlScanner::Attribute &attribute : xml.attributes()) {
        const QByteArrayView value = XmlScanner::valueOf(attribute, scratch);
        if (value != kDocxMainNamespace && value != kDocxStrictNamespace)
            continue;
        if (attribute.name == "xmlns")
            m_mainPrefixes << QByteArray();
        else if (attribute.name.startsWith("xmlns:"))
            m_mainPrefixes << attribute.name.sliced(6).toByteArray();
    }
    if (m_mainPrefixes.isEmpty())
        m_mainPrefixes << QByteArray("w");
}

// From a run's "w:t" start tag to its end: the text joins the chain, or,
// when the element holds anything but text, ends it.
void DocxRunGluer::readText(XmlScanner &xml, Frame &frame, qsizetype before, qsizetype after)
{
    Piece piece;
    piece.tagStart = before;
    piece.tagEnd = after;
    piece.run = frame.openRun;
    for (const XmlScanner::Attribute &attribute : xml.attributes())
        if (attribute.name == "xml:space")
            piece.hasSpaceAttribute = true;
    const bool selfClosing = after >= 2 && m_xml.at(after - 2) == '/';
    piece.contentStart = after;
    piece.contentEnd = after;
    bool plain = true;
    QByteArray scratch;
    for (;;) {
        const qsizetype at = xml.position();
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::Text) {
            piece.text += xml.text(scratch);
        } else if (token == XmlScanner::Token::StartElement) {
            xml.skipElement();
            plain = false;
        } else {
            // The end tag (EndOfDocument cannot come: the scanner throws).
            if (!selfClosing)
                piece.contentEnd = at;
            break;
        }
    }
    if (!plain) {
        m_runs[frame.openRun].pure = false;
        flush(frame);
        return;
    }
    frame.chain.append(std::move(piece));
}

void DocxRunGluer::flush(Frame &frame)
{
    QList<Piece> chain = std::move(frame.chain);
    frame.chain.clear();
    if (chain.size() < 2)
        return;
    // The chain's texts side by side, and where each piece begins.
    QByteArray joined;
    QVarLengthArray<qsizetype, 16> starts;
    for (const Piece &piece : chain) {
        starts.append(joined.size());
        joined += piece.text;
    }
    starts.append(joined.size());
    const auto pieceAt = [&](qsizetype offset) {
        return qsizetype(std::upper_bound(starts.begin(), starts.end() - 1, offset) - starts.begin()) - 1;
    };
    struct Glue {
        qsizetype start;
        qsizetype end;
        qsizetype piece;
    };
    QList<Glue> glues;
    for (DocxMarker marker = docxNextMarkerBytes(joined, 0); marker.start >= 0;
         marker = docxNextMarkerBytes(joined, marker.end)) {
        const qsizetype first = pieceAt(marker.start);
        if (first != pieceAt(marker.end - 1) && marker.nameLength() <= DocxPlaceholderService::kMaxGluedName)
            glues.append(Glue{marker.start, marker.end, first});
    }
    if (glues.isEmpty())
        return;

    // Each piece keeps its own text, except a glued placeholder's, which
    // goes whole to the piece where it begins.
    QList<QByteArray> texts(chain.size());
    qsizetype g = 0;
    for (qsizetype k = 0; k < chain.size(); ++k) {
        qsizetype p = starts[k];
        const qsizetype end = starts[k + 1];
        while (p < end) {
            if (g < glues.size() && glues[g].start <= p) {
                const qsizetype q = std::min(end, glues[g].end);
                texts[glues[g].piece] += QByteArrayView(joined).sliced(p, q - p);
                p = q;
                if (p == glues[g].end)
                    ++g;
            } else {
                const qsizetype q = std::min(end, g < glues.size() ? glues[g].start : end);
                texts[k] += QByteArrayView(joined).sliced(p, q - p);
                p = q;
            }
        }
    }

    // A run left with no text and nothing else is removed whole.
    QSet<qsizetype> removed;
    for (qsizetype k = 0; k < chain.size(); ++k) {
        const qsizetype r = chain[k].run;
        if (removed.contains(r) || texts[k] == chain[k].text || !texts[k].isEmpty())
            continue;
        const Run &run = m_runs[r];
        if (run.end < 0 || !run.pure)
            continue;
        bool empty = true;
        for (qsizetype i = 0; i < chain.size(); ++i)
            if (chain[i].run == r && !texts[i].isEmpty())
                empty = false;
        if (empty)
            removed.insert(r);
    }
    QSet<qsizetype> runsEdited;
    for (qsizetype k = 0; k < chain.size(); ++k) {
        const Piece &piece = chain[k];
        if (removed.contains(piece.run)) {
            if (!runsEdited.contains(piece.run)) {
                runsEdited.insert(piece.run);
                m_edits.append(Edit{m_runs[piece.run].start, m_runs[piece.run].end, {}});
            }
            continue;
        }
        if (texts[k] == piece.text)
            continue;
        if (!texts[k].isEmpty() && !piece.hasSpaceAttribute) {
            // Blanks at either end of a text stay only when it says so.
            const qsizetype close = piece.tagEnd - 1; // the ">"
            m_edits.append(Edit{close, close, QByteArray(R"( xml:space="preserve")")});
        }
        m_edits.append(Edit{piece.contentStart, piece.contentEnd, docxEscapeText(texts[k])});
    }
}

QByteArray DocxRunGluer::run(const QHash<QByteArray, QByteArray> *values)
{
    XmlScanner xml(m_xml);
    QVarLengthArray<bool, 64> mainStack; // of the open elements
    bool rootSeen = false;
    QByteArray scratch;
    for (;;) {
        const XmlScanner::Token token = xml.next();
        const qsizetype after = xml.position();
        if (token == XmlScanner::Token::EndOfDocument)
            break;
        Frame *frame = m_frames.isEmpty() ? nullptr : &m_frames.last();
        if (token == XmlScanner::Token::StartElement) {
            // The tag's own "<" (a comment or instruction the scanner passed
            // over may lie before it; attribute values hold no "<").
            const qsizetype before = m_xml.lastIndexOf('<', after - 1);
            if (!rootSeen) {
                rootSeen = true;
                readNamespaces(xml);
            }
            const qsizetype depth = mainStack.size();
            const QByteArrayView local = xml.name();
            const bool main = isMain(before, 1);
            if (main && local == "p") {
                if (frame)
                    flush(*frame);
                m_frames.append(Frame{depth, {}, -1, -1});
                mainStack.append(main);
                continue;
            }
            if (!frame) {
                mainStack.append(main);
                continue;
            }
            if (frame->openRun >= 0) {
                const bool child = depth == frame->runDepth + 1;
                if (child && main && local == "rPr") {
                    xml.skipElement();
                    continue;
                }
                if (child && main && local == "t") {
                    readText(xml, *frame, before, after);
                    continue;
                }
                if (child)
                    m_runs[frame->openRun].pure = false;
                flush(*frame);
                mainStack.append(main);
                continue;
            }
            if (main && local == "r") {
                m_runs.append(Run{before, -1, true});
                frame->openRun = m_runs.size() - 1;
                frame->runDepth = depth;
                mainStack.append(main);
                continue;
            }
            flush(*frame);
            mainStack.append(main);
            continue;
        }
        if (token == XmlScanner::Token::EndElement) {
            const bool main = mainStack.last();
            mainStack.removeLast();
            const qsizetype depth = mainStack.size();
            if (!frame)
                continue;
            if (main && xml.name() == "p" && frame->depth == depth) {
                flush(*frame);
                m_frames.removeLast();
                continue;
            }
            if (frame->openRun >= 0 && depth == frame->runDepth) {
                m_runs[frame->openRun].end = after;
                frame->openRun = -1;
                frame->runDepth = -1;
                continue;
            }
            flush(*frame);
            continue;
        }
        // Text between tags: white space keeps the chain.
        if (!frame)
            continue;
        const QByteArrayView text = xml.text(scratch);
        if (std::all_of(text.begin(), text.end(), docxIsBlank))
            continue;
        if (frame->openRun >= 0 && mainStack.size() == frame->runDepth + 1)
            m_runs[frame->openRun].pure = false;
        flush(*frame);
    }
    if (m_edits.isEmpty())
        return values ? docxFilled(m_xml, *values) : m_xml;
    std::stable_sort(m_edits.begin(), m_edits.end(),
                     [](const Edit &a, const Edit &b) { return a.start < b.start; });
    // The stretches of the result in order: the part's own between the
    // edits, and the edits' texts. Each begins or ends at a tag's "<" or
    // ">", so the placeholders are filled stretch by stretch.
    const auto walk = [this](auto &&put) {
        qsizetype at = 0;
        for (const Edit &edit : std::as_const(m_edits)) {
            if (edit.start < at)
                continue; // inside a run already removed
            put(QByteArrayView(m_xml).sliced(at, edit.start - at));
            put(QByteArrayView(edit.with));
            at = edit.end;
        }
        put(QByteArrayView(m_xml).sliced(at));
    };
    qsizetype size = 0;
    walk([&](QByteArrayView stretch) { size += values ? docxFilledSize(stretch, *values) : stretch.size(); });
    QByteArray out;
    out.reserve(size);
    walk([&](QByteArrayView stretch) {
        if (values)
            docxAppendFilled(out, stretch, *values);
        else
            out += stretch;
    });
    return out;
}

[[noreturn]] void docxRefuseXml(const XmlScanner::Error &error, const QString &part)
{
    if (error.doctype())
        throw DocxError(QStringLiteral("Documentul Word conține o declarație DOCTYPE, care nu este acceptată."));
    throw DocxError(QStringLiteral("Documentul Word este deteriorat (%1 nu este XML valid).").arg(part));
}

bool docxWellFormed(const QByteArray &xml)
{
    try {
        XmlScanner scanner(xml);
        while (scanner.next() != XmlScanner::Token::EndOfDocument) {
        }
        return true;
    } catch (const XmlScanner::Error &) {
        return false;
    }
}

// A searched part's text without its byte-order mark, checked.
QByteArray docxCheckedPart(QByteArray bytes, const QString &name)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    checkDocxUtf8(bytes, name);
    checkDocxDeclaration(bytes, name);
    return bytes;
}

// A searched part's text, checked and glued.
QByteArray docxPreparedPart(QByteArray bytes, const QString &name)
{
    return DocxPlaceholderService::normalizeRunsForPlaceholders(docxCheckedPart(std::move(bytes), name), name);
}

// A searched part glued and filled in one pass: the same as filling the
// glued part, one copy of the part fewer. Should the gluing have broken
// the part, it is glued and checked again on its own, as
// normalizeRunsForPlaceholders does, and then filled.
QByteArray docxFilledPart(QByteArray bytes, const QString &name, const QHash<QByteArray, QByteArray> &values)
{
    const QByteArray part = docxCheckedPart(std::move(bytes), name);
    QByteArray filled;
    bool edited = false;
    try {
        DocxRunGluer gluer(part);
        filled = gluer.run(&values);
        edited = gluer.edited();
    } catch (const XmlScanner::Error &error) {
        docxRefuseXml(error, name);
    }
    if (edited && !docxWellFormed(filled))
        return docxFilled(DocxPlaceholderService::normalizeRunsForPlaceholders(part, name), values);
    return filled;
}

// Reports a package's work part by part, by the sizes the parts declare,
// and stops it between parts once it was called off.
class DocxSteps {
public:
    DocxSteps(WorkProgress *progress, const DocxPackage &package, int reserved)
        : m_progress(progress), m_total(std::max<qint64>(1, package.declaredBytes())), m_reserved(reserved)
    {
        check();
    }
    void check() const
    {
        if (m_progress)
            m_progress->check();
    }
    void done(const ZipArchive::Entry &entry)
    {
        m_done += qint64(entry.size);
        if (m_progress) {
            m_progress->setPercent(int(std::min<qint64>(m_done, m_total) * (100 - m_reserved) / m_total));
            m_progress->check();
        }
    }

private:
    WorkProgress *m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    int m_reserved; // percent left for what follows the parts
};

} // namespace

bool DocxPlaceholderService::shouldProcessFile(const QString &entryName)
{
    return entryName == QLatin1StringView("word/document.xml") || entryName.startsWith(QLatin1StringView("word/header"))
           || entryName.startsWith(QLatin1StringView("word/footer"))
           || entryName == QLatin1StringView("word/footnotes.xml") || entryName == QLatin1StringView("word/endnotes.xml");
}

QByteArray DocxPlaceholderService::normalizeRunsForPlaceholders(const QByteArray &partXml, const QString &partName)
{
    QByteArray glued;
    try {
        DocxRunGluer gluer(partXml);
        glued = gluer.run();
    } catch (const XmlScanner::Error &error) {
        docxRefuseXml(error, partName);
    }
    // Never hand on a part the gluing would have broken.
    if (glued.size() != partXml.size() || glued != partXml) {
        if (!docxWellFormed(glued))
            return partXml;
    }
    return glued;
}

QByteArray DocxPlaceholderService::substitute(const QByteArray &templateBytes, const QHash<QString, QString> &values,
                                              DocxLimits limits, WorkProgress *progress)
{
    DocxPackage package(templateBytes, limits);
    // Writing the archive takes about as long as reading and filling it.
    DocxSteps steps(progress, package, 40);
    // Each value escaped once, by the name's bytes (a name is ASCII).
    QHash<QByteArray, QByteArray> escaped;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        escaped.insert(it.key().toLatin1(), DocxGenerator::esc(it.value()).toUtf8());
    ZipWriter zip;
    // The filled document is held to the same limits as the template.
    DocxWrittenSize written(limits);
    for (const ZipArchive::Entry &entry : package.entries()) {
        if (DocxPackage::isDirectory(entry)) {
            zip.add(entry.name, {});
            continue;
        }
        const QByteArray bytes = package.read(entry);
        if (!shouldProcessFile(entry.name)) {
            // A part written as it came is held to the same declaration.
            if (DocxPackage::isXmlPart(entry))
                checkDocxDeclaration(bytes, entry.name);
            written.addPart(entry, bytes.size());
            zip.add(entry.name, bytes, entry.method == 0 ? ZipWriter::Method::Store : ZipWriter::Method::Deflate);
            steps.done(entry);
            continue;
        }
        const QByteArray out = docxFilledPart(bytes, entry.name, escaped);
        written.addPart(entry, out.size());
        // Packed at zlib's fastest level: packing takes most of a fill's
        // time at the default level, for a part a few per cent smaller.
        zip.add(entry.name, out, ZipWriter::Method::DeflateFast);
        steps.done(entry);
    }
    QByteArray result = zip.finish();
    if (result.isEmpty())
        throw DocxError(QStringLiteral("Documentul Word nu a putut fi scris."));
    written.checkFile(result.size());
    return result;
}

QStringList DocxPlaceholderService::extractPlaceholders(const QByteArray &templateBytes, DocxLimits limits,
                                                       WorkProgress *progress)
{
    DocxPackage package(templateBytes, limits);
    DocxSteps steps(progress, package, 0);
    QSet<QString> seen;
    QStringList names;
    for (const ZipArchive::Entry &entry : package.entries()) {
        if (DocxPackage::isDirectory(entry) || !shouldProcessFile(entry.name)) {
            steps.done(entry);
            continue;
        }
        const QByteArray part = docxPreparedPart(package.read(entry), entry.name);
        for (DocxMarker marker = docxNextMarkerBytes(part, 0); marker.start >= 0;
             marker = docxNextMarkerBytes(part, marker.end)) {
            const QString name = QString::fromLatin1(QByteArrayView(part).sliced(marker.start + 2, marker.nameLength()));
            if (!seen.contains(name)) {
                seen.insert(name);
                names << name;
            }
        }
        steps.done(entry);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QMap<QString, QStringList> DocxPlaceholderService::extractPlaceholdersWithContext(const QByteArray &templateBytes,
                                                                                   DocxLimits limits,
                                                                                   WorkProgress *progress)
{
    DocxPackage package(templateBytes, limits);
    DocxSteps steps(progress, package, 0);
    QMap<QString, QStringList> contexts;
    bool found = false;
    for (const ZipArchive::Entry &entry : package.entries()) {
        if (entry.name != QLatin1StringView("word/document.xml"))
            continue;
        found = true;
        const QString part = QString::fromUtf8(docxPreparedPart(package.read(entry), entry.name));
        // Flattened: every tag one space, every run of white space one space.
        QString flat;
        flat.reserve(part.size());
        bool blank = false;
        const auto put = [&](QChar c) {
            const bool space = c.isSpace() || c.unicode() == 0xFEFF;
            if (space) {
                if (!blank)
                    flat += QLatin1Char(' ');
                blank = true;
            } else {
                flat += c;
                blank = false;
            }
        };
        const qsizetype size = part.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = part.at(i);
            if (c == QLatin1Char('<')) {
                const qsizetype close = part.indexOf(QLatin1Char('>'), i + 1);
                if (close > i + 1) {
                    put(QLatin1Char(' '));
                    i = close;
                    continue;
                }
            }
            put(c);
        }
        for (DocxMarker marker = docxNextMarkerText(flat, 0); marker.start >= 0;
             marker = docxNextMarkerText(flat, marker.end)) {
            const qsizetype from = std::max<qsizetype>(0, marker.start - kDocxContextChars);
            const qsizetype to = std::min<qsizetype>(flat.size(), marker.end + kDocxContextChars);
            const QString name = flat.mid(marker.start + 2, marker.nameLength());
            contexts[name] << QStringLiteral("…") + flat.mid(from, to - from).trimmed() + QStringLiteral("…");
        }
        steps.done(entry);
    }
    if (!found)
        throw DocxError(QStringLiteral("Documentul Word este deteriorat (lipsește word/document.xml)."));
    return contexts;
}

} // namespace zentrix::office
