#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <functional>
#include <initializer_list>
#include <optional>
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
    // The same for a key as the reply's UTF-8 bytes.
    qsizetype fieldOf(QByteArrayView key, qsizetype &hint) const;

private:
    QStringList m_keys;
    // The keys sorted, with their places; and as UTF-8, sorted by bytes.
    std::vector<std::pair<QString, qsizetype>> m_sorted;
    std::vector<std::pair<QByteArray, qsizetype>> m_sortedBytes;
};

// One field's value as a record's reading asks about it: what QJsonValue
// answers for the same value (type, boolean, number, text). A QJsonValue
// turns into one where a reader takes a Field.
class Field {
public:
    Field() = default;
    Field(const QJsonValue &value);

    static Field null() { return Field(QJsonValue::Null); }
    static Field boolean(bool value) { return Field(QJsonValue::Bool, value ? 1 : 0); }
    static Field number(double value) { return Field(QJsonValue::Double, value); }
    static Field text(QString value);
    // An object or a list, kept as it came.
    static Field nested(QJsonValue value);

    QJsonValue::Type type() const { return m_type; }
    bool isUndefined() const { return m_type == QJsonValue::Undefined; }
    bool isNull() const { return m_type == QJsonValue::Null; }
    bool isBool() const { return m_type == QJsonValue::Bool; }
    bool isDouble() const { return m_type == QJsonValue::Double; }
    bool isString() const { return m_type == QJsonValue::String; }
    bool toBool() const { return m_type == QJsonValue::Bool && m_number != 0; }
    double toDouble() const { return m_type == QJsonValue::Double ? m_number : 0; }
    // Empty for anything but a text.
    const QString &toString() const { return m_text; }
    // The value as QJsonValue would hold it.
    QJsonValue toJsonValue() const;

private:
    Field(QJsonValue::Type type, double number = 0) : m_type(type), m_number(number) {}

    QJsonValue::Type m_type = QJsonValue::Undefined;
    double m_number = 0;
    QString m_text;
    // An object's or a list's value.
    QJsonValue m_nested;
};

// json.h's readings of a value, for a Field: only the boolean true; only
// the number 1; the value as text ("" for absent and null).
bool isTrue(const Field &value);
bool isNumberOne(const Field &value);
QString textOf(const Field &value);

// A record's values under the keys of a RecordKeys: what record.value(key)
// answers (undefined for a key it lacks), asked for in the keys' order.
class RecordFields {
public:
    RecordFields(const QJsonObject &record, const RecordKeys &keys);
    // Every value undefined, to be filled by place (value).
    explicit RecordFields(const RecordKeys &keys);

    // The value of the next key, which must be key.
    const Field &next(const QString &key);
    // The value at a key's place, to fill.
    Field &value(qsizetype field) { return m_values[field]; }

private:
    const RecordKeys &m_keys;
    QVarLengthArray<Field, 48> m_values;
    qsizetype m_next = 0;
};

// Reads body, a reply that is a JSON object holding a list of objects
// under listKey, in one walk over its bytes, without a QJsonDocument of the
// list: each element's values under keys go to record, element after
// element. Answers the rest of the reply as QJsonDocument reads it, with
// null in the list's place.
//
// None, before or after some records were handed over, when body is not
// such a reply in the plain form this walk reads: text that is not JSON, a
// list that is missing, not a list or present twice, an element that is not
// an object, an element holding one of keys twice, a key written with an
// escape, a text holding a control character or an escaped surrogate, a
// whole number beyond 64 bits, nesting deeper than 64. The caller then reads
// body with QJsonDocument, which decides what such a reply means; for every
// other reply the values handed over are those QJsonDocument reads.
std::optional<QJsonObject> readListedReply(QByteArrayView body, QLatin1StringView listKey, const RecordKeys &keys,
                                           const std::function<void(RecordFields &)> &record);

} // namespace zentrix::json
