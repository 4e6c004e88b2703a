#pragma once

// Reads a 200 answer with a given body the way a caller under test does and
// tells what came of it, for data tables over answer shapes.

#include "core/errors.h"
#include "core/http_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix::testing {

struct ReplyReading {
    QString text; // the value read as compact JSON, "true"/"false", or "fail"
    std::optional<HttpError::Kind> failure;
};

inline QString readingText(const QJsonObject &value)
{
    return QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact));
}

inline QString readingText(const QJsonArray &value)
{
    return QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact));
}

inline QString readingText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template <typename Read>
ReplyReading readReply(const QByteArray &body, Read read)
{
    HttpResponse response;
    response.status = 200;
    response.body = body;
    try {
        return {readingText(read(response)), std::nullopt};
    } catch (const HttpError &e) {
        return {QStringLiteral("fail"), e.kind()};
    }
}

} // namespace zentrix::testing
