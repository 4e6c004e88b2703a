#include "models/model_reading.h"

#include "core/json.h"

namespace zentrix::cadre::reading {

namespace {

QJsonValue valueOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key));
}

} // namespace

bool present(const QJsonObject &o, const char *key)
{
    const QJsonValue v = valueOf(o, key);
    return !v.isUndefined() && !v.isNull();
}

int whole(const QJsonObject &o, const char *key, int missing)
{
    if (!present(o, key))
        return missing;
    return json::toInt(valueOf(o, key), 0);
}

std::optional<int> wholeOrNone(const QJsonObject &o, const char *key)
{
    if (!present(o, key))
        return 0;
    return json::toOptionalInt(valueOf(o, key));
}

QString text(const QJsonObject &o, const char *key)
{
    return json::textOf(valueOf(o, key));
}

std::optional<QString> textOrNone(const QJsonObject &o, const char *key)
{
    return json::optionalText(valueOf(o, key));
}

bool flag(const QJsonObject &o, const char *key)
{
    // The server sends these as true or as the number 1; the text "1" does
    // not count.
    const QJsonValue v = valueOf(o, key);
    return json::isTrue(v) || json::isNumberOne(v);
}

QJsonValue asItComes(const QJsonObject &o, const char *key)
{
    return present(o, key) ? valueOf(o, key) : QJsonValue(0);
}

QString firstText(const QJsonObject &o, std::initializer_list<const char *> keys)
{
    const std::optional<QJsonValue> v = firstValue(o, keys);
    return v ? json::textOf(*v) : QString();
}

std::optional<QJsonValue> firstValue(const QJsonObject &o, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (present(o, key))
            return valueOf(o, key);
    return std::nullopt;
}

QList<QJsonObject> objectsOf(const QJsonArray &array)
{
    QList<QJsonObject> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        if (v.isObject())
            out.append(v.toObject());
    return out;
}

QJsonArray listAt(const QJsonObject &o, const char *key)
{
    return json::arrayOf(valueOf(o, key));
}

QStringList textsOf(const QJsonObject &o, const char *key)
{
    QStringList out;
    for (const QJsonValue &v : listAt(o, key))
        out.append(json::textOf(v));
    return out;
}

} // namespace zentrix::cadre::reading
