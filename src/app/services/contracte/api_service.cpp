#include "services/contracte/api_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "services/contracte/contracte_session.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QUrlQuery>

namespace zentrix::contracte {

namespace {

const QString kApiAction = QStringLiteral("action");

// "script?x=y" split into the script and its query, then query added over
// it (a key in both keeps query's value).
QPair<QString, QueryItems> apiMergedQuery(const QString &script, const QueryItems &query)
{
    const qsizetype mark = script.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return {script, query};
    QueryItems merged;
    const QUrlQuery own(script.mid(mark + 1));
    for (const auto &item : own.queryItems(QUrl::FullyDecoded)) {
        bool replaced = false;
        for (const auto &given : query)
            replaced = replaced || given.first == item.first;
        if (!replaced)
            merged.append(item);
    }
    merged.append(query);
    return {script.left(mark), merged};
}

// A reply that came but is not the module's JSON: for a 2xx status one of
// the wrong form, otherwise one refused by its status.
HttpError::Kind wrongForm(int status)
{
    return status >= 200 && status <= 299 ? HttpError::Kind::BadResponse : HttpError::Kind::Status;
}

bool apiLooksLikeJson(const QByteArray &contentType, const QByteArray &body)
{
    if (contentType.toLower().contains("application/json"))
        return true;
    for (const char c : body) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            continue;
        return c == '{' || c == '[';
    }
    return false;
}

} // namespace

ApiService::ApiService(HttpTransport *network, HttpClientConfig config,
                       std::shared_ptr<ContracteSession> session)
    : m_client(network, std::move(config)), m_session(std::move(session))
{
}

ApiService ApiService::forContext(AppContext &context)
{
    const zentrix::ApiService &core = context.api();
    HttpClientConfig c;
    c.baseUrl = core.hostUrl(QString::fromLatin1(kContracteApiPath));
    c.connectTimeoutMs = core.config().connectTimeoutMs;
    c.receiveTimeoutMs = core.config().receiveTimeoutMs;
    c.totalTimeoutMs = core.config().totalTimeoutMs;
    c.maxReplyBytes = core.config().maxReplyBytes;
    return ApiService(core.network(), c, context.service<ContracteSession>());
}

ApiService ApiService::withOwner(QObject *owner) const
{
    ApiService copy = *this;
    copy.m_client = m_client.withOwner(owner);
    return copy;
}

QJsonObject ApiService::failure(const QString &message)
{
    return QJsonObject{{QStringLiteral("success"), false},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("data"), QJsonValue::Null}};
}

namespace {

const QString kFailedRequest = QStringLiteral("_failed_request");

HttpError::Kind failedKindOf(const QJsonObject &mark)
{
    const int kind = mark.value(QStringLiteral("kind")).toInt(int(HttpError::Kind::Connection));
    if (kind < int(HttpError::Kind::Status) || kind > int(HttpError::Kind::Insecure))
        return HttpError::Kind::Connection;
    return HttpError::Kind(kind);
}

} // namespace

QJsonObject ApiService::failedRequest(HttpError::Kind kind, int status, const QString &message)
{
    QJsonObject reply = failure(message);
    reply.insert(kFailedRequest, QJsonObject{{QStringLiteral("kind"), int(kind)}, {QStringLiteral("status"), status}});
    return reply;
}

bool ApiService::isFailedRequest(const QJsonObject &reply)
{
    return reply.value(kFailedRequest).isObject();
}

RequestFailed::RequestFailed(const QJsonObject &reply)
    : HttpError(failedKindOf(reply.value(kFailedRequest).toObject()),
                reply.value(kFailedRequest).toObject().value(QStringLiteral("status")).toInt(),
                QStringLiteral("contracte: ") + envelope::message(reply).value_or(QString())),
      m_text(envelope::message(reply).value_or(QString()))
{
}

QJsonObject ApiService::parseResponse(int status, const QByteArray &contentType, const QByteArray &body)
{
    if (apiLooksLikeJson(contentType, body)) {
        // A body that is not a JSON object says what the status says (for
        // a 2xx status: a reply not of the expected form); the parser's own
        // words are English and never shown.
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return failedRequest(wrongForm(status), status, statusFailureText(status));
        QJsonObject reply = document.object();
        // A refused status whose reply has no message fit to show (none, or
        // one that carries the server's insides) is said by its status.
        const bool refused = status != 0 && (status < 200 || status > 299);
        if (refused && !serverMessage(reply))
            reply.insert(QStringLiteral("message"), statusFailureText(status));
        return reply;
    }
    // An error page or a warning printed by the server is never shown: it
    // may hold the server's file paths and queries. The status says what
    // happened.
    QJsonObject reply = failedRequest(wrongForm(status), status, statusFailureText(status));
    reply.insert(QStringLiteral("_raw_status"), status);
    return reply;
}

QCoro::Task<QJsonObject> ApiService::exchange(QByteArray method, QString script, QueryItems query,
                                              std::optional<QByteArray> body,
                                              std::function<bool(const QByteArray &)> read) const
{
    // Everything the request needs is copied before the first suspension.
    const HttpClient client = m_client;
    const HeaderList headers = m_session->authHeaders();
    try {
        const HttpResponse response = co_await client.send(method, script, query, body, headers);
        const QByteArray contentType = response.header("Content-Type");
        if (read && response.status >= 200 && response.status <= 299 && apiLooksLikeJson(contentType, response.body)
            && read(response.body))
            co_return QJsonObject();
        co_return parseResponse(response.status, contentType, response.body);
    } catch (const HttpError &e) {
        if (e.kind() == HttpError::Kind::Status)
            co_return parseResponse(e.status(), QByteArray(), e.body());
        // A reply too large (or of the wrong form) came: it is said as
        // such, not as a network failure.
        if (!e.isNetworkFailure())
            co_return failedRequest(e.kind(), e.status(), e.text());
        co_return failedRequest(e.kind(), e.status(), QStringLiteral("Eroare rețea: ") + e.text());
    } catch (...) {
        co_return failedRequest(HttpError::Kind::Connection, 0, QStringLiteral("Eroare rețea: ") + currentExceptionText());
    }
}

QCoro::Task<QJsonObject> ApiService::get(QString script, QueryItems query) const
{
    const auto merged = apiMergedQuery(script, query);
    const QByteArray method = QByteArrayLiteral("GET");
    const std::optional<QByteArray> none;
    co_return co_await exchange(method, merged.first, merged.second, none);
}

QCoro::Task<QJsonObject> ApiService::get(QString script, QueryItems query,
                                         std::function<bool(const QByteArray &)> read) const
{
    const auto merged = apiMergedQuery(script, query);
    const QByteArray method = QByteArrayLiteral("GET");
    const std::optional<QByteArray> none;
    co_return co_await exchange(method, merged.first, merged.second, none, std::move(read));
}

QCoro::Task<QJsonObject> ApiService::post(QString script, QString action, QJsonObject body) const
{
    const QueryItems query{{kApiAction, action}};
    const QByteArray method = QByteArrayLiteral("POST");
    const std::optional<QByteArray> bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    co_return co_await exchange(method, script, query, bytes);
}

QueryItems ApiService::downloadQuery(int id, const QString &token)
{
    return {{kApiAction, QStringLiteral("download")},
            {QStringLiteral("id"), QString::number(id)},
            {QStringLiteral("token"), token}};
}

QCoro::Task<std::optional<QByteArray>> ApiService::download(QString script, int id) const
{
    const std::optional<QString> token = m_session->token();
    if (!token)
        co_return std::nullopt;
    HttpClientConfig c = m_client.config();
    c.maxReplyBytes = kContracteMaxDownloadBytes;
    HttpClient client(m_client.network(), c);
    if (QObject *owner = m_client.config().owner.data())
        client = client.withOwner(owner);
    const QueryItems query = downloadQuery(id, *token);
    try {
        const HttpResponse response = co_await client.get(script, query);
        if (response.status != 200)
            co_return std::nullopt;
        co_return response.body;
    } catch (const HttpError &e) {
        if (e.kind() == HttpError::Kind::Status)
            co_return std::nullopt;
        throw;
    }
}

} // namespace zentrix::contracte
