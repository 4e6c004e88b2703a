#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Field rules of the contracts module's records. The contracts server sends
// numbers as numbers or numeric text and flags as true or 1; a text field
// that holds another JSON type means the record is not what the module
// expects, and reading it fails (HttpError, bad response) instead of
// guessing.
namespace zentrix::contracte::json {

// A JSON whole number, or a text holding a decimal integer; absent when
// missing, null, fractional (5.5) or unreadable.
std::optional<int> lenientInt(const QJsonObject &o, const QString &key);
// A JSON number as it comes, or a text read as a decimal number with a
// point; absent when missing, null or unreadable.
std::optional<double> lenientDouble(const QJsonObject &o, const QString &key);
// A JSON text; absent when missing or null; any other type fails the record.
std::optional<QString> text(const QJsonObject &o, const QString &key);
// The same with a default for missing or null.
QString textOr(const QJsonObject &o, const QString &key, const QString &fallback);
// True for the boolean true or the number 1; everything else is false.
bool flag(const QJsonObject &o, const QString &key);
// A whole number (or numeric text) that must be there: anything else fails
// the record.
int strictInt(const QJsonObject &o, const QString &key);
// A byte count: a whole number, or the value's text read as one; 0 otherwise.
qint64 size(const QJsonObject &o, const QString &key);

// Values written back: absent as JSON null, flags as 1 or 0.
QJsonValue orNull(const std::optional<QString> &value);
QJsonValue orNull(const std::optional<int> &value);
QJsonValue orNull(const std::optional<double> &value);
inline int bit(bool value) { return value ? 1 : 0; }
// A record's id, written only when it has one (a new record is sent
// without).
void setId(QJsonObject &o, const std::optional<int> &id);

// Every element of list read by T::fromJson; an element that is not an
// object, or that T refuses, fails the whole list.
template <typename T>
QList<T> records(const QJsonArray &list);

// Fails with HttpError (bad response) naming what was wrong.
[[noreturn]] void refuse(const QString &what);

template <typename T>
QList<T> records(const QJsonArray &list)
{
    QList<T> out;
    out.reserve(list.size());
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            refuse(QStringLiteral("element care nu este obiect"));
        out.append(T::fromJson(value.toObject()));
    }
    return out;
}

} // namespace zentrix::contracte::json
