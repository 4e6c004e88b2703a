#include "widgets/search_texts.h"

#include <QVarLengthArray>

namespace zentrix {

namespace {

constexpr QChar kSearchSeparator = QChar(0);

} // namespace

SearchTexts::SearchTexts(std::initializer_list<QString> texts, std::initializer_list<QString> keptAsIs)
{
    QVarLengthArray<QString, 12> lowered;
    qsizetype size = 0;
    for (const QString &text : texts) {
        lowered.append(text.toLower());
        size += lowered.last().size() + 1;
    }
    for (const QString &text : keptAsIs)
        size += text.size() + 1;
    m_joined.reserve(size);
    for (const QString &text : std::as_const(lowered))
        append(text);
    for (const QString &text : keptAsIs)
        append(text);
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
