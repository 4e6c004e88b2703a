#pragma once

#include "core/errors.h"
#include "core/worker_priority.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRunnable>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class QTcpSocket;

namespace zentrix {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// The bytes a download's check sees of its start and of its end.
inline constexpr int kContentProbeBytes = 512;

// Stops the requests tied to it (HttpClient::withOwner(control)): stop()
// aborts them as destroying the owner does. Meant for long downloads a
// user may call off.
class RequestControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void stop();
    bool isStopped() const { return m_stopped; }

Q_SIGNALS:
    void stopRequested();

private:
    bool m_stopped = false;
};

// One request as it goes on the wire.
struct TransportRequest {
    QByteArray method;
    QUrl url;
    // As given, in order; Host, Content-Length, Connection and
    // Accept-Encoding are the transport's own.
    HeaderList headers;
    std::optional<QByteArray> body;
};

// What one exchange may take and how it ends early.
struct TransportOptions {
    int connectTimeoutMs = 0;
    // Longest silence once connected, either way; 0: none.
    int receiveTimeoutMs = 0;
    // From sending to the last byte, redirects included; 0: none.
    int totalTimeoutMs = 0;
    // Largest body, after decompression; the body that would pass it ends
    // the exchange (Kind::TooLarge) and its connection.
    qint64 maxBodyBytes = 0;
    // Follow a redirect to the same origin (scheme, host and port).
    bool followSameOrigin = false;
    // Destroying it, or stopping it when it is a RequestControl, ends the
    // exchange (Kind::Cancelled).
    QPointer<QObject> owner;
    // When set, the body is written there instead of being kept in memory.
    QIODevice *sink = nullptr;
};

class HttpTransport;

// A block this large or larger is freed on the transport's release thread
// (HttpTransport::release), never on the window's.
inline constexpr qsizetype kReleasedBytes = 1024 * 1024;

// One request and its reply, from the first byte sent to the last byte
// read, over a connection of its transport. Everything runs on the thread's
// event loop: bytes are read from the socket in slices of at most
// kSliceBytes (the socket buffers no more than that either), decoded
// (chunked framing, gzip or deflate) and counted against the cap as they
// come, so that a body that would pass it is never read further: the
// socket is closed in the same notification. It settles once; co_await
// HttpExchange::Settled resumes the waiting coroutine after that, from
// the event loop.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    using Kind = HttpError::Kind;
    // Bytes read from a socket at once, and the most a socket buffers.
    static constexpr qint64 kSliceBytes = 128 * 1024;

    HttpExchange(HttpTransport *transport, TransportRequest request, TransportOptions options);
    ~HttpExchange() override;

    bool isSettled() const { return m_settled; }
    void setWaiter(std::coroutine_handle<> waiter) { m_waiter = waiter; }

    // Why it ended early (nothing: a whole reply came), with a detail for
    // the request log.
    std::optional<Kind> failure() const { return m_failure; }
    QString failureDetail() const { return m_failureDetail; }
    int status() const { return m_status; }
    QByteArray reasonPhrase() const { return m_reason; }
    const HeaderList &headers() const { return m_headers; }
    // Body bytes taken (after decompression).
    qint64 received() const { return m_received; }
    // The first and last kContentProbeBytes bytes of a body written to a sink.
    const QByteArray &head() const { return m_headBytes; }
    const QByteArray &tail() const { return m_tailBytes; }
    // The body kept in memory, in one block.
    QByteArray takeBody();

    struct Settled {
        HttpExchange *exchange;
        bool await_ready() const noexcept { return exchange->isSettled(); }
        void await_suspend(std::coroutine_handle<> waiter) const noexcept { exchange->setWaiter(waiter); }
        void await_resume() const noexcept {}
    };

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };
    enum class Framing { None, Length, Chunked, UntilClose };

    void begin();
    void attach(QTcpSocket *socket, bool reused);
    void onConnected();
    void sendRequest();
    // Adds the body's next pieces while the socket holds little unsent.
    void sendBody();
    void onReadable();
    void onClosed();
    bool consume(const char *data, qint64 size);
    bool parseHead(const QByteArray &head);
    bool consumeBody(const char *data, qint64 size);
    bool startBody();
    bool takeCounted(const char *&data, qint64 &size);
    bool takeRaw(const char *data, qint64 size);
    bool store(const char *data, qint64 size);
    bool inflateInto(const char *data, qint64 size, bool last);
    void makeRoom();
    void finishBody();
    void dial();
    void redirectTo(const QUrl &target);
    void fail(Kind kind, const QString &detail);
    // A reply that came but cannot be read as HTTP/1.1 (its status line,
    // headers, framing or coding): said as a reply of an unexpected form,
    // not as a failed connection.
    void malformed(const QString &detail);
    void cancel(const QString &detail);
    // Lets go of the reply's body held so far, a large one on the
    // transport's release thread.
    void dropReceived();
    // Lets go of m_pieces, on the release thread when they hold
    // kReleasedBytes or more together.
    void releasePieces();
    void settle();
    void releaseSocket(bool reusable);
    void restartIdle();

    QPointer<HttpTransport> m_transport;
    TransportRequest m_request;
    TransportOptions m_options;
    bool m_hasOwner = false;

    QPointer<QTcpSocket> m_socket;
    bool m_reused = false;
    bool m_retried = false;
    int m_redirects = 0;
    // Body bytes handed to the socket; -1 once all were (or none is sent).
    qint64 m_bodySent = -1;
    bool m_sslFailed = false;
    QString m_sslDetail;

    QTimer m_connectTimer;
    QTimer m_idleTimer;
    QTimer m_deadline;

    Phase m_phase = Phase::Head;
    Framing m_framing = Framing::None;
    QByteArray m_line; // the head, a chunk-size or trailer line in the making
    int m_interimAnswers = 0;
    qint64 m_trailerBytes = 0;
    qint64 m_remaining = 0; // of the body (Length) or the chunk
    qint64 m_rawReceived = 0;
    bool m_anyReplyByte = false;
    bool m_keepAlive = false;

    struct Inflater;
    std::unique_ptr<Inflater> m_inflater;

    int m_status = 0;
    QByteArray m_reason;
    HeaderList m_headers;
    qint64 m_announced = -1;

    qint64 m_received = 0;
    std::vector<QByteArray> m_pieces;
    QByteArray m_open;
    QByteArray m_headBytes;
    QByteArray m_tailBytes;

    std::optional<Kind> m_failure;
    QString m_failureDetail;
    bool m_settled = false;
    bool m_resumed = false;
    std::coroutine_handle<> m_waiter;
};

// The connections of the program: HTTP/1.1 over TCP, or TLS with the
// peer verified against the system's certificate authorities and the
// address's host name (sent by SNI). A connection that ended a reply whole
// is kept for the next request to the same scheme, host and port. Lives on
// the window's thread; destroying it ends every exchange still running on
// it (Kind::Cancelled).
class HttpTransport : public QObject {
    Q_OBJECT
public:
    explicit HttpTransport(QObject *parent = nullptr);
    ~HttpTransport() override;

    // Exchanges not yet over: an exchange counts until its outcome is taken
    // (the HttpExchange is destroyed).
    int activeExchanges() const { return m_active; }
    // Connections kept for reuse.
    int idleConnections() const;

    // Frees value on the transport's release thread, which runs below the
    // window's priority (lowerThisThread) and nothing but releases: the
    // last reference of a large body (a save's 15 MB) freed on the window's
    // thread held it up to about 25 ms while the pages went back to the
    // system. The value is moved there, never copied; a value someone else
    // still shares is only let go of there.
    template <typename T>
    void release(T value)
    {
        startRelease(new Release<T>(std::move(value)));
    }
    // Frees bytes as release() does when they hold kReleasedBytes or more,
    // at once otherwise.
    void releaseBytes(QByteArray bytes);

Q_SIGNALS:
    // The last byte of a reply's body arrived (before anything waiting on
    // it runs).
    void bodyReceived(const QUrl &url);
    // An exchange is over; cancelled: its owner or the program ended it.
    void exchangeFinished(const QUrl &url, bool cancelled);
    // Sent first while it is being destroyed: its exchanges end.
    void closing();

private:
    friend class HttpExchange;
    template <typename T>
    class Release final : public QRunnable {
    public:
        explicit Release(T value) : m_value(std::move(value)) {}
        void run() override
        {
            lowerThisThread();
            m_value.reset();
        }

    private:
        std::optional<T> m_value;
    };
    struct Idle {
        QPointer<QTcpSocket> socket;
        QElapsedTimer since;
    };

    static QString keyOf(const QUrl &url);
    // A kept connection for url, idle at most maxIdleMs (-1: any), or none.
    QTcpSocket *takeIdle(const QUrl &url, qint64 maxIdleMs);
    QTcpSocket *open(const QUrl &url);
    void keep(const QUrl &url, QTcpSocket *socket);
    void drop(QTcpSocket *socket);
    void exchangeStarted() { ++m_active; }
    void exchangeEnded(const QUrl &url, bool cancelled);
    void startRelease(QRunnable *release);

    QHash<QString, QList<Idle>> m_idle;
    int m_active = 0;
    // One thread, kept for releases alone; destroying the transport waits
    // for the releases still queued.
    QThreadPool m_releases;
};

} // namespace zentrix
