#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <string>

namespace zentrix {

// Base of every failure the program raises on purpose. text() is what a
// screen shows after its own prefix ("Eroare: " + text()).
class ZentrixError : public std::exception {
public:
    const char *what() const noexcept override;
    virtual QString text() const = 0;

protected:
    mutable std::string m_what;
};

// A failure a service raises with a message (the server's or a fixed one).
// Its text is "Exception: " followed by the message.
class ServiceError : public ZentrixError {
public:
    explicit ServiceError(QString message);
    QString message() const { return m_message; }
    QString text() const override;

private:
    QString m_message;
};

// A transport failure: no connection, a time-out, a status outside 200-299
// or a body that is not what the call expects. The text names the HTTP
// status ("HTTP 401 ...") but never the address, which may carry a token.
class HttpError : public ZentrixError {
public:
    enum class Kind { Status, ConnectTimeout, ReceiveTimeout, Connection, BadResponse, Cancelled };

    HttpError(Kind kind, int status, QString detail, QByteArray body = {});

    Kind kind() const { return m_kind; }
    // The HTTP status, 0 when the server gave none.
    int status() const { return m_status; }
    QString detail() const { return m_detail; }
    // The body of a refused reply, for services that read its message.
    QByteArray body() const { return m_body; }
    bool isTimeout() const { return m_kind == Kind::ConnectTimeout || m_kind == Kind::ReceiveTimeout; }
    QString text() const override;

private:
    Kind m_kind;
    int m_status;
    QString m_detail;
    QByteArray m_body;
};

// The text of the exception currently being handled (call inside catch).
QString currentExceptionText();
// The text of a stored exception.
QString exceptionText(const std::exception_ptr &error);

} // namespace zentrix
