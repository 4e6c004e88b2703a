#include "widgets/cards/search_texts.h"

#include <algorithm>

namespace zentrix {

namespace {

constexpr QChar kSearchSeparator = QChar(0);

} // namespace

SearchTexts::SearchTexts(std::initializer_list<QString> texts, std::initializer_list<QString> keptAsIs)
{
    qsizetype size = 0;
    for (const QString &text : texts)
        size += text.size() + 1;
    for (const QString &text : keptAsIs)
        size += text.size() + 1;
    m_joined.reserve(size);
    for (const QString &text : texts)
        appendLowered(text);
    for (const QString &text : keptAsIs)
        append(text);
}

void SearchTexts::appendLowered(const QString &text)
{
    // Lower-cased in place, letter by letter, when that is what
    // QString::toLower gives: no surrogate pair and no capital dotted I
    // (whose lower case is two letters), which leaves the Romanian letters
    // and the rest of the first plane. A list makes thousands of these.
    const bool letterByLetter = m_apart.isEmpty() && !text.isEmpty()
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) {
               return c.isSurrogate() || c == QChar(0x130) || c == kSearchSeparator;
           });
    if (!letterByLetter) {
        append(text.toLower());
        return;
    }
    const qsizetype from = m_joined.size() + 1;
    append(text);
    QChar *letters = m_joined.data() + from;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = letters[i].unicode();
        letters[i] = c < 0x80 ? QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c)
                              : QChar(char16_t(QChar::toLower(char32_t(c))));
    }
}

void SearchTexts::append(const QString &text)
{
    // An empty text holds no query (an empty query finds the row anyway).
    if (text.isEmpty())
        return;
    if (!m_apart.isEmpty() || text.contains(kSearchSeparator)) {
        if (m_apart.isEmpty() && !m_joined.isEmpty())
            m_apart = m_joined.mid(1).split(kSearchSeparator);
        m_apart << text;
        m_joined = QString();
        return;
    }
    m_joined += kSearchSeparator;
    m_joined += text;
}

QString SearchTexts::queryOf(const QString &typed)
{
    return typed.trimmed().toLower();
}

bool SearchTexts::matches(const QString &query) const
{
    if (query.isEmpty())
        return true;
    if (!m_apart.isEmpty()) {
        for (const QString &text : m_apart)
            if (text.contains(query))
                return true;
        return false;
    }
    // No text holds a NUL: a query with one occurs in none of them.
    if (query.contains(kSearchSeparator))
        return false;
    return m_joined.contains(query);
}

} // namespace zentrix
