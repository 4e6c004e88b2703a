#include "core/errors.h"

#include "core/json.h"

#include <QJsonDocument>

namespace zentrix {

const char *ZentrixError::what() const noexcept
{
    m_what = text().toStdString();
    return m_what.c_str();
}

QString shortServerText(const QString &text)
{
    if (text.size() <= kMaxServerTextLength)
        return text;
    qsizetype end = kMaxServerTextLength;
    // Never between the halves of a surrogate pair.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end).trimmed() + QChar(0x2026);
}

QString shortServerText(const QByteArray &bytes)
{
    // Four bytes at most per character: enough for the longest text kept,
    // plus one character to know it was cut.
    constexpr qsizetype probe = (kMaxServerTextLength + 1) * 4;
    return shortServerText(QString::fromUtf8(bytes.left(probe)));
}

ServiceError::ServiceError(QString message)
    : m_message(shortServerText(message))
{
}

QString ServiceError::text() const
{
    return m_message;
}

HttpError::HttpError(Kind kind, int status, QString detail, QByteArray body)
    : m_kind(kind), m_status(status), m_detail(std::move(detail)), m_body(std::move(body))
{
}

std::optional<QString> serverMessage(const QJsonObject &reply)
{
    for (const char *key : {"message", "mesaj", "error"}) {
        const QJsonValue v = reply.value(QLatin1String(key));
        if (!v.isString() && !v.isDouble())
            continue;
        const QString text = json::textOf(v);
        if (!text.trimmed().isEmpty())
            return shortServerText(text);
    }
    return std::nullopt;
}

namespace {

QString statusText(int status, const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) {
        if (const std::optional<QString> message = serverMessage(doc.object()))
            return *message;
    }
    if (status >= 300 && status <= 399)
        return QStringLiteral("Serverul a redirecționat cererea; operația nu a fost efectuată.");
    return QStringLiteral("Serverul a răspuns cu eroarea %1.").arg(status);
}

} // namespace

QString HttpError::text() const
{
    switch (m_kind) {
    case Kind::Status:
        return statusText(m_status, m_body);
    case Kind::ConnectTimeout:
        return QStringLiteral("Conexiunea cu serverul nu a putut fi stabilită la timp.");
    case Kind::ReceiveTimeout:
        return QStringLiteral("Serverul nu a răspuns la timp.");
    case Kind::Deadline:
        return QStringLiteral("Serverul nu a terminat răspunsul la timp.");
    case Kind::Connection:
        return QStringLiteral("Nu s-a putut comunica cu serverul.");
    case Kind::BadResponse:
        return QStringLiteral("Răspunsul serverului nu are forma așteptată.");
    case Kind::TooLarge:
        return QStringLiteral("Răspunsul serverului este prea mare.");
    case Kind::SaveFailed:
        return QStringLiteral("Fișierul descărcat nu a putut fi salvat.");
    case Kind::Cancelled:
        return QStringLiteral("Cererea a fost anulată.");
    }
    return QStringLiteral("Eroare necunoscută");
}

QString exceptionText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return currentExceptionText();
    }
}

QString currentExceptionText()
{
    try {
        throw;
    } catch (const ZentrixError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Eroare necunoscută");
    }
}

} // namespace zentrix
