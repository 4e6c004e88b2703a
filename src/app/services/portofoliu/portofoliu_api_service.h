#pragma once

#include "core/api_service.h"
#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/portofoliu/intake_schema.h"
#include "models/portofoliu/portofoliu_models.h"
#include "services/contact_api_service.h"

#include <QJsonObject>
#include <QList>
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
// MessageError ("Exception: " + the text) carries its `message` ("Eroare
// server" when none). A refused
// HTTP status whose body is an object raises MessageError with that body's
// message, or "Eroare server (<status>)"; every other transport failure
// passes through unchanged.
//
// Every action allows 30 s for sending and for receiving, except
// document_genereaza, which allows 180 s; connecting always allows 15 s.
class PortofoliuApiService : public RequestOwner, public std::enable_shared_from_this<PortofoliuApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kScriptPath = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");
    static constexpr int kTimeoutMs = 30000;
    static constexpr int kGenerareTimeoutMs = 180000;

    // judet: "bc" when nobody is signed in or the code is empty.
    static std::shared_ptr<PortofoliuApiService> make(ApiService &api, QString judet, std::optional<QString> token,
                                                      std::optional<QString> cnp);
    static std::shared_ptr<PortofoliuApiService> create(AppContext &context);

    PortofoliuApiService(Passkey, ApiService &api, QString judet, std::optional<QString> token,
                         std::optional<QString> cnp);

    // action "templates_list": the document types the server generates.
    QCoro::Task<QList<PortofoliuTemplate>> templatesList();
    // action "docs_list" (include_sterse false): the teacher's documents.
    QCoro::Task<QList<PortofoliuDocument>> docsList();
    // action "template_get": the type's intake schema, read whole (none
    // when the reply has no data or the type has no usable schema).
    QCoro::Task<PortofoliuTemplateSchema> templateGet(QString tipDocument);
    // action "document_genereaza" with the request's keys (180 s).
    QCoro::Task<DocumentGenerat> documentGenereaza(CerereGenerare cerere);
    // action "doc_upload": descriere is left out when none; ends when the
    // server accepted.
    QCoro::Task<> docUpload(QString tip, QString titlu, std::optional<QString> descriere,
                                       QString fisierBase64, QString mime);
    // action "doc_delete"; ends when the server confirmed.
    QCoro::Task<> docDelete(int idDoc);
    // action "trimite_contact" with the message's fields; answers what the
    // server said once it accepted (a refusal raises).
    QCoro::Task<ContactRaspuns> trimiteContact(ContactMessage message);

private:
    using Self = std::shared_ptr<PortofoliuApiService>;

    HttpClient client(int timeoutMs) const;
    QCoro::Task<QJsonObject> post(QJsonObject body, int timeoutMs = kTimeoutMs);

    ApiService &m_api;
    QString m_judet;
    std::optional<QString> m_token;
    std::optional<QString> m_cnp;
};

} // namespace zentrix::portofoliu
