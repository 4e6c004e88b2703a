// The secretariat and register actions of the main back end, and the
// digital file of a pupil.
#include "core/api_service.h"

#include "core/envelope.h"
#include "core/errors.h"
#include "core/link_rules.h"

#include <QJsonDocument>

namespace zentrix {

namespace {

const QString kAction = QStringLiteral("action");

QueryItems query1(const QString &action)
{
    return {{kAction, action}};
}

QueryItems classesQuery(int idAnScolar)
{
    return {{kAction, QStringLiteral("clase")}, {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)}};
}

QueryItems pupilsQuery(int idClasaSiiir, int idAnScolar)
{
    return {{kAction, QStringLiteral("elevi")},
            {QStringLiteral("id_clasa_siiir"), QString::number(idClasaSiiir)},
            {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)}};
}

QueryItems pupilDataQuery(const QString &cnp, int idAnScolar, int idClasaSiiir)
{
    return {{kAction, QStringLiteral("sec_date_elev")},
            {QStringLiteral("cnp"), cnp},
            {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)},
            {QStringLiteral("id_clasa_siiir"), QString::number(idClasaSiiir)}};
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

QueryItems portfolioQuery(const QString &action, const QString &key, const QString &value, bool limit)
{
    QueryItems q{{kAction, action}, {key, value}};
    if (limit)
        q.append({QStringLiteral("limit"), QStringLiteral("100")});
    return q;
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

QString ApiService::registerJudet() const
{
    if (m_judet && !m_judet->isEmpty())
        return *m_judet;
    return QString::fromLatin1(constants::kDefaultJudet);
}

HttpClient ApiService::mainScript(const QString &fileName, QObject *owner) const
{
    HttpClientConfig c = m_dio.config();
    if (!fileName.isEmpty())
        c.baseUrl = siblingScriptUrl(fileName);
    const HttpClient client(m_network, c);
    return owner ? client.withOwner(owner) : client;
}

HttpClient ApiService::registerScript(const QString &fileName, QObject *owner) const
{
    HttpClientConfig c = m_dio.config();
    c.baseUrl = siblingScriptUrl(fileName);
    c.maxReplyBytes = kMaxRegisterPdfBytes;
    const HttpClient client(m_network, c);
    return owner ? client.withOwner(owner) : client;
}

QCoro::Task<QJsonArray> ApiService::getClase(int idAnScolar, QObject *owner)
{
    const HttpClient client = mainScript(QString(), owner);
    const QString noPath;
    const QueryItems params = classesQuery(idAnScolar);
    const HttpResponse response = co_await client.get(noPath, params);
    co_return listPayload(wholeReply(response), QStringLiteral("clase"));
}

QCoro::Task<QJsonArray> ApiService::getCatalogElevi(int idClasaSiiir, int idAnScolar, QObject *owner)
{
    const HttpClient client = mainScript(QString(), owner);
    const QString noPath;
    const QueryItems params = pupilsQuery(idClasaSiiir, idAnScolar);
    const HttpResponse response = co_await client.get(noPath, params);
    co_return listPayload(wholeReply(response), QStringLiteral("elevi"));
}

QCoro::Task<QJsonObject> ApiService::getSecretariatDateElev(QString cnp, int idAnScolar, int idClasaSiiir,
                                                            QObject *owner)
{
    const HttpClient client = mainScript(QString(), owner);
    const QString noPath;
    const QueryItems params = pupilDataQuery(cnp, idAnScolar, idClasaSiiir);
    const HttpResponse response = co_await client.get(noPath, params);
    const QJsonObject reply = wholeReply(response);
    // A refusal (success false) builds no document: its message is raised.
    envelope::raiseIfRefused(reply, QStringLiteral("Datele elevului nu au putut fi citite."));
    co_return objectPayload(reply);
}

QCoro::Task<QList<QJsonObject>> ApiService::getStructuri(QObject *owner)
{
    const HttpClient client = mainScript(QString(), owner);
    const QString noPath;
    const QueryItems params = query1(QStringLiteral("structuri"));
    const HttpResponse response = co_await client.get(noPath, params);
    co_return objectsOf(listPayload(wholeReply(response), QStringLiteral("structuri")), QStringLiteral("structuri"));
}

QCoro::Task<QList<QJsonObject>> ApiService::getNiveluri(QObject *owner)
{
    const HttpClient client = mainScript(QString(), owner);
    const QString noPath;
    const QueryItems params = query1(QStringLiteral("niveluri"));
    const HttpResponse response = co_await client.get(noPath, params);
    co_return objectsOf(listPayload(wholeReply(response), QStringLiteral("niveluri")), QStringLiteral("niveluri"));
}

QCoro::Task<QJsonObject> ApiService::checkCatalogPdf(int idAnScolar, QString idClasaSiiir, int idJudet,
                                                     int idUnitate, QObject *owner)
{
    const HttpClient client = mainScript(QStringLiteral("catalog_pdf_check.php"), owner);
    const QString noPath;
    const QueryItems params = catalogQuery(idAnScolar, idClasaSiiir, idJudet, idUnitate, false);
    const HttpResponse response = co_await client.get(noPath, params);
    co_return objectOrEmpty(response.body);
}

QCoro::Task<QByteArray> ApiService::getCatalogPdfBytes(int idAnScolar, QString idClasaSiiir, int idJudet,
                                                       int idUnitate, QObject *owner)
{
    const HttpClient client = registerScript(QStringLiteral("catalog_pdf.php"), owner);
    const QString noPath;
    const QueryItems params = catalogQuery(idAnScolar, idClasaSiiir, idJudet, idUnitate, true);
    const HttpResponse response = co_await client.get(noPath, params);
    co_return bytes(response);
}

QCoro::Task<QByteArray> ApiService::getCondicaPdfBytes(CondicaRequest request, QObject *owner)
{
    const HttpClient client = registerScript(QStringLiteral("condica_pdf.php"), owner);
    const QString noPath;
    const QueryItems params = condicaQuery(request, registerJudet());
    const HttpResponse response = co_await client.get(noPath, params);
    co_return bytes(response);
}

QCoro::Task<QByteArray> ApiService::getIncadrarePdfBytes(int idAnScolar, int idUnitate, QString tip,
                                                         QObject *owner)
{
    const HttpClient client = registerScript(QStringLiteral("incadrare_pdf.php"), owner);
    const QString noPath;
    const QueryItems params = incadrareQuery(idAnScolar, idUnitate, registerJudet(), tip);
    const HttpResponse response = co_await client.get(noPath, params);
    co_return bytes(response);
}

QCoro::Task<QByteArray> ApiService::fetchStoredCatalogPdf(QUrl address, QObject *owner)
{
    if (!isServerOrHttps(address, m_config.serverUrl))
        throw ServiceError(QStringLiteral("Adresa PDF-ului nu este sigură."));
    HttpClientConfig c;
    c.baseUrl = address;
    c.connectTimeoutMs = m_config.connectTimeoutMs;
    c.receiveTimeoutMs = kStoredPdfReceiveTimeoutMs;
    c.totalTimeoutMs = m_config.totalTimeoutMs;
    c.maxReplyBytes = kMaxRegisterPdfBytes;
    const HttpClient plain(m_network, c);
    const HttpClient client = owner ? plain.withOwner(owner) : plain;
    const HttpResponse response = co_await client.get();
    co_return bytes(response);
}

QCoro::Task<QJsonObject> ApiService::searchEleviPortofoliuSec(QString q, QObject *owner)
{
    const HttpClient client = mainScript(QString(), owner);
    const QString noPath;
    const QueryItems params = portfolioQuery(QStringLiteral("portofoliu_sec_search_elevi"), QStringLiteral("q"), q,
                                             true);
    const HttpResponse response = co_await client.get(noPath, params);
    co_return objectPayload(wholeReply(response));
}

QCoro::Task<QJsonObject> ApiService::getDocsPortofoliuElev(QString cnpElev, QObject *owner)
{
    const HttpClient client = mainScript(QString(), owner);
    const QString noPath;
    const QueryItems params = portfolioQuery(QStringLiteral("portofoliu_sec_docs_elev"), QStringLiteral("cnp_elev"),
                                             cnpElev, false);
    const HttpResponse response = co_await client.get(noPath, params);
    const QJsonValue data = wholeReply(response).value(QStringLiteral("data"));
    co_return data.isObject() ? data.toObject() : QJsonObject();
}

QCoro::Task<QJsonObject> ApiService::getZipPortofoliuElev(QString cnpElev, QObject *owner)
{
    HttpClientConfig c = mainScript(QString(), nullptr).config();
    c.receiveTimeoutMs = kPortfolioZipReceiveTimeoutMs;
    c.totalTimeoutMs = kPortfolioZipTotalTimeoutMs;
    c.maxReplyBytes = kMaxPortfolioZipReplyBytes;
    const HttpClient plain(m_network, c);
    const HttpClient client = owner ? plain.withOwner(owner) : plain;
    const QString noPath;
    const QueryItems params = portfolioQuery(QStringLiteral("portofoliu_sec_zip_elev"), QStringLiteral("cnp_elev"),
                                             cnpElev, false);
    const HttpResponse response = co_await client.get(noPath, params);
    co_return objectPayload(wholeReply(response));
}

} // namespace zentrix
