#pragma once

#include "core/http_client.h"
#include "core/request_owner.h"
#include "models/elev/elev_models.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace zentrix {
class ApiService;
class AppContext;
} // namespace zentrix

namespace zentrix::elev {

// One item of today's situation: a grade (nota present) or an absence.
struct SituatieAziItem {
    // None when the server sends no subject ("Altele" on the screen).
    std::optional<QString> disciplina;
    // The grade as text; none for an absence. An empty text is a grade.
    std::optional<QString> nota;
    // The date as the server sent it.
    QString data;

    bool esteNota() const { return nota.has_value(); }

    static SituatieAziItem fromJson(const QJsonObject &json);
};

// Today's grades and absences (situatieAzi): two lists, each empty when the
// server sends none or something that is not a list; elements that are not
// objects are skipped.
struct SituatieAzi {
    QList<SituatieAziItem> note;
    QList<SituatieAziItem> absente;

    static SituatieAzi fromJson(const QJsonObject &data);
};

// The pupil area's client of the student back end (api_elev/api.php),
// through the shared client of the signed-in account type (for a pupil the
// student client, which adds X-Judet and the bearer token).
//
// The five data actions POST a JSON body with `action`, `judet`, `token`
// (when held) and their fields, with no query; the account actions carry
// `action` and `judet` in the query (the writes repeat `judet` and `token`
// in the body). A reply counts only when its `success` is the boolean true;
// otherwise MessageError ("Exception: " + the text) carries the server's
// message ("Eroare necunoscută"
// for the data actions, "Eroare" for the account actions when it has none).
// Transport failures pass through as HttpError; a reply of the wrong shape
// (a list element or the details that are not an object) raises HttpError
// (bad response). Nothing is cached or logged.
//
// Obtained as context.service<ElevApiService>() or through a page's runner;
// always owned by a shared pointer, which every call holds until it ends.
class ElevApiService : public RequestOwner, public std::enable_shared_from_this<ElevApiService> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // judet: "bc" when nobody is signed in or the code is empty; token: none
    // when nobody is signed in.
    static std::shared_ptr<ElevApiService> make(ApiService &api, QString judet, std::optional<QString> token);
    static std::shared_ptr<ElevApiService> create(AppContext &context);

    ElevApiService(Passkey, ApiService &api, QString judet, std::optional<QString> token);

    const QString &judet() const { return m_judet; }
    const std::optional<QString> &token() const { return m_token; }

    // --- the pupil's data (POST, action in the body) ------------------------
    QCoro::Task<QList<AnScolar>> getAniScolari();
    QCoro::Task<SituatieAzi> getSituatieAzi();
    // anScolar: the AnScolar's idAnScolar.
    QCoro::Task<QList<NotaCatalog>> getNoteAbsente(int anScolar);
    QCoro::Task<QList<CarnetEntry>> getCarnetElev(int anScolar);
    QCoro::Task<DetaliiElev> getDetaliiElev(int anScolar);

    // --- the account (action and county in the query) -----------------------
    // Answer the server's message, or "Parola a fost schimbată" / "Email
    // actualizat".
    QCoro::Task<QString> changePassword(QString parolaVeche, QString parolaNoua);
    // `data` read as the profile; empty when missing.
    QCoro::Task<ProfilElev> getProfile();
    QCoro::Task<QString> updateEmail(QString email);

private:
    using Self = std::shared_ptr<ElevApiService>;

    HttpClient client() const;
    QJsonObject withAuth(QJsonObject body) const;
    QueryItems accountQuery(const QString &action) const;
    // The data actions: the reply's `data` once `success` is true.
    QCoro::Task<QJsonValue> post(QString action, QJsonObject fields);
    QCoro::Task<QJsonArray> postList(QString action, QJsonObject fields);
    // The account actions: the reply once `success` is true.
    QCoro::Task<QJsonObject> account(QByteArray method, QString action, std::optional<QJsonObject> body);

    ApiService &m_api;
    QString m_judet;
    std::optional<QString> m_token;
};

} // namespace zentrix::elev
