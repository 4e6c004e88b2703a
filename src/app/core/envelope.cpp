#include "core/envelope.h"

#include "core/errors.h"
#include "core/json.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace zentrix::envelope {

namespace {

const QString kSuccess = QStringLiteral("success");
const QString kData = QStringLiteral("data");

bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// A whole number, or a text holding a decimal integer; absent when missing,
// null, fractional or out of range.
std::optional<int> wholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::trunc(d) != d || d >= 2147483648.0 || d < -2147483648.0)
            return std::nullopt;
        return static_cast<int>(d);
    }
    if (!present(value))
        return std::nullopt;
    bool ok = false;
    const qlonglong v = json::textOf(value).toLongLong(&ok, 10);
    if (!ok || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

void badShape(const QString &what)
{
    throw HttpError(HttpError::Kind::BadResponse, 200, what);
}

QJsonObject whole(const HttpResponse &response)
{
    return response.jsonObject();
}

QJsonObject wholeOrEmpty(const HttpResponse &response)
{
    return response.jsonObjectOrEmpty();
}

Verdict verdict(const QJsonObject &reply, Success rule)
{
    const QJsonValue success = reply.value(kSuccess);
    if (!present(success))
        return Verdict::Unconfirmed;
    if (json::isTrue(success) || (rule == Success::TrueOrOne && json::isNumberOne(success)))
        return Verdict::Ok;
    if (!json::toBool(success))
        return Verdict::Refused;
    return Verdict::Unconfirmed;
}

bool isOk(const QJsonObject &reply, Success rule)
{
    return verdict(reply, rule) == Verdict::Ok;
}

bool isRefused(const QJsonObject &reply)
{
    return verdict(reply) == Verdict::Refused;
}

Flag flagOf(const QJsonObject &reply)
{
    const QJsonValue success = reply.value(kSuccess);
    if (!present(success))
        return Flag::Missing;
    if (!success.isBool())
        return Flag::Other;
    return success.toBool() ? Flag::True : Flag::False;
}

bool isAccepted(const QJsonObject &reply)
{
    const Flag flag = flagOf(reply);
    return flag == Flag::Missing || flag == Flag::True;
}

void raiseUnlessAccepted(const QJsonObject &reply, const QString &fallback)
{
    if (!isAccepted(reply))
        raise(reply, fallback);
}

void raiseUnlessConfirmed(const QJsonObject &reply, const QString &unconfirmed, const QString &fallback)
{
    switch (flagOf(reply)) {
    case Flag::True:
        return;
    case Flag::Other:
        // Another type than a boolean is no answer a deletion gives.
        raise(reply, fallback);
    case Flag::Missing:
        throw ServiceError(unconfirmed);
    case Flag::False:
        break;
    }
    raise(reply, unconfirmed);
}

bool successFlag(const QJsonObject &reply)
{
    const QJsonValue success = reply.value(kSuccess);
    if (!present(success))
        return false;
    if (!success.isBool())
        badShape(QStringLiteral("success is not a boolean"));
    return success.toBool();
}

std::optional<QString> message(const QJsonObject &reply)
{
    return serverMessage(reply);
}

QJsonValue messageValue(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("message"));
}

QJsonValue errorValue(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("error"));
}

QJsonValue mesajValue(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("mesaj"));
}

QString messageOr(const QJsonObject &reply, const QString &fallback)
{
    return message(reply).value_or(fallback);
}

void raise(const QJsonObject &reply, const QString &fallback)
{
    throw ServiceError(messageOr(reply, fallback));
}

void raiseUnlessOk(const QJsonObject &reply, const QString &fallback, Success rule)
{
    if (!isOk(reply, rule))
        raise(reply, fallback);
}

void raiseIfRefused(const QJsonObject &reply, const QString &fallback)
{
    if (isRefused(reply))
        raise(reply, fallback);
}

bool hasData(const QJsonObject &reply)
{
    return present(reply.value(kData));
}

QJsonObject objectPayload(const QJsonObject &reply)
{
    const QJsonValue data = reply.value(kData);
    if (!present(data))
        return {};
    if (!data.isObject())
        badShape(QStringLiteral("data is not an object"));
    return data.toObject();
}

QJsonArray listPayload(const QJsonObject &reply, const QString &key)
{
    const QJsonValue data = reply.value(kData);
    QJsonValue list = data;
    if (!key.isEmpty()) {
        if (!data.isObject())
            badShape(QStringLiteral("data is missing"));
        list = data.toObject().value(key);
    }
    if (!present(list))
        return {};
    if (!list.isArray())
        badShape(QStringLiteral("payload is not a list"));
    return list.toArray();
}

QJsonArray listFromDataOrReply(const QJsonObject &reply, const QString &key)
{
    const QJsonValue data = reply.value(kData);
    if (data.isObject() && present(data.toObject().value(key)))
        return json::arrayOf(data.toObject().value(key));
    return json::arrayOf(reply.value(key));
}

std::optional<int> createdId(const QJsonObject &reply)
{
    const QJsonValue payload = reply.value(kData);
    if (payload.isObject()) {
        if (const std::optional<int> id = wholeNumber(payload.toObject().value(QStringLiteral("id"))))
            return id;
    } else if (payload.isDouble() || payload.isString()) {
        if (const std::optional<int> id = wholeNumber(payload))
            return id;
    }
    return wholeNumber(reply.value(QStringLiteral("id")));
}

std::optional<QJsonObject> refusalOf(const HttpError &error)
{
    if (error.kind() != HttpError::Kind::Status)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(error.body());
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

std::optional<QString> statusMessage(const HttpError &error)
{
    const std::optional<QJsonObject> body = refusalOf(error);
    if (!body)
        return std::nullopt;
    const QString text = shortServerText(json::textOf(body->value(QStringLiteral("message"))));
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("HTTP %1: ").arg(error.status()) + text;
}

} // namespace zentrix::envelope
