#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <exception>
#include <optional>
#include <string>

namespace zentrix {

// Base of every failure the program raises on purpose. text() is the
// Romanian text a screen shows after its own prefix ("Eroare: " + text()).
class ZentrixError : public std::exception {
public:
    const char *what() const noexcept override;
    virtual QString text() const = 0;

protected:
    mutable std::string m_what;
};

// A failure a service raises with a message (the server's, read through
// serverMessage or shortServerText, or a fixed one). Its text is the message
// itself, cut to kMaxServerTextLength characters.
class ServiceError : public ZentrixError {
public:
    explicit ServiceError(QString message);
    QString message() const { return m_message; }
    QString text() const override;

private:
    QString m_message;
};

// A request the server refused, in its own words (or the caller's text for a
// refusal without any), as opposed to one that failed on the way.
class RefusalError : public ServiceError {
public:
    using ServiceError::ServiceError;
};

// A transport failure: no connection, a secure connection that did not
// verify, a time-out, a status outside 200-299,
// a reply that is too large or not what the call expects, or a request that
// was stopped. The text is Romanian and never names the address, which may
// carry a token: a refused reply shows the server's own message when its
// body has one, otherwise the status.
class HttpError : public ZentrixError {
public:
    enum class Kind {
        Status,         // a status outside 200-299 (a redirect a request may not follow included)
        ConnectTimeout, // no connection in time
        ReceiveTimeout, // the server fell silent for too long
        Deadline,       // the whole exchange took longer than allowed
        Connection,     // the connection failed or broke off
        BadResponse,    // the body is not what the call expects
        TooLarge,       // the body passed its size limit
        SaveFailed,     // a download could not be written to its file
        DiskFull,       // the same, for want of room on the file's disk
        Cancelled,      // stopped by its owner or the program
        Insecure,       // the secure connection failed: the server's certificate did not verify
    };

    HttpError(Kind kind, int status, QString detail, QByteArray body = {});

    Kind kind() const { return m_kind; }
    // The HTTP status, 0 when the server gave none.
    int status() const { return m_status; }
    // An internal description for the request log; never shown.
    QString detail() const { return m_detail; }
    // The body of a refused reply, for services that read its message.
    QByteArray body() const { return m_body; }
    bool isTimeout() const
    {
        return m_kind == Kind::ConnectTimeout || m_kind == Kind::ReceiveTimeout || m_kind == Kind::Deadline;
    }
    // Whether the exchange itself failed (no connection, a time-out, a
    // connection that broke off or did not verify, a request stopped), as
    // opposed to a reply that came and was refused: by its status, for
    // its size or its form, or because it could not be saved (its disk
    // full or not).
    bool isNetworkFailure() const
    {
        return m_kind != Kind::Status && m_kind != Kind::BadResponse && m_kind != Kind::TooLarge
               && m_kind != Kind::SaveFailed && m_kind != Kind::DiskFull;
    }
    QString text() const override;

private:
    Kind m_kind;
    int m_status;
    QString m_detail;
    QByteArray m_body;
};

// Longest text from a server that reaches the screen, in characters.
inline constexpr qsizetype kMaxServerTextLength = 300;

// Whether a text from a server carries the server's own insides, which a
// user is never shown: a page's markup (an error page; a word in bold is a
// message's own), file paths, a stack trace, a query or a database's
// error, a PHP or Python error's name.
bool carriesServerInternals(const QString &text);
// What is shown instead of a server's text that carries its insides, when
// no status says more.
inline const QString kServerInternalsText = QStringLiteral("Serverul a raportat o eroare internă.");

// A text from a server made fit to show: at most kMaxServerTextLength
// characters, cut on a character boundary and ended with "…" when longer;
// kServerInternalsText for a text that carries the server's insides.
QString shortServerText(const QString &text);
// The same for raw bytes (read as UTF-8); only their start is decoded.
QString shortServerText(const QByteArray &bytes);

// The server's explanation in a reply object: the first non-blank text (or
// number) of `message`, `mesaj` and `error`, in that order, that does not
// carry the server's insides, cut by shortServerText. A refused reply
// whose only text carries them is said by its status (statusFailureText).
std::optional<QString> serverMessage(const QJsonObject &reply);

// What an HTTP status means, in a few Romanian words ("resursa nu
// există" for 404); a status without words of its own gets its class's.
QString statusMeaning(int status);
// The text shown for a reply refused by its status alone, whatever its
// body holds (an error page's text, the server's file paths): the status
// with its meaning ("Serverul a răspuns cu eroarea 404 (resursa nu
// există)."), a redirect said as such; for a 2xx status whose body is not
// the expected one, "Răspunsul serverului nu are forma așteptată.".
QString statusFailureText(int status);

// A failure's text after the prefix a screen puts before it ("Eroare: "):
// said once, so a prefix ending in "Eroare: " is left out before a text
// that begins with the word "Eroare" ("Eroare rețea: …", "Eroare la
// duplicare"), and a text that is nothing but the prefix's words is not
// doubled.
QString failureAfter(const QString &prefix, const QString &text);

// The text of the exception currently being handled (call inside catch).
QString currentExceptionText();
// The text of a stored exception.
QString exceptionText(const std::exception_ptr &error);

} // namespace zentrix
