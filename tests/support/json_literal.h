#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

namespace zentrix::testing {

// A JSON object or array written in a test. A text that is not one is a
// mistake in the test itself, not a case: it stops the program.
inline QJsonObject jsonObject(const QByteArray &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    if (!doc.isObject())
        qFatal("not a JSON object: %s", text.constData());
    return doc.object();
}

inline QJsonArray jsonArray(const QByteArray &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    if (!doc.isArray())
        qFatal("not a JSON array: %s", text.constData());
    return doc.array();
}

} // namespace zentrix::testing
