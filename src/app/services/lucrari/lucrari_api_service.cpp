#include "services/lucrari/lucrari_api_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/providers/auth_provider.h"
#include "services/lucrari/lucrari_off_thread.h"

#include <QJsonArray>
#include <QPointer>
#include <QSet>

#include <utility>

namespace zentrix::lucrari {

namespace {

const QString kLucrariAction = QStringLiteral("action");
const QByteArray kLucrariJson = QByteArrayLiteral("application/json");

QList<QJsonObject> lucrariObjects(const QJsonArray &list, const QString &what)
{
    QList<QJsonObject> rows;
    rows.reserve(list.size());
    for (const QJsonValue &value : list) {
        if (!value.isObject())
            envelope::badShape(what);
        rows.append(value.toObject());
    }
    return rows;
}

// The reply as an object; a `success` of false fails with its message.
QJsonObject lucrariReply(const HttpResponse &response, const QString &fallback)
{
    const QJsonObject reply = envelope::whole(response);
    envelope::raiseIfRefused(reply, fallback);
    return reply;
}

} // namespace

LucrariApiService::LucrariApiService(Passkey, ApiService &api, std::optional<int> idUnitate)
    : m_api(api), m_idUnitate(idUnitate)
{
}

std::shared_ptr<LucrariApiService> LucrariApiService::make(ApiService &api, std::optional<int> idUnitate)
{
    return std::make_shared<LucrariApiService>(Passkey(), api, idUnitate);
}

std::shared_ptr<LucrariApiService> LucrariApiService::create(AppContext &context)
{
    std::optional<int> unit;
    if (const std::optional<UserSession> &session = context.auth().session())
        unit = session->idUnitate;
    return make(context.api(), unit);
}

HttpClient LucrariApiService::mainClient() const
{
    return bound(m_api.mainScript(QString()));
}

HttpClient LucrariApiService::rowsClient() const
{
    HttpClientConfig config = m_api.mainScript(QString()).config();
    config.maxReplyBytes = kMaxRowsReplyBytes;
    return bound(HttpClient(m_api.network(), config));
}

QCoro::Task<QList<LucrareRezumat>> LucrariApiService::getLucrari(int idAnScolar)
{
    const Self self = shared_from_this();
    const HttpClient client = mainClient();
    const QString path;
    const QueryItems query{{kLucrariAction, QStringLiteral("lucrari")},
                           {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)}};
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject reply = lucrariReply(response, QStringLiteral("Lucrările nu au putut fi încărcate."));
    const QList<QJsonObject> works
        = lucrariObjects(envelope::listPayload(reply, QStringLiteral("lucrari")), QStringLiteral("lucrari"));
    QList<LucrareRezumat> rezumate;
    rezumate.reserve(works.size());
    for (const QJsonObject &work : works)
        rezumate.append(LucrareRezumat::fromJson(work));
    co_return rezumate;
}

QCoro::Task<QList<Coloana>> LucrariApiService::getLucrareStructura(int idLucrare)
{
    const Self self = shared_from_this();
    const HttpClient client = mainClient();
    const QString path;
    const QueryItems query{{kLucrariAction, QStringLiteral("lucrare_structura")},
                           {QStringLiteral("id_lucrare"), QString::number(idLucrare)}};
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject reply = lucrariReply(response, QStringLiteral("Structura lucrării nu a putut fi încărcată."));
    co_return coloaneDinStructura(envelope::objectPayload(reply));
}

QCoro::Task<QStringList> LucrariApiService::getListele(int idBaza0)
{
    const Self self = shared_from_this();
    const HttpClient client = mainClient();
    const QString path;
    const QueryItems query{{kLucrariAction, QStringLiteral("listele")},
                           {QStringLiteral("id_baza0"), QString::number(idBaza0)}};
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject reply = lucrariReply(response, QStringLiteral("Lista de valori nu a putut fi încărcată."));
    QStringList items;
    for (const QJsonValue &item : envelope::listPayload(reply, QStringLiteral("items"))) {
        if (!item.isObject())
            envelope::badShape(QStringLiteral("items"));
        items.append(json::textOf(item.toObject().value(QStringLiteral("lista"))).trimmed());
    }
    co_return items;
}

QCoro::Task<QList<QJsonObject>> LucrariApiService::getLucrareDate(int idLucrare, int idUnitate)
{
    const Self self = shared_from_this();
    const HttpClient client = rowsClient();
    const QString path;
    const QueryItems query{{kLucrariAction, QStringLiteral("lucrare_date")},
                           {QStringLiteral("id_lucrare"), QString::number(idLucrare)},
                           {QStringLiteral("id_unitate"), QString::number(idUnitate)}};
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject reply = lucrariReply(response, QStringLiteral("Datele lucrării nu au putut fi încărcate."));
    QList<QJsonObject> rows = lucrariObjects(envelope::listPayload(reply, QStringLiteral("rows")), QStringLiteral("rows"));
    for (QJsonObject &row : rows)
        row = normalizeazaRand(row);
    co_return rows;
}

QCoro::Task<LucrareDate> LucrariApiService::incarcaLucrare(int idLucrare)
{
    const Self self = shared_from_this();
    const int unit = idUnitate();
    LucrareDate date;
    date.coloane = co_await self->getLucrareStructura(idLucrare);
    for (const Coloana &c : std::as_const(date.coloane)) {
        if (!c.esteLista() || date.liste.contains(c.listaId))
            continue;
        const int listaId = c.listaId;
        QStringList items = co_await self->getListele(listaId);
        date.liste.insert(listaId, std::move(items));
    }
    date.randuri = co_await self->getLucrareDate(idLucrare, unit);
    co_return date;
}

QCoro::Task<QByteArray> LucrariApiService::corpInFundal(int idLucrare, int idUnitate, RanduriLucrare randuri)
{
    OffThread<QByteArray> build([idLucrare, idUnitate, randuri = std::move(randuri)] {
        return corpSalvare(idLucrare, idUnitate, randuri);
    });
    QByteArray body = co_await build;
    co_return body;
}

QCoro::Task<> LucrariApiService::saveLucrareDate(int idLucrare, RanduriLucrare randuri)
{
    const Self self = shared_from_this();
    if (!m_idUnitate)
        throw ServiceError(QStringLiteral("Nu sunteți autentificat. Autentificați-vă din nou pentru a salva."));
    const int unit = *m_idUnitate;
    const HttpClient client = mainClient();
    const QPointer<HttpTransport> network(client.network());
    std::optional<QByteArray> body = co_await corpInFundal(idLucrare, unit, std::move(randuri));
    // The program may have closed its connections while the body was built.
    if (!network)
        throw HttpError(HttpError::Kind::Cancelled, 0, QString());
    const QByteArray method = QByteArrayLiteral("POST");
    const QString path;
    const QueryItems query{{kLucrariAction, QStringLiteral("lucrare_date")}};
    const HeaderList headers{{QByteArrayLiteral("Content-Type"), kLucrariJson}};
    const HttpResponse response = co_await client.send(method, path, query, std::move(body), headers);
    const QJsonObject reply = envelope::wholeOrEmpty(response);
    envelope::raiseIfRefused(reply, QStringLiteral("Serverul a refuzat salvarea."));
}

} // namespace zentrix::lucrari
