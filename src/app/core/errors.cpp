#include "core/errors.h"

namespace zentrix {

const char *ZentrixError::what() const noexcept
{
    m_what = text().toStdString();
    return m_what.c_str();
}

ServiceError::ServiceError(QString message)
    : m_message(std::move(message))
{
}

QString ServiceError::text() const
{
    return QStringLiteral("Exception: ") + m_message;
}

HttpError::HttpError(Kind kind, int status, QString detail, QByteArray body)
    : m_kind(kind), m_status(status), m_detail(std::move(detail)), m_body(std::move(body))
{
}

QString HttpError::text() const
{
    switch (m_kind) {
    case Kind::Status:
        return QStringLiteral("HTTP %1 %2").arg(m_status).arg(m_detail).trimmed();
    case Kind::ConnectTimeout:
        return QStringLiteral("Connection timeout: %1").arg(m_detail);
    case Kind::ReceiveTimeout:
        return QStringLiteral("Receive timeout: %1").arg(m_detail);
    case Kind::Connection:
        return QStringLiteral("Connection error: %1").arg(m_detail);
    case Kind::BadResponse:
        return QStringLiteral("Bad response: %1").arg(m_detail);
    case Kind::Cancelled:
        return QStringLiteral("Request cancelled");
    }
    return m_detail;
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
