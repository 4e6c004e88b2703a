#pragma once

#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/contracte/contracte_records.h"
#include "services/contracte/api_service.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::contracte {

class ContracteSession;

// The counts of a staff-to-client synchronisation.
struct SyncCadreResult {
    int inserate = 0; // natural-person clients added
    int existau = 0;  // staff already present as clients
    int erori = 0;    // entries of the server's error list
};

// One staff member of the main back end as it is handed on to the
// contracts server's synchronisation (the record as sent, untouched).
struct CadruPentruContracte {
    QJsonObject record;
};

// The unit's record of the main back end (date_unitate_raw): every field
// as text, a number printed; a field the server did not send is empty.
using DateUnitateRaw = QMap<QString, QString>;
// The unit's fields as an update sends them: key and text, in the order
// they go out.
using DateUnitateFields = QList<std::pair<QString, QString>>;

// The module's sign-in and its calls with the main sign-in: the bridge
// sign-in that exchanges the main token and county code for a module token
// and unit record (held by the shared ContracteSession), the four actions
// of the main back end the module uses (staff list, raw unit record, unit
// record update, unit values for documents) and the staff-to-client
// synchronisation. Failures raise like every other area's: a refusal with
// the server's message or a fixed Romanian text, HttpError for a request
// that failed on the way or a reply that is not a JSON object.
class ContracteAdminService : public RequestOwner, public std::enable_shared_from_this<ContracteAdminService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static inline const QString kSesiuneLipsa = QStringLiteral("Sesiune ZENTRIX3 lipsă");
    static inline const QString kBridgeEsuat = QStringLiteral("Bridge eșuat");
    static inline const QString kTokenLipsa = QStringLiteral("Token contracte_admin lipsă din răspuns");
    // A bridge, staff list or unit values exchange that failed with no words
    // of the server's own and none of the transport's beyond a connection
    // that failed.
    static inline const QString kBridgeNeconectat = QStringLiteral("Eroare bridge ZENTRIX3 → contracte_admin");
    static inline const QString kCadreNeconectat = QStringLiteral("Eroare fetch cadre ZENTRIX3");
    static inline const QString kDateUnitateNeconectat = QStringLiteral("Eroare fetch date unitate");
    static inline const QString kUnitateIlizibila =
        QStringLiteral("Datele unității primite de la serviciul Contracte nu pot fi citite.");

    static std::shared_ptr<ContracteAdminService> create(AppContext &context);
    ContracteAdminService(Passkey, ApiService api, HttpClient mainScript);

    // The session this service speaks for.
    const std::shared_ptr<ContracteSession> &session() const { return m_api.session(); }
    bool isLoggedIn() const;
    std::optional<QString> token() const;
    std::optional<Abonat> abonat() const;

    // The bridge sign-in, once per main sign-in: nothing when a module token
    // is held; otherwise POST auth.php?action=login_from_zentrix3 {judet}
    // with the main token. A refusal, a reply without a token or with a unit
    // record that cannot be read fails with a message and holds nothing.
    QCoro::Task<> ensureLoggedIn();
    // The module's exit: forgets the module token and unit record.
    void clearAuth();

    // Main back end, with the main sign-in's token and county code; the
    // action travels in the query, a read's body is {}.
    // cadre_pentru_contracte: data.cadre (empty when missing), as sent.
    QCoro::Task<QList<CadruPentruContracte>> fetchCadreFromZentrix3();
    // date_unitate_raw: data (an object) as text.
    QCoro::Task<DateUnitateRaw> fetchDateUnitateRaw();
    // date_unitate_update with the fields as text, their keys in the order
    // given; done once accepted.
    QCoro::Task<> updateDateUnitate(DateUnitateFields fields);
    // date_unitate_pentru_documente: every key and value as text.
    QCoro::Task<QMap<QString, QString>> fetchDateUnitatePentruDocumente();

    // POST clienti.php?action=sync_cadre_pf {cadre} with the module token.
    QCoro::Task<SyncCadreResult> syncCadrePf(QList<CadruPentruContracte> cadre);

private:
    // POST body (JSON text) with the action in the query.
    // failedText, when given, is said for an exchange that failed with a
    // connection that failed (exchangeFailure); otherwise the transport's
    // failure passes unchanged.
    QCoro::Task<QJsonObject> mainAction(QString action, QByteArray body, QString refusedText,
                                        std::optional<QString> failedText = std::nullopt);

    ApiService m_api;
    HttpClient m_main;
};

// What a staff synchronisation found: how many staff members the main
// server listed and, when there were any, the contracts server's counts.
struct SyncCadreOutcome {
    int sent = 0;
    std::optional<SyncCadreResult> result;
};

// The staff of the main back end handed on to the contracts server: the
// list read through reader (a page's service), then, when it is not empty,
// sent through writer.
QCoro::Task<SyncCadreOutcome> syncCadre(std::shared_ptr<ContracteAdminService> reader,
                                        std::shared_ptr<ContracteAdminService> writer);

} // namespace zentrix::contracte
