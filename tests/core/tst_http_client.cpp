#include "core/api_service.h"
#include "core/errors.h"
#include "core/http_client.h"
#include "core/http_transport.h"
#include "services/cadre/cadre_api_service.h"
#include "await.h"
#include "compressed_zeros.h"
#include "memory_peak.h"
#include "planted_link.h"
#include "raw_http_server.h"
#include "thread_server.h"
#include "tls_test_keys.h"
#include "reply_reading.h"
#include "small_disk.h"
#include "stall_probe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <chrono>

ZENTRIX_SMALL_SANITIZER_QUARANTINE

namespace ZENTRIX_TEST_FILE_ID {

// The transport against a server that misbehaves: slow, silent, trickling,
// redirecting, oversized, or answering with something that is not JSON.

using namespace zentrix;
using namespace zentrix::testing;


namespace {

using Kind = HttpError::Kind;

// What a redirect that was not followed says: the status and its meaning.
QString redirected(int status)
{
    const QString meaning = status == 301 || status == 308 ? QStringLiteral("mutat definitiv")
                                                           : QStringLiteral("mutat temporar");
    return QStringLiteral("Serverul a redirecționat cererea (%1, %2); operația nu a fost efectuată.")
        .arg(status)
        .arg(meaning);
}

HttpClientConfig configFor(const RawHttpServer &server, const QString &path = QStringLiteral("/api.php"))
{
    HttpClientConfig c;
    c.baseUrl = server.url(path);
    c.connectTimeoutMs = 5000;
    c.receiveTimeoutMs = 20000;
    c.totalTimeoutMs = 20000;
    return c;
}

// A client of a server that sends as fast as loopback goes: time-outs long
// enough for a loaded machine.
HttpClientConfig fullSpeedConfigFor(const ThreadServer &server)
{
    HttpClientConfig c;
    c.baseUrl = server.url(QStringLiteral("/api.php"));
    c.connectTimeoutMs = 5000;
    c.receiveTimeoutMs = 30000;
    c.totalTimeoutMs = 60000;
    return c;
}

// The failure a task ends with; empty when it succeeds.
template <typename T>
std::optional<HttpError> failureOf(QCoro::Task<T> task, int timeoutMs = 10000)
{
    try {
        await(std::move(task), timeoutMs);
    } catch (const HttpError &e) {
        return e;
    }
    return std::nullopt;
}

QueryItems actionQuery(const QString &action)
{
    QueryItems q;
    q.append(qMakePair(QStringLiteral("action"), action));
    return q;
}

QCoro::Task<> recordOutcome(QCoro::Task<HttpResponse> task, std::optional<Kind> &kind, bool &done)
{
    try {
        co_await std::move(task);
    } catch (const HttpError &e) {
        kind = e.kind();
    }
    done = true;
}

QByteArray redirectTo(int status, const QUrl &target)
{
    return RawHttpServer::response(status, QByteArray(), {{"Location", target.toEncoded()}});
}

MultipartForm formWith(const QByteArray &name, const QByteArray &value)
{
    MultipartForm multipart;
    multipart.addField(name, value);
    return multipart;
}

QCoro::Task<HttpResponse> write(const HttpClient &client, const QString &method)
{
    const QJsonObject body{{QStringLiteral("nota"), 10}};
    if (method == QLatin1String("POST"))
        return client.postJson(QString(), body, actionQuery(QStringLiteral("grades")));
    if (method == QLatin1String("PUT"))
        return client.putJson(QString(), body, actionQuery(QStringLiteral("grades")));
    if (method == QLatin1String("DELETE"))
        return client.deleteRequest(QString(), actionQuery(QStringLiteral("grades")));
    return client.postMultipart(QString(), formWith("nota", "10"), actionQuery(QStringLiteral("upload")));
}

QByteArray compressed(const QByteArray &bytes, int windowBits)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// A TLS server on loopback with the given certificate: it counts its
// handshakes and the requests it read, and answers each with {} on a
// connection it keeps.
class TlsServer : public QTcpServer {
public:
    TlsServer(const QByteArray &certificate, const QByteArray &key)
        : m_certificate(certificate), m_key(key, QSsl::Ec)
    {
        listen(QHostAddress::LocalHost, 0);
    }
    int handshakes = 0;
    int requests = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::encrypted, this, [this] { ++handshakes; });
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            qsizetype end = 0;
            while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                buffer->remove(0, end + 4);
                ++requests;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
            }
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};


} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void temporaryClient_data();
    void temporaryClient();
    void cancelled_data();
    void cancelled();
    void managerDeletedFirst();
    void downloadStopped();
    void crossOriginRedirectCarriesNothing_data();
    void crossOriginRedirectCarriesNothing();
    void sameOriginRedirectOfRead();
    void writeMeetingRedirectFails_data();
    void writeMeetingRedirectFails();
    void gradeWriteMeetingRedirectFails();
    void replyCap_data();
    void replyCap();
    void replyCapAtFullSpeed_data();
    void replyCapAtFullSpeed();
    void hostileReply_data();
    void hostileReply();
    void wireForms_data();
    void wireForms();
    void malformedReplies_data();
    void malformedReplies();
    void aDownloadOnAFullDisk();
    void aDownloadThatRunsOutOfRoomMidway();
    void aLinkAtTheDownloadsNameIsRefused_data();
    void aLinkAtTheDownloadsNameIsRefused();
    void keptConnection();
    void secureConnection_data();
    void secureConnection();
    void downloadCap();
    void deadline();
    void versionCheckDeadline();
    void unreadReply_data();
    void unreadReply();
    void errorTexts_data();
    void errorTexts();
    void largeBodyGoesInPieces();
    void largeBodiesAreFreedOffTheWindow_data();
    void largeBodiesAreFreedOffTheWindow();

private:
    HttpTransport m_network;
};

void TestHttpClient::temporaryClient_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("answer") << true;
    QTest::newRow("silence") << false;
}

void TestHttpClient::temporaryClient()
{
    QFETCH(bool, answers);
    RawHttpServer server;
    server.setHandler([answers](QTcpSocket *socket, const RawRequest &) {
        // Answer later, when the client below is long gone.
        if (answers)
            QTimer::singleShot(50, socket, [socket] {
                RawHttpServer::reply(socket, RawHttpServer::response(200, R"({"success":true})"));
            });
    });
    HttpClientConfig config = configFor(server);
    // An answer 50 ms late is waited for with the margin the other waits
    // here have (a loaded machine delays the timer and the socket); the
    // silent server's time-out is the one that has to come.
    config.receiveTimeoutMs = answers ? 5000 : 200;
    QCoro::Task<QJsonObject> task = HttpClient(&m_network, config).getObject(QString(), actionQuery("x"));
    try {
        const QJsonObject reply = await(std::move(task));
        QVERIFY(answers);
        QCOMPARE(reply.value(QStringLiteral("success")).toBool(), true);
    } catch (const HttpError &e) {
        QVERIFY(!answers);
        QCOMPARE(e.kind(), Kind::ReceiveTimeout);
    }
}

void TestHttpClient::cancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("sent");
    QTest::newRow("owner destroyed") << "destroy" << true;
    QTest::newRow("control stopped") << "stop" << true;
    QTest::newRow("owner gone before sending") << "gone" << false;
    QTest::newRow("control stopped before sending") << "stopped" << false;
}

void TestHttpClient::cancelled()
{
    QFETCH(QString, how);
    QFETCH(bool, sent);
    RawHttpServer server;
    auto *control = new RequestControl;
    QPointer<RequestControl> guard(control);
    // The server never answers; the owner ends the request.
    server.setHandler([&](QTcpSocket *, const RawRequest &) {
        if (how == QLatin1String("destroy"))
            delete control;
        else if (how == QLatin1String("stop"))
            control->stop();
    });
    const HttpClient client = HttpClient(&m_network, configFor(server)).withOwner(control);
    QCOMPARE(client.config().owner.data(), control);
    if (how == QLatin1String("gone"))
        delete control;
    if (how == QLatin1String("stopped"))
        control->stop();
    QElapsedTimer timer;
    timer.start();
    const std::optional<HttpError> failure = failureOf(client.get(QString(), actionQuery("x")), 5000);
    QVERIFY(failure);
    QCOMPARE(failure->kind(), Kind::Cancelled);
    QCOMPARE(failure->text(), QStringLiteral("Cererea a fost anulată."));
    QCOMPARE(server.requests().size(), sent ? 1 : 0);
    delete guard.data();
}

void TestHttpClient::managerDeletedFirst()
{
    RawHttpServer server;
    auto *network = new HttpTransport;
    std::optional<Kind> kind;
    bool done = false;
    QCoro::Task<> running = recordOutcome(HttpClient(network, configFor(server)).get(), kind, done);
    QTRY_COMPARE(server.requests().size(), 1);
    // The manager deletes its replies without finishing them; the request
    // must still end (a coroutine left waiting would leak its frame).
    delete network;
    QTRY_VERIFY(done);
    QCOMPARE(kind, std::optional<Kind>(Kind::Cancelled));
}

void TestHttpClient::downloadStopped()
{
    RawHttpServer server;
    RequestControl control;
    int bytesSeen = 0;
    server.setHandler([&](QTcpSocket *socket, const RawRequest &) {
        RawHttpServer::trickle(socket, 100000, 10, 'x', "application/octet-stream");
        // Stop once the download is under way.
        connect(socket, &QTcpSocket::bytesWritten, &control, [&](qint64 n) {
            // The head is about 90 bytes, then one byte every 10 ms.
            bytesSeen += int(n);
            if (bytesSeen > 150)
                control.stop();
        });
    });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("big.bin"));
    const HttpClient client = HttpClient(&m_network, configFor(server)).withOwner(&control);
    const std::optional<HttpError> failure =
        failureOf(client.download(QString(), actionQuery("download_update"), target, 1 << 20), 10000);
    QVERIFY(failure);
    QCOMPARE(failure->kind(), Kind::Cancelled);
    QVERIFY(control.isStopped());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestHttpClient::crossOriginRedirectCarriesNothing_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::newRow("GET 301") << "GET" << 301;
    QTest::newRow("GET 302") << "GET" << 302;
    QTest::newRow("GET 307") << "GET" << 307;
    QTest::newRow("GET 308") << "GET" << 308;
    QTest::newRow("POST 302") << "POST" << 302;
    QTest::newRow("POST 307") << "POST" << 307;
}

void TestHttpClient::crossOriginRedirectCarriesNothing()
{
    QFETCH(QString, method);
    QFETCH(int, status);
    RawHttpServer server;
    RawHttpServer other; // another port: another origin
    other.setHandler([](QTcpSocket *socket, const RawRequest &) {
        RawHttpServer::reply(socket, RawHttpServer::response(200, R"({"success":true})"));
    });
    server.setHandler([&](QTcpSocket *socket, const RawRequest &) {
        RawHttpServer::reply(socket, redirectTo(status, other.url(QStringLiteral("/steal"))));
    });
    HttpClientConfig config = configFor(server);
    config.defaultHeaders = {{"X-Cnp", "1800101040011"}, {"X-Judet", "bc"}};
    config.interceptor = [](QNetworkRequest &request) { request.setRawHeader("Authorization", "Bearer secret"); };
    const HttpClient client(&m_network, config);
    const std::optional<HttpError> failure =
        failureOf(method == QLatin1String("GET") ? client.get(QString(), actionQuery("x")) : write(client, method));
    QVERIFY(failure);
    QCOMPARE(failure->kind(), Kind::Status);
    QCOMPARE(failure->status(), status);
    QCOMPARE(failure->text(), redirected(status));
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests().first().hasHeader("Authorization"));
    QVERIFY(other.requests().isEmpty());
}

void TestHttpClient::sameOriginRedirectOfRead()
{
    RawHttpServer server;
    server.setHandler([&](QTcpSocket *socket, const RawRequest &request) {
        if (request.path() == "/api.php")
            RawHttpServer::reply(socket, redirectTo(302, server.url(QStringLiteral("/moved.php"))));
        else
            RawHttpServer::reply(socket, RawHttpServer::response(200, R"({"success":true})"));
    });
    HttpClientConfig config = configFor(server);
    config.defaultHeaders = {{"Authorization", "Bearer secret"}};
    const QJsonObject reply = await(HttpClient(&m_network, config).getObject(QString(), actionQuery("x")));
    QCOMPARE(reply.value(QStringLiteral("success")).toBool(), true);
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests().last().path(), QByteArray("/moved.php"));
}

void TestHttpClient::writeMeetingRedirectFails_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::newRow("POST 302") << "POST" << 302;
    QTest::newRow("POST 303") << "POST" << 303;
    QTest::newRow("POST 307") << "POST" << 307;
    QTest::newRow("PUT 301") << "PUT" << 301;
    QTest::newRow("PUT 308") << "PUT" << 308;
    QTest::newRow("DELETE 302") << "DELETE" << 302;
    QTest::newRow("multipart 302") << "multipart" << 302;
}

void TestHttpClient::writeMeetingRedirectFails()
{
    QFETCH(QString, method);
    QFETCH(int, status);
    RawHttpServer server;
    // A login page on the same host that answers every request with success.
    server.setHandler([&](QTcpSocket *socket, const RawRequest &request) {
        if (request.path() == "/api.php")
            RawHttpServer::reply(socket, redirectTo(status, server.url(QStringLiteral("/login.php"))));
        else
            RawHttpServer::reply(socket, RawHttpServer::response(200, R"({"success":true})"));
    });
    const std::optional<HttpError> failure = failureOf(write(HttpClient(&m_network, configFor(server)), method));
    QVERIFY(failure);
    QCOMPARE(failure->kind(), Kind::Status);
    QCOMPARE(failure->status(), status);
    QCOMPARE(failure->text(), redirected(status));
    QCOMPARE(server.requests().size(), 1);
}

void TestHttpClient::gradeWriteMeetingRedirectFails()
{
    RawHttpServer server;
    server.setHandler([&](QTcpSocket *socket, const RawRequest &request) {
        if (request.path() == "/cataloage/api_cadre/api.php")
            RawHttpServer::reply(socket, redirectTo(302, server.url(QStringLiteral("/cataloage/api_cadre/ok.php"))));
        else
            RawHttpServer::reply(socket, RawHttpServer::response(200, R"({"success":true,"data":{"id":1}})"));
    });
    ApiConfig config;
    config.serverUrl = server.url(QString());
    ApiService api(&m_network, config);
    api.setAuth(QStringLiteral("tok"), QStringLiteral("bc"), UserType::cadre);
    const auto service =
        cadre::CadreApiService::make(api, QStringLiteral("bc"), QStringLiteral("tok"), QStringLiteral("1800101040011"));
    const std::optional<HttpError> failure = failureOf(service->addGrade(7, 11, 10, QStringLiteral("2025-10-01")));
    QVERIFY(failure);
    QCOMPARE(failure->status(), 302);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().method, QByteArray("POST"));
}

void TestHttpClient::replyCap_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("fits");
    QTest::newRow("at the limit") << "exact" << true;
    QTest::newRow("over, with length") << "length" << false;
    QTest::newRow("over, chunked") << "chunked" << false;
    QTest::newRow("endless stream") << "endless" << false;
}

void TestHttpClient::replyCap()
{
    QFETCH(QString, shape);
    QFETCH(bool, fits);
    const int cap = 1000;
    RawHttpServer server;
    server.setHandler([&](QTcpSocket *socket, const RawRequest &) {
        if (shape == QLatin1String("exact")) {
            QByteArray body = R"({"a":")" + QByteArray(cap - 8, 'x') + R"("})";
            RawHttpServer::reply(socket, RawHttpServer::response(200, body));
        } else if (shape == QLatin1String("length")) {
            RawHttpServer::reply(socket, RawHttpServer::response(200, QByteArray(cap + 1, ' ')));
        } else {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
            const bool endless = shape == QLatin1String("endless");
            auto *timer = new QTimer(socket);
            auto chunks = std::make_shared<int>(0);
            connect(timer, &QTimer::timeout, socket, [socket, timer, chunks, endless] {
                if (socket->state() != QAbstractSocket::ConnectedState)
                    return timer->stop();
                socket->write("258\r\n" + QByteArray(600, ' ') + "\r\n");
                if (!endless && ++*chunks == 2) {
                    socket->write("0\r\n\r\n");
                    timer->stop();
                }
            });
            timer->start(20);
        }
    });
    HttpClientConfig config = configFor(server);
    config.maxReplyBytes = cap;
    const std::optional<HttpError> failure = failureOf(HttpClient(&m_network, config).get());
    QCOMPARE(!failure, fits);
    if (!fits) {
        QCOMPARE(failure->kind(), Kind::TooLarge);
        QCOMPARE(failure->text(), QStringLiteral("Răspunsul serverului este prea mare."));
    }
}

void TestHttpClient::replyCapAtFullSpeed_data()
{
    QTest::addColumn<QString>("method");
    // The reply's length, sent in chunks without announcing it; none: no end.
    QTest::addColumn<std::optional<qint64>>("length");
    const std::optional<qint64> endless;
    QTest::newRow("GET") << "GET" << endless;
    QTest::newRow("POST") << "POST" << endless;
    QTest::newRow("PUT") << "PUT" << endless;
    QTest::newRow("multipart") << "multipart" << endless;
    QTest::newRow("GET of the cap's size") << "GET" << std::optional<qint64>(kDefaultMaxReplyBytes);
    QTest::newRow("POST of the cap's size") << "POST" << std::optional<qint64>(kDefaultMaxReplyBytes);
}

void TestHttpClient::replyCapAtFullSpeed()
{
    // A chunked reply without a length, sent as fast as loopback goes (and,
    // for the endless rows, with no end): the body is cut at the cap as it
    // arrives, not after what Qt buffered, and the program never holds more
    // than twice the cap; a body of the cap's own size is taken whole.
    QFETCH(QString, method);
    QFETCH(std::optional<qint64>, length);
    // Far past anything the client may take; bounded only so that a client
    // that reads on does not take the machine's memory with it.
    const qint64 limit = length.value_or(qint64(1) * 1024 * 1024 * 1024);
    ThreadServer server([limit, ends = length.has_value()](const ThreadServer::Send &send) {
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, ' ') + "\r\n";
        bool open = send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        for (qint64 sent = 0; open && sent < limit; sent += 0x10000)
            open = send(chunk);
        if (open && ends)
            send("0\r\n\r\n");
    });
    const HttpClient client(&m_network, fullSpeedConfigFor(server));
    const PeakGrowth peak;
    HeapPeak heap;
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<HttpResponse> request = method == QLatin1String("GET") ? client.get() : write(client, method);
    std::optional<HttpError> failure;
    qint64 received = 0;
    try {
        received = await(std::move(request), 60000).body.size();
    } catch (const HttpError &e) {
        failure = e;
    }
    const qint64 elapsed = clock.elapsed();
    heap.stop();
    qInfo("%s: heap peak growth %lld KiB (%.3f of the cap)", qPrintable(method), heap.bytes() >> 10,
          double(heap.bytes()) / double(kDefaultMaxReplyBytes));
    // Twice the cap at most, every buffer of the exchange counted: while
    // the reply comes the body is held once, in pieces never moved; only a
    // reply that ended is put together into one block. Without the queued
    // read-buffer size a write's reply took gigabytes here.
    QVERIFY2(heap.bytes() <= 2 * kDefaultMaxReplyBytes, qPrintable(QString::number(heap.bytes())));
    if (length) {
        QVERIFY2(!failure, qPrintable(failure ? failure->text() : QString()));
        QCOMPARE(received, *length);
    } else {
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::TooLarge);
        QCOMPARE(failure->text(), QStringLiteral("Răspunsul serverului este prea mare."));
    }
    // The sender stops once the client has closed the connection; on a busy
    // machine that can take a while.
    QTRY_VERIFY_WITH_TIMEOUT(server.done(), 60000);
    qInfo("cap %lld MiB: %lld ms, sent %lld MiB, peak growth %lld MiB%s", kDefaultMaxReplyBytes >> 20, elapsed,
          server.sent() >> 20, peak.megabytes(), peak.exact() ? "" : " (peak not reset)");
    // What went out before the abort: the cap and the sockets' buffers.
    QVERIFY2(server.sent() < 128 * 1024 * 1024, qPrintable(QString::number(server.sent())));
    QVERIFY2(peak.megabytes() < 200, qPrintable(QString::number(peak.megabytes())));
    QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
}

void TestHttpClient::hostileReply_data()
{
    // How the server answers, sent by a thread as fast as loopback goes,
    // for as long as the client reads (to 1 GiB at most).
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("shape");
    // The body the call answers; empty: it fails as too large.
    QTest::addColumn<qint64>("answered");
    for (const char *method : {"GET", "POST"}) {
        const QString m = QLatin1String(method);
        QTest::addRow("%s, one chunk announcing 2^55 bytes", method) << m << "hugechunk" << qint64(0);
        QTest::addRow("%s, one chunk announcing 2^55 bytes of gzip", method) << m << "hugechunkgzip" << qint64(0);
        QTest::addRow("%s, endless chunks", method) << m << "endless" << qint64(0);
        QTest::addRow("%s, endless until the connection closes", method) << m << "untilclose" << qint64(0);
        QTest::addRow("%s, a length past the cap", method) << m << "lengthover" << qint64(0);
        QTest::addRow("%s, a length below what comes", method) << m << "lengthunder" << qint64(1000);
        QTest::addRow("%s, a length beside chunks", method) << m << "lengthandchunks" << qint64(0);
        QTest::addRow("%s, gzip bomb with a length", method) << m << "gzipbomb" << qint64(0);
        QTest::addRow("%s, gzip bomb in chunks", method) << m << "gzipbombchunked" << qint64(0);
        QTest::addRow("%s, deflate bomb until the connection closes", method) << m << "deflatebomb" << qint64(0);
        QTest::addRow("%s, zlib deflate bomb with a length", method) << m << "zlibbomb" << qint64(0);
        QTest::addRow("%s, bare deflate bomb in chunks", method) << m << "deflatebombchunked" << qint64(0);
        // A head or a trailer past its bound is a reply too large too.
        QTest::addRow("%s, one header line of 70 KB", method) << m << "longheader" << qint64(0);
        QTest::addRow("%s, endless header lines", method) << m << "endlessheaders" << qint64(0);
        QTest::addRow("%s, endless trailer lines", method) << m << "endlesstrailer" << qint64(0);
        // A reply that never comes, only interim answers: not of the form
        // a request waits for (-1).
        QTest::addRow("%s, endless interim answers", method) << m << "endlessinterim" << qint64(-1);
    }
}

void TestHttpClient::hostileReply()
{
    // Whatever the server sends, the client reads no further than the cap:
    // it ends at once with "too large", holds at most twice the cap, and
    // closes the connection so the sender stops.
    QFETCH(QString, method);
    QFETCH(QString, shape);
    QFETCH(qint64, answered);
    const qint64 limit = qint64(1) * 1024 * 1024 * 1024;
    const QByteArray chunk(0x10000, ' ');
    const int bombBits = shape.startsWith(QLatin1String("deflatebomb")) ? kRawDeflateBits
        : shape == QLatin1String("zlibbomb")                          ? kZlibBits
                                                                      : kGzipBits;
    const QByteArray bomb = shape.contains(QLatin1String("bomb")) || shape == QLatin1String("hugechunkgzip")
        ? compressedZeros(64 * 1024 * 1024, bombBits)
        : QByteArray();
    ThreadServer server([&](const ThreadServer::Send &send) {
        const QByteArray json = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        const auto endless = [&](const QByteArray &piece) {
            for (qint64 sent = 0; sent < limit; sent += piece.size())
                if (!send(piece))
                    return;
        };
        if (shape == QLatin1String("hugechunk")) {
            if (send(json + "Transfer-Encoding: chunked\r\n\r\n7fffffffffffff\r\n"))
                endless(chunk);
        } else if (shape == QLatin1String("hugechunkgzip")) {
            if (send(json + "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n\r\n7fffffffffffff\r\n") && send(bomb))
                endless(chunk);
        } else if (shape == QLatin1String("endless")) {
            if (send(json + "Transfer-Encoding: chunked\r\n\r\n"))
                endless("10000\r\n" + chunk + "\r\n");
        } else if (shape == QLatin1String("untilclose")) {
            if (send(json + "Connection: close\r\n\r\n"))
                endless(chunk);
        } else if (shape == QLatin1String("lengthover")) {
            if (send(json + "Content-Length: 1099511627776\r\n\r\n"))
                endless(chunk);
        } else if (shape == QLatin1String("lengthunder")) {
            if (send(json + "Content-Length: 1000\r\n\r\n"))
                endless(chunk);
        } else if (shape == QLatin1String("lengthandchunks")) {
            if (send(json + "Content-Length: 1000\r\nTransfer-Encoding: chunked\r\n\r\n"))
                endless("10000\r\n" + chunk + "\r\n");
        } else if (shape == QLatin1String("gzipbomb")) {
            send(json + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb);
        } else if (shape == QLatin1String("gzipbombchunked")) {
            if (send(json + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n"))
                for (qsizetype at = 0; at < bomb.size(); at += 0x10000) {
                    const QByteArray piece = bomb.mid(at, 0x10000);
                    if (!send(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n"))
                        return;
                }
        } else if (shape == QLatin1String("endlessinterim")) {
            endless("HTTP/1.1 100 Continue\r\n\r\n");
        } else if (shape == QLatin1String("endlesstrailer")) {
            if (send(json + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n"))
                endless("X-Trailer: " + QByteArray(100, 'a') + "\r\n");
        } else if (shape == QLatin1String("deflatebomb")) {
            send(json + "Content-Encoding: deflate\r\nConnection: close\r\n\r\n" + bomb);
        } else if (shape == QLatin1String("zlibbomb")) {
            send(json + "Content-Encoding: deflate\r\nContent-Length: " + QByteArray::number(bomb.size()) + "\r\n\r\n"
                 + bomb);
        } else if (shape == QLatin1String("deflatebombchunked")) {
            if (send(json + "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n\r\n"))
                for (qsizetype at = 0; at < bomb.size(); at += 0x10000) {
                    const QByteArray piece = bomb.mid(at, 0x10000);
                    if (!send(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n"))
                        return;
                }
        } else if (shape == QLatin1String("longheader")) {
            send(json + "X-Padding: " + QByteArray(70000, 'a') + "\r\nContent-Length: 2\r\n\r\n{}");
        } else if (shape == QLatin1String("endlessheaders")) {
            if (send(json))
                endless("X-Padding: " + QByteArray(100, 'a') + "\r\n");
        }
    });
    const HttpClient client(&m_network, fullSpeedConfigFor(server));
    const PeakGrowth peak;
    HeapPeak heap;
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<HttpResponse> request = method == QLatin1String("GET") ? client.get() : write(client, method);
    std::optional<HttpError> failure;
    QByteArray body;
    try {
        body = await(std::move(request), 60000).body;
    } catch (const HttpError &e) {
        failure = e;
    }
    const qint64 elapsed = clock.elapsed();
    heap.stop();
    qInfo("%s %s: %lld ms, heap peak growth %lld KiB (%.3f of the cap)", qPrintable(method), qPrintable(shape),
          elapsed, heap.bytes() >> 10, double(heap.bytes()) / double(kDefaultMaxReplyBytes));
    QVERIFY2(heap.bytes() <= 2 * kDefaultMaxReplyBytes, qPrintable(QString::number(heap.bytes())));
    if (answered < 0) {
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::BadResponse);
        QCOMPARE(failure->text(), QStringLiteral("Răspunsul serverului nu are forma așteptată."));
        QVERIFY(!failure->isNetworkFailure());
    } else if (answered > 0) {
        QVERIFY2(!failure, qPrintable(failure ? failure->text() : QString()));
        QCOMPARE(body, QByteArray(answered, ' '));
    } else {
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::TooLarge);
        QCOMPARE(failure->text(), QStringLiteral("Răspunsul serverului este prea mare."));
    }
    QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
    // The client closed the connection: the sender stops.
    QTRY_VERIFY_WITH_TIMEOUT(server.done(), 60000);
    QVERIFY2(server.sent() < 128 * 1024 * 1024, qPrintable(QString::number(server.sent())));
    QVERIFY2(peak.megabytes() < 200, qPrintable(QString::number(peak.megabytes())));
}

void TestHttpClient::wireForms_data()
{
    // A reply in each framing and coding the client takes.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("body");
    const QByteArray json = R"({"success":true,"data":")" + QByteArray(20000, 'a') + R"("})";
    const auto chunked = [](const QByteArray &bytes) {
        QByteArray out;
        for (qsizetype at = 0; at < bytes.size(); at += 7000) {
            const QByteArray piece = bytes.mid(at, 7000);
            out += QByteArray::number(piece.size(), 16) + ";ext=1\r\n" + piece + "\r\n";
        }
        return out + "0\r\nX-Trailer: yes\r\n\r\n";
    };
    const auto length = [](const QByteArray &bytes) { return "Content-Length: " + QByteArray::number(bytes.size()) + "\r\n"; };
    QTest::newRow("length") << length(json) << json;
    QTest::newRow("chunked, extensions and trailer") << QByteArray("Transfer-Encoding: chunked\r\n") << chunked(json);
    QTest::newRow("until the connection closes") << QByteArray("Connection: close\r\n") << json;
    const QByteArray gzip = compressed(json, kGzipBits);
    QTest::newRow("gzip") << "Content-Encoding: gzip\r\n" + length(gzip) << gzip;
    QTest::newRow("gzip in chunks") << QByteArray("Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n")
                                    << chunked(gzip);
    const QByteArray zlib = compressed(json, MAX_WBITS);
    QTest::newRow("deflate") << "Content-Encoding: deflate\r\n" + length(zlib) << zlib;
    const QByteArray raw = compressed(json, kRawDeflateBits);
    QTest::newRow("bare deflate") << "Content-Encoding: deflate\r\n" + length(raw) << raw;
    QTest::newRow("interim answer first") << "Content-Length: " + QByteArray::number(json.size()) + "\r\n" << json;
}

void TestHttpClient::wireForms()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    RawHttpServer server;
    server.setHandler([&](QTcpSocket *socket, const RawRequest &) {
        const QByteArray interim = QTest::currentDataTag() == QByteArray("interim answer first")
            ? QByteArray("HTTP/1.1 100 Continue\r\n\r\n")
            : QByteArray();
        RawHttpServer::reply(socket, interim + "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + head + "\r\n" + body);
    });
    const QJsonObject reply = await(HttpClient(&m_network, configFor(server)).getObject());
    QCOMPARE(reply.value(QStringLiteral("data")).toString(), QString(20000, QLatin1Char('a')));
    // What was asked for: only the codings the client reads.
    QCOMPARE(server.requests().first().header("Accept-Encoding"), QByteArray("gzip, deflate"));
}

void TestHttpClient::malformedReplies_data()
{
    // A reply, status 200 or none, whose form the client cannot read: said
    // as such, never as a failed connection.
    QTest::addColumn<QByteArray>("reply");
    const QByteArray json = R"({"success":true,"data":")" + QByteArray(2000, 'a') + R"("})";
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    const auto length = [](const QByteArray &bytes) { return "Content-Length: " + QByteArray::number(bytes.size()) + "\r\n"; };
    const QByteArray gzip = compressed(json, kGzipBits);
    const QByteArray cut = gzip.left(gzip.size() / 2);
    QByteArray damaged = gzip;
    damaged[20] = char(~damaged[20]);
    damaged[21] = char(~damaged[21]);
    QTest::newRow("conflicting lengths") << ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}";
    QTest::newRow("an HTTP/2 status line") << QByteArray("HTTP/2 200\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    QTest::newRow("a status of two digits") << QByteArray("HTTP/1.1 20 OK\r\nContent-Length: 2\r\n\r\n{}");
    QTest::newRow("a header line without a colon") << ok + "Content-Length 2\r\n\r\n{}";
    QTest::newRow("brotli") << ok + "Content-Encoding: br\r\n" + length(json) + "\r\n" + json;
    QTest::newRow("gzip cut short") << ok + "Content-Encoding: gzip\r\n" + length(cut) + "\r\n" + cut;
    QTest::newRow("gzip cut short, until the connection closes")
        << ok + "Content-Encoding: gzip\r\nConnection: close\r\n\r\n" + cut;
    QTest::newRow("gzip damaged") << ok + "Content-Encoding: gzip\r\n" + length(damaged) + "\r\n" + damaged;
    QTest::newRow("a length that is no number") << ok + "Content-Length: 2x\r\n\r\n{}";
    QTest::newRow("a chunk size that is no number") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n";
    QTest::newRow("a transfer coding it cannot read") << ok + "Transfer-Encoding: gzip\r\n\r\n" + gzip;
}

void TestHttpClient::malformedReplies()
{
    QFETCH(QByteArray, reply);
    RawHttpServer server;
    server.setHandler([&](QTcpSocket *socket, const RawRequest &) { RawHttpServer::reply(socket, reply); });
    const std::optional<HttpError> failure = failureOf(HttpClient(&m_network, configFor(server)).getObject());
    QVERIFY(failure);
    QCOMPARE(failure->text(), QStringLiteral("Răspunsul serverului nu are forma așteptată."));
    QCOMPARE(failure->kind(), Kind::BadResponse);
    QVERIFY(!failure->isNetworkFailure());
}

// A body written to a file on a disk with no room left (/dev/full answers
// every write so): said as a full disk, not as a failed connection.
void TestHttpClient::aDownloadOnAFullDisk()
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    RawHttpServer server;
    server.setHandler([](QTcpSocket *socket, const RawRequest &) {
        RawHttpServer::reply(socket, RawHttpServer::response(200, QByteArray(100000, 'z'), {}, "application/zip"));
    });
    TransportRequest request;
    request.method = "GET";
    request.url = server.url(QStringLiteral("/arhiva.php"));
    TransportOptions options;
    options.connectTimeoutMs = 5000;
    options.receiveTimeoutMs = 20000;
    options.maxBodyBytes = 1 << 20;
    options.sink = &full;
    HttpExchange exchange(&m_network, request, options);
    QTRY_VERIFY_WITH_TIMEOUT(exchange.isSettled(), kEventWaitMs);
    QVERIFY(exchange.failure());
    const HttpError error(*exchange.failure(), exchange.status(), exchange.failureDetail());
    QCOMPARE(error.kind(), Kind::DiskFull);
    QCOMPARE(error.text(), QStringLiteral("Discul este plin: fișierul descărcat nu a putut fi salvat."));
    QVERIFY(!error.isNetworkFailure());
}

// A download to a disk with a little room left: the write stops after the
// part that fits, and the failure is said as a full disk; nothing is kept.
void TestHttpClient::aDownloadThatRunsOutOfRoomMidway()
{
    RUN_ON_SMALL_DISK(disk);
    QVERIFY(disk.fillLeaving(8 * 1024));
    RawHttpServer server;
    server.setHandler([](QTcpSocket *socket, const RawRequest &) {
        RawHttpServer::reply(socket, RawHttpServer::response(200, QByteArray(100000, 'z'), {}, "application/zip"));
    });
    const QString target = disk.path() + QStringLiteral("/arhiva.zip");
    const std::optional<HttpError> failure =
        failureOf(HttpClient(&m_network, configFor(server)).download(QString(), {}, target, 1 << 20), 20000);
    QVERIFY(failure);
    QCOMPARE(failure->kind(), Kind::DiskFull);
    QCOMPARE(failure->text(), QStringLiteral("Discul este plin: fișierul descărcat nu a putut fi salvat."));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

void TestHttpClient::aLinkAtTheDownloadsNameIsRefused_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::newRow("a link to a file of the user's") << false;
    QTest::newRow("a link to no file yet") << true;
}

// A symbolic link placed at the name a download is saved under: refused in
// the documents' words before anything is asked of the server; the file it
// points to keeps its bytes and its mode, and no file appears where a
// dangling one points.
void TestHttpClient::aLinkAtTheDownloadsNameIsRefused()
{
    QFETCH(bool, dangling);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString target = folder.filePath(QStringLiteral("zentrix3_update.dmg"));
    const PlantedLink planted(target, elsewhere.path(), dangling);
    QVERIFY(planted.planted());
    int asked = 0;
    RawHttpServer server;
    server.setHandler([&asked](QTcpSocket *socket, const RawRequest &) {
        ++asked;
        RawHttpServer::reply(socket, RawHttpServer::response(200, QByteArray(5000, 'x'), {}, "application/octet-stream"));
    });
    QString refused;
    try {
        await(HttpClient(&m_network, configFor(server)).download(QString(), {}, target, 1 << 20), 10000);
    } catch (const ZentrixError &error) {
        refused = error.text();
    }
    QCOMPARE(refused, QStringLiteral("Fișierul zentrix3_update.dmg nu poate fi scris: este o legătură către alt loc, "
                                     "nu un fișier (%1).")
                          .arg(target));
    QCOMPARE(asked, 0);
    QVERIFY2(planted.whatChanged().isEmpty(), qPrintable(planted.whatChanged()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zentrix3_update.dmg")});
}

void TestHttpClient::keptConnection()
{
    // A server that keeps its connections: later requests to it go over the
    // first connection, and one it closed meanwhile is replaced unseen.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    int requests = 0;
    QList<QPointer<QTcpSocket>> open;
    connect(&listener, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *socket = listener.nextPendingConnection()) {
            ++connections;
            open << socket;
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket, buffer] {
                *buffer += socket->readAll();
                qsizetype end = 0;
                while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                    buffer->remove(0, end + 4);
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
                }
            });
        }
    });
    HttpClientConfig config;
    config.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/api.php").arg(listener.serverPort()));
    config.connectTimeoutMs = 5000;
    config.receiveTimeoutMs = 5000;
    HttpTransport network;
    const HttpClient client(&network, config);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(await(client.getObject()), QJsonObject());
    QCOMPARE(connections, 1);
    QCOMPARE(network.idleConnections(), 1);
    // The server closes its side; the next read goes over a new connection.
    for (const QPointer<QTcpSocket> &socket : std::as_const(open))
        if (socket)
            socket->disconnectFromHost();
    QCOMPARE(await(client.getObject()), QJsonObject());
    QCOMPARE(connections, 2);
    QCOMPARE(requests, 4);
}

void TestHttpClient::secureConnection_data()
{
    QTest::addColumn<QByteArray>("served");  // the server's certificate
    QTest::addColumn<QByteArray>("trusted"); // added to the authorities trusted; empty: none
    QTest::addColumn<bool>("accepted");
    QTest::newRow("trusted, for this host") << kLoopbackCertificate << kLoopbackCertificate << true;
    QTest::newRow("self-signed, not trusted") << kLoopbackCertificate << QByteArray() << false;
    QTest::newRow("trusted, for another host") << kOtherHostCertificate << kOtherHostCertificate << false;
}

void TestHttpClient::secureConnection()
{
    // HTTPS verifies the server against the trusted authorities and the
    // address's host name; a failure ends the request before anything is
    // sent, with its own text. A verified connection is kept: three
    // requests, one handshake.
    QFETCH(QByteArray, served);
    QFETCH(QByteArray, trusted);
    QFETCH(bool, accepted);
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS in this Qt");
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    const auto restore = qScopeGuard([&saved] { QSslConfiguration::setDefaultConfiguration(saved); });
    if (!trusted.isEmpty()) {
        QSslConfiguration withTest = saved;
        withTest.addCaCertificate(QSslCertificate(trusted));
        QSslConfiguration::setDefaultConfiguration(withTest);
    }
    TlsServer server(served, served == kLoopbackCertificate ? kLoopbackKey : kOtherHostKey);
    HttpClientConfig config;
    config.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1/api.php").arg(server.serverPort()));
    config.connectTimeoutMs = 5000;
    config.receiveTimeoutMs = 5000;
    HttpTransport network;
    const HttpClient client(&network, config);
    if (!accepted) {
        const std::optional<HttpError> failure = failureOf(client.getObject());
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::Insecure);
        QCOMPARE(failure->text(), QStringLiteral("Conexiunea securizată cu serverul nu a putut fi verificată "
                                                 "(certificatul serverului nu este valid); cererea nu a fost trimisă."));
        QCOMPARE(server.requests, 0);
        return;
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(await(client.getObject()), QJsonObject());
    QCOMPARE(server.requests, 3);
    QCOMPARE(server.handshakes, 1);
}

void TestHttpClient::downloadCap()
{
    RawHttpServer server;
    server.setHandler([](QTcpSocket *socket, const RawRequest &) {
        RawHttpServer::reply(socket, RawHttpServer::response(200, QByteArray(5000, 'x'), {}, "application/octet-stream"));
    });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("file.bin"));
    const HttpClient client(&m_network, configFor(server));
    const std::optional<HttpError> failure = failureOf(client.download(QString(), {}, target, 1000));
    QVERIFY(failure);
    QCOMPARE(failure->kind(), Kind::TooLarge);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(await(client.download(QString(), {}, target, 5000)), qint64(5000));
    QCOMPARE(QFileInfo(target).size(), qint64(5000));
}

void TestHttpClient::deadline()
{
    RawHttpServer server;
    // One byte every 100 ms never trips the idle time-out.
    server.setHandler([](QTcpSocket *socket, const RawRequest &) { RawHttpServer::trickle(socket, 10000, 100); });
    HttpClientConfig config = configFor(server);
    config.receiveTimeoutMs = 400;
    config.totalTimeoutMs = 800;
    QElapsedTimer timer;
    timer.start();
    const std::optional<HttpError> failure = failureOf(HttpClient(&m_network, config).get());
    QVERIFY(failure);
    QCOMPARE(failure->kind(), Kind::Deadline);
    QVERIFY(failure->isTimeout());
    QCOMPARE(failure->text(), QStringLiteral("Serverul nu a terminat răspunsul la timp."));
    QVERIFY(timer.elapsed() >= 700);
    QVERIFY(timer.elapsed() < 5000);
}

void TestHttpClient::versionCheckDeadline()
{
    QCOMPARE(ApiConfig().versionTotalTimeoutMs, 10000);
    RawHttpServer server;
    server.setHandler([](QTcpSocket *socket, const RawRequest &) { RawHttpServer::trickle(socket, 10000, 200); });
    ApiConfig config;
    config.serverUrl = server.url(QString());
    config.versionReceiveTimeoutMs = 1000;
    config.versionTotalTimeoutMs = 1500;
    ApiService api(&m_network, config);
    QElapsedTimer timer;
    timer.start();
    const QJsonObject answer = await(api.checkVersiune());
    QCOMPARE(answer, (QJsonObject{{QStringLiteral("needs_update"), false}}));
    QVERIFY(timer.elapsed() >= 1400);
    QVERIFY(timer.elapsed() < 6000);
    QCOMPARE(server.requests().size(), 1);
}

void TestHttpClient::unreadReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected"); // compact JSON, or "fail"
    QTest::newRow("empty") << QByteArray() << "{}";
    QTest::newRow("blanks") << QByteArray(" \r\n") << "{}";
    QTest::newRow("object") << QByteArray(R"({"success":false,"message":"Nu"})") << R"({"message":"Nu","success":false})";
    QTest::newRow("html error page") << QByteArray("<html><body>502 Bad Gateway</body></html>") << "fail";
    QTest::newRow("php warning before json")
        << QByteArray("<br />\n<b>Warning</b>: Undefined index<br />\n{\"success\":true}") << "fail";
    QTest::newRow("list") << QByteArray("[1]") << "fail";
    QTest::newRow("plain text") << QByteArray("OK") << "fail";
}

void TestHttpClient::unreadReply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    const ReplyReading got = readReply(body, [](const HttpResponse &r) { return r.jsonObjectOrEmpty(); });
    if (got.failure)
        QCOMPARE(*got.failure, Kind::BadResponse);
    QCOMPARE(got.text, expected);
}

void TestHttpClient::errorTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    const int status = int(Kind::Status);
    QTest::newRow("403 with message") << status << 403 << QByteArray(R"({"success":false,"message":"Nu aveți drept"})")
                                      << "Nu aveți drept";
    QTest::newRow("401 with mesaj") << status << 401 << QByteArray(R"({"mesaj":"Sesiune expirată"})")
                                    << "Sesiune expirată";
    QTest::newRow("500 with error") << status << 500 << QByteArray(R"({"error":"Baza de date indisponibilă"})")
                                    << "Baza de date indisponibilă";
    QTest::newRow("long message")
        << status << 403
        << QByteArray(R"({"message":")") + QByteArray(100000, 'm') + QByteArray(R"("})")
        << QString(300, QLatin1Char('m')) + QChar(0x2026);
    QTest::newRow("message first") << status << 400 << QByteArray(R"({"error":"b","message":"a"})") << "a";
    QTest::newRow("blank message") << status << 403 << QByteArray(R"({"message":"  "})")
                                   << "Serverul a răspuns cu eroarea 403 (acces interzis).";
    QTest::newRow("no message") << status << 403 << QByteArray(R"({"success":false})")
                                << "Serverul a răspuns cu eroarea 403 (acces interzis).";
    QTest::newRow("html page") << status << 404 << QByteArray("<html>Not Found</html>")
                               << "Serverul a răspuns cu eroarea 404 (resursa nu există).";
    QTest::newRow("redirect") << status << 302 << QByteArray() << redirected(302);
    QTest::newRow("redirect with a page") << status << 301 << QByteArray("<a href=\"/var/www/login.php\">Moved</a>")
                                          << redirected(301);
    QTest::newRow("error page naming the server's files")
        << status << 500
        << QByteArray("<b>Fatal error</b>: Uncaught PDOException: SQLSTATE[28000] in /var/www/html/api.php:17")
        << "Serverul a răspuns cu eroarea 500 (eroare internă a serverului).";
    QTest::newRow("401") << status << 401 << QByteArray() << "Serverul a răspuns cu eroarea 401 (autentificare necesară).";
    QTest::newRow("429") << status << 429 << QByteArray() << "Serverul a răspuns cu eroarea 429 (prea multe cereri).";
    QTest::newRow("503") << status << 503 << QByteArray("Service Unavailable")
                         << "Serverul a răspuns cu eroarea 503 (serviciu indisponibil).";
    QTest::newRow("4xx of no words") << status << 451 << QByteArray() << "Serverul a răspuns cu eroarea 451 (cerere refuzată).";
    QTest::newRow("5xx of no words") << status << 599 << QByteArray() << "Serverul a răspuns cu eroarea 599 (eroare a serverului).";
    QTest::newRow("3xx of no words") << status << 399 << QByteArray()
                                     << "Serverul a redirecționat cererea (399, redirecționare); operația nu a fost efectuată.";
    QTest::newRow("connect") << int(Kind::ConnectTimeout) << 0 << QByteArray()
                             << "Conexiunea cu serverul nu a putut fi stabilită la timp.";
    QTest::newRow("receive") << int(Kind::ReceiveTimeout) << 0 << QByteArray() << "Serverul nu a răspuns la timp.";
    QTest::newRow("deadline") << int(Kind::Deadline) << 0 << QByteArray()
                              << "Serverul nu a terminat răspunsul la timp.";
    QTest::newRow("connection") << int(Kind::Connection) << 0 << QByteArray() << "Nu s-a putut comunica cu serverul.";
    QTest::newRow("bad response") << int(Kind::BadResponse) << 200 << QByteArray()
                                  << "Răspunsul serverului nu are forma așteptată.";
    QTest::newRow("too large") << int(Kind::TooLarge) << 0 << QByteArray() << "Răspunsul serverului este prea mare.";
    QTest::newRow("save failed") << int(Kind::SaveFailed) << 0 << QByteArray()
                                 << "Fișierul descărcat nu a putut fi salvat.";
    QTest::newRow("disk full") << int(Kind::DiskFull) << 0 << QByteArray()
                               << "Discul este plin: fișierul descărcat nu a putut fi salvat.";
    QTest::newRow("cancelled") << int(Kind::Cancelled) << 0 << QByteArray() << "Cererea a fost anulată.";
    QTest::newRow("insecure") << int(Kind::Insecure) << 0 << QByteArray()
                              << "Conexiunea securizată cu serverul nu a putut fi verificată (certificatul serverului nu "
                                 "este valid); cererea nu a fost trimisă.";
}

void TestHttpClient::errorTexts()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    const HttpError error(static_cast<Kind>(kind), status, QStringLiteral("internal detail"), body);
    QCOMPARE(error.text(), text);
    QCOMPARE(QString::fromUtf8(error.what()), text);
    QCOMPARE(ServiceError(QStringLiteral("Catalog închis")).text(), QStringLiteral("Catalog închis"));
    // A refusal's message is cut on a character boundary, never inside a
    // pair of surrogates.
    const QString wide = QString(299, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600\U0001F600");
    QCOMPARE(ServiceError(wide).text(), QString(299, QLatin1Char('a')) + QChar(0x2026));
}

// A server on a thread of its own that reads a whole request (head and a
// body of Content-Length bytes) a slice at a time, as a server over a real
// network takes it in, then answers {"success":true}.
class ReadingServer {
public:
    ReadingServer() = default;
    ReadingServer(const ReadingServer &) = delete;
    ReadingServer &operator=(const ReadingServer &) = delete;

    QUrl url() const { return m_listener.url(QStringLiteral("/api.php")); }
    // The body received, once the answer went out.
    QByteArray body() const { return m_done.load() ? m_body : QByteArray(); }

private:
    void serve(int client)
    {
        if (client < 0)
            return;
        QByteArray received;
        qsizetype headEnd = -1;
        qint64 length = -1;
        char slice[64 * 1024];
        int slices = 0;
        while (headEnd < 0 || received.size() < headEnd + 4 + length) {
            const ssize_t n = ::recv(client, slice, sizeof slice, 0);
            if (n <= 0)
                break;
            received.append(slice, n);
            if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
                for (const QByteArray &line : received.left(headEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
            }
            // A little of the network's pace: a pause every megabyte.
            if (++slices % 16 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (headEnd >= 0 && length >= 0)
            m_body = received.mid(headEnd + 4, length);
        const QByteArray answer = RawHttpServer::response(200, R"({"success":true})");
        (void)::send(client, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        m_done = true;
    }

    QByteArray m_body;
    std::atomic<bool> m_done{false};
    LoopbackListener m_listener{[this](int client) { serve(client); }};
};

// The bytes of a large body, the same every time they are made.
QByteArray patternBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7 + i / 4096) % 26);
    return bytes;
}

// A save's large body (15 MB) goes to the socket a piece at a time as the
// socket drains: the socket never holds much of it unsent, the window's
// thread keeps turning while it goes, and the server receives it whole.
void TestHttpClient::largeBodyGoesInPieces()
{
    const QByteArray body = patternBytes(15 * 1024 * 1024);
    ReadingServer server;
    HttpClientConfig config;
    config.baseUrl = server.url();
    config.connectTimeoutMs = 5000;
    config.receiveTimeoutMs = 30000;
    config.totalTimeoutMs = 120000;
    // The most the client's sockets held unsent, looked at every turn of the
    // loop while the body goes. Sent whole in one write, the socket held
    // all 15,728,816 bytes of the request at once.
    qint64 mostUnsent = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QTcpSocket *socket : m_network.findChildren<QTcpSocket *>())
            mostUnsent = std::max(mostUnsent, socket->bytesToWrite());
    });
    watch.start();
    double longest = 0;
    {
        const StallProbe stall;
        const QByteArray method = QByteArrayLiteral("POST");
        const QString path;
        const QueryItems query = actionQuery("lucrare_date");
        std::optional<QByteArray> sent = body;
        QCoro::Task<HttpResponse> sending = HttpClient(&m_network, config).send(method, path, query, std::move(sent));
        const HttpResponse response = await(std::move(sending), 120000);
        QCOMPARE(response.status, 200);
        longest = stall.longestBusyMs();
        qInfo("window's thread held %.1f ms of processor time at most, %lld ms by the clock; %lld bytes unsent at most",
              longest, stall.longestMs(), mostUnsent);
    }
    watch.stop();
    QTRY_VERIFY(!server.body().isEmpty());
    QCOMPARE(server.body().size(), body.size());
    QVERIFY(server.body() == body);
    QVERIFY2(mostUnsent <= 256 * 1024, qPrintable(QString::number(mostUnsent)));
    // Only a gross hold is bounded here, as in the screens' stall checks: in
    // the sanitizer build the one write measured 57-65 ms of the thread's
    // processor time against 10-20 ms in pieces, and a loaded virtual machine
    // charges a thread up to about 110 ms for a processor its host took away.
    // The hold's own bound is the release benchmark's (docs/performance.md).
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest, 'f', 1)));
}

void TestHttpClient::largeBodiesAreFreedOffTheWindow_data()
{
    QTest::addColumn<QString>("how");
    // A save's body (15 MB), whose last reference the exchange holds.
    QTest::newRow("a body sent") << "sent";
    // A file's bytes in a multipart form: the form's part and the body.
    QTest::newRow("a multipart form sent") << "multipart";
    // Its page gone before it went.
    QTest::newRow("a body never sent") << "unsent";
    // A reply cut at the cap: the block of the cap's size it was read into.
    QTest::newRow("a reply past the cap") << "pastcap";
}

// The last reference of a large body is let go of on the transport's
// release thread: freed on the window's thread, a save's 15 MB held it up
// to about 25 ms while the pages went back to the system. Counted in the
// largest block the window's thread frees, which no load on the machine
// moves.
void TestHttpClient::largeBodiesAreFreedOffTheWindow()
{
    QFETCH(QString, how);
    constexpr qsizetype size = 15 * 1024 * 1024;
    ReadingServer reading;
    ThreadServer endless([&](const ThreadServer::Send &send) {
        if (how != QLatin1String("pastcap"))
            return;
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, ' ') + "\r\n";
        bool open = send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        for (qint64 sent = 0; open && sent < 4 * kDefaultMaxReplyBytes; sent += 0x10000)
            open = send(chunk);
    });
    HttpClientConfig config;
    config.baseUrl = how == QLatin1String("pastcap") ? endless.url(QStringLiteral("/api.php")) : reading.url();
    config.connectTimeoutMs = 5000;
    config.receiveTimeoutMs = 30000;
    config.totalTimeoutMs = 120000;
    RequestControl control;
    qint64 largestFreed = 0;
    std::optional<HttpError> failure;
    {
        const StallProbe stall;
        if (!stall.heapCounted())
            QSKIP("the window thread's heap is counted through AddressSanitizer");
        const QByteArray method = QByteArrayLiteral("POST");
        const QString path;
        const QueryItems query = actionQuery("lucrare_date");
        HttpClient client(&m_network, config);
        if (how == QLatin1String("unsent")) {
            control.stop();
            client = client.withOwner(&control);
        }
        QCoro::Task<HttpResponse> sending;
        if (how == QLatin1String("multipart")) {
            MultipartForm form;
            form.addFile("fisier", "lucrare.json", "application/json", patternBytes(size));
            sending = client.postMultipart(path, std::move(form), query);
        } else {
            std::optional<QByteArray> body = patternBytes(how == QLatin1String("pastcap") ? 1000 : size);
            sending = client.send(method, path, query, std::move(body));
        }
        try {
            await(std::move(sending), 120000);
        } catch (const HttpError &e) {
            failure = e;
        }
        largestFreed = stall.largestFreed();
    }
    qInfo("window's thread: largest block freed %lld KiB", largestFreed >> 10);
    if (how == QLatin1String("unsent")) {
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::Cancelled);
    } else if (how == QLatin1String("pastcap")) {
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::TooLarge);
    } else {
        QVERIFY2(!failure, qPrintable(failure ? failure->text() : QString()));
        QTRY_VERIFY(!reading.body().isEmpty());
        if (how == QLatin1String("sent"))
            QVERIFY(reading.body() == patternBytes(size));
        else
            QVERIFY(reading.body().contains(patternBytes(size)));
    }
    // The window's thread frees the pieces that went to the socket and the
    // slices read (128 KiB at most); freed there, the body was one block of
    // 15 MiB (the reply's, of the cap's 8 MiB).
    QVERIFY2(largestFreed < kReleasedBytes, qPrintable(QString::number(largestFreed)));
}

QTEST_GUILESS_MAIN(TestHttpClient)

} // namespace ZENTRIX_TEST_FILE_ID

#include "tst_http_client.moc"
