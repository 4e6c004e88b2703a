#include "services/teste/teste_transport.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/constants.h"
#include "core/envelope.h"
#include "core/json.h"
#include "core/providers/auth_provider.h"
#include "services/teste/teste_error.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zentrix::teste {

namespace {

// The server's `message` when the object holds one (an empty text included).
std::optional<QString> messageOf(const QJsonObject &object)
{
    const QJsonValue v = envelope::messageValue(object);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return json::textOf(v);
}

} // namespace

TesteSession TesteSession::fromContext(AppContext &context)
{
    TesteSession s;
    const std::optional<UserSession> &session = context.auth().session();
    if (!session) {
        s.judet = QString::fromLatin1(constants::kDefaultJudet);
        return s;
    }
    s.judet = session->judetCod.isEmpty() ? QString::fromLatin1(constants::kDefaultJudet) : session->judetCod;
    if (!session->token.isEmpty())
        s.token = session->token;
    if (!session->cnp.isEmpty())
        s.cnp = session->cnp;
    s.user = session;
    return s;
}

QString TesteSession::numeProfesor() const
{
    if (user) {
        if (!user->numePrenume.trimmed().isEmpty())
            return user->numePrenume;
        const QString joined = (user->nume + QLatin1Char(' ') + user->prenume).trimmed();
        if (!joined.isEmpty())
            return joined;
    }
    return QStringLiteral("Profesor");
}

RequestIdentity TesteSession::identity() const
{
    return RequestIdentity{judet, cnp.value_or(QString()), token};
}

HttpClient scriptClient(ApiService &api, const QString &path, const TesteSession &session, PhaseTimeout phase)
{
    HttpClientConfig c = api.scriptClient(path, session.identity()).config();
    c.receiveTimeoutMs = phase.ms;
    c.totalTimeoutMs = phase.ms + c.connectTimeoutMs;
    return HttpClient(api.network(), c);
}

bool onServer(const QUrl &url, const QUrl &server)
{
    return url.isValid() && !url.host().isEmpty()
        && url.scheme().compare(server.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(server.host(), Qt::CaseInsensitive) == 0
        && url.port(url.scheme() == QLatin1String("https") ? 443 : 80)
        == server.port(server.scheme() == QLatin1String("https") ? 443 : 80);
}

QCoro::Task<HttpResponse> postJson(HttpClient client, QJsonObject body, QStringList floatingKeys,
                                   QList<json::KeyOrder> keyOrders)
{
    const QByteArray bytes = json::compactWithDecimals(body, floatingKeys, keyOrders);
    try {
        const QByteArray verb = QByteArrayLiteral("POST");
        const QString noPath;
        const QueryItems noQuery;
        HttpResponse response = co_await client.send(verb, noPath, noQuery, bytes);
        co_return response;
    } catch (const HttpError &e) {
        const std::optional<QJsonObject> body = envelope::refusalOf(e);
        if (!body)
            throw;
        throw TesteError(messageOf(*body).value_or(QStringLiteral("Eroare server (%1)").arg(e.status())));
    }
}

QJsonObject requireSuccess(QJsonObject reply)
{
    if (!envelope::isOk(reply))
        throw TesteError(messageOf(reply).value_or(QStringLiteral("Eroare server")));
    return reply;
}

QJsonObject salveazaBody(const QString &disciplina, const QString &capitol, const QString &titlu,
                         const QList<IntrebareAI> &intrebari)
{
    QJsonArray list;
    for (const IntrebareAI &q : intrebari)
        list.append(q.toJson());
    QJsonObject body;
    body.insert(QStringLiteral("action"), QStringLiteral("salveaza"));
    body.insert(QStringLiteral("disciplina"), disciplina);
    body.insert(QStringLiteral("capitol"), capitol);
    body.insert(QStringLiteral("titlu"), titlu);
    body.insert(QStringLiteral("intrebari"), list);
    return body;
}

int dataId(const QJsonObject &reply, const QString &key)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject())
        envelope::badShape(QStringLiteral("data is not an object"));
    const std::optional<int> id = json::toOptionalInt(data.toObject().value(key));
    if (!id)
        envelope::badShape(key + QStringLiteral(" is missing"));
    return *id;
}

} // namespace zentrix::teste
