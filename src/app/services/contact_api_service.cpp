#include "services/contact_api_service.h"

#include "core/app_context.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/json.h"

namespace zentrix {

QJsonObject contactMessageBody(const ContactMessage &message)
{
    QJsonObject body{{QStringLiteral("nume"), message.nume},
                     {QStringLiteral("prenume"), message.prenume},
                     {QStringLiteral("scoala"), message.scoala},
                     {QStringLiteral("email"), message.email},
                     {QStringLiteral("mesaj"), message.mesaj}};
    if (message.atasamentNume && message.atasamentBase64) {
        body.insert(QStringLiteral("atasament_nume"), *message.atasamentNume);
        body.insert(QStringLiteral("atasament_base64"), *message.atasamentBase64);
    }
    return body;
}

ContactRaspuns contactRaspunsOf(const QJsonObject &reply)
{
    ContactRaspuns raspuns;
    raspuns.acceptat = envelope::isOk(reply);
    const QJsonValue message = envelope::messageValue(reply);
    if (!message.isUndefined() && !message.isNull())
        raspuns.mesaj = shortServerText(json::textOf(message));
    return raspuns;
}

ContactApiService::ContactApiService(Passkey, ApiService &api) : m_api(api) {}

std::shared_ptr<ContactApiService> ContactApiService::make(ApiService &api)
{
    return std::make_shared<ContactApiService>(Passkey(), api);
}

std::shared_ptr<ContactApiService> ContactApiService::create(AppContext &context)
{
    return make(context.api());
}

QCoro::Task<ContactRaspuns> ContactApiService::trimiteContact(ContactMessage message)
{
    const auto self = shared_from_this();
    const HttpClient client = bound(m_api.mainClient());
    const QJsonObject body = contactMessageBody(message);
    const QString path;
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("mesaj_contact")}};
    const HttpResponse response = co_await client.postJson(path, body, query);
    co_return contactRaspunsOf(envelope::whole(response));
}

} // namespace zentrix
