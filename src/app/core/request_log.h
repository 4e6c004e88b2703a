#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>

namespace zentrix {

// Requests of the HTTP client ("zentrix.http", off unless enabled, e.g.
// QT_LOGGING_RULES="zentrix.http.info=true"). A line names the method, the
// path, the `action` value, the status, the outcome and the duration; never
// a header, a body, or any other query value (tokens, passwords and CNPs
// travel there).
Q_DECLARE_LOGGING_CATEGORY(lcHttp)

struct RequestLogEntry {
    QByteArray method;
    QUrl url;
    int status = 0;
    qint64 elapsedMs = 0;
    // "ok" or the kind of failure.
    QString outcome;
};

// The line written for an entry (path and action only).
QString requestLogLine(const RequestLogEntry &entry);
void logRequest(const RequestLogEntry &entry);

} // namespace zentrix
