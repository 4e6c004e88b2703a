#pragma once

#include "core/api_service.h"
#include "services/contact_api_service.h"
#include "core/http_client.h"
#include "core/request_owner.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::portofoliu {

// The teacher portfolio's client of the staff script portofoliu_api.php.
// Every call uses a client of its own (no interceptor) with Content-Type,
// X-Judet, X-Cnp (the teacher's CNP, or empty) and, when a token is held,
// Authorization, and POSTs a JSON body whose `action` names the operation.
//
// A reply counts only when its `success` is the boolean true; otherwise
// ServiceError carries its `message` ("Eroare server" when none). A refused
// HTTP status whose body is an object raises ServiceError with that body's
// message, or "Eroare server (<status>)"; every other transport failure
// passes through unchanged.
class PortofoliuApiService : public RequestOwner, public std::enable_shared_from_this<PortofoliuApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kScriptPath = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");

    // judet: "bc" when nobody is signed in or the code is empty.
    static std::shared_ptr<PortofoliuApiService> make(ApiService &api, QString judet, std::optional<QString> token,
                                                      std::optional<QString> cnp);
    static std::shared_ptr<PortofoliuApiService> create(AppContext &context);

    PortofoliuApiService(Passkey, ApiService &api, QString judet, std::optional<QString> token,
                         std::optional<QString> cnp);

    // action "trimite_contact" with the message's fields; answers the reply.
    QCoro::Task<QJsonObject> trimiteContact(ContactMessage message);

private:
    using Self = std::shared_ptr<PortofoliuApiService>;

    HttpClient client() const;
    QCoro::Task<QJsonObject> post(QJsonObject body);

    ApiService &m_api;
    QString m_judet;
    std::optional<QString> m_token;
    std::optional<QString> m_cnp;
};

} // namespace zentrix::portofoliu
