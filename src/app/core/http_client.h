#pragma once

#include "core/http_transport.h"
#include "core/multipart_form.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace zentrix {

using QueryItems = QList<QPair<QString, QString>>;

// Largest reply body read into memory (JSON and small files).
inline constexpr qint64 kDefaultMaxReplyBytes = 8 * 1024 * 1024;
// Longest a whole exchange may take, however slowly the server trickles.
inline constexpr int kDefaultTotalTimeoutMs = 120 * 1000;

struct HttpResponse {
    int status = 0;
    QByteArray body;
    HeaderList headers;

    // Header value by name, case-insensitive; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // Every value of a header the reply carries, in order (none when absent).
    QList<QByteArray> headerValues(const QByteArray &name) const;
    // The body as a JSON document; raises HttpError(BadResponse) when it is
    // not JSON.
    QJsonDocument json() const;
    // The body as a JSON object; raises HttpError(BadResponse) otherwise.
    QJsonObject jsonObject() const;
    // For writes whose reply nobody reads: an empty body (blanks only) is an
    // empty object; any other body must be a JSON object, so an HTML error
    // page or a PHP warning raises HttpError(BadResponse).
    QJsonObject jsonObjectOrEmpty() const;
};

struct HttpClientConfig {
    // Full address of the script or folder every path is resolved against.
    QUrl baseUrl;
    int connectTimeoutMs = 15000;
    // Idle time-out while waiting for the reply.
    int receiveTimeoutMs = 30000;
    // The whole exchange, from sending to the last byte; 0: no limit.
    int totalTimeoutMs = kDefaultTotalTimeoutMs;
    // Largest body read into memory; a larger one is cut off.
    qint64 maxReplyBytes = kDefaultMaxReplyBytes;
    HeaderList defaultHeaders;
    // Runs on every request just before it is sent, after the default and
    // per-call headers are set (the request describes the address and the
    // headers; nothing else of it is read).
    std::function<void(QNetworkRequest &)> interceptor;
    // When set, destroying it aborts the requests (they raise HttpError with
    // Kind::Cancelled; a RequestControl's stop() does the same); a request
    // whose owner is already gone is not sent.
    QPointer<QObject> owner;
};

// Percent-encodes every query value completely ("+" included) so that the
// PHP back ends read exactly what was sent.
QString encodeQuery(const QueryItems &query);

// Decides whether a download is kept, from its first and last
// kContentProbeBytes bytes (fewer when the file is shorter).
using ContentCheck = std::function<bool(const QByteArray &head, const QByteArray &tail)>;

// A JSON-over-HTTP client with a base address, time-outs, size limits,
// default headers and a request hook, over the program's HttpTransport.
// Cheap to create: per-call clients are plain values, and a request keeps
// no reference to the client that sent it, so a temporary client may be
// dropped while its request runs.
//
// Every request method is a coroutine; a status outside 200-299, a
// connection failure, a time-out, a body over the limit or an abort raises
// HttpError. Reads (GET) follow redirects on the same origin only; writes
// follow none: a redirect answering a write is a failure, never a success.
class HttpClient {
public:
    HttpClient(HttpTransport *network, HttpClientConfig config);

    const HttpClientConfig &config() const { return m_config; }
    HttpTransport *network() const { return m_network; }
    // A copy whose requests end (Kind::Cancelled) when owner is destroyed,
    // or, for a RequestControl, stopped.
    HttpClient withOwner(QObject *owner) const;

    // path "" is the base address itself; otherwise resolved against it.
    QUrl urlFor(const QString &path, const QueryItems &query = {}) const;

    QCoro::Task<HttpResponse> send(QByteArray method, QString path, QueryItems query,
                                   std::optional<QByteArray> body, HeaderList headers = {}) const;
    QCoro::Task<HttpResponse> get(QString path = {}, QueryItems query = {}, HeaderList headers = {}) const;
    QCoro::Task<HttpResponse> postJson(QString path, QJsonObject body, QueryItems query = {},
                                       HeaderList headers = {}) const;
    QCoro::Task<HttpResponse> putJson(QString path, QJsonObject body, QueryItems query = {},
                                      HeaderList headers = {}) const;
    QCoro::Task<HttpResponse> deleteRequest(QString path = {}, QueryItems query = {},
                                            HeaderList headers = {}) const;
    // Multipart POST (its Content-Type replaces any default one).
    QCoro::Task<HttpResponse> postMultipart(QString path, MultipartForm form, QueryItems query = {},
                                            HeaderList headers = {}) const;

    // The same calls, reading the reply as a JSON object.
    QCoro::Task<QJsonObject> getObject(QString path = {}, QueryItems query = {},
                                       HeaderList headers = {}) const;
    QCoro::Task<QJsonObject> postObject(QString path, QJsonObject body, QueryItems query = {},
                                        HeaderList headers = {}) const;

    // GET streamed into targetPath (written atomically, owner-only), at most
    // maxBytes long. The file is replaced only when the whole body arrived
    // with a 2xx status and check (when given) accepts it; otherwise nothing
    // is written and HttpError is raised (TooLarge, BadResponse for a
    // refused content, SaveFailed, DiskFull when the disk runs out of room,
    // ...). A symbolic link at targetPath is never followed: nothing is
    // sent and ServiceError says so (linkAtNameRefusal). Answers the number
    // of bytes saved.
    QCoro::Task<qint64> download(QString path, QueryItems query, QString targetPath, qint64 maxBytes,
                                 HeaderList headers = {}, ContentCheck check = {}) const;

private:
    QNetworkRequest buildRequest(const QString &path, const QueryItems &query,
                                 const HeaderList &headers) const;

    QPointer<HttpTransport> m_network;
    HttpClientConfig m_config;
    // An owner was given: once it is gone, requests are not sent.
    bool m_owned = false;
};

} // namespace zentrix
