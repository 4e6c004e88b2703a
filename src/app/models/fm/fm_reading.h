#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The value rules of the record-sheet records. The server sends numbers as
// numbers or numeric text and marks an empty value in several ways; every
// field is read with one of these rules. Structure errors (a missing master
// object, a section that is not a list) raise HttpError (bad response),
// which callers report like a failed request.
namespace zentrix::fm::reading {

// Whole number, default 0: unparsable text gives 0.
qint64 whole(const QJsonObject &o, const QString &key);
// Optional whole number: missing, null or unparsable gives none.
std::optional<qint64> optionalWhole(const QJsonObject &o, const QString &key);
std::optional<int> optionalInt(const QJsonObject &o, const QString &key);
// Optional text: trimmed; empty, "null" (any case), "0000-00-00" and
// "0000-00-00 00:00:00" give none.
std::optional<QString> strOrNull(const QJsonValue &value);
std::optional<QString> strOrNull(const QJsonObject &o, const QString &key);
// Text, default empty, not trimmed.
QString text(const QJsonObject &o, const QString &key);
// Optional text as sent (not trimmed); none when missing or null.
std::optional<QString> textAsSent(const QJsonObject &o, const QString &key);
// Trimmed text, none when empty (the own-base rule).
std::optional<QString> trimmedOrNone(const QJsonObject &o, const QString &key);

// The value sent for an optional field: the value, or null when none.
QJsonValue valueOrNull(const std::optional<int> &value);
QJsonValue valueOrNull(const std::optional<QString> &value);

// The object under key; raises when missing or not an object.
QJsonObject requiredObject(const QJsonObject &o, const QString &key);
// The objects of the list under key (missing or null: empty); raises when
// the value is not a list or holds an element that is not an object.
QList<QJsonObject> objectList(const QJsonObject &o, const QString &key);

// A CNP held as a number printed back as its 13 digits (zero-padded); the
// empty text for 0 or less.
QString cnpText(qint64 cnp);
// A CNP typed or sent as text read as a number; none unless it is 1 to 13 digits.
std::optional<qint64> cnpFromText(const QString &text);
// The leading yyyy-MM-dd of an ISO date or date-time
// ("2010-05-14T00:00:00.000Z" -> "2010-05-14"); other text unchanged.
QString isoDatePart(const QString &text);
// yyyy-MM-dd (or an ISO date-time) written as dd-MM-yyyy; other text unchanged.
QString dateDashed(const QString &text);

} // namespace zentrix::fm::reading
