#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace zentrix::testing {

// Paths of the maker's back-end scripts.
namespace paths {
inline const QString kMain = QStringLiteral("/cataloage/api/zentrix3/api.php");
inline const QString kCadre = QStringLiteral("/cataloage/api_cadre/api.php");
inline const QString kElev = QStringLiteral("/cataloage/api_elev/api.php");
inline QString cadreScript(const QString &file) { return QStringLiteral("/cataloage/api_cadre/") + file; }
inline QString mainSibling(const QString &file) { return QStringLiteral("/cataloage/api/zentrix3/") + file; }
} // namespace paths

// One request as the fake back end saw it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QList<QPair<QString, QString>> query; // decoded
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QString queryValue(const QString &key) const;
    bool hasQuery(const QString &key) const;
    // Case-insensitive; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The JSON body as an object (empty when it is not one).
    QJsonObject json() const;
    // The action: query `action`, else the JSON body's `action`.
    QString action() const;
    // A parameter as the scripts read it: the query's value when the query
    // holds key, else the JSON body's (undefined when neither does).
    QJsonValue param(const QString &key) const;
    bool hasParam(const QString &key) const;
    // The parameter as text ("" when absent) and as a whole number (a JSON
    // number or numeric text; fallback otherwise).
    QString text(const QString &key) const;
    int number(const QString &key, int fallback = 0) const;
    // The token of an "Authorization: Bearer <token>" header; empty otherwise.
    QString bearerToken() const;
};

// Holds the answers given it until the test opens it: a slow server that
// answers once the test has done what it does while the user waits.
class ReplyGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Lets every answer held so far, and every later one, go.
    void open()
    {
        if (m_open)
            return;
        m_open = true;
        Q_EMIT opened();
    }
    bool isOpen() const { return m_open; }

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

// A scripted answer.
struct FakeReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json");
    int delayMs = 0;
    bool drop = false;  // close the connection without answering
    bool hang = false;  // never answer
    // Further reply headers (Content-Disposition, ...).
    QList<QPair<QByteArray, QByteArray>> headers;
    // A raw reply (raw()): sent as it stands, then `repeated` again and
    // again, as fast as the client reads, until the client goes (1 GiB at
    // most).
    bool raw = false;
    QByteArray repeated;
    // Held until the gate opens (an answer of FakeBackend::holdAnswers).
    std::shared_ptr<ReplyGate> gate;

    static FakeReply json(const QJsonValue &value, int status = 200);
    // {"success": success, "data": data, "message": message}; data and
    // message omitted when undefined / empty.
    static FakeReply envelope(const QJsonValue &data = QJsonValue::Undefined, bool success = true,
                              const QString &message = {});
    static FakeReply failure(const QString &message, int status = 200);
    static FakeReply bytes(const QByteArray &data,
                           const QByteArray &contentType = QByteArrayLiteral("application/octet-stream"),
                           int status = 200);
    static FakeReply text(const QByteArray &data, int status = 200);
    static FakeReply dropped();
    static FakeReply hanging();
    // Bytes on the wire as a hostile server sends them: `head` (a status
    // line, headers, perhaps a body), then `repeated` without end.
    static FakeReply rawBytes(const QByteArray &head, const QByteArray &repeated = {});
    FakeReply &delayed(int ms)
    {
        delayMs = ms;
        return *this;
    }
};

using FakeHandler = std::function<FakeReply(const RecordedRequest &)>;

// A fake of the maker's back ends on 127.0.0.1: routes by method, script
// path and action, records every request, serves scripted replies. Later
// routes and one-shot replies take precedence over earlier ones. A request
// no route takes answers 404; one whose path and action are known but not
// for its method answers 405.
class FakeBackend : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // Listens on 127.0.0.1 (port 0: any free port); answers the port.
    quint16 start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QUrl baseUrl() const;
    // The address the client reaches this server at, for the absolute
    // addresses a reply carries (a file's download, a stored PDF): while a
    // request is answered, its Host header's (a client behind a proxy
    // reaches the proxy, and the program opens only its server's
    // addresses), else baseUrl(). A Host that is no plain host and port
    // gives baseUrl().
    QUrl publicUrl() const;

    // method "GET", "POST", "PUT", "DELETE"...; action "" matches any
    // request on the path.
    void on(const QByteArray &method, const QString &path, const QString &action, FakeHandler handler);
    void reply(const QByteArray &method, const QString &path, const QString &action, FakeReply reply);
    // The same for every method: scripted replies of a test.
    void on(const QString &path, const QString &action, FakeHandler handler);
    void reply(const QString &path, const QString &action, FakeReply reply);
    // Served once, before any route, for the next matching request.
    void replyOnce(const QString &path, const QString &action, FakeReply reply);
    // The answers to path/action, whichever route makes them, wait until
    // gate opens (the request is recorded at once).
    void holdAnswers(const QString &path, const QString &action, std::shared_ptr<ReplyGate> gate);

    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsFor(const QString &path, const QString &action = {}) const;
    // The last request for path/action; fails the test when there is none.
    RecordedRequest last(const QString &path, const QString &action = {}) const;
    int count(const QString &path, const QString &action = {}) const;
    void clearRequests() { m_requests.clear(); }
    // Nanoseconds spent so far routing requests and building replies (the
    // handlers' own work): a benchmark takes the back end's share out of
    // the program's figure with it.
    qint64 handlingNs() const { return m_handlingNs; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        QByteArray method; // empty: any
        QString path;
        QString action;
        FakeHandler handler;
        bool once = false;
    };
    void respond(const QHttpServerRequest &request, QTcpSocket *socket, const FakeReply &reply);

    QList<Route> m_routes;
    struct Hold {
        QString path;
        QString action;
        std::shared_ptr<ReplyGate> gate;
    };
    QList<Hold> m_holds;
    QList<RecordedRequest> m_requests;
    // The Host header of the request being answered, empty between requests.
    QByteArray m_answeringHost;
    quint16 m_port = 0;
    qint64 m_handlingNs = 0;
};

} // namespace zentrix::testing

Q_DECLARE_METATYPE(zentrix::testing::FakeReply)
