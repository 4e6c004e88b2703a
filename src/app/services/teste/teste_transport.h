#pragma once

#include "core/http_client.h"
#include "core/json.h"
#include "core/request_headers.h"
#include "core/user_session.h"
#include "models/teste/teste_models.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

#include <optional>

namespace zentrix {
class ApiService;
class AppContext;
} // namespace zentrix

// What the questionnaire and satisfaction clients share: whom they call for,
// the per-call client of a staff script, and how a failed exchange becomes
// an error.
namespace zentrix::teste {

inline const QString kStaffFolder = QStringLiteral("/cataloage/api_cadre/");

// The signed-in teacher as the clients keep it, fixed for their lifetime.
struct TesteSession {
    // The county code; "bc" when nobody is signed in or the user has none.
    QString judet;
    std::optional<QString> token;
    std::optional<QString> cnp;
    std::optional<UserSession> user;

    static TesteSession fromContext(AppContext &context);
    // The teacher's full name (nume_prenume, else nume and prenume joined),
    // or "Profesor" when there is none.
    QString numeProfesor() const;
    // X-Cnp is always sent (empty without a CNP); Authorization only with a
    // token.
    RequestIdentity identity() const;
};

// The whole-exchange limit of a per-call client: the phase time-out plus
// the connect time-out.
struct PhaseTimeout {
    int ms = 30000;
};

// A fresh client for one call to the staff script at path (e.g.
// "/cataloage/api_cadre/x.php"): the connect time-out of the transport, an
// idle receive time-out of phase.ms, and the script headers of session.
HttpClient scriptClient(ApiService &api, const QString &path, const TesteSession &session, PhaseTimeout phase);

// Whether url lies on server: same scheme, host and port.
bool onServer(const QUrl &url, const QUrl &server);

// POSTs body as JSON. An error status whose body is a JSON object raises
// TesteError with its `message`, or "Eroare server (<status>)"; every other
// transport failure passes on unchanged. A whole number under one of
// floatingKeys goes out with a decimal point (1 point as 1.0); the objects
// of a list named in keyOrders write their keys in its order.
QCoro::Task<HttpResponse> postJson(HttpClient client, QJsonObject body, QStringList floatingKeys = {},
                                   QList<json::KeyOrder> keyOrders = {});

// reply when its `success` is the JSON value true; otherwise raises
// TesteError with its `message`, or "Eroare server".
QJsonObject requireSuccess(QJsonObject reply);

// The body of "salveaza": the subject's and chapter's names, the title and
// every question in its JSON form, in order.
QJsonObject salveazaBody(const QString &disciplina, const QString &capitol, const QString &titlu,
                         const QList<IntrebareAI> &intrebari);

// `data.<key>` read as a whole number; a reply without it fails as a
// malformed reply.
int dataId(const QJsonObject &reply, const QString &key);

} // namespace zentrix::teste
