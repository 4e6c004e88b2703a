// The secretariat actions of the main back end: the pupil's data for its
// documents and the pupil's digital file.
#include "services/secretariat/secretariat_api_service.h"

#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"

#include <QJsonDocument>

namespace zentrix::secretariat {

namespace {

const QString kAction = QStringLiteral("action");

QueryItems pupilDataQuery(const QString &cnp, int idAnScolar, int idClasaSiiir)
{
    return {{kAction, QStringLiteral("sec_date_elev")},
            {QStringLiteral("cnp"), cnp},
            {QStringLiteral("id_an_scolar"), QString::number(idAnScolar)},
            {QStringLiteral("id_clasa_siiir"), QString::number(idClasaSiiir)}};
}

QueryItems portfolioQuery(const QString &action, const QString &key, const QString &value, bool limit)
{
    QueryItems q{{kAction, action}, {key, value}};
    if (limit)
        q.append({QStringLiteral("limit"), QStringLiteral("100")});
    return q;
}

} // namespace

SecretariatApiService::SecretariatApiService(Passkey, ApiService &api) : m_api(api) {}

std::shared_ptr<SecretariatApiService> SecretariatApiService::make(ApiService &api)
{
    return std::make_shared<SecretariatApiService>(Passkey(), api);
}

std::shared_ptr<SecretariatApiService> SecretariatApiService::create(AppContext &context)
{
    return make(context.api());
}

HttpClient SecretariatApiService::mainScript(const QString &fileName) const
{
    return bound(m_api.mainScript(fileName));
}

QCoro::Task<DateElevSecretariat> SecretariatApiService::getSecretariatDateElev(QString cnp, int idAnScolar, int idClasaSiiir)
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QString());
    const QString path;
    const QueryItems query = pupilDataQuery(cnp, idAnScolar, idClasaSiiir);
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject reply = envelope::whole(response);
    // A refusal (success false) builds no document: its message is raised.
    envelope::raiseIfRefused(reply, QStringLiteral("Datele elevului nu au putut fi citite."));
    const QJsonObject data = envelope::objectPayload(reply);
    co_return DateElevSecretariat::fromJson(data);
}

QCoro::Task<QList<ElevPortofoliuGasit>> SecretariatApiService::searchEleviPortofoliuSec(QString q)
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QString());
    const QString path;
    const QueryItems query = portfolioQuery(QStringLiteral("portofoliu_sec_search_elevi"), QStringLiteral("q"), q, true);
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject data = envelope::objectPayload(envelope::whole(response));
    co_return ElevPortofoliuGasit::listFromReply(data);
}

QCoro::Task<PortofoliuElev> SecretariatApiService::getDocsPortofoliuElev(QString cnpElev)
{
    const Self self = shared_from_this();
    const HttpClient client = mainScript(QString());
    const QString path;
    const QueryItems query = portfolioQuery(QStringLiteral("portofoliu_sec_docs_elev"), QStringLiteral("cnp_elev"), cnpElev, false);
    const HttpResponse response = co_await client.get(path, query);
    const QJsonValue data = envelope::whole(response).value(QStringLiteral("data"));
    const QJsonObject portofoliu = data.isObject() ? data.toObject() : QJsonObject();
    co_return PortofoliuElev::fromJson(portofoliu);
}

QCoro::Task<ZipPortofoliu> SecretariatApiService::getZipPortofoliuElev(QString cnpElev)
{
    const Self self = shared_from_this();
    HttpClientConfig c = m_api.mainScript(QString()).config();
    c.receiveTimeoutMs = kPortfolioZipReceiveTimeoutMs;
    c.totalTimeoutMs = kPortfolioZipTotalTimeoutMs;
    c.maxReplyBytes = kMaxPortfolioZipReplyBytes;
    const HttpClient client = bound(HttpClient(m_api.network(), c));
    const QString path;
    const QueryItems query = portfolioQuery(QStringLiteral("portofoliu_sec_zip_elev"), QStringLiteral("cnp_elev"), cnpElev, false);
    const HttpResponse response = co_await client.get(path, query);
    const QJsonObject data = envelope::objectPayload(envelope::whole(response));
    co_return ZipPortofoliu::fromJson(data);
}

ZipPortofoliu SecretariatApiService::zipOf(const ArchiveReply &reply)
{
    return ZipPortofoliu::fromJson(envelope::objectPayload(reply.reply));
}

QCoro::Task<ArchiveReply> SecretariatApiService::downloadZipPortofoliuElev(QString cnpElev, QString replyPath)
{
    const Self self = shared_from_this();
    HttpClientConfig c = m_api.mainScript(QString()).config();
    c.receiveTimeoutMs = kPortfolioZipReceiveTimeoutMs;
    c.totalTimeoutMs = kPortfolioZipTotalTimeoutMs;
    const HttpClient client = bound(HttpClient(m_api.network(), c));
    const QueryItems query = portfolioQuery(QStringLiteral("portofoliu_sec_zip_elev"), QStringLiteral("cnp_elev"),
                                            cnpElev, false);
    const QString here;
    co_await client.download(here, query, replyPath, kMaxPortfolioZipReplyBytes);
    const QString key = QStringLiteral("base64");
    const qint64 rest = kDefaultMaxReplyBytes;
    ArchiveReply reply = co_await readArchiveReply(replyPath, key, rest);
    co_return reply;
}

} // namespace zentrix::secretariat
