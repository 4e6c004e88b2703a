#include "models/fm/fm_reading.h"

#include "core/envelope.h"
#include "core/json.h"

#include <QRegularExpression>

namespace zentrix::fm::reading {

qint64 whole(const QJsonObject &o, const QString &key)
{
    return json::toInt64(o.value(key), 0);
}

std::optional<qint64> optionalWhole(const QJsonObject &o, const QString &key)
{
    return json::toOptionalInt64(o.value(key));
}

std::optional<int> optionalInt(const QJsonObject &o, const QString &key)
{
    return json::toOptionalInt(o.value(key));
}

std::optional<QString> strOrNull(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QString t = json::textOf(value).trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
        || t == QLatin1String("0000-00-00") || t == QLatin1String("0000-00-00 00:00:00"))
        return std::nullopt;
    return t;
}

std::optional<QString> strOrNull(const QJsonObject &o, const QString &key)
{
    return strOrNull(o.value(key));
}

QString text(const QJsonObject &o, const QString &key)
{
    return json::textOf(o.value(key));
}

std::optional<QString> textAsSent(const QJsonObject &o, const QString &key)
{
    return json::optionalText(o.value(key));
}

std::optional<QString> trimmedOrNone(const QJsonObject &o, const QString &key)
{
    const QString t = json::textOf(o.value(key)).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

QJsonObject requiredObject(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (!v.isObject())
        envelope::badShape(key);
    return v.toObject();
}

QList<QJsonObject> objectList(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    QList<QJsonObject> out;
    if (v.isUndefined() || v.isNull())
        return out;
    if (!v.isArray())
        envelope::badShape(key);
    const QJsonArray array = v.toArray();
    out.reserve(array.size());
    for (const QJsonValue &e : array) {
        if (!e.isObject())
            envelope::badShape(key);
        out.append(e.toObject());
    }
    return out;
}

QString cnpText(qint64 cnp)
{
    if (cnp <= 0)
        return QString();
    return QString::number(cnp).rightJustified(13, QLatin1Char('0'));
}

std::optional<qint64> cnpFromText(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,13}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

QString isoDatePart(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[T ].*)?$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = iso.match(text);
    return m.hasMatch() ? m.captured(1) : text;
}

QString dateDashed(const QString &text)
{
    const QString date = isoDatePart(text);
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return text;
    return parts.at(2) + QLatin1Char('-') + parts.at(1) + QLatin1Char('-') + parts.at(0);
}

QJsonValue valueOrNull(const std::optional<int> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue valueOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace zentrix::fm::reading
