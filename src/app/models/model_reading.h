#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <QString>

#include <initializer_list>
#include <optional>

// Field rules shared by the teacher-area models. Every rule reads through
// the lenient helpers of core/json.h: numbers may arrive as numbers or as
// numeric text, a label that arrives as a number is read as its text.
namespace zentrix::cadre::reading {

// Whole number, default 0: unparsable text (letters, "5.0") gives the default.
int whole(const QJsonObject &o, const char *key, int missing = 0);
// Whole number or none: a missing value gives 0, unparsable text gives none.
std::optional<int> wholeOrNone(const QJsonObject &o, const char *key);
// Text, default empty.
QString text(const QJsonObject &o, const char *key);
// Text or none: none only when the value is missing.
std::optional<QString> textOrNone(const QJsonObject &o, const char *key);
// Flag: the boolean true, or the number 1 (as a number or numeric text).
bool flag(const QJsonObject &o, const char *key);
// Whether the key holds a value (present and not null).
bool present(const QJsonObject &o, const char *key);
// The text of the first key that holds a value; empty when none does.
QString firstText(const QJsonObject &o, std::initializer_list<const char *> keys);
// The value as it comes (counters the screens show as sent); the number 0
// when the key holds no value.
QJsonValue asItComes(const QJsonObject &o, const char *key);
// The value of the first key that holds one; none when none does.
std::optional<QJsonValue> firstValue(const QJsonObject &o, std::initializer_list<const char *> keys);

// Each object element of a list read with T::fromJson; anything that is not
// an object is skipped.
template <typename T>
QList<T> listOf(const QJsonArray &array)
{
    QList<T> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        if (v.isObject())
            out.append(T::fromJson(v.toObject()));
    return out;
}

// The list under key; empty when the key holds no list.
QJsonArray listAt(const QJsonObject &o, const char *key);

// listOf for the list under key.
template <typename T>
QList<T> listOf(const QJsonObject &o, const char *key)
{
    return listOf<T>(listAt(o, key));
}

// Each object element of a list, taken as it comes; other elements skipped.
QList<QJsonObject> objectsOf(const QJsonArray &array);
// The text of each element of the list under key.
QStringList textsOf(const QJsonObject &o, const char *key);

} // namespace zentrix::cadre::reading
