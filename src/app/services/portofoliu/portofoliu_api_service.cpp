#include "services/portofoliu/portofoliu_api_service.h"

#include "core/app_context.h"
#include "core/constants.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/exception_form.h"
#include "core/providers/auth_provider.h"
#include "core/request_headers.h"
#include "models/model_reading.h"

#include <QJsonDocument>

#include <exception>

namespace zentrix::portofoliu {

namespace {

const QString kEroareServer = QStringLiteral("Eroare server");

// A refused status whose body is an object becomes the server's refusal;
// anything else is not touched.
std::optional<MessageError> refusalOf(const HttpError &error)
{
    const std::optional<QJsonObject> body = envelope::refusalOf(error);
    if (!body)
        return std::nullopt;
    return MessageError(envelope::messageOr(*body, kEroareServer + QStringLiteral(" (")
                                                       + QString::number(error.status()) + QLatin1Char(')')));
}

} // namespace

PortofoliuApiService::PortofoliuApiService(Passkey, ApiService &api, QString judet, std::optional<QString> token,
                                           std::optional<QString> cnp)
    : m_api(api), m_judet(std::move(judet)), m_token(std::move(token)), m_cnp(std::move(cnp))
{
}

std::shared_ptr<PortofoliuApiService> PortofoliuApiService::make(ApiService &api, QString judet,
                                                                 std::optional<QString> token,
                                                                 std::optional<QString> cnp)
{
    if (judet.isEmpty())
        judet = QString::fromLatin1(constants::kDefaultJudet);
    return std::make_shared<PortofoliuApiService>(Passkey(), api, std::move(judet), std::move(token),
                                                  std::move(cnp));
}

std::shared_ptr<PortofoliuApiService> PortofoliuApiService::create(AppContext &context)
{
    const std::optional<UserSession> &session = context.auth().session();
    if (!session)
        return make(context.api(), QString(), std::nullopt, std::nullopt);
    return make(context.api(), session->judetCod, session->token, session->cnp);
}

HttpClient PortofoliuApiService::client(int timeoutMs) const
{
    // X-Cnp goes out even when empty.
    const RequestIdentity identity{m_judet, m_cnp.value_or(QStringLiteral("")), m_token};
    const HttpClient base = m_api.scriptClient(kScriptPath, identity);
    if (timeoutMs == kTimeoutMs)
        return bound(base);
    // A longer wait for the reply; the whole exchange may take the send and
    // receive allowances plus the connection.
    HttpClientConfig config = base.config();
    config.receiveTimeoutMs = timeoutMs;
    config.totalTimeoutMs = 2 * timeoutMs + config.connectTimeoutMs;
    return bound(HttpClient(base.network(), config));
}

QCoro::Task<QJsonObject> PortofoliuApiService::post(QJsonObject body, int timeoutMs)
{
    const Self self = shared_from_this();
    const HttpClient http = client(timeoutMs);
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        const QString noPath;
        response.emplace(co_await http.postJson(noPath, body));
    } catch (const HttpError &error) {
        if (std::optional<MessageError> refusal = refusalOf(error))
            failure = std::make_exception_ptr(*refusal);
        else
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    QJsonObject reply = envelope::wholeOrEmpty(*response);
    raiseMessageUnlessOk(reply, kEroareServer);
    co_return reply;
}

QCoro::Task<QList<PortofoliuTemplate>> PortofoliuApiService::templatesList()
{
    const Self self = shared_from_this();
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("templates_list")}};
    const QJsonObject reply = co_await post(std::move(body));
    co_return cadre::reading::listOf<PortofoliuTemplate>(envelope::listPayload(reply));
}

QCoro::Task<QList<PortofoliuDocument>> PortofoliuApiService::docsList()
{
    const Self self = shared_from_this();
    // Deleted documents are never asked for.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("docs_list")}, {QStringLiteral("include_sterse"), false}};
    const QJsonObject reply = co_await post(std::move(body));
    co_return cadre::reading::listOf<PortofoliuDocument>(envelope::listPayload(reply));
}

QCoro::Task<PortofoliuTemplateSchema> PortofoliuApiService::templateGet(QString tipDocument)
{
    const Self self = shared_from_this();
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("template_get")},
                     {QStringLiteral("tip_document"), tipDocument}};
    const QJsonObject reply = co_await post(std::move(body));
    co_return PortofoliuTemplateSchema::fromJson(envelope::objectPayload(reply));
}

QCoro::Task<DocumentGenerat> PortofoliuApiService::documentGenereaza(CerereGenerare cerere)
{
    const Self self = shared_from_this();
    QJsonObject body = cerere.toJson();
    body.insert(QStringLiteral("action"), QStringLiteral("document_genereaza"));
    const QJsonObject reply = co_await post(std::move(body), kGenerareTimeoutMs);
    co_return DocumentGenerat::fromJson(envelope::objectPayload(reply));
}

QCoro::Task<> PortofoliuApiService::docUpload(QString tip, QString titlu, std::optional<QString> descriere,
                                                         QString fisierBase64, QString mime)
{
    const Self self = shared_from_this();
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("doc_upload")},
                     {QStringLiteral("tip"), tip},
                     {QStringLiteral("titlu"), titlu},
                     {QStringLiteral("fisier_base64"), fisierBase64},
                     {QStringLiteral("mime"), mime}};
    if (descriere)
        body.insert(QStringLiteral("descriere"), *descriere);
    const QJsonObject reply = co_await post(std::move(body));
    // A `data` that is not an object is a reply of the wrong shape.
    static_cast<void>(envelope::objectPayload(reply));
}

QCoro::Task<> PortofoliuApiService::docDelete(int idDoc)
{
    const Self self = shared_from_this();
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("doc_delete")}, {QStringLiteral("id_doc"), idDoc}};
    co_await post(std::move(body));
}

QCoro::Task<ContactRaspuns> PortofoliuApiService::trimiteContact(ContactMessage message)
{
    const Self self = shared_from_this();
    QJsonObject body = contactMessageBody(message);
    body.insert(QStringLiteral("action"), QStringLiteral("trimite_contact"));
    const QJsonObject reply = co_await post(std::move(body));
    co_return contactRaspunsOf(reply);
}

} // namespace zentrix::portofoliu
