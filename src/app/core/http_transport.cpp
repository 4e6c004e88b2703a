#include "core/http_transport.h"

#include "core/write_failure.h"

#include <QFileDevice>
#include <QIODevice>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zentrix {

namespace {

// The most a reply's head (status line and headers), a chunk-size line or
// the trailer may take.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr qsizetype kMaxChunkLineBytes = 1024;
// Interim answers ("100 Continue") a server may send before its reply: a
// server that sends them without end is broken, never waited on.
constexpr int kMaxInterimAnswers = 8;
// The pieces a body in memory is read into when its length is not known.
constexpr qint64 kBodyPieceBytes = 256 * 1024;
// Redirects a read follows on its own origin before it gives up.
constexpr int kMaxRedirects = 10;
// A request body up to this size is sent in the same write as the head.
constexpr qsizetype kJoinedBodyBytes = 64 * 1024;
// A larger body goes to the socket a piece at a time, as the socket drains:
// one write of a whole large body (a save of 15 MB) copies and, over TLS,
// encrypts it all in one turn of the window's event loop.
constexpr qint64 kSentPieceBytes = 64 * 1024;
// The most of a body waiting in the socket (plain and encrypted) before the
// next piece is added.
constexpr qint64 kSendQueueBytes = 2 * kSentPieceBytes;
// A connection kept longer than this is closed rather than reused.
constexpr qint64 kMaxIdleMs = 60 * 1000;
// A write (which is never sent twice) reuses only a connection this fresh:
// servers close idle connections after a few seconds, and a write lost on a
// connection closing under it cannot be told from one the server received.
constexpr qint64 kMaxIdleForWriteMs = 2000;
// Connections kept per scheme, host and port.
constexpr int kMaxIdlePerOrigin = 4;
constexpr qsizetype kProbeBytes = kContentProbeBytes;

bool isIdempotent(const QByteArray &method)
{
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" || method == "OPTIONS";
}

int defaultPort(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

bool isSecure(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A header name or value that could end its line early is never sent.
bool isSafeHeader(const QByteArray &name, const QByteArray &value)
{
    if (name.isEmpty())
        return false;
    for (const char c : name)
        if (c <= ' ' || c == ':' || c == 0x7f)
            return false;
    for (const char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

bool isTransportHeader(const QByteArray &name)
{
    for (const char *own : {"host", "content-length", "connection", "keep-alive", "transfer-encoding",
                            "accept-encoding", "te", "upgrade"})
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray hostHeader(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int port = url.port(-1);
    if (port != -1 && port != defaultPort(url))
        host += ':' + QByteArray::number(port);
    return host;
}

QByteArray requestTarget(const QUrl &url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return target;
}

QByteArray headerValue(const HeaderList &headers, const char *name)
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool hasToken(const QByteArray &value, const char *token)
{
    for (const QByteArray &part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A chunk size: hexadecimal digits (at most 15, so it fits), then perhaps
// extensions after ';'. -1 when it is not one.
qint64 chunkSizeOf(const QByteArray &line)
{
    const qsizetype semicolon = line.indexOf(';');
    const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
    if (digits.isEmpty() || digits.size() > 15)
        return -1;
    qint64 size = 0;
    for (const char c : digits) {
        int v = 0;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return -1;
        size = size * 16 + v;
    }
    return size;
}

} // namespace

// A gzip or deflate body inflated as it comes. "deflate" is zlib data, or
// (from some servers) bare deflate data: its first two bytes tell.
struct HttpExchange::Inflater {
    z_stream stream{};
    bool gzip = false;
    bool ready = false;
    bool ended = false;

    explicit Inflater(bool isGzip) : gzip(isGzip) {}
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    bool start(const char *data, qint64 size)
    {
        int bits = 16 + MAX_WBITS;
        if (!gzip) {
            const auto b0 = size > 0 ? quint8(data[0]) : quint8(0);
            const auto b1 = size > 1 ? quint8(data[1]) : quint8(0);
            const bool wrapped = size < 2 || ((b0 & 0x0f) == 8 && ((b0 << 8) | b1) % 31 == 0);
            bits = wrapped ? MAX_WBITS : -MAX_WBITS;
        }
        ready = inflateInit2(&stream, bits) == Z_OK;
        return ready;
    }
};

HttpExchange::HttpExchange(HttpTransport *transport, TransportRequest request, TransportOptions options)
    : m_transport(transport),
      m_request(std::move(request)),
      m_options(std::move(options)),
      m_hasOwner(!m_options.owner.isNull())
{
    m_connectTimer.setSingleShot(true);
    m_idleTimer.setSingleShot(true);
    m_deadline.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        fail(Kind::ConnectTimeout, QStringLiteral("no connection within %1 ms").arg(m_options.connectTimeoutMs));
    });
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        fail(Kind::ReceiveTimeout, QStringLiteral("silent for %1 ms").arg(m_options.receiveTimeoutMs));
    });
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(Kind::Deadline, QStringLiteral("not done within %1 ms").arg(m_options.totalTimeoutMs));
    });
    if (m_options.owner) {
        connect(m_options.owner.data(), &QObject::destroyed, this,
                [this] { cancel(QStringLiteral("owner gone")); });
        if (auto *control = qobject_cast<RequestControl *>(m_options.owner.data()))
            connect(control, &RequestControl::stopRequested, this, [this] { cancel(QStringLiteral("stopped")); });
    }
    if (transport) {
        transport->exchangeStarted();
        connect(transport, &HttpTransport::closing, this, [this] { cancel(QStringLiteral("transport gone")); });
    }
    if (m_options.totalTimeoutMs > 0)
        m_deadline.start(m_options.totalTimeoutMs);
    begin();
}

HttpExchange::~HttpExchange()
{
    releaseSocket(false);
    // The request's body (a save's 15 MB) and a reply's body nobody took
    // are let go of on the transport's release thread when they are large.
    if (m_request.body && m_transport)
        m_transport->releaseBytes(*std::move(m_request.body));
    dropReceived();
    // Counted as running until the waiting coroutine has taken the outcome
    // and gone on (to a next request, perhaps) in the same turn of the
    // event loop: a test waiting for no exchange to run never sees the gap.
    if (m_transport)
        m_transport->exchangeEnded(m_request.url, !m_settled || m_failure == Kind::Cancelled);
}

void HttpExchange::begin()
{
    if (m_settled)
        return;
    if (!m_transport) {
        fail(Kind::Cancelled, QStringLiteral("transport gone"));
        return;
    }
    if (m_hasOwner) {
        const auto *control = qobject_cast<const RequestControl *>(m_options.owner.data());
        if (!m_options.owner || (control && control->isStopped())) {
            fail(Kind::Cancelled, QStringLiteral("not sent"));
            return;
        }
    }
    const qint64 maxIdle = isIdempotent(m_request.method) ? kMaxIdleMs : kMaxIdleForWriteMs;
    if (QTcpSocket *kept = m_transport->takeIdle(m_request.url, maxIdle)) {
        attach(kept, true);
        sendRequest();
        return;
    }
    if (isSecure(m_request.url) && !QSslSocket::supportsSsl()) {
        fail(Kind::Insecure, QStringLiteral("TLS is not available"));
        return;
    }
    dial();
}

// A new connection for the request.
void HttpExchange::dial()
{
    QTcpSocket *socket = m_transport->open(m_request.url);
    attach(socket, false);
    if (m_options.connectTimeoutMs > 0)
        m_connectTimer.start(m_options.connectTimeoutMs);
    const QString host = m_request.url.host();
    const quint16 port = quint16(m_request.url.port(defaultPort(m_request.url)));
    if (auto *ssl = qobject_cast<QSslSocket *>(socket))
        ssl->connectToHostEncrypted(host, port); // the host name is sent (SNI) and checked
    else
        socket->connectToHost(host, port);
}

void HttpExchange::attach(QTcpSocket *socket, bool reused)
{
    m_socket = socket;
    m_reused = reused;
    m_phase = Phase::Head;
    m_line.clear();
    m_interimAnswers = 0;
    m_trailerBytes = 0;
    m_anyReplyByte = false;
    if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
        if (!reused)
            connect(ssl, &QSslSocket::encrypted, this, &HttpExchange::onConnected);
        connect(ssl, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
            // Never ignored: the handshake fails after this.
            m_sslFailed = true;
            QStringList texts;
            for (const QSslError &e : errors)
                texts << e.errorString();
            m_sslDetail = texts.join(QStringLiteral("; "));
        });
    } else if (!reused) {
        connect(socket, &QTcpSocket::connected, this, &HttpExchange::onConnected);
    }
    connect(socket, &QTcpSocket::readyRead, this, &HttpExchange::onReadable);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        restartIdle();
        sendBody();
    });
    if (auto *ssl = qobject_cast<QSslSocket *>(socket))
        connect(ssl, &QSslSocket::encryptedBytesWritten, this, &HttpExchange::sendBody);
    connect(socket, &QTcpSocket::disconnected, this, &HttpExchange::onClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (m_settled)
            return;
        if (error == QAbstractSocket::RemoteHostClosedError) {
            onClosed();
            return;
        }
        if (m_sslFailed || error == QAbstractSocket::SslHandshakeFailedError
            || error == QAbstractSocket::SslInternalError || error == QAbstractSocket::SslInvalidUserDataError) {
            fail(Kind::Insecure, m_sslDetail.isEmpty() && m_socket ? m_socket->errorString() : m_sslDetail);
            return;
        }
        onClosed();
    });
}

void HttpExchange::onConnected()
{
    if (m_settled || !m_socket)
        return;
    m_connectTimer.stop();
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    sendRequest();
}

void HttpExchange::sendRequest()
{
    if (m_settled || !m_socket)
        return;
    const QUrl &url = m_request.url;
    QByteArray head;
    // A small body leaves in the same write as the head, so the request goes
    // out whole and never waits for the server to acknowledge its head; a
    // large one fills its own segments and is not copied.
    const bool joined = m_request.body && m_request.body->size() <= kJoinedBodyBytes;
    head.reserve(512 + (joined ? m_request.body->size() : 0));
    head += m_request.method + ' ' + requestTarget(url) + " HTTP/1.1\r\nHost: " + hostHeader(url) + "\r\n";
    bool agent = false;
    for (const auto &h : m_request.headers) {
        if (!isSafeHeader(h.first, h.second) || isTransportHeader(h.first))
            continue;
        agent = agent || h.first.compare("user-agent", Qt::CaseInsensitive) == 0;
        head += h.first + ": " + h.second + "\r\n";
    }
    if (!agent)
        head += "User-Agent: Mozilla/5.0\r\n";
    head += "Accept-Encoding: gzip, deflate\r\nConnection: keep-alive\r\n";
    const bool sendsBody = m_request.body.has_value() || m_request.method == "POST" || m_request.method == "PUT"
        || m_request.method == "PATCH";
    if (sendsBody)
        head += "Content-Length: " + QByteArray::number(m_request.body ? m_request.body->size() : 0) + "\r\n";
    head += "\r\n";
    if (joined)
        head += *m_request.body;
    restartIdle();
    m_bodySent = joined || !m_request.body ? -1 : 0;
    if (m_socket->write(head) != head.size()) {
        onClosed();
        return;
    }
    sendBody();
}

void HttpExchange::sendBody()
{
    if (m_settled || !m_socket || m_bodySent < 0 || !m_request.body)
        return;
    const QByteArray &body = *m_request.body;
    const auto *ssl = qobject_cast<const QSslSocket *>(m_socket.data());
    while (m_bodySent < body.size()) {
        const qint64 queued = m_socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0);
        if (queued >= kSendQueueBytes)
            return;
        const qint64 piece = std::min(kSentPieceBytes, body.size() - m_bodySent);
        if (m_socket->write(body.constData() + m_bodySent, piece) != piece) {
            m_bodySent = -1;
            onClosed();
            return;
        }
        m_bodySent += piece;
    }
    m_bodySent = -1;
}

void HttpExchange::restartIdle()
{
    if (!m_settled && m_options.receiveTimeoutMs > 0 && !m_connectTimer.isActive())
        m_idleTimer.start(m_options.receiveTimeoutMs);
}

void HttpExchange::onReadable()
{
    if (m_settled || !m_socket)
        return;
    m_connectTimer.stop();
    restartIdle();
    // At most one slice at a time, and only while the exchange goes on: the
    // socket buffers no more than a slice, so nothing is read that is not
    // counted first.
    while (!m_settled && m_socket && m_socket->bytesAvailable() > 0) {
        const QByteArray slice = m_socket->read(kSliceBytes);
        if (slice.isEmpty())
            break;
        m_anyReplyByte = true;
        if (!consume(slice.constData(), slice.size()))
            break;
    }
}

void HttpExchange::onClosed()
{
    if (m_settled || !m_socket)
        return;
    if (m_sslFailed) {
        fail(Kind::Insecure, m_sslDetail);
        return;
    }
    // What came before the end is read first.
    onReadable();
    if (m_settled || !m_socket)
        return;
    if (m_phase == Phase::Body && m_framing == Framing::UntilClose) {
        m_keepAlive = false;
        finishBody();
        return;
    }
    if (m_phase == Phase::Done)
        return;
    // A kept connection the server closed before answering: a request that
    // may be sent twice goes once more, on a new connection.
    if (m_reused && !m_retried && !m_anyReplyByte && isIdempotent(m_request.method) && m_transport) {
        m_retried = true;
        releaseSocket(false);
        m_idleTimer.stop();
        dial();
        return;
    }
    const QString detail = m_socket->error() == QAbstractSocket::UnknownSocketError
        ? QStringLiteral("connection closed")
        : m_socket->errorString();
    fail(Kind::Connection, detail);
}

bool HttpExchange::consume(const char *data, qint64 size)
{
    if (m_phase != Phase::Head)
        return consumeBody(data, size);
    m_line.append(data, qsizetype(size));
    for (;;) {
        qsizetype end = m_line.indexOf("\r\n\r\n");
        qsizetype gap = 4;
        const qsizetype bare = m_line.indexOf("\n\n");
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            gap = 2;
        }
        // A head past its bound is a reply too large, whatever came before
        // it (an interim answer's status is no answer).
        if (end < 0) {
            if (m_line.size() > kMaxHeadBytes) {
                m_status = 0;
                fail(Kind::TooLarge, QStringLiteral("reply head too long"));
                return false;
            }
            return true;
        }
        if (end > kMaxHeadBytes) {
            m_status = 0;
            fail(Kind::TooLarge, QStringLiteral("reply head too long"));
            return false;
        }
        const QByteArray head = m_line.left(end);
        QByteArray rest = m_line.mid(end + gap);
        m_line.clear();
        if (!parseHead(head))
            return false;
        if (m_status >= 100 && m_status < 200 && m_status != 101) {
            // An interim answer: the real one follows.
            if (++m_interimAnswers > kMaxInterimAnswers) {
                // No answer came, only interim ones: the reply is not of
                // the form a request waits for (the status is none).
                m_status = 0;
                fail(Kind::BadResponse, QStringLiteral("too many interim answers"));
                return false;
            }
            m_line = std::move(rest);
            if (m_line.isEmpty())
                return true;
            continue;
        }
        if (!startBody())
            return false;
        if (m_settled)
            return false;
        return rest.isEmpty() || consumeBody(rest.constData(), rest.size());
    }
}

bool HttpExchange::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    // "HTTP/1.1 200 OK"
    const qsizetype firstSpace = statusLine.indexOf(' ');
    if (!statusLine.startsWith("HTTP/1.") || firstSpace < 0) {
        malformed(QStringLiteral("not an HTTP reply"));
        return false;
    }
    const QByteArray version = statusLine.left(firstSpace);
    const QByteArray afterVersion = statusLine.mid(firstSpace + 1);
    const qsizetype secondSpace = afterVersion.indexOf(' ');
    const QByteArray code = secondSpace < 0 ? afterVersion : afterVersion.left(secondSpace);
    bool ok = false;
    const int status = code.toInt(&ok);
    if (!ok || code.size() != 3 || status < 100) {
        malformed(QStringLiteral("bad status line"));
        return false;
    }
    m_status = status;
    m_reason = secondSpace < 0 ? QByteArray() : afterVersion.mid(secondSpace + 1).trimmed();
    m_headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if ((line.startsWith(' ') || line.startsWith('\t')) && !m_headers.isEmpty()) {
            m_headers.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            malformed(QStringLiteral("bad header line"));
            return false;
        }
        m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray connection = headerValue(m_headers, "connection");
    m_keepAlive = version == "HTTP/1.1" ? !hasToken(connection, "close") : hasToken(connection, "keep-alive");
    return true;
}

bool HttpExchange::startBody()
{
    // A redirect a read may follow: the next request goes out at once; this
    // reply's body is not read.
    if (m_options.followSameOrigin && isRedirect(m_status) && m_redirects < kMaxRedirects) {
        const QByteArray location = headerValue(m_headers, "location");
        const QUrl target = m_request.url.resolved(QUrl::fromEncoded(location));
        if (!location.isEmpty() && target.isValid() && sameOrigin(m_request.url, target)) {
            redirectTo(target);
            return false;
        }
    }
    const bool noBody = m_request.method == "HEAD" || m_status == 204 || m_status == 304
        || (m_status >= 100 && m_status < 200);
    const QByteArray coding = headerValue(m_headers, "content-encoding").trimmed().toLower();
    if (!noBody && !coding.isEmpty() && coding != "identity") {
        if (coding == "gzip" || coding == "x-gzip")
            m_inflater = std::make_unique<Inflater>(true);
        else if (coding == "deflate")
            m_inflater = std::make_unique<Inflater>(false);
        else {
            malformed(QStringLiteral("unsupported content encoding"));
            return false;
        }
    }
    const QByteArray transferEncoding = headerValue(m_headers, "transfer-encoding").trimmed();
    QByteArray contentLength;
    bool lengthSeen = false;
    for (const auto &h : m_headers) {
        if (h.first.compare("content-length", Qt::CaseInsensitive) != 0)
            continue;
        if (lengthSeen && h.second.trimmed() != contentLength) {
            malformed(QStringLiteral("conflicting lengths"));
            return false;
        }
        contentLength = h.second.trimmed();
        lengthSeen = true;
    }
    m_phase = Phase::Body;
    if (noBody) {
        m_framing = Framing::None;
        finishBody();
        return false;
    }
    if (!transferEncoding.isEmpty()) {
        // The framing is the last coding; a length beside it is ignored and
        // the connection not kept (the two may disagree).
        if (lengthSeen)
            m_keepAlive = false;
        const QList<QByteArray> codings = transferEncoding.split(',');
        if (codings.last().trimmed().compare("chunked", Qt::CaseInsensitive) == 0) {
            if (codings.size() > 1) {
                malformed(QStringLiteral("unsupported transfer encoding"));
                return false;
            }
            m_framing = Framing::Chunked;
            m_phase = Phase::ChunkSize;
            m_line.clear();
            return true;
        }
        malformed(QStringLiteral("unsupported transfer encoding"));
        return false;
    }
    if (lengthSeen) {
        bool ok = false;
        const qint64 length = contentLength.toLongLong(&ok);
        if (!ok || length < 0 || contentLength.startsWith('+')) {
            malformed(QStringLiteral("bad content length"));
            return false;
        }
        // A body announced past the cap is refused before a byte of it is read.
        if (length > m_options.maxBodyBytes) {
            fail(Kind::TooLarge, QStringLiteral("body of %1 bytes over %2").arg(length).arg(m_options.maxBodyBytes));
            return false;
        }
        m_announced = m_inflater ? -1 : length;
        m_framing = Framing::Length;
        m_remaining = length;
        if (length == 0) {
            finishBody();
            return false;
        }
        return true;
    }
    m_framing = Framing::UntilClose;
    m_keepAlive = false;
    return true;
}

bool HttpExchange::consumeBody(const char *data, qint64 size)
{
    while (size > 0 && !m_settled) {
        switch (m_phase) {
        case Phase::Head:
            return consume(data, size);
        case Phase::Body: {
            if (m_framing == Framing::UntilClose)
                return takeRaw(data, size);
            if (!takeCounted(data, size))
                return false;
            if (m_remaining == 0) {
                // Bytes after the announced end: the connection is not kept.
                if (size > 0)
                    m_keepAlive = false;
                finishBody();
                return false;
            }
            break;
        }
        case Phase::ChunkSize:
        case Phase::ChunkEnd:
        case Phase::Trailer: {
            const char *newline = static_cast<const char *>(std::memchr(data, '\n', size_t(size)));
            const qint64 upto = newline ? qint64(newline - data) : size;
            m_line.append(data, qsizetype(upto));
            // The trailer's lines together are held to a head's length:
            // past it, the reply is too large.
            if (m_phase == Phase::Trailer && (m_trailerBytes += upto + 1) > kMaxHeadBytes) {
                fail(Kind::TooLarge, QStringLiteral("trailer too long"));
                return false;
            }
            const qsizetype limit = m_phase == Phase::Trailer ? kMaxHeadBytes : kMaxChunkLineBytes;
            if (m_line.size() > limit) {
                malformed(QStringLiteral("chunk line too long"));
                return false;
            }
            if (!newline)
                return true;
            data += upto + 1;
            size -= upto + 1;
            QByteArray line = std::exchange(m_line, QByteArray());
            if (line.endsWith('\r'))
                line.chop(1);
            if (m_phase == Phase::ChunkEnd) {
                if (!line.isEmpty()) {
                    malformed(QStringLiteral("chunk not ended"));
                    return false;
                }
                m_phase = Phase::ChunkSize;
            } else if (m_phase == Phase::Trailer) {
                if (line.isEmpty()) {
                    if (size > 0)
                        m_keepAlive = false;
                    finishBody();
                    return false;
                }
            } else {
                const qint64 chunk = chunkSizeOf(line);
                if (chunk < 0) {
                    malformed(QStringLiteral("bad chunk size"));
                    return false;
                }
                if (chunk == 0) {
                    m_phase = Phase::Trailer;
                } else {
                    // A chunk announced past what the cap leaves is refused
                    // before a byte of it is read (a compressed one counts as
                    // it inflates).
                    if (!m_inflater && chunk > m_options.maxBodyBytes - m_received) {
                        fail(Kind::TooLarge,
                             QStringLiteral("chunk of %1 bytes over %2").arg(chunk).arg(m_options.maxBodyBytes));
                        return false;
                    }
                    m_remaining = chunk;
                    m_phase = Phase::ChunkData;
                }
            }
            break;
        }
        case Phase::ChunkData: {
            if (!takeCounted(data, size))
                return false;
            if (m_remaining == 0)
                m_phase = Phase::ChunkEnd;
            break;
        }
        case Phase::Done:
            if (size > 0)
                m_keepAlive = false;
            return false;
        }
    }
    return !m_settled;
}

// Takes what data holds of the counted run being read (a body of a known
// length, a chunk) and moves past it.
bool HttpExchange::takeCounted(const char *&data, qint64 &size)
{
    const qint64 take = std::min(size, m_remaining);
    if (!takeRaw(data, take))
        return false;
    data += take;
    size -= take;
    m_remaining -= take;
    return true;
}

bool HttpExchange::takeRaw(const char *data, qint64 size)
{
    m_rawReceived += size;
    if (m_rawReceived > m_options.maxBodyBytes) {
        fail(Kind::TooLarge, QStringLiteral("body over %1 bytes").arg(m_options.maxBodyBytes));
        return false;
    }
    if (m_inflater)
        return inflateInto(data, size, false);
    return store(data, size);
}

bool HttpExchange::inflateInto(const char *data, qint64 size, bool last)
{
    Inflater &z = *m_inflater;
    if (z.ended)
        return true; // what follows the compressed stream is left out
    if (last && size == 0 && !z.ready && m_rawReceived == 0)
        return true; // an empty body
    if (size > 0 && !z.ready && !z.start(data, size)) {
        malformed(QStringLiteral("compressed body cannot be read"));
        return false;
    }
    if (size > 0) {
        z.stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        z.stream.avail_in = uInt(size);
        // The output goes on in blocks, each counted before the next is made.
        char out[16 * 1024];
        for (;;) {
            z.stream.next_out = reinterpret_cast<Bytef *>(out);
            z.stream.avail_out = sizeof out;
            const int result = inflate(&z.stream, Z_NO_FLUSH);
            const qint64 produced = qint64(sizeof out) - qint64(z.stream.avail_out);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                malformed(QStringLiteral("compressed body damaged"));
                return false;
            }
            if (produced > 0 && !store(out, produced))
                return false;
            if (result == Z_STREAM_END) {
                z.ended = true;
                break;
            }
            if (z.stream.avail_out != 0 || (result == Z_BUF_ERROR && produced == 0))
                break;
        }
    }
    if (last && !z.ended) {
        malformed(QStringLiteral("compressed body cut short"));
        return false;
    }
    return true;
}

bool HttpExchange::store(const char *data, qint64 size)
{
    if (size <= 0)
        return true;
    if (m_received + size > m_options.maxBodyBytes) {
        fail(Kind::TooLarge, QStringLiteral("body over %1 bytes").arg(m_options.maxBodyBytes));
        return false;
    }
    if (QIODevice *sink = m_options.sink) {
        if (!writeWhole(*sink, QByteArrayView(data, size))) {
            const auto *file = qobject_cast<const QFileDevice *>(sink);
            if (file && diskFull(*file))
                fail(Kind::DiskFull, QStringLiteral("no room left on the file's disk"));
            else
                fail(Kind::SaveFailed, QStringLiteral("the file could not be written"));
            return false;
        }
        if (m_headBytes.size() < kProbeBytes)
            m_headBytes.append(data, qsizetype(std::min<qint64>(size, kProbeBytes - m_headBytes.size())));
        if (size >= kProbeBytes) {
            m_tailBytes = QByteArray(data + size - kProbeBytes, kProbeBytes);
        } else {
            m_tailBytes.append(data, qsizetype(size));
            if (m_tailBytes.size() > kProbeBytes)
                m_tailBytes.remove(0, m_tailBytes.size() - kProbeBytes);
        }
        m_received += size;
        return true;
    }
    while (size > 0) {
        makeRoom();
        const qsizetype at = m_open.size();
        const qint64 room = std::min<qint64>(m_open.capacity() - at, size);
        // Within its capacity: the block is never moved.
        m_open.resize(at + qsizetype(room));
        std::memcpy(m_open.data() + at, data, size_t(room));
        data += room;
        size -= room;
        m_received += room;
    }
    return true;
}

// Gives the open block free room when it has none: one block of the
// announced length, else pieces of kBodyPieceBytes; once the body passes
// half the cap, one block of the cap's size the pieces move into.
void HttpExchange::makeRoom()
{
    if (m_open.capacity() > m_open.size())
        return;
    if (m_received == 0 && m_announced > 0) {
        m_open.reserve(qsizetype(m_announced));
        return;
    }
    if (m_received + kBodyPieceBytes > m_options.maxBodyBytes / 2) {
        QByteArray whole;
        whole.reserve(qsizetype(m_options.maxBodyBytes));
        for (const QByteArray &piece : m_pieces)
            whole.append(piece);
        whole.append(m_open);
        m_pieces.push_back(std::exchange(m_open, std::move(whole)));
        releasePieces();
        return;
    }
    if (!m_open.isEmpty())
        m_pieces.push_back(std::exchange(m_open, {}));
    m_open.reserve(qsizetype(kBodyPieceBytes));
}

QByteArray HttpExchange::takeBody()
{
    if (m_pieces.empty()) {
        // A short body gives back the room its piece kept free.
        if (m_open.capacity() <= kBodyPieceBytes)
            m_open.squeeze();
        return std::exchange(m_open, {});
    }
    QByteArray body;
    body.reserve(qsizetype(m_received));
    for (const QByteArray &piece : m_pieces)
        body.append(piece);
    body.append(m_open);
    m_pieces.push_back(std::exchange(m_open, {}));
    releasePieces();
    return body;
}

void HttpExchange::releasePieces()
{
    std::vector<QByteArray> pieces = std::exchange(m_pieces, {});
    qint64 held = 0;
    for (const QByteArray &piece : pieces)
        held += piece.capacity();
    if (m_transport && held >= kReleasedBytes)
        m_transport->release(std::move(pieces));
}

void HttpExchange::finishBody()
{
    if (m_settled)
        return;
    if (m_inflater && !inflateInto(nullptr, 0, true))
        return;
    m_phase = Phase::Done;
    // A reply that came before the whole body went out leaves the rest of
    // the body owed on the connection: it is not used again.
    const bool reusable = m_keepAlive && m_framing != Framing::UntilClose && m_socket && m_bodySent < 0
        && m_socket->bytesAvailable() == 0 && m_socket->state() == QAbstractSocket::ConnectedState;
    releaseSocket(reusable);
    if (m_transport)
        Q_EMIT m_transport->bodyReceived(m_request.url);
    settle();
}

void HttpExchange::redirectTo(const QUrl &target)
{
    ++m_redirects;
    releaseSocket(false);
    m_request.url = target;
    if (m_request.method != "HEAD")
        m_request.method = QByteArrayLiteral("GET");
    if (m_request.body && m_transport)
        m_transport->releaseBytes(*std::move(m_request.body));
    m_request.body.reset();
    m_status = 0;
    m_reason.clear();
    m_headers.clear();
    m_inflater.reset();
    m_framing = Framing::None;
    m_announced = -1;
    m_remaining = 0;
    m_rawReceived = 0;
    m_retried = false;
    // begin() from the event loop: this runs inside the socket's notification.
    QMetaObject::invokeMethod(this, [this] { begin(); }, Qt::QueuedConnection);
}

void HttpExchange::fail(Kind kind, const QString &detail)
{
    if (m_settled)
        return;
    m_failure = kind;
    m_failureDetail = detail;
    dropReceived();
    releaseSocket(false);
    settle();
}

void HttpExchange::malformed(const QString &detail)
{
    fail(Kind::BadResponse, detail);
}

// The owner or the program called the request off: even a reply already
// whole is not handed on once what waits for it is gone.
void HttpExchange::cancel(const QString &detail)
{
    if (m_resumed)
        return;
    if (!m_settled) {
        fail(Kind::Cancelled, detail);
        return;
    }
    m_failure = Kind::Cancelled;
    m_failureDetail = detail;
    dropReceived();
}

void HttpExchange::dropReceived()
{
    if (!m_open.isNull())
        m_pieces.push_back(std::exchange(m_open, {}));
    releasePieces();
}

void HttpExchange::releaseSocket(bool reusable)
{
    QTcpSocket *socket = m_socket.data();
    m_socket = nullptr;
    if (!socket)
        return;
    disconnect(socket, nullptr, this, nullptr);
    if (reusable && m_transport) {
        m_transport->keep(m_request.url, socket);
        return;
    }
    socket->abort();
    socket->deleteLater();
}

void HttpExchange::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    m_connectTimer.stop();
    m_idleTimer.stop();
    m_deadline.stop();
    // The waiting coroutine resumes from the event loop, never inside a
    // notification of this exchange's socket (it deletes the exchange).
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_resumed = true;
            if (std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
                waiter.resume();
        },
        Qt::QueuedConnection);
}

HttpTransport::HttpTransport(QObject *parent)
    : QObject(parent)
{
    m_releases.setMaxThreadCount(1);
}

HttpTransport::~HttpTransport()
{
    Q_EMIT closing();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it)
        for (const Idle &idle : std::as_const(it.value()))
            if (idle.socket)
                idle.socket->abort();
}

int HttpTransport::idleConnections() const
{
    int count = 0;
    for (const QList<Idle> &list : m_idle)
        count += int(list.size());
    return count;
}

QString HttpTransport::keyOf(const QUrl &url)
{
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(url.port(defaultPort(url)));
}

QTcpSocket *HttpTransport::takeIdle(const QUrl &url, qint64 maxIdleMs)
{
    auto it = m_idle.find(keyOf(url));
    if (it == m_idle.end())
        return nullptr;
    QList<Idle> &list = it.value();
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        QTcpSocket *socket = list.at(i).socket.data();
        const qint64 idleMs = list.at(i).since.elapsed();
        if (!socket || socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0
            || idleMs > kMaxIdleMs) {
            list.removeAt(i);
            if (socket) {
                disconnect(socket, nullptr, this, nullptr);
                socket->abort();
                socket->deleteLater();
            }
            continue;
        }
        if (idleMs > maxIdleMs)
            continue;
        list.removeAt(i);
        disconnect(socket, nullptr, this, nullptr);
        return socket;
    }
    return nullptr;
}

QTcpSocket *HttpTransport::open(const QUrl &url)
{
    QTcpSocket *socket = nullptr;
    if (isSecure(url)) {
        auto *ssl = new QSslSocket(this);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        config.setProtocol(QSsl::SecureProtocols);
        config.setAllowedNextProtocols({QByteArrayLiteral("http/1.1")});
        ssl->setSslConfiguration(config);
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
    }
    // The socket takes no more from the system than one slice: what it
    // holds is always what the exchange is about to count.
    socket->setReadBufferSize(HttpExchange::kSliceBytes);
    return socket;
}

void HttpTransport::keep(const QUrl &url, QTcpSocket *socket)
{
    QList<Idle> &list = m_idle[keyOf(url)];
    while (list.size() >= kMaxIdlePerOrigin) {
        if (QTcpSocket *old = list.first().socket.data()) {
            disconnect(old, nullptr, this, nullptr);
            old->abort();
            old->deleteLater();
        }
        list.removeFirst();
    }
    Idle idle;
    idle.socket = socket;
    idle.since.start();
    list.append(idle);
    // Closed, failing or talking while idle: no longer fit for a request.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { drop(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { drop(socket); });
}

void HttpTransport::drop(QTcpSocket *socket)
{
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        QList<Idle> &list = it.value();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).socket.data() == socket) {
                list.removeAt(i);
                disconnect(socket, nullptr, this, nullptr);
                socket->abort();
                socket->deleteLater();
                return;
            }
        }
    }
}

void HttpTransport::releaseBytes(QByteArray bytes)
{
    if (bytes.capacity() >= kReleasedBytes)
        release(std::move(bytes));
}

void HttpTransport::startRelease(QRunnable *release)
{
    // Run and deleted on the pool's thread.
    release->setAutoDelete(true);
    m_releases.start(release);
}

void HttpTransport::exchangeEnded(const QUrl &url, bool cancelled)
{
    --m_active;
    Q_EMIT exchangeFinished(url, cancelled);
}

void RequestControl::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    Q_EMIT stopRequested();
}

} // namespace zentrix
