#pragma once

#include "core/api_service.h"
#include "core/request_owner.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {

class AppContext;

struct ContactMessage {
    QString nume;
    QString prenume;
    QString scoala;
    QString email;
    QString mesaj;
    std::optional<QString> atasamentNume;
    std::optional<QString> atasamentBase64;
};

// The message's fields as a JSON body: the five texts always, the two
// attachment keys only when both are given.
QJsonObject contactMessageBody(const ContactMessage &message);

// The contact message of the main menu, sent to the main back end
// (action "mesaj_contact" on the main client).
class ContactApiService : public RequestOwner, public std::enable_shared_from_this<ContactApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<ContactApiService> make(ApiService &api);
    static std::shared_ptr<ContactApiService> create(AppContext &context);

    ContactApiService(Passkey, ApiService &api);

    // The whole reply.
    QCoro::Task<QJsonObject> trimiteContact(ContactMessage message);

private:
    ApiService &m_api;
};

} // namespace zentrix
