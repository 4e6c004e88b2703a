#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// Reading the loosely typed JSON of the back ends: numbers arrive as numbers
// or numeric text, booleans as true or 1, keys may be missing. Models read
// every field through these helpers.
namespace zentrix::json {

// Whole number: a JSON number without fraction part, or a text holding a
// whole number (surrounding blanks allowed). Anything else gives fallback.
// A parsed JSON number cannot tell 105 from 105.0: both read as 105, while
// 105.5, "105.0", "" and letters give fallback.
int toInt(const QJsonValue &value, int fallback = 0);
// Like toInt, but a number with a fraction part or a decimal text is
// truncated instead of refused ("7.0" -> 7, 7.6 -> 7).
int toIntLenient(const QJsonValue &value, int fallback = 0);
// 64-bit whole number, same rules as toInt.
qint64 toInt64(const QJsonValue &value, qint64 fallback = 0);
// Optional 64-bit whole number: empty when absent, null or unparsable.
std::optional<qint64> toOptionalInt64(const QJsonValue &value);
// Decimal number: a JSON number or a text with "." or "," as decimal mark.
double toDouble(const QJsonValue &value, double fallback = 0.0);
// Optional decimal: empty when absent, null or unparsable.
std::optional<double> toOptionalDouble(const QJsonValue &value);
// Optional whole number: empty when absent, null or unparsable.
std::optional<int> toOptionalInt(const QJsonValue &value);
// Truthy: true, 1, "1", "true" (any case). Everything else is false.
bool toBool(const QJsonValue &value, bool fallback = false);
// Strict: only the JSON boolean true.
bool isTrue(const QJsonValue &value);
// Only the JSON number 1 (the text "1" does not count).
bool isNumberOne(const QJsonValue &value);
// "Text of": the value as text; "" for absent and null. Numbers are written
// without a trailing ".0" when whole; booleans as "true"/"false".
QString textOf(const QJsonValue &value);
// Text of, or empty optional when absent or null.
std::optional<QString> optionalText(const QJsonValue &value);
// Object or empty object; list or empty list.
QJsonObject objectOf(const QJsonValue &value);
QJsonArray arrayOf(const QJsonValue &value);
// Parse a text that must be an integer the way the server writes it.
int parseIntText(const QString &text, int fallback = 0);
// Parse a decimal typed by a user: accepts a decimal comma.
std::optional<double> parseDecimal(const QString &text);

// The compact JSON text of object, as QJsonDocument writes it, except that a
// whole number under one of floatingKeys (at any depth) keeps a decimal
// point: 1.0 is written "1.0", not "1", for servers that tell a decimal from
// a whole number.
// The objects of a list written with their keys in an order of their own
// (a server's record "keys in this order"): the keys of the list under
// listKey, at any depth, first in keys' order, any other after them.
struct KeyOrder {
    QString listKey;
    QStringList keys;
};
// keyOrders: the lists whose objects keep an order of their keys; every
// other object is written in QJsonObject's (sorted) order.
QByteArray compactWithDecimals(const QJsonObject &object, const QStringList &floatingKeys,
                               const QList<KeyOrder> &keyOrders = {});
// The compact JSON text of object with its own keys in keys' order (any
// other after them), as compactWithDecimals writes a list's objects.
QByteArray compactInOrder(const QJsonObject &object, const QStringList &keys);

// The one reading of a date or moment a server sends (and the program
// stores): ISO 8601, "yyyy-MM-dd", or that with " " or "T" and a time
// ("HH:mm", "HH:mm:ss", milliseconds, a zone); blanks around it allowed.
// A date alone is the start of that day. Nothing for an empty or other
// text. Screens read dates through these (or the models), never by hand.
std::optional<QDateTime> parseIsoMoment(const QString &text);
// The day of parseIsoMoment.
std::optional<QDate> parseIsoDate(const QString &text);
// A day typed or shown day first, "dd<separator>MM<separator>yyyy"
// ("14-05-2010" with '-', "14.05.2010" with '.'): nothing for another
// text or a day that does not exist.
std::optional<QDate> parseDayFirstDate(const QString &text, QChar separator);

} // namespace zentrix::json
