#include "core/http_client.h"

#include "core/errors.h"
#include "core/request_log.h"
#include "core/write_failure.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <exception>
#include <memory>
#include <utility>

namespace zentrix {

namespace {

using Kind = HttpError::Kind;

const QByteArray kJsonContentType = QByteArrayLiteral("application/json");
const QByteArray kGet = QByteArrayLiteral("GET");
const QByteArray kPost = QByteArrayLiteral("POST");

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Status:
        return QStringLiteral("status");
    case Kind::ConnectTimeout:
        return QStringLiteral("connect-timeout");
    case Kind::ReceiveTimeout:
        return QStringLiteral("receive-timeout");
    case Kind::Deadline:
        return QStringLiteral("deadline");
    case Kind::Connection:
        return QStringLiteral("connection");
    case Kind::BadResponse:
        return QStringLiteral("bad-response");
    case Kind::TooLarge:
        return QStringLiteral("too-large");
    case Kind::SaveFailed:
        return QStringLiteral("save-failed");
    case Kind::DiskFull:
        return QStringLiteral("disk-full");
    case Kind::Cancelled:
        return QStringLiteral("cancelled");
    case Kind::Insecure:
        return QStringLiteral("insecure");
    }
    return QStringLiteral("failed");
}

bool isRead(const QByteArray &method)
{
    return method == kGet || method == QByteArrayLiteral("HEAD");
}

// Everything one exchange needs, copied out of the client before anything
// is sent: after the first suspension nothing of the client is read.
struct Exchange {
    QPointer<HttpTransport> network;
    QNetworkRequest request;
    QByteArray method;
    std::optional<QByteArray> body;
    int connectTimeoutMs = 0;
    int receiveTimeoutMs = 0;
    int totalTimeoutMs = 0;
    qint64 maxBytes = 0;
    QPointer<QObject> owner;
    bool hasOwner = false;
};

// What a finished exchange delivered.
struct Transfer {
    HttpResponse response;
    // Downloads: bytes written, and the first and last bytes for the check.
    qint64 received = 0;
    QByteArray head;
    QByteArray tail;
};

bool ownerStopped(const Exchange &x)
{
    if (!x.hasOwner)
        return false;
    if (!x.owner)
        return true;
    const auto *control = qobject_cast<const RequestControl *>(x.owner.data());
    return control && control->isStopped();
}

// An end the program chose (a limit, the owner, the file), as opposed to
// one of the connection's.
bool isStop(Kind kind)
{
    return kind == Kind::ConnectTimeout || kind == Kind::Deadline || kind == Kind::TooLarge
        || kind == Kind::SaveFailed || kind == Kind::DiskFull || kind == Kind::Cancelled || kind == Kind::Insecure;
}

// The outcome of a settled exchange; raises for every failure.
Transfer collect(HttpExchange &exchange, bool streamed)
{
    const int status = exchange.status();
    const std::optional<Kind> failure = exchange.failure();
    const bool refused = status != 0 && (status < 200 || status > 299);
    // A refused reply whose body passed the cap or the deadline is told by
    // its status (401, 403…): what the server answered, not the body's end.
    if (failure && refused && (*failure == Kind::TooLarge || *failure == Kind::Deadline))
        throw HttpError(Kind::Status, status, QString::fromLatin1(exchange.reasonPhrase()));
    if (failure && isStop(*failure))
        throw HttpError(*failure, 0, exchange.failureDetail());
    if (refused) {
        const QByteArray body = streamed ? exchange.head() : exchange.takeBody();
        throw HttpError(Kind::Status, status, QString::fromLatin1(exchange.reasonPhrase()), body);
    }
    if (failure)
        throw HttpError(*failure, status, exchange.failureDetail());
    Transfer t;
    t.response.status = status;
    t.response.headers = exchange.headers();
    if (!streamed)
        t.response.body = exchange.takeBody();
    t.received = exchange.received();
    t.head = exchange.head();
    t.tail = exchange.tail();
    return t;
}

void logOutcome(const Exchange &x, int status, const QElapsedTimer &timer, const QString &outcome)
{
    RequestLogEntry entry;
    entry.method = x.method;
    entry.url = x.request.url();
    entry.status = status;
    entry.elapsedMs = timer.elapsed();
    entry.outcome = outcome;
    logRequest(entry);
}

void logFailure(const Exchange &x, const QElapsedTimer &timer, const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &e) {
        logOutcome(x, e.status(), timer, kindName(e.kind()));
    } catch (...) {
        logOutcome(x, 0, timer, QStringLiteral("failed"));
    }
}

TransportRequest wireRequest(const Exchange &x)
{
    TransportRequest r;
    r.method = x.method;
    r.url = x.request.url();
    for (const QByteArray &name : x.request.rawHeaderList())
        r.headers.append({name, x.request.rawHeader(name)});
    r.body = x.body;
    return r;
}

TransportOptions optionsOf(const Exchange &x, QIODevice *sink)
{
    TransportOptions o;
    o.connectTimeoutMs = x.connectTimeoutMs;
    o.receiveTimeoutMs = x.receiveTimeoutMs;
    o.totalTimeoutMs = x.totalTimeoutMs;
    o.maxBodyBytes = x.maxBytes;
    // Reads may follow a redirect on their own origin (no header or body
    // leaves it); a write follows none, so a redirect answering it fails.
    o.followSameOrigin = isRead(x.method);
    o.owner = x.owner;
    o.sink = sink;
    return o;
}

// One exchange, from sending to the last byte. A download passes its sink.
QCoro::Task<Transfer> runExchange(Exchange x, QSaveFile *sink)
{
    QElapsedTimer timer;
    timer.start();
    if (!x.network || ownerStopped(x)) {
        // A large body not sent goes as a sent one does, off the window's thread.
        if (x.network && x.body)
            x.network->releaseBytes(*std::move(x.body));
        logOutcome(x, 0, timer, kindName(Kind::Cancelled));
        throw HttpError(Kind::Cancelled, 0, QStringLiteral("not sent"));
    }
    auto exchange = std::make_unique<HttpExchange>(x.network.data(), wireRequest(x), optionsOf(x, sink));
    // The request's own copy of a body is not needed any more.
    x.body.reset();

    co_await HttpExchange::Settled{exchange.get()};

    Transfer transfer;
    std::exception_ptr failure;
    try {
        transfer = collect(*exchange, sink != nullptr);
    } catch (...) {
        failure = std::current_exception();
    }
    exchange.reset();
    if (failure) {
        logFailure(x, timer, failure);
        std::rethrow_exception(failure);
    }
    logOutcome(x, transfer.response.status, timer, QStringLiteral("ok"));
    co_return transfer;
}

QCoro::Task<HttpResponse> perform(Exchange x)
{
    Transfer transfer = co_await runExchange(std::move(x), nullptr);
    co_return std::move(transfer.response);
}

QCoro::Task<qint64> performDownload(Exchange x, QString targetPath, ContentCheck check)
{
    // A link at the name would take the download to the file it points to
    // (the atomic save resolves it and renames onto its target): refused,
    // before anything is sent, as the documents' writer refuses it.
    if (const QString refused = linkAtNameRefusal(targetPath); !refused.isEmpty())
        throw ServiceError(refused);
    QSaveFile sink(targetPath);
    // Unbuffered, so that a disk with no room fails a write of the body
    // rather than the commit (which would keep the file cut short).
    if (!sink.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw HttpError(Kind::SaveFailed, 0, QStringLiteral("the file cannot be created"));
    sink.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const Transfer transfer = co_await runExchange(std::move(x), &sink);
    if (check && !check(transfer.head, transfer.tail))
        throw HttpError(Kind::BadResponse, transfer.response.status, QStringLiteral("content refused"));
    if (!sink.commit())
        throw HttpError(Kind::SaveFailed, transfer.response.status, QStringLiteral("the file cannot be kept"));
    co_return transfer.received;
}

QCoro::Task<QJsonObject> objectOf(QCoro::Task<HttpResponse> request)
{
    const HttpResponse response = co_await std::move(request);
    co_return response.jsonObject();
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

QList<QByteArray> HttpResponse::headerValues(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    QList<QByteArray> values;
    for (const auto &h : headers)
        if (h.first.toLower() == lower)
            values << h.second;
    return values;
}

QJsonDocument HttpResponse::json() const
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw HttpError(Kind::BadResponse, status,
                        QStringLiteral("reply is not JSON (%1)").arg(error.errorString()));
    return doc;
}

QJsonObject HttpResponse::jsonObject() const
{
    const QJsonDocument doc = json();
    if (!doc.isObject())
        throw HttpError(Kind::BadResponse, status, QStringLiteral("reply is not a JSON object"));
    return doc.object();
}

QJsonObject HttpResponse::jsonObjectOrEmpty() const
{
    if (body.trimmed().isEmpty())
        return {};
    return jsonObject();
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

HttpClient::HttpClient(HttpTransport *network, HttpClientConfig config)
    : m_network(network), m_config(std::move(config)), m_owned(!m_config.owner.isNull())
{
}

HttpClient HttpClient::withOwner(QObject *owner) const
{
    HttpClient copy = *this;
    copy.m_config.owner = owner;
    copy.m_owned = owner != nullptr;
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
    return request;
}

namespace {

Exchange makeExchange(HttpTransport *network, const HttpClientConfig &config, bool owned, QNetworkRequest request,
                      QByteArray method)
{
    Exchange x;
    x.network = network;
    x.request = std::move(request);
    x.method = std::move(method);
    x.connectTimeoutMs = config.connectTimeoutMs;
    x.receiveTimeoutMs = config.receiveTimeoutMs;
    x.totalTimeoutMs = config.totalTimeoutMs;
    x.maxBytes = config.maxReplyBytes;
    x.owner = config.owner;
    x.hasOwner = owned;
    return x;
}

} // namespace

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QString path, QueryItems query,
                                           std::optional<QByteArray> body, HeaderList headers) const
{
    Exchange x = makeExchange(m_network, m_config, m_owned, buildRequest(path, query, headers), std::move(method));
    x.body = std::move(body);
    return perform(std::move(x));
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryItems query, HeaderList headers) const
{
    return send(kGet, std::move(path), std::move(query), std::nullopt, std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::postJson(QString path, QJsonObject body, QueryItems query,
                                               HeaderList headers) const
{
    headers.prepend({QByteArrayLiteral("Content-Type"), kJsonContentType});
    QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return send(kPost, std::move(path), std::move(query), std::move(payload), std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::putJson(QString path, QJsonObject body, QueryItems query,
                                              HeaderList headers) const
{
    headers.prepend({QByteArrayLiteral("Content-Type"), kJsonContentType});
    QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return send(QByteArrayLiteral("PUT"), std::move(path), std::move(query), std::move(payload),
                std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::deleteRequest(QString path, QueryItems query, HeaderList headers) const
{
    return send(QByteArrayLiteral("DELETE"), std::move(path), std::move(query), std::nullopt,
                std::move(headers));
}

QCoro::Task<HttpResponse> HttpClient::postMultipart(QString path, MultipartForm form, QueryItems query,
                                                    HeaderList headers) const
{
    QNetworkRequest request = buildRequest(path, query, headers);
    // Replaces any default JSON content type with the multipart boundary.
    request.setRawHeader(QByteArrayLiteral("Content-Type"), form.contentType());
    Exchange x = makeExchange(m_network, m_config, m_owned, std::move(request), kPost);
    x.body = form.body();
    // The parts (a file's bytes) are not needed once the body is made.
    if (m_network)
        m_network->release(std::move(form));
    return perform(std::move(x));
}

QCoro::Task<QJsonObject> HttpClient::getObject(QString path, QueryItems query, HeaderList headers) const
{
    return objectOf(get(std::move(path), std::move(query), std::move(headers)));
}

QCoro::Task<QJsonObject> HttpClient::postObject(QString path, QJsonObject body, QueryItems query,
                                                HeaderList headers) const
{
    return objectOf(postJson(std::move(path), std::move(body), std::move(query), std::move(headers)));
}

QCoro::Task<qint64> HttpClient::download(QString path, QueryItems query, QString targetPath, qint64 maxBytes,
                                         HeaderList headers, ContentCheck check) const
{
    Exchange x = makeExchange(m_network, m_config, m_owned, buildRequest(path, query, headers), kGet);
    x.maxBytes = maxBytes;
    return performDownload(std::move(x), std::move(targetPath), std::move(check));
}

} // namespace zentrix
