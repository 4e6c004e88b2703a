// The classes of a school year and the pupils of a class, from the main
// back end.
#include "services/clase_api_service.h"

#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"

#include <QJsonDocument>

namespace zentrix {

namespace {

const QString kClaseAction = QStringLiteral("action");

QueryItems classesQuery(int idAnScolar)
{
    return {{kClaseAction, QStringLiteral("clase")}, {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)}};
}

QueryItems pupilsQuery(int idClasaSiiir, int idAnScolar)
{
    return {{kClaseAction, QStringLiteral("elevi")},
            {QStringLiteral("id_clasa_siiir"), QString::number(idClasaSiiir)},
            {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)}};
}

} // namespace

ClaseApiService::ClaseApiService(Passkey, ApiService &api) : m_api(api) {}

std::shared_ptr<ClaseApiService> ClaseApiService::make(ApiService &api)
{
    return std::make_shared<ClaseApiService>(Passkey(), api);
}

std::shared_ptr<ClaseApiService> ClaseApiService::create(AppContext &context)
{
    return make(context.api());
}

HttpClient ClaseApiService::mainScript(const QString &fileName) const
{
    return bound(m_api.mainScript(fileName));
}

QCoro::Task<QList<ClasaSecretariat>> ClaseApiService::getClase(int idAnScolar)
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QString());
    const QString path;
    const QueryItems query = classesQuery(idAnScolar);
    const HttpResponse response = co_await client.get(path, query);
    const QJsonArray rows = envelope::listPayload(envelope::whole(response), QStringLiteral("clase"));
    co_return ClasaSecretariat::listFromJson(rows);
}

QCoro::Task<QList<ElevSecretariat>> ClaseApiService::getCatalogElevi(int idClasaSiiir, int idAnScolar)
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QString());
    const QString path;
    const QueryItems query = pupilsQuery(idClasaSiiir, idAnScolar);
    const HttpResponse response = co_await client.get(path, query);
    const QJsonArray rows = envelope::listPayload(envelope::whole(response), QStringLiteral("elevi"));
    co_return ElevSecretariat::listFromJson(rows);
}

} // namespace zentrix
