#pragma once

#include "core/errors.h"
#include "core/http_client.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::contracte {

class ContracteSession;

// A request to the module's back end that failed on the way, raised from
// the envelope the module's client made of it: an HttpError of the
// transport's kind whose text is the envelope's message ("Eroare rețea: "
// and the failure for a connection that failed or a time-out).
class RequestFailed : public HttpError {
public:
    // The failure an envelope marked by ApiService::failedRequest carries.
    explicit RequestFailed(const QJsonObject &reply);
    QString text() const override { return m_text; }

private:
    QString m_text;
};

// The contracts server's path on the maker's host.
inline constexpr auto kContracteApiPath = "/contracte_admin/api/";
// Largest file a download reads into memory.
inline constexpr qint64 kContracteMaxDownloadBytes = qint64(64) * 1024 * 1024;

// The contracts module's own client of its back end (apart from the main
// zentrix::ApiService): requests to the scripts under /contracte_admin/api/
// through the shared transport (15 s connect and 30 s receive time-outs, no
// redirect to another host, size caps), with the module's headers taken
// from the session at the moment each request leaves. get and post never
// raise: every outcome, a transport failure or a page that is not JSON
// included, comes back as one reply envelope. A request that failed on the
// way (no reply, or one that is not a JSON object) is marked as such
// (failedRequest), so the services raise it as HttpError and a refusal in
// the server's own words stays apart.
class ApiService {
public:
    ApiService(HttpTransport *network, HttpClientConfig config, std::shared_ptr<ContracteSession> session);
    // The module's client for the context's server and current sign-in.
    static ApiService forContext(AppContext &context);

    // A copy whose requests end when owner is destroyed.
    ApiService withOwner(QObject *owner) const;
    const HttpClient &client() const { return m_client; }
    const std::shared_ptr<ContracteSession> &session() const { return m_session; }

    // GET script (e.g. "clienti.php", which may carry its own query) with
    // query added; a key in both takes query's value.
    QCoro::Task<QJsonObject> get(QString script, QueryItems query) const;
    // The same, with the body of a reply of a 2xx status that is JSON
    // handed first to read: when read answers true it took the reply
    // (straight from its bytes) and the envelope answered is empty;
    // otherwise the envelope is get's. read never raises.
    QCoro::Task<QJsonObject> get(QString script, QueryItems query, std::function<bool(const QByteArray &)> read) const;
    // POST body as JSON to script with `action` in the query.
    QCoro::Task<QJsonObject> post(QString script, QString action, QJsonObject body) const;

    // A stored file (the catalogue's, the document store's and the unit's
    // own templates' download links): none at once (no request) while no
    // module token is held; otherwise a plain GET of script with
    // action=download and id, the token in the query alone (downloadQuery),
    // no header of ours. The body when the status is 200, none for any other
    // status; a transport failure raises HttpError.
    QCoro::Task<std::optional<QByteArray>> download(QString script, int id) const;
    // The query of a download; the one place the token enters an address.
    static QueryItems downloadQuery(int id, const QString &token);

    // The envelope of a reply: JSON (labelled so, or a body beginning with
    // "{" or "[") must be an object, else the failure's message is
    // "Răspuns JSON invalid: " and what was wrong; any other body gives a
    // failure with `_raw_status` whose message is "Server " + the status +
    // ": " + the page's short plain text (tags and runs of blanks gone, at
    // most 120 characters, no address's query, no token's value; the
    // server's insides never: kServerInternalsText in their place).
    static QJsonObject parseResponse(int status, const QByteArray &contentType, const QByteArray &body);
    // {success: false, message, data: null}.
    static QJsonObject failure(const QString &message);
    // The failure of a request that failed on the way: failure(message)
    // marked with the transport's kind of failure and the status of the
    // reply that came (0 for none), under `_failed_request`.
    static QJsonObject failedRequest(HttpError::Kind kind, int status, const QString &message);
    // Whether an envelope is marked by failedRequest.
    static bool isFailedRequest(const QJsonObject &reply);

private:
    QCoro::Task<QJsonObject> exchange(QByteArray method, QString script, QueryItems query,
                                      std::optional<QByteArray> body,
                                      std::function<bool(const QByteArray &)> read = {}) const;

    HttpClient m_client;
    std::shared_ptr<ContracteSession> m_session;
};

} // namespace zentrix::contracte
