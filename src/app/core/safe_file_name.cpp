#include "core/safe_file_name.h"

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

// Shortens to the bound, keeping a short extension.
QString bounded(const QString &name)
{
    if (name.size() <= kMaxBaseNameLength)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype extension = dot > 0 ? name.size() - dot : 0;
    if (extension > 0 && extension <= 16)
        return name.left(kMaxBaseNameLength - extension).trimmed() + name.mid(dot);
    return name.left(kMaxBaseNameLength).trimmed();
}

} // namespace

QString safeBaseName(const QString &name, const QString &fallback)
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
    base = bounded(base.mid(dots));
    return base.isEmpty() ? fallback : base;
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
