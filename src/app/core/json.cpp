#include "core/json.h"

#include "core/record_fields.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QStringList>

#include <cmath>
#include <limits>

namespace zentrix::json {

namespace {

std::optional<qint64> wholeFromDouble(double d)
{
    if (!std::isfinite(d) || std::floor(d) != d)
        return std::nullopt;
    // (double)INT64_MAX rounds up to 2^63, which is already out of range;
    // (double)INT64_MIN is exactly -2^63, which is in range.
    if (d >= static_cast<double>(std::numeric_limits<qint64>::max())
        || d < static_cast<double>(std::numeric_limits<qint64>::min()))
        return std::nullopt;
    return static_cast<qint64>(d);
}

std::optional<qint64> wholeFromText(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<qint64> toOptionalInt64(const QJsonValue &value)
{
    if (value.isDouble())
        return wholeFromDouble(value.toDouble());
    if (value.isString())
        return wholeFromText(value.toString());
    return std::nullopt;
}

qint64 toInt64(const QJsonValue &value, qint64 fallback)
{
    return toOptionalInt64(value).value_or(fallback);
}

std::optional<int> toOptionalInt(const QJsonValue &value)
{
    const std::optional<qint64> v = toOptionalInt64(value);
    if (!v || *v > std::numeric_limits<int>::max() || *v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(*v);
}

int toInt(const QJsonValue &value, int fallback)
{
    return toOptionalInt(value).value_or(fallback);
}

int toIntLenient(const QJsonValue &value, int fallback)
{
    const std::optional<double> d = toOptionalDouble(value);
    if (!d)
        return fallback;
    const double whole = std::trunc(*d);
    // Both bounds are exact doubles: INT_MAX + 1 = 2^31 and INT_MIN = -2^31.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0
        || whole < static_cast<double>(std::numeric_limits<int>::min()))
        return fallback;
    return static_cast<int>(whole);
}

std::optional<double> toOptionalDouble(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isfinite(d))
            return d;
        return std::nullopt;
    }
    if (value.isString())
        return parseDecimal(value.toString());
    return std::nullopt;
}

double toDouble(const QJsonValue &value, double fallback)
{
    return toOptionalDouble(value).value_or(fallback);
}

bool toBool(const QJsonValue &value, bool fallback)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() == 1.0;
    if (value.isString()) {
        const QString t = value.toString().trimmed().toLower();
        return t == QLatin1String("1") || t == QLatin1String("true");
    }
    if (value.isNull() || value.isUndefined())
        return fallback;
    return false;
}

bool isTrue(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

bool isTrue(const Field &value)
{
    return value.isBool() && value.toBool();
}

bool isNumberOne(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == 1.0;
}

bool isNumberOne(const Field &value)
{
    return value.isDouble() && value.toDouble() == 1.0;
}

QString textOf(const QJsonValue &value)
{
    return textOf(Field(value));
}

QString textOf(const Field &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (const auto whole = wholeFromDouble(d))
            return QString::number(*whole);
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QString();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return QString();
    }
    return QString();
}

std::optional<QString> optionalText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    return textOf(value);
}

QJsonObject objectOf(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonArray arrayOf(const QJsonValue &value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

int parseIntText(const QString &text, int fallback)
{
    return toInt(QJsonValue(text), fallback);
}

std::optional<double> parseDecimal(const QString &raw)
{
    QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

namespace {

// A single value through QJsonDocument: the text between the brackets of a
// one-element list.
QByteArray leafText(const QJsonValue &value)
{
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

// The order keyOrders gives the objects of the list under key, or null.
const QStringList *orderOf(const QList<KeyOrder> &keyOrders, const QString &key)
{
    for (const KeyOrder &order : keyOrders)
        if (order.listKey == key)
            return &order.keys;
    return nullptr;
}

void writeCompact(QByteArray &out, const QJsonValue &value, bool decimal, const QStringList &floatingKeys,
                  const QList<KeyOrder> &keyOrders, const QStringList *order)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        out += '{';
        bool first = true;
        const auto write = [&](const QString &key, const QJsonValue &member) {
            if (!first)
                out += ',';
            first = false;
            out += leafText(QJsonValue(key));
            out += ':';
            const QStringList *inner = member.isArray() ? orderOf(keyOrders, key) : nullptr;
            writeCompact(out, member, floatingKeys.contains(key), floatingKeys, keyOrders, inner);
        };
        // The keys of a given order first, in it; the others after them.
        if (order)
            for (const QString &key : *order)
                if (object.contains(key))
                    write(key, object.value(key));
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!order || !order->contains(it.key()))
                write(it.key(), it.value());
        out += '}';
        return;
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        out += '[';
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                out += ',';
            writeCompact(out, array.at(i), false, floatingKeys, keyOrders, order);
        }
        out += ']';
        return;
    }
    const QByteArray text = leafText(value);
    out += text;
    // A whole number QJsonDocument wrote without a decimal point or an
    // exponent gets ".0".
    if (decimal && value.isDouble() && std::isfinite(value.toDouble())
        && !text.contains('.') && !text.contains('e') && !text.contains('E'))
        out += ".0";
}

} // namespace

QByteArray compactWithDecimals(const QJsonObject &object, const QStringList &floatingKeys,
                               const QList<KeyOrder> &keyOrders)
{
    QByteArray out;
    writeCompact(out, QJsonValue(object), false, floatingKeys, keyOrders, nullptr);
    return out;
}

QByteArray compactInOrder(const QJsonObject &object, const QStringList &keys)
{
    QByteArray out;
    writeCompact(out, QJsonValue(object), false, {}, {}, &keys);
    return out;
}

std::optional<QDateTime> parseIsoMoment(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString iso = trimmed;
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (moment.isValid())
        return moment;
    if (trimmed.size() != 10)
        return std::nullopt;
    const QDate day = QDate::fromString(trimmed, Qt::ISODate);
    if (day.isValid())
        return day.startOfDay();
    return std::nullopt;
}

std::optional<QDate> parseIsoDate(const QString &text)
{
    const std::optional<QDateTime> moment = parseIsoMoment(text);
    if (!moment)
        return std::nullopt;
    return moment->date();
}

std::optional<QDate> parseDayFirstDate(const QString &text, QChar separator)
{
    const QString format = QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy");
    const QDate day = QDate::fromString(text.trimmed(), format);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

} // namespace zentrix::json
