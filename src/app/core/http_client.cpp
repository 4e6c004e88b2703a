#include "core/http_client.h"

#include "core/errors.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace zentrix {

namespace {

struct DeleteLater {
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

const QByteArray kJsonContentType = QByteArrayLiteral("application/json");

QString errorName(QNetworkReply::NetworkError error)
{
    const QMetaEnum e = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char *key = e.valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    for (const auto &h : headers)
        if (h.first.toLower() == lower)
            return h.second;
    return {};
}

QJsonDocument HttpResponse::json() const
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw HttpError(HttpError::Kind::BadResponse, status,
                        QStringLiteral("reply is not JSON (%1)").arg(error.errorString()));
    return doc;
}

QJsonObject HttpResponse::jsonObject() const
{
    const QJsonDocument doc = json();
    if (!doc.isObject())
        throw HttpError(HttpError::Kind::BadResponse, status,
                        QStringLiteral("reply is not a JSON object"));
    return doc.object();
}

QString encodeQuery(const QueryItems &query)
{
    QStringList parts;
    parts.reserve(query.size());
    for (const auto &item : query) {
        parts << QString::fromLatin1(QUrl::toPercentEncoding(item.first)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(item.second));
    }
    return parts.join(QLatin1Char('&'));
}

HttpClient::HttpClient(QNetworkAccessManager *network, HttpClientConfig config)
    : m_network(network), m_config(std::move(config))
{
}

HttpClient HttpClient::withOwner(QObject *owner) const
{
    HttpClient copy(*this);
    copy.m_config.owner = owner;
    return copy;
}

QUrl HttpClient::urlFor(const QString &path, const QueryItems &query) const
{
    QUrl url = path.isEmpty() ? m_config.baseUrl : m_config.baseUrl.resolved(QUrl(path));
    if (!query.isEmpty()) {
        QString existing = url.query(QUrl::FullyEncoded);
        const QString extra = encodeQuery(query);
        url.setQuery(existing.isEmpty() ? extra : existing + QLatin1Char('&') + extra,
                     QUrl::StrictMode);
    }
    return url;
}

QNetworkRequest HttpClient::buildRequest(const QString &path, const QueryItems &query,
                                         const HeaderList &headers) const
{
    QNetworkRequest request(urlFor(path, query));
    for (const auto &h : m_config.defaultHeaders)
        request.setRawHeader(h.first, h.second);
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    if (m_config.interceptor)
        m_config.interceptor(request);
    request.setTransferTimeout(m_config.receiveTimeoutMs);
    return request;
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QString path, QueryItems query,
                                           std::optional<QByteArray> body, HeaderList headers)
{
    QNetworkRequest request = buildRequest(path, query, headers);
    co_return co_await run(std::move(request), std::move(method), std::move(body), nullptr);
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryItems query, HeaderList headers)
{
    co_return co_await send(QByteArrayLiteral("GET"), std::move(path), std::move(query),
                            std::nullopt, std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::postJson(QString path, QJsonObject body, QueryItems query,
                                               HeaderList headers)
{
    headers.prepend({QByteArrayLiteral("Content-Type"), kJsonContentType});
    QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    co_return co_await send(QByteArrayLiteral("POST"), std::move(path), std::move(query),
                            std::move(payload), std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::putJson(QString path, QJsonObject body, QueryItems query,
                                              HeaderList headers)
{
    headers.prepend({QByteArrayLiteral("Content-Type"), kJsonContentType});
    QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    co_return co_await send(QByteArrayLiteral("PUT"), std::move(path), std::move(query),
                            std::move(payload), std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::deleteRequest(QString path, QueryItems query,
                                                    HeaderList headers)
{
    co_return co_await send(QByteArrayLiteral("DELETE"), std::move(path), std::move(query),
                            std::nullopt, std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::postMultipart(QString path, QHttpMultiPart *multipart,
                                                    QueryItems query, HeaderList headers)
{
    QNetworkRequest request = buildRequest(path, query, headers);
    // Replaces any default JSON content type with the multipart boundary.
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("multipart/form-data; boundary=") + multipart->boundary());
    co_return co_await run(std::move(request), QByteArrayLiteral("POST"), std::nullopt, multipart);
}

QCoro::Task<QJsonObject> HttpClient::getObject(QString path, QueryItems query, HeaderList headers)
{
    const HttpResponse response = co_await get(std::move(path), std::move(query), std::move(headers));
    co_return response.jsonObject();
}

QCoro::Task<QJsonObject> HttpClient::postObject(QString path, QJsonObject body, QueryItems query,
                                                HeaderList headers)
{
    const HttpResponse response =
        co_await postJson(std::move(path), std::move(body), std::move(query), std::move(headers));
    co_return response.jsonObject();
}

QCoro::Task<HttpResponse> HttpClient::run(QNetworkRequest request, QByteArray method,
                                          std::optional<QByteArray> body, QHttpMultiPart *multipart)
{
    QNetworkReply *raw = nullptr;
    if (multipart) {
        raw = m_network->post(request, multipart);
        multipart->setParent(raw);
    } else if (body) {
        raw = m_network->sendCustomRequest(request, method, *body);
    } else {
        raw = m_network->sendCustomRequest(request, method);
    }
    std::unique_ptr<QNetworkReply, DeleteLater> reply(raw);

    bool connectTimedOut = false;
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    // Tied to the reply: a reply deleted with its network manager must not
    // be aborted afterwards.
    QObject::connect(&connectTimer, &QTimer::timeout, raw, [&connectTimedOut, raw] {
        connectTimedOut = true;
        raw->abort();
    });
    QObject::connect(raw, &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
    QObject::connect(raw, &QNetworkReply::readyRead, &connectTimer, &QTimer::stop);
    if (m_config.connectTimeoutMs > 0)
        connectTimer.start(m_config.connectTimeoutMs);

    co_await raw;
    connectTimer.stop();

    HttpResponse response;
    response.status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (raw->isOpen())
        response.body = raw->readAll();
    response.headers = raw->rawHeaderPairs();
    const QNetworkReply::NetworkError error = raw->error();

    if (connectTimedOut)
        throw HttpError(HttpError::Kind::ConnectTimeout, 0,
                        QStringLiteral("no connection within %1 ms").arg(m_config.connectTimeoutMs));
    if (response.status != 0 && (response.status < 200 || response.status > 299)) {
        const QString reason =
            raw->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw HttpError(HttpError::Kind::Status, response.status, reason, response.body);
    }
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw HttpError(HttpError::Kind::ReceiveTimeout, 0,
                        QStringLiteral("no reply within %1 ms").arg(m_config.receiveTimeoutMs));
    if (error != QNetworkReply::NoError)
        throw HttpError(HttpError::Kind::Connection, response.status, errorName(error));
    co_return response;
}

} // namespace zentrix
