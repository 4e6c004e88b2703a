#include "models/contracte/contracte_json.h"

#include "models/contracte/contracte_fields.h"

#include "core/envelope.h"
#include "core/json.h"

#include <algorithm>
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

std::optional<int> contracteWholeValue(const zentrix::json::Field &v)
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

// A plain decimal text ("2400.00", "-7", "0.5": a sign, at most 15 digits,
// a point with digits after it) read without QString::toDouble, which
// a list would call thousands of times: its digits as a whole number
// divided by a power of ten are two exact doubles whose quotient IEEE
// rounds as a correct reading of the text rounds. None for another text.
std::optional<double> contractePlainDecimal(QStringView text)
{
    qsizetype at = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (negative)
        ++at;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + (c - u'0');
        if (decimals >= 0)
            ++decimals;
    }
    if (count == 0 || decimals == 0)
        return std::nullopt;
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = double(digits) / kTens[std::max(decimals, 0)];
    return negative ? -value : value;
}

std::optional<double> contracteDecimalValue(const zentrix::json::Field &v)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (v.isDouble())
        return v.toDouble();
    const QString text = zentrix::json::textOf(v);
    if (const std::optional<double> plain = contractePlainDecimal(text))
        return plain;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<QString> contracteTextValue(const zentrix::json::Field &v, const QString &key)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        refuse(QStringLiteral("câmpul ") + key + QStringLiteral(" nu este text"));
    return v.toString();
}

bool contracteFlagValue(const zentrix::json::Field &v)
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

void setId(QJsonObject &o, const std::optional<int> &id)
{
    if (id)
        o.insert(QStringLiteral("id"), *id);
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
