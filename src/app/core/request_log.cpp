#include "core/request_log.h"

#include <QUrlQuery>

namespace zentrix {

Q_LOGGING_CATEGORY(lcHttp, "zentrix.http", QtWarningMsg)

namespace {

// The `action` value when it is a plain action name; anything else is left
// out rather than risk printing a secret.
QString actionOf(const QUrl &url)
{
    const QString action =
        QUrlQuery(url).queryItemValue(QStringLiteral("action"), QUrl::FullyDecoded);
    for (const QChar c : action) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) || c.unicode() > 127)
            return QStringLiteral("?");
    }
    return action.left(64);
}

} // namespace

QString requestLogLine(const RequestLogEntry &entry)
{
    QString line = QString::fromLatin1(entry.method) + QLatin1Char(' ') + entry.url.path();
    const QString action = actionOf(entry.url);
    if (!action.isEmpty())
        line += QStringLiteral(" action=") + action;
    line += QStringLiteral(" status=%1 %2 %3 ms").arg(entry.status).arg(entry.outcome).arg(entry.elapsedMs);
    return line;
}

void logRequest(const RequestLogEntry &entry)
{
    if (lcHttp().isInfoEnabled())
        qCInfo(lcHttp).noquote() << requestLogLine(entry);
}

} // namespace zentrix
