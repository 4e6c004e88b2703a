// The register actions of the main back end: structures and levels, the
// grade-book PDF and the scripts that render registers.
#include "services/registers/registre_api_service.h"

#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/link_rules.h"

#include <QJsonDocument>

namespace zentrix::registers {

namespace {

const QString kAction = QStringLiteral("action");

QueryItems query1(const QString &action)
{
    return {{kAction, action}};
}

QueryItems catalogQuery(int idAnScolar, const QString &idClasaSiiir, int idJudet, int idUnitate, bool inline_)
{
    QueryItems q{{QStringLiteral("id_clasa_siiir"), idClasaSiiir},
                 {QStringLiteral("id_unitate"), QString::number(idUnitate)},
                 {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)},
                 {QStringLiteral("id_judet"), QString::number(idJudet)}};
    if (inline_)
        q.append({QStringLiteral("output"), QStringLiteral("inline")});
    return q;
}

QueryItems condicaQuery(const CondicaRequest &r, const QString &judet)
{
    QueryItems q{{QStringLiteral("id_an_scolar"), QString::number(r.idAnScolar)},
                 {QStringLiteral("id_unitate"), QString::number(r.idUnitate)},
                 {QStringLiteral("judet"), judet},
                 {QStringLiteral("data_start"), r.dataStart},
                 {QStringLiteral("data_stop"), r.dataStop},
                 {QStringLiteral("nivel"), r.nivel},
                 {QStringLiteral("director"), r.director},
                 {QStringLiteral("tip"), r.tip},
                 {QStringLiteral("output"), QStringLiteral("inline")}};
    if (r.idStructura)
        q.append({QStringLiteral("id_structura"), QString::number(*r.idStructura)});
    return q;
}

QueryItems incadrareQuery(int idAnScolar, int idUnitate, const QString &judet, const QString &tip)
{
    return {{QStringLiteral("id_an_scolar"), QString::number(idAnScolar)},
            {QStringLiteral("id_unitate"), QString::number(idUnitate)},
            {QStringLiteral("judet"), judet},
            {QStringLiteral("tip"), tip},
            {QStringLiteral("output"), QStringLiteral("inline")}};
}

QList<QJsonObject> objectsOf(const QJsonArray &list, const QString &what)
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

QJsonObject objectOrEmpty(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object() : QJsonObject();
}

} // namespace

RegistreApiService::RegistreApiService(Passkey, ApiService &api, QString judet)
    : m_api(api), m_judet(std::move(judet))
{
}

std::shared_ptr<RegistreApiService> RegistreApiService::make(ApiService &api)
{
    QString judet = api.judet().value_or(QString());
    if (judet.isEmpty())
        judet = QString::fromLatin1(constants::kDefaultJudet);
    return std::make_shared<RegistreApiService>(Passkey(), api, std::move(judet));
}

std::shared_ptr<RegistreApiService> RegistreApiService::create(AppContext &context)
{
    return make(context.api());
}

HttpClient RegistreApiService::mainScript(const QString &fileName) const
{
    return bound(m_api.mainScript(fileName));
}

HttpClient RegistreApiService::registerScript(const QString &fileName) const
{
    HttpClientConfig c = m_api.mainScript(fileName).config();
    c.maxReplyBytes = kMaxRegisterPdfBytes;
    return bound(HttpClient(m_api.network(), c));
}

QCoro::Task<QList<StructuraScolara>> RegistreApiService::getStructuri()
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QString());
    const QString path;
    const QueryItems query = query1(QStringLiteral("structuri"));
    const HttpResponse response = co_await client.get(path, query);
    const QList<QJsonObject> rows =
        objectsOf(envelope::listPayload(envelope::whole(response), QStringLiteral("structuri")), QStringLiteral("structuri"));
    co_return StructuraScolara::listFromJson(rows);
}

QCoro::Task<QList<NivelInvatamant>> RegistreApiService::getNiveluri()
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QString());
    const QString path;
    const QueryItems query = query1(QStringLiteral("niveluri"));
    const HttpResponse response = co_await client.get(path, query);
    const QList<QJsonObject> rows =
        objectsOf(envelope::listPayload(envelope::whole(response), QStringLiteral("niveluri")), QStringLiteral("niveluri"));
    co_return NivelInvatamant::listFromJson(rows);
}

QCoro::Task<CatalogPdfState> RegistreApiService::checkCatalogPdf(int idAnScolar, QString idClasaSiiir, int idJudet,
                                                     int idUnitate)
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QStringLiteral("catalog_pdf_check.php"));
    const QString path;
    const QueryItems query = catalogQuery(idAnScolar, idClasaSiiir, idJudet, idUnitate, false);
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject state = objectOrEmpty(response.body);
    co_return CatalogPdfState::fromJson(state);
}

QCoro::Task<QByteArray> RegistreApiService::getCatalogPdfBytes(int idAnScolar, QString idClasaSiiir, int idJudet,
                                                       int idUnitate)
{
    const Self self = shared_from_this();
    const HttpClient client = registerScript(QStringLiteral("catalog_pdf.php"));
    const QString path;
    const QueryItems query = catalogQuery(idAnScolar, idClasaSiiir, idJudet, idUnitate, true);
    const HttpResponse response = co_await client.get(path, query);
    co_return response.body;
}

QCoro::Task<QByteArray> RegistreApiService::getCondicaPdfBytes(CondicaRequest request)
{
    const Self self = shared_from_this();
    const HttpClient client = registerScript(QStringLiteral("condica_pdf.php"));
    const QString path;
    const QueryItems query = condicaQuery(request, m_judet);
    const HttpResponse response = co_await client.get(path, query);
    co_return response.body;
}

QCoro::Task<QByteArray> RegistreApiService::getIncadrarePdfBytes(int idAnScolar, int idUnitate, QString tip)
{
    const Self self = shared_from_this();
    const HttpClient client = registerScript(QStringLiteral("incadrare_pdf.php"));
    const QString path;
    const QueryItems query = incadrareQuery(idAnScolar, idUnitate, m_judet, tip);
    const HttpResponse response = co_await client.get(path, query);
    co_return response.body;
}

QCoro::Task<QByteArray> RegistreApiService::fetchStoredCatalogPdf(QUrl address)
{
    const Self self = shared_from_this();
    if (!isServerOrHttps(address, m_api.config().serverUrl))
        throw ServiceError(QStringLiteral("Adresa PDF-ului nu este sigură."));
    HttpClientConfig c;
    c.baseUrl = address;
    c.connectTimeoutMs = m_api.config().connectTimeoutMs;
    c.receiveTimeoutMs = kStoredPdfReceiveTimeoutMs;
    c.totalTimeoutMs = m_api.config().totalTimeoutMs;
    c.maxReplyBytes = kMaxRegisterPdfBytes;
    const HttpClient client = bound(HttpClient(m_api.network(), c));
    const HttpResponse response = co_await client.get();
    co_return response.body;
}

} // namespace zentrix::registers
