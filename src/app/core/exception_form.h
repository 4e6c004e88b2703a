#pragma once

#include "core/errors.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

namespace zentrix {

// How a failure reads on screen, the one rule of every area:
// - A failure a client raises with a message (the server's refusal in its
//   own words, or a fixed text of the client's) is a MessageError: its text,
//   the failure's display form, is "Exception: " followed by the message.
//   The clients whose failures read so raise it (the staff and pupil
//   clients, the portfolio, the forum, the questionnaires and surveys, the
//   own-base import); every other failure reads as its own words (a failed
//   request: what the transport made of it).
// - A page shows the display form as it is, after its own prefix, unless it
//   shows the message bare: then it removes the first "Exception: ", for a
//   whole task with failingWithoutExceptionPrefix, for a failure it is
//   handed with failureWithoutExceptionPrefix (the page runner's
//   showFailureWithoutExceptionPrefix).
// - A page's prefix is said before a message raised so even when the
//   message begins with "Eroare" ("Eroare: Exception: Eroare server (500)",
//   "Eroare: Eroare la generarea Excel"); only before a text of the
//   program's own words is an "Eroare: " prefix said once (failureAfter).
inline const QString kExceptionPrefix = QStringLiteral("Exception: ");

// A failure raised with a message (the server's refusal in its own words,
// or a fixed text of the program's): its text is the display form.
class MessageError : public ServiceError {
public:
    using ServiceError::ServiceError;
    QString text() const override { return kExceptionPrefix + message(); }
};

// text with its first "Exception: " removed.
inline QString withoutExceptionPrefix(QString text)
{
    const qsizetype at = text.indexOf(kExceptionPrefix);
    if (at >= 0)
        text.remove(at, kExceptionPrefix.size());
    return text;
}

// A failure's text after a page's prefix, without its first "Exception: "
// (a page that shows the message bare). A text that held the prefix is a
// message raised so, and the page's prefix is always said before it; any
// other text is said after the prefix as failureAfter says it.
inline QString failureWithoutExceptionPrefix(const QString &prefix, const QString &text)
{
    if (!text.contains(kExceptionPrefix))
        return failureAfter(prefix, text);
    return prefix + withoutExceptionPrefix(text);
}

// task, whose failure reads without its first "Exception: " (for a page
// that shows the message bare).
template <typename T>
QCoro::Task<T> failingWithoutExceptionPrefix(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        throw ServiceError(withoutExceptionPrefix(currentExceptionText()));
    }
}

// A reply's refusal raised as a MessageError: the server's message
// (envelope::messageOr), or fallback when it has none.
[[noreturn]] void raiseMessage(const QJsonObject &reply, const QString &fallback);
// MessageError unless `success` is the boolean true.
void raiseMessageUnlessOk(const QJsonObject &reply, const QString &fallback);
// MessageError when the reply says no (envelope::isRefused).
void raiseMessageIfRefused(const QJsonObject &reply, const QString &fallback);

} // namespace zentrix
