#include "core/refused_words.h"

namespace zentrix {

QString RefusedWords::keyOf(const QString &form, const QString &record)
{
    return form + QLatin1Char('\n') + record;
}

void RefusedWords::keep(const Draft &draft)
{
    if (draft.isEmpty())
        return;
    m_words.insert(keyOf(draft.form, draft.record), draft.words);
    Q_EMIT kept(draft.form, draft.record);
}

RefusedWords::Words RefusedWords::take(const QString &form, const QString &record)
{
    return m_words.take(keyOf(form, record));
}

bool RefusedWords::holds(const QString &form, const QString &record) const
{
    return m_words.contains(keyOf(form, record));
}

void RefusedWords::clear()
{
    m_words.clear();
}

} // namespace zentrix
