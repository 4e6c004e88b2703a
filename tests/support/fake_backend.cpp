#include "fake_backend.h"

#include "core/json.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimer>

namespace zentrix::testing {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

bool matches(const QString &routePath, const QString &routeAction, const RecordedRequest &r)
{
    return routePath == r.path && (routeAction.isEmpty() || routeAction == r.action());
}

bool methodMatches(const QByteArray &routeMethod, const RecordedRequest &r)
{
    return routeMethod.isEmpty() || routeMethod == r.method;
}

} // namespace

QString RecordedRequest::queryValue(const QString &key) const
{
    for (const auto &item : query)
        if (item.first == key)
            return item.second;
    return {};
}

bool RecordedRequest::hasQuery(const QString &key) const
{
    for (const auto &item : query)
        if (item.first == key)
            return true;
    return false;
}

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    for (const auto &h : headers)
        if (h.first.toLower() == lower)
            return h.second;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    for (const auto &h : headers)
        if (h.first.toLower() == lower)
            return true;
    return false;
}

QJsonObject RecordedRequest::json() const
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    return doc.isObject() ? doc.object() : QJsonObject();
}

QString RecordedRequest::action() const
{
    if (hasQuery(QStringLiteral("action")))
        return queryValue(QStringLiteral("action"));
    return json().value(QStringLiteral("action")).toString();
}

QJsonValue RecordedRequest::param(const QString &key) const
{
    if (hasQuery(key))
        return queryValue(key);
    return json().value(key);
}

bool RecordedRequest::hasParam(const QString &key) const
{
    return !param(key).isUndefined();
}

QString RecordedRequest::text(const QString &key) const
{
    return zentrix::json::textOf(param(key));
}

int RecordedRequest::number(const QString &key, int fallback) const
{
    return zentrix::json::toInt(param(key), fallback);
}

QString RecordedRequest::bearerToken() const
{
    const QByteArray value = header("Authorization").trimmed();
    const QByteArray scheme = QByteArrayLiteral("bearer ");
    if (value.size() <= scheme.size() || value.left(scheme.size()).toLower() != scheme)
        return {};
    return QString::fromUtf8(value.mid(scheme.size()).trimmed());
}

FakeReply FakeReply::json(const QJsonValue &value, int status)
{
    FakeReply r;
    r.status = status;
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // Scalars: wrap and strip the array brackets.
        QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        r.body = wrapped.mid(1, wrapped.size() - 2);
    }
    return r;
}

FakeReply FakeReply::envelope(const QJsonValue &data, bool success, const QString &message)
{
    QJsonObject o{{QStringLiteral("success"), success}};
    if (!data.isUndefined())
        o.insert(QStringLiteral("data"), data);
    if (!message.isEmpty())
        o.insert(QStringLiteral("message"), message);
    return json(o);
}

FakeReply FakeReply::failure(const QString &message, int status)
{
    return json(QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), message}},
                status);
}

FakeReply FakeReply::bytes(const QByteArray &data, const QByteArray &contentType, int status)
{
    FakeReply r;
    r.status = status;
    r.body = data;
    r.contentType = contentType;
    return r;
}

FakeReply FakeReply::text(const QByteArray &data, int status)
{
    return bytes(data, QByteArrayLiteral("text/html; charset=utf-8"), status);
}

FakeReply FakeReply::rawBytes(const QByteArray &head, const QByteArray &repeated)
{
    FakeReply r;
    r.raw = true;
    r.body = head;
    r.repeated = repeated;
    return r;
}

FakeReply FakeReply::dropped()
{
    FakeReply r;
    r.drop = true;
    return r;
}

FakeReply FakeReply::hanging()
{
    FakeReply r;
    r.hang = true;
    return r;
}

FakeBackend::FakeBackend(QObject *parent)
    : QAbstractHttpServer(parent)
{
}

FakeBackend::~FakeBackend() = default;

quint16 FakeBackend::start(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QUrl FakeBackend::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl FakeBackend::publicUrl() const
{
    if (m_answeringHost.isEmpty())
        return baseUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(QString::fromLatin1(m_answeringHost), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty())
        return baseUrl();
    return url;
}

void FakeBackend::on(const QByteArray &method, const QString &path, const QString &action, FakeHandler handler)
{
    // Behind the one-shot replies still waiting.
    int at = 0;
    while (at < m_routes.size() && m_routes[at].once)
        ++at;
    m_routes.insert(at, Route{method, path, action, std::move(handler), false});
}

void FakeBackend::reply(const QByteArray &method, const QString &path, const QString &action, FakeReply reply)
{
    on(method, path, action, [reply](const RecordedRequest &) { return reply; });
}

void FakeBackend::on(const QString &path, const QString &action, FakeHandler handler)
{
    on(QByteArray(), path, action, std::move(handler));
}

void FakeBackend::reply(const QString &path, const QString &action, FakeReply reply)
{
    on(QByteArray(), path, action, [reply](const RecordedRequest &) { return reply; });
}

void FakeBackend::replyOnce(const QString &path, const QString &action, FakeReply reply)
{
    // One-shot replies are served in the order they were queued.
    int at = 0;
    while (at < m_routes.size() && m_routes[at].once)
        ++at;
    m_routes.insert(at, Route{QByteArray(), path, action, [reply](const RecordedRequest &) { return reply; }, true});
}

QList<RecordedRequest> FakeBackend::requestsFor(const QString &path, const QString &action) const
{
    QList<RecordedRequest> out;
    for (const auto &r : m_requests)
        if (matches(path, action, r))
            out << r;
    return out;
}

RecordedRequest FakeBackend::last(const QString &path, const QString &action) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (matches(path, action, *it))
            return *it;
    qWarning("FakeBackend: no request for %s action %s", qPrintable(path), qPrintable(action));
    return {};
}

int FakeBackend::count(const QString &path, const QString &action) const
{
    return requestsFor(path, action).size();
}

bool FakeBackend::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QElapsedTimer handling;
    handling.start();
    const auto counted = qScopeGuard([&] { m_handlingNs += handling.nsecsElapsed(); });
    // Each part of a reply leaves at once: with Nagle's algorithm on, a body
    // smaller than a segment waits behind the unacknowledged header for the
    // client's delayed acknowledgement (about 40 ms on Linux).
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    RecordedRequest r;
    r.method = methodName(request.method());
    r.path = request.url().path();
    r.query = request.query().queryItems(QUrl::FullyDecoded);
    r.headers = request.headers();
    r.body = request.body();
    m_requests << r;
    m_answeringHost = r.header(QByteArrayLiteral("Host")).trimmed();
    const auto answered = qScopeGuard([this] { m_answeringHost.clear(); });

    bool otherMethod = false;
    for (int i = 0; i < m_routes.size(); ++i) {
        if (!matches(m_routes[i].path, m_routes[i].action, r))
            continue;
        if (!methodMatches(m_routes[i].method, r)) {
            otherMethod = true;
            continue;
        }
        const FakeHandler handler = m_routes[i].handler;
        if (m_routes[i].once)
            m_routes.removeAt(i);
        FakeReply reply = handler(r);
        for (const Hold &hold : std::as_const(m_holds))
            if (!reply.gate && matches(hold.path, hold.action, r))
                reply.gate = hold.gate;
        respond(request, socket, reply);
        return true;
    }
    if (otherMethod)
        respond(request, socket, FakeReply::failure(QStringLiteral("Metodă nepermisă"), 405));
    else
        respond(request, socket, FakeReply::failure(QStringLiteral("Acțiune necunoscută"), 404));
    return true;
}

void FakeBackend::holdAnswers(const QString &path, const QString &action, std::shared_ptr<ReplyGate> gate)
{
    m_holds << Hold{path, action, std::move(gate)};
}

void FakeBackend::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    respond(request, socket, FakeReply::failure(QStringLiteral("Not found"), 404));
}

void FakeBackend::respond(const QHttpServerRequest &request, QTcpSocket *socket,
                          const FakeReply &reply)
{
    if (reply.hang)
        return;
    if (reply.drop) {
        socket->abort();
        return;
    }
    if (reply.raw) {
        socket->write(reply.body);
        if (reply.repeated.isEmpty())
            return;
        // Kept full, a few pieces ahead of the client, until it goes.
        auto sent = std::make_shared<qint64>(0);
        QPointer<QTcpSocket> open(socket);
        const auto feed = [open, sent, piece = reply.repeated] {
            constexpr qint64 kMostSent = qint64(1) << 30;
            while (open && open->state() == QAbstractSocket::ConnectedState && open->bytesToWrite() < 512 * 1024
                   && *sent < kMostSent) {
                open->write(piece);
                *sent += piece.size();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        feed();
        return;
    }
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QPointer<QTcpSocket> alive(socket);
    // The answer's lambdas hold no gate: a gate never opened frees them.
    FakeReply answer = reply;
    answer.gate.reset();
    auto send = [responder, reply = answer, alive] {
        if (!alive)
            return;
        const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
        if (reply.headers.isEmpty()) {
            responder->write(reply.body, reply.contentType, status);
            return;
        }
        responder->writeStatusLine(status);
        responder->writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
        responder->writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
        for (const auto &[name, value] : reply.headers)
            responder->writeHeader(name, value);
        responder->writeBody(reply.body);
    };
    const auto later = [this, delayMs = reply.delayMs, send] {
        if (delayMs > 0)
            QTimer::singleShot(delayMs, this, send);
        else
            send();
    };
    if (reply.gate && !reply.gate->isOpen())
        connect(reply.gate.get(), &ReplyGate::opened, this, later, Qt::SingleShotConnection);
    else
        later();
}

} // namespace zentrix::testing
