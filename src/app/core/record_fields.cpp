#include "core/record_fields.h"

#include <algorithm>

namespace zentrix::json {

RecordKeys::RecordKeys(std::initializer_list<const char *> keys)
{
    m_keys.reserve(qsizetype(keys.size()));
    m_sorted.reserve(keys.size());
    for (const char *key : keys) {
        m_sorted.emplace_back(QString::fromUtf8(key), m_keys.size());
        m_keys << m_sorted.back().first;
    }
    std::sort(m_sorted.begin(), m_sorted.end());
}

qsizetype RecordKeys::fieldOf(const QString &key, qsizetype &hint) const
{
    // A record's entries come sorted as these keys are: the key is usually
    // a few places past the last one found.
    const auto count = qsizetype(m_sorted.size());
    for (qsizetype at = hint; at < count; ++at) {
        const int order = QString::compare(m_sorted[size_t(at)].first, key);
        if (order == 0) {
            hint = at + 1;
            return m_sorted[size_t(at)].second;
        }
        if (order > 0)
            break;
    }
    const auto found = std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
                                        [](const std::pair<QString, qsizetype> &entry, const QString &wanted) {
                                            return entry.first < wanted;
                                        });
    if (found == m_sorted.end() || found->first != key)
        return -1;
    hint = qsizetype(found - m_sorted.begin()) + 1;
    return found->second;
}

RecordFields::RecordFields(const QJsonObject &record, const RecordKeys &keys)
    : m_keys(keys), m_values(keys.size(), QJsonValue(QJsonValue::Undefined))
{
    qsizetype hint = 0;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        const qsizetype field = keys.fieldOf(it.key(), hint);
        if (field >= 0)
            m_values[field] = it.value();
    }
}

const QJsonValue &RecordFields::next(const QString &key)
{
    Q_ASSERT_X(m_next < m_keys.size() && m_keys.key(m_next) == key, "RecordFields::next", qPrintable(key));
    Q_UNUSED(key);
    return m_values[m_next++];
}

} // namespace zentrix::json
