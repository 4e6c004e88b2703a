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

namespace {

// What the JSON reader found wrong with a reply, in a few Romanian words.
QString jsonErrorText(const QJsonParseError &error)
{
    QString what;
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
        what = QStringLiteral("obiect neterminat");
        break;
    case QJsonParseError::MissingNameSeparator:
        what = QStringLiteral("lipsește „:” după o cheie");
        break;
    case QJsonParseError::UnterminatedArray:
        what = QStringLiteral("listă neterminată");
        break;
    case QJsonParseError::MissingValueSeparator:
        what = QStringLiteral("lipsește „,” între valori");
        break;
    case QJsonParseError::IllegalValue:
        what = QStringLiteral("valoare nepermisă");
        break;
    case QJsonParseError::TerminationByNumber:
        what = QStringLiteral("răspuns încheiat în mijlocul unui număr");
        break;
    case QJsonParseError::IllegalNumber:
        what = QStringLiteral("număr nepermis");
        break;
    case QJsonParseError::IllegalEscapeSequence:
        what = QStringLiteral("secvență de escape nepermisă");
        break;
    case QJsonParseError::IllegalUTF8String:
        what = QStringLiteral("text UTF-8 nepermis");
        break;
    case QJsonParseError::UnterminatedString:
        what = QStringLiteral("text neterminat");
        break;
    case QJsonParseError::MissingObject:
        what = QStringLiteral("lipsește un obiect");
        break;
    case QJsonParseError::DeepNesting:
        what = QStringLiteral("prea multe niveluri imbricate");
        break;
    case QJsonParseError::DocumentTooLarge:
        what = QStringLiteral("document prea mare");
        break;
    case QJsonParseError::GarbageAtEnd:
        what = QStringLiteral("conținut în plus după sfârșit");
        break;
    case QJsonParseError::NoError:
        return QString();
    }
    return what + QStringLiteral(" (poziția ") + QString::number(error.offset) + QLatin1Char(')');
}

// A page's text made short and plain: its first 200 characters ("..." when
// longer), every tag replaced by a blank, every run of white space by one
// blank, at most 120 characters ("..." when longer). An address keeps no
// query or fragment and a token named in the text no value, so a token
// never shows; a text that carries the server's insides (file paths, a
// query, an error's name) is not shown either.
QString pageShortText(const QByteArray &body, int status)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression addressTail(QStringLiteral("((?:https?|ftp)://[^\\s?#]*)[?#]\\S*"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tokenValue(
        QStringLiteral("\\b((?:access_|refresh_)?token|jwt|authorization|password|parola)(\\s*[=:]\\s*)\\S+"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral("\\b(bearer)\\s+[A-Za-z0-9._~+/=-]{8,}"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Four bytes at most per character: enough for 200 and one more.
    QString text = QString::fromUtf8(body.left(201 * 4));
    if (text.size() > 200)
        text = text.left(text.at(199).isHighSurrogate() ? 199 : 200) + QStringLiteral("...");
    text.replace(tag, QStringLiteral(" "));
    text.replace(blanks, QStringLiteral(" "));
    text = text.trimmed();
    if (text.size() > 120)
        text = text.left(text.at(119).isHighSurrogate() ? 119 : 120) + QStringLiteral("...");
    text.replace(addressTail, QStringLiteral("\\1"));
    text.replace(tokenValue, QStringLiteral("\\1\\2…"));
    text.replace(bearer, QStringLiteral("\\1 …"));
    // A page whose words carry the server's insides is not shown: a page
    // refusing the request (4xx) says what its status means, any other one
    // that the server failed.
    if (carriesServerInternals(text))
        return status >= 400 && status <= 499 ? statusMeaning(status) : kServerInternalsText;
    // A page without words of its own (an empty one, or one past the size
    // cap that was not read) is said by what its status means; a redirect,
    // which is never followed, says the operation was not done.
    if (text.isEmpty())
        return status >= 300 && status <= 399
                   ? statusMeaning(status) + QStringLiteral("; operația nu a fost efectuată")
                   : statusMeaning(status);
    return text;
}

} // namespace

QJsonObject ApiService::parseResponse(int status, const QByteArray &contentType, const QByteArray &body)
{
    if (apiLooksLikeJson(contentType, body)) {
        // JSON that does not decode, or that is not an object, says so with
        // what was wrong.
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError)
            return failedRequest(wrongForm(status), status,
                                 QStringLiteral("Răspuns JSON invalid: ") + jsonErrorText(error));
        if (!document.isObject())
            return failedRequest(wrongForm(status), status,
                                 QStringLiteral("Răspuns JSON invalid: ")
                                     + (document.isArray() ? QStringLiteral("răspunsul este o listă, nu un obiect")
                                                           : QStringLiteral("răspunsul nu este un obiect")));
        // The object as the server wrote it, whatever its status: a refusal
        // without a message of its own is said by the caller's own text, and
        // a message that carries the server's insides is passed over where
        // it is read (serverMessage).
        return document.object();
    }
    // A page that is not JSON (an error page, a warning printed by the
    // server) is said by its status and its short plain text.
    QJsonObject reply = failedRequest(wrongForm(status), status,
                                      QStringLiteral("Server ") + QString::number(status) + QStringLiteral(": ")
                                          + pageShortText(body, status));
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
