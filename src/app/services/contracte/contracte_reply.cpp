#include "services/contracte/contracte_reply.h"

#include "core/errors.h"
#include "core/json.h"
#include "models/contracte/contracte_json.h"

namespace zentrix::contracte {

bool Reply::ok() const
{
    return zentrix::json::isTrue(envelope.value(QStringLiteral("success")));
}

QString Reply::message() const
{
    return serverMessage(envelope).value_or(QString());
}

QString Reply::messageOr(const QString &fallback) const
{
    const QString text = message();
    return text.isEmpty() ? fallback : text;
}

std::optional<int> Reply::newId() const
{
    const QJsonValue payload = data();
    if (payload.isObject()) {
        if (const std::optional<int> id = json::lenientInt(payload.toObject(), QStringLiteral("id")))
            return id;
    } else if (payload.isDouble() || payload.isString()) {
        const QJsonObject wrapped{{QStringLiteral("id"), payload}};
        if (const std::optional<int> id = json::lenientInt(wrapped, QStringLiteral("id")))
            return id;
    }
    return json::lenientInt(envelope, QStringLiteral("id"));
}

std::optional<int> Reply::rawStatus() const
{
    return json::lenientInt(envelope, QStringLiteral("_raw_status"));
}

QString failureOf(const Reply &reply, const QString &fallback)
{
    return reply.messageOr(fallback);
}

void raiseFailure(const QString &text)
{
    throw ServiceError(text);
}

QCoro::Task<Reply> confirmed(QCoro::Task<Reply> write, QString fallback)
{
    const Reply reply = co_await std::move(write);
    if (!reply.ok())
        raiseFailure(reply.messageOr(fallback));
    co_return reply;
}

} // namespace zentrix::contracte
