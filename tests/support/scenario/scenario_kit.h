#pragma once

// The kit every area's scenario is built with: the reply shapes of the
// back ends, the sign-ins they issued, and routes that check the caller the
// way the real server does before a handler runs.

#include "fake_backend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zentrix::testing {

// --- replies ---------------------------------------------------------------------

namespace kit {

// {"success": true, "data": data, "message": message}; data and message
// left out when undefined / empty.
FakeReply ok(const QJsonValue &data = QJsonValue::Undefined, const QString &message = {});
// {"success": false, "message": message}.
FakeReply refuse(const QString &message, int status = 200);
// A list under data: `data: [...]` when key is empty, else `data: {key: [...]}`.
FakeReply list(const QList<QJsonObject> &rows, const QString &key = {});
// The reply of the scripts that answer at the top level: success plus the
// given keys (and message when not empty).
FakeReply flat(QJsonObject object, const QString &message = {});

QJsonArray arrayOf(const QList<QJsonObject> &rows);
// A whole number sent as a number or as numeric text; fallback otherwise.
int numberOf(const QJsonValue &value, int fallback = 0);
// Today, read when called (never kept from start-up), as yyyy-MM-dd.
QString isoToday();
// yyyy-MM-dd as dd.MM.yyyy; other text unchanged.
QString displayDate(const QString &iso);
// A one-page PDF showing line (plain ASCII), enough for a viewer to open.
QByteArray samplePdf(const QByteArray &line);

} // namespace kit

// --- sign-ins --------------------------------------------------------------------

// The three back ends, each with its own accounts and tokens, and the
// contracts module's server, whose tokens its bridge sign-in issues.
enum class BackEnd { Main, Staff, Pupil, Contracte };

// Who a token was issued to.
struct Caller {
    BackEnd backEnd = BackEnd::Main;
    QString account; // user name or CNP
    QString county;  // county code signed in with, e.g. "bc"
    QString token;
};

// The tokens the sign-in actions issued. Every other action of a back end
// answers only a token issued by that back end's sign-in.
class SignIns {
public:
    QString issue(BackEnd backEnd, const QString &account, const QString &county);
    std::optional<Caller> find(const QString &token) const;
    // The latest sign-in of account on backEnd, for scripts that know their
    // callers by the account they name rather than by a token.
    std::optional<Caller> findAccount(BackEnd backEnd, const QString &account) const;

private:
    QHash<QString, Caller> m_callers;
    int m_issued = 0;
};

// Where the client puts a value for one action.
enum Carrier : int {
    InHeader = 1, // X-Judet / Authorization: Bearer / X-Cnp
    InQuery = 2,  // judet= / token=
    InBody = 4,   // "judet" / "token" in the JSON body
};

// What an action checks before it answers. county: every carrier named
// must hold the caller's county code; token: the bearer header must hold a
// token issued by the back end, and every further carrier named must hold
// the same token; a route whose token is InQuery alone (a download link)
// names its caller by the query's token and takes no header; cnp: X-Cnp
// names the signed-in account.
struct Guard {
    int county = InHeader;
    int token = InHeader;
    bool cnp = false;
};

// A refusal for a request that does not pass guard on backEnd, or the
// caller: 401 for a missing or unknown token, 403 for a county or CNP that
// is not the caller's.
struct GuardResult {
    std::optional<Caller> caller;
    std::optional<FakeReply> refusal;
};
GuardResult checkGuard(const SignIns &signIns, BackEnd backEnd, const Guard &guard, const RecordedRequest &r);

using AreaHandler = std::function<FakeReply(const RecordedRequest &, const Caller &)>;

// The routes of one area on one back end: every route is method-aware and,
// unless open, checks the caller first.
class AreaRoutes {
public:
    AreaRoutes(FakeBackend &backend, std::shared_ptr<SignIns> signIns, BackEnd backEnd);

    // Answered only for a caller that passes guard.
    void on(const QByteArray &method, const QString &path, const QString &action, const Guard &guard,
            AreaHandler handler);
    // Answered for anyone: the sign-ins, the version check, the update.
    void open(const QByteArray &method, const QString &path, const QString &action, FakeHandler handler);

    FakeBackend &backend() { return m_backend; }
    BackEnd backEnd() const { return m_backEnd; }

private:
    FakeBackend &m_backend;
    std::shared_ptr<SignIns> m_signIns;
    BackEnd m_backEnd;
};

} // namespace zentrix::testing
