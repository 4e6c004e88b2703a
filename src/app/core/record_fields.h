#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <initializer_list>
#include <utility>
#include <vector>

// Reading a record that comes in long lists: its values taken in one walk
// over its entries instead of a search per key (a list of 5,000 contracts
// holds 200,000 fields).
namespace zentrix::json {

// The keys a record type reads, in the order its reading asks for them.
// Made once per type (a function-local static) and read by RecordFields.
class RecordKeys {
public:
    RecordKeys(std::initializer_list<const char *> keys);

    qsizetype size() const { return m_keys.size(); }
    const QString &key(qsizetype field) const { return m_keys.at(field); }
    // The place of key in the list, or -1. hint is where the search in the
    // sorted keys starts (a record's entries come sorted) and is moved past
    // the key found.
    qsizetype fieldOf(const QString &key, qsizetype &hint) const;

private:
    QStringList m_keys;
    // The keys sorted, with their places.
    std::vector<std::pair<QString, qsizetype>> m_sorted;
};

// A record's values under the keys of a RecordKeys: what record.value(key)
// answers (undefined for a key it lacks), asked for in the keys' order.
class RecordFields {
public:
    RecordFields(const QJsonObject &record, const RecordKeys &keys);

    // The value of the next key, which must be key.
    const QJsonValue &next(const QString &key);

private:
    const RecordKeys &m_keys;
    QVarLengthArray<QJsonValue, 48> m_values;
    qsizetype m_next = 0;
};

} // namespace zentrix::json
