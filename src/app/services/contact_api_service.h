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

// What the server answered a contact message: accepted (`success` the
// boolean true) or refused, and its text (cut to the server-text length),
// none when it sent none.
struct ContactRaspuns {
    bool acceptat = false;
    std::optional<QString> mesaj;
};

// The answer read from a reply.
ContactRaspuns contactRaspunsOf(const QJsonObject &reply);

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

    // Answers what the server said, refusals included; raises only when no
    // answer came.
    QCoro::Task<ContactRaspuns> trimiteContact(ContactMessage message);

private:
    ApiService &m_api;
};

} // namespace zentrix
