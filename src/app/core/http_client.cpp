#include "core/http_client.h"

#include "core/errors.h"
#include "core/request_log.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace zentrix {

namespace {

using Kind = HttpError::Kind;

const QByteArray kJsonContentType = QByteArrayLiteral("application/json");
const QByteArray kGet = QByteArrayLiteral("GET");
const QByteArray kPost = QByteArrayLiteral("POST");

QString errorName(QNetworkReply::NetworkError error)
{
    const QMetaEnum e = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    const char *key = e.valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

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
    case Kind::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QStringLiteral("failed");
}

// What Qt may hold of a reply before the program takes it: the network
// thread stops reading from the socket while this much waits.
constexpr qint64 kReadBufferBytes = 256 * 1024;
// The pieces a body in memory is read into when its length is not known.
constexpr qint64 kPieceBytes = 256 * 1024;

bool isRead(const QByteArray &method)
{
    return method == kGet || method == QByteArrayLiteral("HEAD");
}

// Everything one exchange needs, copied out of the client before anything
// is sent: after the first suspension nothing of the client is read.
struct Exchange {
    QPointer<QNetworkAccessManager> network;
    QNetworkRequest request;
    QByteArray method;
    std::optional<QByteArray> body;
    QHttpMultiPart *multipart = nullptr;
    int connectTimeoutMs = 0;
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

// Watches one reply: the connect time-out, the deadline, the size limit and
// the owner; takes the body as it arrives (into memory, or into the sink of
// a download), counting it against the limit, so that a reply without a
// length is cut at the limit, not after what Qt buffered meanwhile; wakes
// the waiting coroutine once, when the reply finishes or is deleted without
// finishing (its network manager went first).
//
// A stop aborts the reply at once, from inside the notification that
// called for it: Qt 6.4 bounds neither the read buffer nor a queued abort
// of a request that sent a body (its network thread reads on, and a queued
// abort waits behind everything it delivered), so only an abort at the
// moment the count passes the limit holds. The reply is cut loose from this
// watch first, so nothing it emits while aborting reaches it; waking the
// coroutine is queued, so that it never resumes (and never deletes this
// watch) inside a notification of its own.
class ReplyWatch : public QObject {
public:
    ReplyWatch(QNetworkReply *reply, const Exchange &x, QSaveFile *sink)
        : m_reply(reply), m_sink(sink), m_maxBytes(x.maxBytes)
    {
        reply->setReadBufferSize(kReadBufferBytes);
        m_connectTimer.setSingleShot(true);
        m_deadline.setSingleShot(true);
        connect(&m_connectTimer, &QTimer::timeout, this, [this] { stop(Kind::ConnectTimeout); });
        connect(&m_deadline, &QTimer::timeout, this, [this] { stop(Kind::Deadline); });

        connect(reply, &QNetworkReply::requestSent, this, [this] {
            m_connectTimer.stop();
            // The network thread takes a read-buffer size only once its own
            // reply exists; for a request with a body the size given when
            // it was sent is lost (Qt 6.4), so it is given again here,
            // before any of the reply's body comes.
            if (m_reply)
                m_reply->setReadBufferSize(kReadBufferBytes);
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            m_connectTimer.stop();
            checkAnnouncedSize();
        });
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            m_connectTimer.stop();
            drain();
        });
        connect(reply, &QNetworkReply::finished, this, [this] {
            drain();
            settle();
        });
        connect(reply, &QObject::destroyed, this, [this] {
            // Deleted without finishing: its network manager is gone.
            m_replyGone = true;
            if (!m_stopReason)
                m_stopReason = Kind::Cancelled;
            settle();
        });
        if (x.owner) {
            connect(x.owner.data(), &QObject::destroyed, this, [this] { stop(Kind::Cancelled); });
            if (auto *control = qobject_cast<RequestControl *>(x.owner.data()))
                connect(control, &RequestControl::stopRequested, this, [this] { stop(Kind::Cancelled); });
        }
        // The read-buffer size again once the reply has started (its start
        // is queued, as this call is, behind it): a request with a body
        // hands its network thread the size it had when it started, none.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_reply)
                    m_reply->setReadBufferSize(kReadBufferBytes);
            },
            Qt::QueuedConnection);
        if (x.connectTimeoutMs > 0)
            m_connectTimer.start(x.connectTimeoutMs);
        if (x.totalTimeoutMs > 0)
            m_deadline.start(x.totalTimeoutMs);
        if (reply->isFinished())
            settle();
    }

    QNetworkReply *reply() const { return m_replyGone ? nullptr : m_reply.data(); }
    bool isSettled() const { return m_settled; }
    void setWaiter(std::coroutine_handle<> waiter) { m_waiter = waiter; }
    std::optional<Kind> stopReason() const { return m_stopReason; }
    qint64 received() const { return m_received; }
    const QByteArray &head() const { return m_head; }
    const QByteArray &tail() const { return m_tail; }
    // The body read into memory (not for a download), in one block. A body
    // still in pieces (at most half the limit) is put together here, a piece
    // at a time.
    QByteArray takeBody()
    {
        if (m_pieces.empty()) {
            // A short body gives back the room its piece kept free.
            if (m_open.capacity() <= kPieceBytes)
                m_open.squeeze();
            return std::exchange(m_open, {});
        }
        QByteArray body;
        body.reserve(m_received);
        for (QByteArray &piece : m_pieces)
            body.append(std::exchange(piece, {}));
        m_pieces.clear();
        body.append(std::exchange(m_open, {}));
        return body;
    }

private:
    void stop(Kind reason)
    {
        if (m_stopReason || m_settled)
            return;
        m_stopReason = reason;
        m_connectTimer.stop();
        m_deadline.stop();
        m_pieces.clear();
        m_open = QByteArray();
        if (QNetworkReply *reply = m_reply.data()) {
            disconnect(reply, nullptr, this, nullptr);
            reply->abort();
        }
        QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection);
    }

    void checkAnnouncedSize()
    {
        if (!m_reply)
            return;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes)
            stop(Kind::TooLarge);
        else if (length.isValid() && m_received == 0)
            m_announced = length.toLongLong();
    }

    // Takes what arrived, counting it against the limit: into memory, or
    // into the sink keeping the first and last bytes. What waits past the
    // limit is never copied: the reply is aborted there and then. In memory
    // the body is read straight into blocks allocated once and never grown:
    // one of the announced length; else pieces of 256 KiB while the body is
    // under half the limit, then one block of the limit, into which the
    // pieces move once. So a body in memory never takes more than one and a
    // half times the limit, and the network layer's buffers fit in the rest
    // of twice the limit.
    void drain()
    {
        while (m_reply && m_reply->isOpen() && !m_stopReason) {
            const qint64 waiting = m_reply->bytesAvailable();
            if (waiting <= 0)
                return;
            if (waiting > m_maxBytes - m_received) {
                stop(Kind::TooLarge);
                return;
            }
            if (!m_sink) {
                if (!readIntoBody(waiting))
                    return;
                continue;
            }
            const QByteArray chunk = m_reply->read(std::min<qint64>(waiting, kReadBufferBytes));
            if (chunk.isEmpty())
                return;
            m_received += chunk.size();
            if (m_head.size() < kContentProbeBytes)
                m_head += chunk.left(kContentProbeBytes - m_head.size());
            if (chunk.size() >= kContentProbeBytes)
                m_tail = chunk.right(kContentProbeBytes);
            else
                m_tail = (m_tail + chunk).right(kContentProbeBytes);
            if (m_sink->write(chunk) != chunk.size())
                stop(Kind::SaveFailed);
        }
    }

    // Reads at most waiting bytes into the open block, after its last byte;
    // false when nothing came.
    bool readIntoBody(qint64 waiting)
    {
        makeRoom();
        const qsizetype at = m_open.size();
        const qint64 room = std::min<qint64>(m_open.capacity() - at, waiting);
        if (room <= 0)
            return false;
        m_open.resize(at + qsizetype(room)); // within its capacity: never moved
        const qint64 got = m_reply->read(m_open.data() + at, room);
        m_open.resize(at + qsizetype(std::max<qint64>(got, 0)));
        if (got <= 0)
            return false;
        m_received += got;
        return true;
    }

    // Gives the open block free room when it has none.
    void makeRoom()
    {
        if (m_open.capacity() > m_open.size())
            return;
        if (m_received == 0 && m_announced > 0) {
            m_open.reserve(qsizetype(m_announced));
            return;
        }
        if (m_received + kPieceBytes > m_maxBytes / 2) {
            QByteArray whole;
            whole.reserve(qsizetype(m_maxBytes));
            for (QByteArray &piece : m_pieces)
                whole.append(std::exchange(piece, {}));
            m_pieces.clear();
            whole.append(std::exchange(m_open, {}));
            m_open = std::move(whole);
            return;
        }
        if (!m_open.isEmpty())
            m_pieces.push_back(std::exchange(m_open, {}));
        m_open.reserve(qsizetype(kPieceBytes));
    }

    // Wakes the waiting coroutine; this watch may be gone when it returns.
    void settle()
    {
        if (m_settled)
            return;
        m_settled = true;
        m_connectTimer.stop();
        m_deadline.stop();
        if (std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
            waiter.resume();
    }

    QPointer<QNetworkReply> m_reply;
    QSaveFile *m_sink;
    qint64 m_maxBytes;
    QTimer m_connectTimer;
    QTimer m_deadline;
    std::optional<Kind> m_stopReason;
    bool m_settled = false;
    bool m_replyGone = false;
    std::coroutine_handle<> m_waiter;
    qint64 m_received = 0;
    // The body in memory: the full pieces, then the open block.
    std::vector<QByteArray> m_pieces;
    QByteArray m_open;
    // The length the server announced; -1 when it gave none.
    qint64 m_announced = -1;
    QByteArray m_head;
    QByteArray m_tail;
};

// co_await: resumes once the watched reply has finished or gone.
struct Settled {
    ReplyWatch *watch;
    bool await_ready() const noexcept { return watch->isSettled(); }
    void await_suspend(std::coroutine_handle<> waiter) const noexcept { watch->setWaiter(waiter); }
    void await_resume() const noexcept {}
};

QString stopDetail(Kind reason, const Exchange &x)
{
    switch (reason) {
    case Kind::ConnectTimeout:
        return QStringLiteral("no connection within %1 ms").arg(x.connectTimeoutMs);
    case Kind::Deadline:
        return QStringLiteral("not done within %1 ms").arg(x.totalTimeoutMs);
    case Kind::TooLarge:
        return QStringLiteral("body over %1 bytes").arg(x.maxBytes);
    case Kind::SaveFailed:
        return QStringLiteral("the file could not be written");
    default:
        return QStringLiteral("aborted");
    }
}

// The outcome of a settled reply; raises for every failure.
Transfer collect(ReplyWatch &watch, const Exchange &x, bool streamed)
{
    QNetworkReply *reply = watch.reply();
    if (const std::optional<Kind> reason = watch.stopReason())
        throw HttpError(*reason, 0, stopDetail(*reason, x));
    if (!reply)
        throw HttpError(Kind::Cancelled, 0, QStringLiteral("reply deleted"));

    Transfer t;
    t.response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    t.response.headers = reply->rawHeaderPairs();
    if (!streamed)
        t.response.body = watch.takeBody();
    t.received = watch.received();
    t.head = watch.head();
    t.tail = watch.tail();
    const int status = t.response.status;
    const QNetworkReply::NetworkError error = reply->error();

    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw HttpError(Kind::Status, status, reason, streamed ? t.head : t.response.body);
    }
    // An abort nobody here asked for is Qt's idle time-out.
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw HttpError(Kind::ReceiveTimeout, 0, QStringLiteral("silent for too long"));
    if (error != QNetworkReply::NoError)
        throw HttpError(Kind::Connection, status, errorName(error));
    if (!streamed && t.response.body.size() > x.maxBytes)
        throw HttpError(Kind::TooLarge, status, stopDetail(Kind::TooLarge, x));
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

QNetworkReply *sendRequest(Exchange &x)
{
    QNetworkReply *reply = nullptr;
    if (x.multipart) {
        reply = x.network->post(x.request, x.multipart);
        x.multipart->setParent(reply);
    } else if (x.body) {
        reply = x.network->sendCustomRequest(x.request, x.method, *x.body);
    } else {
        reply = x.network->sendCustomRequest(x.request, x.method);
    }
    return reply;
}

// One exchange, from sending to the last byte. A download passes its sink.
QCoro::Task<Transfer> runExchange(Exchange x, QSaveFile *sink)
{
    QElapsedTimer timer;
    timer.start();
    // The multipart is ours until a reply takes it.
    std::unique_ptr<QHttpMultiPart> multipart(x.multipart);
    if (!x.network || ownerStopped(x)) {
        logOutcome(x, 0, timer, kindName(Kind::Cancelled));
        throw HttpError(Kind::Cancelled, 0, QStringLiteral("not sent"));
    }
    QNetworkReply *sent = sendRequest(x);
    multipart.release();
    QPointer<QNetworkReply> reply(sent);
    auto watch = std::make_unique<ReplyWatch>(sent, x, sink);

    co_await Settled{watch.get()};

    Transfer transfer;
    std::exception_ptr failure;
    try {
        transfer = collect(*watch, x, sink != nullptr);
    } catch (...) {
        failure = std::current_exception();
    }
    // The watch goes first, so that nothing of it reacts to the reply's end.
    watch.reset();
    if (reply)
        reply->deleteLater();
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
    QSaveFile sink(targetPath);
    if (!sink.open(QIODevice::WriteOnly))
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

void RequestControl::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    Q_EMIT stopRequested();
}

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

HttpClient::HttpClient(QNetworkAccessManager *network, HttpClientConfig config)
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
    request.setTransferTimeout(m_config.receiveTimeoutMs);
    return request;
}

namespace {

Exchange makeExchange(QNetworkAccessManager *network, const HttpClientConfig &config, bool owned,
                      QNetworkRequest request, QByteArray method)
{
    // Reads may follow a redirect on their own origin (no header or body
    // leaves it); a write follows none, so a redirect answering it fails.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         isRead(method) ? QNetworkRequest::SameOriginRedirectPolicy
                                        : QNetworkRequest::ManualRedirectPolicy);
    Exchange x;
    x.network = network;
    x.request = std::move(request);
    x.method = std::move(method);
    x.connectTimeoutMs = config.connectTimeoutMs;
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

QCoro::Task<HttpResponse> HttpClient::postMultipart(QString path, QHttpMultiPart *multipart,
                                                    QueryItems query, HeaderList headers) const
{
    QNetworkRequest request = buildRequest(path, query, headers);
    // Replaces any default JSON content type with the multipart boundary.
    request.setRawHeader(QByteArrayLiteral("Content-Type"),
                         QByteArrayLiteral("multipart/form-data; boundary=") + multipart->boundary());
    Exchange x = makeExchange(m_network, m_config, m_owned, std::move(request), kPost);
    x.multipart = multipart;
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
