#pragma once

#include "core/errors.h"
#include "core/http_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The reply envelope of the back ends: a JSON object with `success`, `data`
// and a message (`message`, some scripts `mesaj` or `error`). One reader for
// every service: how a reply body becomes an object, when it counts as
// success or as a refusal, which message it carries and how its payload is
// unwrapped.
namespace zentrix::envelope {

// Which values of `success` confirm an action.
enum class Success {
    // Only the JSON boolean true (the back ends' own rule for `success`).
    TrueOnly,
    // The boolean true or the number 1 (how the back ends send other flags).
    TrueOrOne,
};

enum class Verdict {
    // `success` confirms the action under the rule asked for.
    Ok,
    // `success` is present and says no: false, 0, or a text other than
    // "1"/"true".
    Refused,
    // Neither: `success` is missing or null, or a yes that the rule does not
    // accept (1 or "true" under TrueOnly).
    Unconfirmed,
};

// --- the reply body -------------------------------------------------------------

// The body as an object; anything else raises HttpError (bad response).
QJsonObject whole(const HttpResponse &response);
// Like whole, but an empty body reads as an empty object.
QJsonObject wholeOrEmpty(const HttpResponse &response);

// --- success and refusal ----------------------------------------------------------

Verdict verdict(const QJsonObject &reply, Success rule = Success::TrueOnly);
bool isOk(const QJsonObject &reply, Success rule = Success::TrueOnly);
bool isRefused(const QJsonObject &reply);
// The record sheets' rule, where a missing flag means success: a reply
// without `success` (or with null) is accepted; a `success` present and
// other than the boolean true is a refusal.
bool isAccepted(const QJsonObject &reply);
void raiseUnlessAccepted(const QJsonObject &reply, const QString &fallback);
// The record sheets' rule for a deletion, where a missing flag means no: done
// only when `success` is the boolean true. false raises the server's message,
// else unconfirmed; a missing or null flag raises unconfirmed whatever else
// the reply says; any other value raises the server's message, else
// fallback.
void raiseUnlessConfirmed(const QJsonObject &reply, const QString &unconfirmed, const QString &fallback);

// `success` as sent.
enum class Flag {
    Missing, // missing or null
    True,    // the boolean true
    False,   // the boolean false
    Other,   // any other value
};
Flag flagOf(const QJsonObject &reply);

// The typed flag: `success` when it is a boolean, false when missing or
// null; any other value raises HttpError (bad response).
bool successFlag(const QJsonObject &reply);

// --- the server's message ---------------------------------------------------------

// The first of `message`, `mesaj`, `error` that holds a text or a number that
// is not blank.
std::optional<QString> message(const QJsonObject &reply);
QString messageOr(const QJsonObject &reply, const QString &fallback);

// `message` and `error` as the reply holds them (undefined when missing),
// for readers whose rule for the text differs from message()'s.
QJsonValue messageValue(const QJsonObject &reply);
QJsonValue errorValue(const QJsonObject &reply);
// `mesaj` as the reply holds it (undefined when missing), for a reply that
// says its outcome under that key alone (the forum's new topic and answer).
QJsonValue mesajValue(const QJsonObject &reply);

// Raise ServiceError with the server's message, or fallback when it has none.
[[noreturn]] void raise(const QJsonObject &reply, const QString &fallback);
void raiseUnlessOk(const QJsonObject &reply, const QString &fallback, Success rule = Success::TrueOnly);
void raiseIfRefused(const QJsonObject &reply, const QString &fallback);

// --- a refused status -------------------------------------------------------------

// The body of a refused HTTP status when it is a JSON object (the server's
// refusal, with its message); nothing for any other failure or body.
std::optional<QJsonObject> refusalOf(const HttpError &error);
// "HTTP <status>: <message>" for such a refusal with a non-blank `message`
// (cut by shortServerText); nothing otherwise.
std::optional<QString> statusMessage(const HttpError &error);

// --- the payload -------------------------------------------------------------------

// Whether `data` is present and not null.
bool hasData(const QJsonObject &reply);
// `data` as an object; empty when missing or null; anything else raises.
QJsonObject objectPayload(const QJsonObject &reply);
// key empty: `data` itself as a list. Otherwise `data.<key>`, and a missing
// `data` raises. A missing or null list is empty; a value that is not a list
// raises.
QJsonArray listPayload(const QJsonObject &reply, const QString &key = {});
// `data.<key>` when `data` is an object holding it, else the reply's own
// `<key>`; empty when neither holds a list.
QJsonArray listFromDataOrReply(const QJsonObject &reply, const QString &key);

// The id of the record a write created: `data.id`, `data` itself when it is
// a number (or numeric text), else the reply's own `id`.
std::optional<int> createdId(const QJsonObject &reply);

// A reply of the wrong shape: raises HttpError (bad response).
[[noreturn]] void badShape(const QString &what);

} // namespace zentrix::envelope
