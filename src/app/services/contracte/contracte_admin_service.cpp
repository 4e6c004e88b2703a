#include "services/contracte/contracte_admin_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/request_headers.h"
#include "services/contracte/contracte_session.h"

#include <QJsonDocument>

namespace zentrix::contracte {

namespace {

const QString kAdminAction = QStringLiteral("action");
// The body of a read of the main back end: an empty object.
const QByteArray kEmptyBody = QByteArrayLiteral("{}");

// A reply of the wrong form from the main back end or the bridge, told the
// way the module has always told it: "Răspuns API non-JSON (<status>)".
class AdminNonJson : public HttpError {
public:
    explicit AdminNonJson(int status)
        : HttpError(Kind::BadResponse, status, QStringLiteral("non-JSON reply"))
    {
    }
    QString text() const override
    {
        return QStringLiteral("Răspuns API non-JSON (") + QString::number(status()) + QLatin1Char(')');
    }
};

// The reply body as an object; anything else (an error page, a cut reply,
// a list) is a reply of the wrong form, named by its status.
QJsonObject adminUnwrap(int status, const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        throw AdminNonJson(status);
    return document.object();
}

// An exchange that failed, said as the module says it: a refused status
// keeps the server's message or the status and its meaning (HttpError's own
// text); a connection that failed, which carries no words of the server's
// nor any the transport could add, says the call's fixed text. Still the
// same kind of HttpError, so a caller tells it from a refusal.
class AdminExchangeFailed : public HttpError {
public:
    AdminExchangeFailed(const HttpError &failure, QString text)
        : HttpError(failure), m_text(std::move(text))
    {
    }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

[[noreturn]] void raiseExchangeFailure(const HttpError &failure, const QString &fixedText)
{
    if (failure.kind() == HttpError::Kind::Connection)
        throw AdminExchangeFailed(failure, fixedText);
    throw failure;
}

QJsonObject adminObjectData(const QJsonObject &reply)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject())
        envelope::badShape(QStringLiteral("data is not an object"));
    return data.toObject();
}

} // namespace

std::shared_ptr<ContracteAdminService> ContracteAdminService::create(AppContext &context)
{
    ApiService api = ApiService::forContext(context);
    const std::shared_ptr<ContracteSession> &session = api.session();
    const RequestIdentity identity{session->judet(), std::nullopt, session->mainToken().value_or(QString())};
    HttpClient main = context.api().scriptClient(context.api().mainScriptUrl().path(), identity);
    return std::make_shared<ContracteAdminService>(Passkey(), std::move(api), std::move(main));
}

ContracteAdminService::ContracteAdminService(Passkey, ApiService api, HttpClient mainScript)
    : m_api(std::move(api)), m_main(std::move(mainScript))
{
}

bool ContracteAdminService::isLoggedIn() const
{
    return session()->isSignedIn();
}

std::optional<QString> ContracteAdminService::token() const
{
    return session()->token();
}

std::optional<Abonat> ContracteAdminService::abonat() const
{
    return session()->abonat();
}

void ContracteAdminService::clearAuth()
{
    session()->clear();
}

QCoro::Task<> ContracteAdminService::ensureLoggedIn()
{
    const auto self = shared_from_this();
    const std::shared_ptr<ContracteSession> held = session();
    if (held->isSignedIn())
        co_return;
    if (!held->mainToken())
        throw ServiceError(kSesiuneLipsa);
    const HttpClient client = bound(m_api.client());
    const QString path = QStringLiteral("auth.php");
    const QueryItems query{{kAdminAction, QStringLiteral("login_from_zentrix3")}};
    const QJsonObject body{{QStringLiteral("judet"), held->judet()}};
    const HeaderList headers{{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + held->mainToken()->toUtf8()}};
    std::optional<HttpResponse> response;
    try {
        response.emplace(co_await client.postJson(path, body, query, headers));
    } catch (const HttpError &failure) {
        raiseExchangeFailure(failure, kBridgeNeconectat);
    }
    const QJsonObject reply = adminUnwrap(response->status, response->body);
    envelope::raiseUnlessOk(reply, kBridgeEsuat);
    const QJsonObject data = adminObjectData(reply);
    const QJsonValue zentrix3 = data.value(QStringLiteral("zentrix3"));
    if (!zentrix3.isUndefined() && !zentrix3.isNull() && !zentrix3.isObject())
        envelope::badShape(QStringLiteral("zentrix3 is not an object"));
    const QString token = zentrix::json::textOf(data.value(QStringLiteral("token")));
    if (token.isEmpty())
        throw ServiceError(kTokenLipsa);
    const QJsonValue abonat = data.value(QStringLiteral("abonat"));
    std::optional<QJsonObject> unit;
    if (abonat.isObject()) {
        unit = abonat.toObject();
        try {
            Abonat::fromJson(*unit);
        } catch (...) {
            throw ServiceError(kUnitateIlizibila);
        }
    } else if (!abonat.isUndefined() && !abonat.isNull()) {
        throw ServiceError(kUnitateIlizibila);
    }
    held->hold(token, unit);
}

QCoro::Task<QJsonObject> ContracteAdminService::mainAction(QString action, QByteArray body, QString refusedText,
                                                          std::optional<QString> failedText)
{
    const auto self = shared_from_this();
    if (!session()->mainToken())
        throw ServiceError(kSesiuneLipsa);
    const HttpClient client = bound(m_main);
    const QString path;
    // The action travels in the query alone: the body is {} for a read and
    // the unit's fields for an update (a back end that stores every key it
    // gets would keep "action" as a field).
    const QueryItems query{{kAdminAction, action}};
    const QByteArray post = QByteArrayLiteral("POST");
    // The script's client sends its JSON Content-Type with every request.
    std::optional<HttpResponse> response;
    try {
        response.emplace(co_await client.send(post, path, query, std::move(body)));
    } catch (const HttpError &failure) {
        if (!failedText)
            throw;
        raiseExchangeFailure(failure, *failedText);
    }
    const QJsonObject reply = adminUnwrap(response->status, response->body);
    envelope::raiseUnlessOk(reply, refusedText);
    co_return reply;
}

QCoro::Task<QList<CadruPentruContracte>> ContracteAdminService::fetchCadreFromZentrix3()
{
    const auto self = shared_from_this();
    const QString action = QStringLiteral("cadre_pentru_contracte");
    const QString refused = QStringLiteral("Fetch cadre eșuat");
    const std::optional<QString> failed = kCadreNeconectat;
    const QJsonObject reply = co_await mainAction(action, kEmptyBody, refused, failed);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    QList<CadruPentruContracte> cadre;
    if (data.isUndefined() || data.isNull())
        co_return cadre;
    if (!data.isObject())
        envelope::badShape(QStringLiteral("data is not an object"));
    const QJsonValue list = data.toObject().value(QStringLiteral("cadre"));
    if (list.isUndefined() || list.isNull())
        co_return cadre;
    if (!list.isArray())
        envelope::badShape(QStringLiteral("cadre is not a list"));
    for (const QJsonValue &member : list.toArray()) {
        if (!member.isObject())
            envelope::badShape(QStringLiteral("a member of cadre is not an object"));
        cadre.append(CadruPentruContracte{member.toObject()});
    }
    co_return cadre;
}

QCoro::Task<DateUnitateRaw> ContracteAdminService::fetchDateUnitateRaw()
{
    const auto self = shared_from_this();
    const QString action = QStringLiteral("date_unitate_raw");
    const QString refused = QStringLiteral("Fetch raw eșuat");
    const QJsonObject reply = co_await mainAction(action, kEmptyBody, refused);
    const QJsonObject data = adminObjectData(reply);
    DateUnitateRaw values;
    for (auto it = data.begin(); it != data.end(); ++it)
        values.insert(it.key(), zentrix::json::textOf(it.value()));
    co_return values;
}

QCoro::Task<> ContracteAdminService::updateDateUnitate(DateUnitateFields fields)
{
    const auto self = shared_from_this();
    const QString action = QStringLiteral("date_unitate_update");
    const QString refused = QStringLiteral("Update date_unitate eșuat");
    // The keys go out in the order the screen lists them.
    QJsonObject body;
    QStringList order;
    for (const auto &[key, value] : fields) {
        body.insert(key, value);
        order << key;
    }
    const QJsonObject reply = co_await mainAction(action, zentrix::json::compactInOrder(body, order), refused);
    adminObjectData(reply);
}

QCoro::Task<QMap<QString, QString>> ContracteAdminService::fetchDateUnitatePentruDocumente()
{
    const auto self = shared_from_this();
    const QString action = QStringLiteral("date_unitate_pentru_documente");
    const QString refused = QStringLiteral("Fetch date unitate eșuat");
    const std::optional<QString> failed = kDateUnitateNeconectat;
    const QJsonObject reply = co_await mainAction(action, kEmptyBody, refused, failed);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    QMap<QString, QString> values;
    if (data.isUndefined() || data.isNull())
        co_return values;
    if (!data.isObject())
        envelope::badShape(QStringLiteral("data is not an object"));
    const QJsonObject object = data.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        values.insert(it.key(), zentrix::json::textOf(it.value()));
    co_return values;
}

QCoro::Task<SyncCadreResult> ContracteAdminService::syncCadrePf(QList<CadruPentruContracte> cadre)
{
    const auto self = shared_from_this();
    const std::shared_ptr<ContracteSession> held = session();
    const HttpClient client = bound(m_api.client());
    const HeaderList headers = held->authHeaders();
    QJsonArray list;
    for (const CadruPentruContracte &member : cadre)
        list.append(member.record);
    const QString path = QStringLiteral("clienti.php");
    const QueryItems query{{kAdminAction, QStringLiteral("sync_cadre_pf")}};
    const QJsonObject body{{QStringLiteral("cadre"), list}};
    const HttpResponse response = co_await client.postJson(path, body, query, headers);
    const QJsonObject reply = adminUnwrap(response.status, response.body);
    envelope::raiseUnlessOk(reply, QStringLiteral("Sync eșuat"));
    const QJsonObject data = adminObjectData(reply);
    SyncCadreResult result;
    result.inserate = zentrix::json::toInt(data.value(QStringLiteral("inserate")));
    result.existau = zentrix::json::toInt(data.value(QStringLiteral("existau")));
    result.erori = int(data.value(QStringLiteral("erori")).toArray().size());
    co_return result;
}

QCoro::Task<SyncCadreOutcome> syncCadre(std::shared_ptr<ContracteAdminService> reader,
                                        std::shared_ptr<ContracteAdminService> writer)
{
    SyncCadreOutcome outcome;
    QCoro::Task<QList<CadruPentruContracte>> fetch = reader->fetchCadreFromZentrix3();
    const QList<CadruPentruContracte> cadre = co_await std::move(fetch);
    outcome.sent = int(cadre.size());
    if (cadre.isEmpty())
        co_return outcome;
    QCoro::Task<SyncCadreResult> sync = writer->syncCadrePf(cadre);
    outcome.result = co_await std::move(sync);
    co_return outcome;
}

} // namespace zentrix::contracte
