#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QHttpMultiPart;

namespace zentrix {

using QueryItems = QList<QPair<QString, QString>>;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpResponse {
    int status = 0;
    QByteArray body;
    HeaderList headers;

    // Header value by name, case-insensitive; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // The body as a JSON document; raises HttpError(BadResponse) when it is
    // not JSON.
    QJsonDocument json() const;
    // The body as a JSON object; raises HttpError(BadResponse) otherwise.
    QJsonObject jsonObject() const;
};

struct HttpClientConfig {
    // Full address of the script or folder every path is resolved against.
    QUrl baseUrl;
    int connectTimeoutMs = 15000;
    // Idle time-out while waiting for the reply.
    int receiveTimeoutMs = 30000;
    HeaderList defaultHeaders;
    // Runs on every request just before it is sent, after the default and
    // per-call headers are set.
    std::function<void(QNetworkRequest &)> interceptor;
    // When set, destroying this object aborts the client's pending requests
    // (they raise HttpError with Kind::Cancelled).
    QPointer<QObject> owner;
};

// Percent-encodes every query value completely ("+" included) so that the
// PHP back ends read exactly what was sent.
QString encodeQuery(const QueryItems &query);

// A JSON-over-HTTP client with a base address, time-outs, default headers
// and a request hook. Cheap to create: per-call clients are plain values.
// Every request method is a coroutine; a status outside 200-299, a
// connection failure or a time-out raises HttpError.
class HttpClient {
public:
    HttpClient(QNetworkAccessManager *network, HttpClientConfig config);

    const HttpClientConfig &config() const { return m_config; }
    QNetworkAccessManager *network() const { return m_network; }
    // A copy whose requests are tied to owner (see HttpClientConfig::owner).
    HttpClient withOwner(QObject *owner) const;

    // path "" is the base address itself; otherwise resolved against it.
    QUrl urlFor(const QString &path, const QueryItems &query = {}) const;

    QCoro::Task<HttpResponse> send(QByteArray method, QString path, QueryItems query,
                                   std::optional<QByteArray> body, HeaderList headers = {});
    QCoro::Task<HttpResponse> get(QString path = {}, QueryItems query = {}, HeaderList headers = {});
    QCoro::Task<HttpResponse> postJson(QString path, QJsonObject body, QueryItems query = {},
                                       HeaderList headers = {});
    QCoro::Task<HttpResponse> putJson(QString path, QJsonObject body, QueryItems query = {},
                                      HeaderList headers = {});
    QCoro::Task<HttpResponse> deleteRequest(QString path = {}, QueryItems query = {},
                                            HeaderList headers = {});
    // Multipart POST; the client takes ownership of the multipart object.
    QCoro::Task<HttpResponse> postMultipart(QString path, QHttpMultiPart *multipart,
                                            QueryItems query = {}, HeaderList headers = {});

    // The same calls, reading the reply as a JSON object.
    QCoro::Task<QJsonObject> getObject(QString path = {}, QueryItems query = {},
                                       HeaderList headers = {});
    QCoro::Task<QJsonObject> postObject(QString path, QJsonObject body, QueryItems query = {},
                                        HeaderList headers = {});

private:
    QNetworkRequest buildRequest(const QString &path, const QueryItems &query,
                                 const HeaderList &headers) const;
    QCoro::Task<HttpResponse> run(QNetworkRequest request, QByteArray method,
                                  std::optional<QByteArray> body, QHttpMultiPart *multipart);

    QNetworkAccessManager *m_network;
    HttpClientConfig m_config;
};

} // namespace zentrix
