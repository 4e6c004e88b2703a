#include "models/contracte/contracte_json.h"

#include "models/contracte/contracte_fields.h"

#include "core/envelope.h"
#include "core/json.h"

#include <cmath>
#include <limits>

namespace zentrix::contracte::json {

namespace {

std::optional<int> contracteWholeText(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> contracteWholeValue(const QJsonValue &v)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::trunc(d) != d || d >= 2147483648.0 || d < -2147483648.0)
            return std::nullopt;
        return static_cast<int>(d);
    }
    return contracteWholeText(zentrix::json::textOf(v));
}

} // namespace

void refuse(const QString &what)
{
    envelope::badShape(what);
}

std::optional<int> lenientInt(const QJsonObject &o, const QString &key)
{
    return contracteWholeValue(o.value(key));
}

std::optional<int> lenientInt(zentrix::json::RecordFields &f, const QString &key)
{
    return contracteWholeValue(f.next(key));
}

namespace {

std::optional<double> contracteDecimalValue(const QJsonValue &v)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = zentrix::json::textOf(v).toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<QString> contracteTextValue(const QJsonValue &v, const QString &key)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        refuse(QStringLiteral("câmpul ") + key + QStringLiteral(" nu este text"));
    return v.toString();
}

bool contracteFlagValue(const QJsonValue &v)
{
    return zentrix::json::isTrue(v) || zentrix::json::isNumberOne(v);
}

} // namespace

std::optional<double> lenientDouble(const QJsonObject &o, const QString &key)
{
    return contracteDecimalValue(o.value(key));
}

std::optional<double> lenientDouble(zentrix::json::RecordFields &f, const QString &key)
{
    return contracteDecimalValue(f.next(key));
}

std::optional<QString> text(const QJsonObject &o, const QString &key)
{
    return contracteTextValue(o.value(key), key);
}

std::optional<QString> text(zentrix::json::RecordFields &f, const QString &key)
{
    return contracteTextValue(f.next(key), key);
}

QString textOr(const QJsonObject &o, const QString &key, const QString &fallback)
{
    return text(o, key).value_or(fallback);
}

QString textOr(zentrix::json::RecordFields &f, const QString &key, const QString &fallback)
{
    return text(f, key).value_or(fallback);
}

bool flag(const QJsonObject &o, const QString &key)
{
    return contracteFlagValue(o.value(key));
}

bool flag(zentrix::json::RecordFields &f, const QString &key)
{
    return contracteFlagValue(f.next(key));
}

int strictInt(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isDouble() && !v.isString())
        refuse(QStringLiteral("câmpul ") + key + QStringLiteral(" lipsește"));
    const std::optional<int> n = contracteWholeValue(v);
    if (!n)
        refuse(QStringLiteral("câmpul ") + key + QStringLiteral(" nu este număr întreg"));
    return *n;
}

qint64 size(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return 0;
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && d < 9.0e15 && d > -9.0e15)
            return static_cast<qint64>(d);
    }
    bool ok = false;
    const qlonglong n = zentrix::json::textOf(v).toLongLong(&ok, 10);
    return ok ? n : 0;
}

QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<int> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace zentrix::contracte::json
