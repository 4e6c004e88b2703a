#include "core/safe_file_name.h"

#include <QFile>
#include <QTextBoundaryFinder>

namespace zentrix {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

bool isControl(QChar c)
{
    const auto category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

bool isAsciiNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
        || u == u'_' || u == u'-';
}

// Where a short extension starts, or the name's length when it has none.
qsizetype extensionStart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype extension = dot > 0 ? name.size() - dot : 0;
    return extension > 0 && extension <= 16 ? dot : name.size();
}

qsizetype encodedSize(QStringView text)
{
    return QFile::encodeName(text.toString()).size();
}

// Shortens to the bound, keeping a short extension.
QString bounded(const QString &name)
{
    if (name.size() <= kMaxBaseNameLength)
        return name;
    const qsizetype dot = extensionStart(name);
    return name.left(kMaxBaseNameLength - (name.size() - dot)).trimmed() + name.mid(dot);
}

// Shortens to maxBytes in the file system's encoding, keeping a short
// extension and cutting the rest between two characters (a letter and its
// accents stay together).
QString byteBounded(const QString &name, int maxBytes)
{
    if (encodedSize(name) <= maxBytes)
        return name;
    const qsizetype dot = extensionStart(name);
    const QString extension = name.mid(dot);
    const QString stem = name.left(dot);
    const qsizetype budget = maxBytes - encodedSize(extension);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, stem);
    qsizetype end = 0;
    qsizetype used = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        const qsizetype size = encodedSize(QStringView(stem).mid(end, next - end));
        if (used + size > budget)
            break;
        used += size;
        end = next;
    }
    return stem.left(end).trimmed() + extension;
}

} // namespace

QString safeBaseName(const QString &name, const QString &fallback, int maxBytes)
{
    qsizetype start = name.size();
    while (start > 0 && !isSeparator(name.at(start - 1)))
        --start;
    QString base;
    base.reserve(name.size() - start);
    for (qsizetype i = start; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!isControl(c))
            base.append(c);
    }
    base = base.trimmed();
    qsizetype dots = 0;
    while (dots < base.size() && (base.at(dots) == QLatin1Char('.') || base.at(dots).isSpace()))
        ++dots;
    base = byteBounded(bounded(base.mid(dots)), maxBytes);
    // Only the extension left (or nothing) is no name.
    return base.isEmpty() || base.startsWith(QLatin1Char('.')) ? fallback : base;
}

QString safeFilePart(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) {
            out.append(c);
            inRun = false;
        } else if (!inRun) {
            out.append(QLatin1Char('_'));
            inRun = true;
        }
    }
    return out;
}

QString asciiFilePart(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (!isAsciiNameChar(c))
            c = QLatin1Char('_');
    }
    return out;
}

} // namespace zentrix
