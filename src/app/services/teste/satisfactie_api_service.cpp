#include "services/teste/satisfactie_api_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/envelope.h"
#include "core/json.h"
#include "services/teste/teste_error.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zentrix::teste {

namespace {

const QString kSatisfactieData = QStringLiteral("data");

QJsonObject genereazaBody(const QString &tema, const QString &nivel, const QString &disciplina, int nrIntrebari)
{
    QJsonObject body;
    body.insert(QStringLiteral("action"), QStringLiteral("genereaza"));
    body.insert(QStringLiteral("tema"), tema);
    body.insert(QStringLiteral("nivel"), nivel);
    body.insert(QStringLiteral("disciplina"), disciplina);
    body.insert(QStringLiteral("nr_intrebari"), nrIntrebari);
    return body;
}

QJsonObject trimitereBody(const QString &action, int trimitereId)
{
    QJsonObject body;
    body.insert(QStringLiteral("action"), action);
    body.insert(QStringLiteral("trimitere_id"), trimitereId);
    return body;
}

QJsonObject dataObject(const QJsonObject &reply)
{
    const QJsonValue data = reply.value(kSatisfactieData);
    if (!data.isObject())
        envelope::badShape(QStringLiteral("data is not an object"));
    return data.toObject();
}

} // namespace

SatisfactieApiService::SatisfactieApiService(Passkey, ApiService &api, TesteSession session, Timeouts timeouts)
    : m_api(api), m_session(std::move(session)), m_timeouts(timeouts)
{
}

std::shared_ptr<SatisfactieApiService> SatisfactieApiService::make(ApiService &api, TesteSession session,
                                                                   Timeouts timeouts)
{
    return std::make_shared<SatisfactieApiService>(Passkey(), api, std::move(session), timeouts);
}

std::shared_ptr<SatisfactieApiService> SatisfactieApiService::create(AppContext &context)
{
    return make(context.api(), TesteSession::fromContext(context));
}

QJsonObject SatisfactieApiService::judge(const QByteArray &body)
{
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty())
        throw TesteError(QStringLiteral("Server gol. Verifică conexiunea."));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(trimmed, &error);
    if (error.error != QJsonParseError::NoError) {
        if (trimmed.startsWith('<'))
            throw TesteError(QStringLiteral("Endpointul de satisfacție nu răspunde. Verifică dacă fișierul "
                                            "ai_chestionar_satisfactie.php e publicat pe server."));
        throw TesteError(QStringLiteral("Răspuns invalid: ") + shortServerText(trimmed));
    }
    if (!doc.isObject())
        throw TesteError(QStringLiteral("Răspuns neașteptat de la server."));
    return requireSuccess(doc.object());
}

QCoro::Task<QJsonObject> SatisfactieApiService::post(QJsonObject body)
{
    const Self self = shared_from_this();
    const HttpClient client = bound(scriptClient(m_api, kScript, m_session, PhaseTimeout{m_timeouts.standardMs}));
    const HttpResponse response = co_await postJson(client, std::move(body));
    co_return judge(response.body);
}

QCoro::Task<QList<IntrebareAI>> SatisfactieApiService::genereaza(QString tema, QString nivel, QString disciplina,
                                                                 int nrIntrebari)
{
    const Self self = shared_from_this();
    const QJsonObject payload = genereazaBody(tema, nivel, disciplina, nrIntrebari);
    const QJsonObject reply = co_await post(payload);
    const QJsonValue list = dataObject(reply).value(QStringLiteral("intrebari"));
    if (!list.isArray())
        envelope::badShape(QStringLiteral("intrebari is not a list"));
    QList<IntrebareAI> intrebari;
    for (const QJsonValue &v : list.toArray()) {
        if (!v.isObject())
            envelope::badShape(QStringLiteral("a question is not an object"));
        intrebari.append(IntrebareAI::fromJson(v.toObject()));
    }
    co_return intrebari;
}

QCoro::Task<int> SatisfactieApiService::salveaza(QString disciplina, QString capitol, QString titlu,
                                                 QList<IntrebareAI> intrebari)
{
    const Self self = shared_from_this();
    const QJsonObject payload = salveazaBody(disciplina, capitol, titlu, intrebari);
    const QJsonObject reply = co_await post(payload);
    co_return dataId(reply, QStringLiteral("chestionar_id"));
}

QCoro::Task<QJsonObject> SatisfactieApiService::genereazaRaport(int trimitereId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = trimitereBody(QStringLiteral("genereaza_raport"), trimitereId);
    const QJsonObject reply = co_await post(payload);
    co_return dataObject(reply);
}

QCoro::Task<QJsonObject> SatisfactieApiService::getDateCentralizator(int trimitereId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = trimitereBody(QStringLiteral("get_date_centralizator"), trimitereId);
    const QJsonObject reply = co_await post(payload);
    co_return dataObject(reply);
}

QHash<int, QJsonObject> optiuniCentralizator(const QJsonObject &date)
{
    QHash<int, QJsonObject> byId;
    const auto addAll = [&byId](const QJsonValue &list) {
        for (const QJsonValue &v : json::arrayOf(list)) {
            if (!v.isObject())
                continue;
            const QJsonObject o = v.toObject();
            byId.insert(json::toInt(o.value(QStringLiteral("id"))), o);
        }
    };
    for (const QJsonValue &q : json::arrayOf(date.value(QStringLiteral("intrebari"))))
        addAll(q.toObject().value(QStringLiteral("optiuni")));
    addAll(date.value(QStringLiteral("optiuni")));
    return byId;
}

} // namespace zentrix::teste
