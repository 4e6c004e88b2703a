#include "core/envelope.h"

#include "core/errors.h"
#include "core/json.h"

#include <QJsonDocument>

namespace zentrix::envelope {

namespace {

const QString kSuccess = QStringLiteral("success");
const QString kData = QStringLiteral("data");

bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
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
