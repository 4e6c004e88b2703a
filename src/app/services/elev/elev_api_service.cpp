#include "services/elev/elev_api_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/constants.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/exception_form.h"
#include "core/json.h"
#include "core/providers/auth_provider.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zentrix::elev {

namespace {

const QString kAction = QStringLiteral("action");
const QString kJudet = QStringLiteral("judet");
const QString kToken = QStringLiteral("token");
const QString kData = QStringLiteral("data");
const QString kAnScolar = QStringLiteral("an_scolar");

const QString kEroareNecunoscuta = QStringLiteral("Eroare necunoscută");
const QString kEroare = QStringLiteral("Eroare");
const QString kParolaSchimbata = QStringLiteral("Parola a fost schimbată");
const QString kEmailActualizat = QStringLiteral("Email actualizat");

QJsonObject yearFields(int anScolar)
{
    QJsonObject fields;
    fields.insert(kAnScolar, anScolar);
    return fields;
}

// Every element must be an object.
template <typename T>
QList<T> strictListOf(const QJsonArray &array)
{
    QList<T> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array) {
        if (!v.isObject())
            envelope::badShape(QStringLiteral("list element is not an object"));
        out.append(T::fromJson(v.toObject()));
    }
    return out;
}

QList<SituatieAziItem> itemsOf(const QJsonValue &value)
{
    QList<SituatieAziItem> items;
    for (const QJsonValue &v : json::arrayOf(value))
        if (v.isObject())
            items.append(SituatieAziItem::fromJson(v.toObject()));
    return items;
}

QJsonObject passwordBody(const QString &parolaVeche, const QString &parolaNoua)
{
    QJsonObject body;
    body.insert(QStringLiteral("parola_veche"), parolaVeche);
    body.insert(QStringLiteral("parola_noua"), parolaNoua);
    return body;
}

QJsonObject emailBody(const QString &email)
{
    QJsonObject body;
    body.insert(QStringLiteral("email"), email);
    return body;
}

} // namespace

SituatieAziItem SituatieAziItem::fromJson(const QJsonObject &json)
{
    SituatieAziItem item;
    item.disciplina = json::optionalText(json.value(QStringLiteral("disciplina")));
    item.nota = json::optionalText(json.value(QStringLiteral("nota")));
    item.data = json::textOf(json.value(QStringLiteral("data")));
    return item;
}

SituatieAzi SituatieAzi::fromJson(const QJsonObject &data)
{
    SituatieAzi s;
    s.note = itemsOf(data.value(QStringLiteral("note")));
    s.absente = itemsOf(data.value(QStringLiteral("absente")));
    return s;
}

ElevApiService::ElevApiService(Passkey, ApiService &api, QString judet, std::optional<QString> token)
    : m_api(api), m_judet(std::move(judet)), m_token(std::move(token))
{
}

std::shared_ptr<ElevApiService> ElevApiService::make(ApiService &api, QString judet, std::optional<QString> token)
{
    if (judet.isEmpty())
        judet = QString::fromLatin1(constants::kDefaultJudet);
    return std::make_shared<ElevApiService>(Passkey(), api, std::move(judet), std::move(token));
}

std::shared_ptr<ElevApiService> ElevApiService::create(AppContext &context)
{
    const std::optional<UserSession> &session = context.auth().session();
    if (!session)
        return make(context.api(), QString(), std::nullopt);
    return make(context.api(), session->judetCod, session->token);
}

HttpClient ElevApiService::client() const
{
    return bound(m_api.activeDio());
}

QJsonObject ElevApiService::withAuth(QJsonObject body) const
{
    body.insert(kJudet, m_judet);
    if (m_token)
        body.insert(kToken, *m_token);
    return body;
}

QueryItems ElevApiService::accountQuery(const QString &action) const
{
    QueryItems q;
    q.append(qMakePair(kAction, action));
    q.append(qMakePair(kJudet, m_judet));
    return q;
}

// --- transport -----------------------------------------------------------------
//
// Every coroutine holds `self` before its first suspension: the service
// lives until the call ends even when a sign-out drops it meanwhile.

QCoro::Task<QJsonValue> ElevApiService::post(QString action, QJsonObject fields)
{
    const Self self = shared_from_this();
    QJsonObject body;
    body.insert(kAction, action);
    body = withAuth(body);
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        body.insert(it.key(), it.value());
    const HttpClient http = client();
    const QString noPath;
    const HttpResponse response = co_await http.postJson(noPath, body);
    const QJsonObject reply = envelope::whole(response);
    raiseMessageUnlessOk(reply, kEroareNecunoscuta);
    QJsonValue data = reply.value(kData);
    co_return data;
}

QCoro::Task<QJsonArray> ElevApiService::postList(QString action, QJsonObject fields)
{
    const Self self = shared_from_this();
    const QJsonValue data = co_await post(std::move(action), std::move(fields));
    // An ok reply whose data is not a list is an empty list.
    QJsonArray list = data.isArray() ? data.toArray() : QJsonArray();
    co_return list;
}

QCoro::Task<QJsonObject> ElevApiService::account(QByteArray method, QString action, std::optional<QJsonObject> body)
{
    const Self self = shared_from_this();
    const HttpClient http = client();
    std::optional<QByteArray> bytes;
    if (body)
        bytes = QJsonDocument(withAuth(*body)).toJson(QJsonDocument::Compact);
    const QString noPath;
    const QueryItems params = accountQuery(action);
    const HttpResponse response = co_await http.send(std::move(method), noPath, params, bytes);
    QJsonObject reply = envelope::whole(response);
    raiseMessageUnlessOk(reply, kEroare);
    co_return reply;
}

// --- the pupil's data ------------------------------------------------------------

QCoro::Task<QList<AnScolar>> ElevApiService::getAniScolari()
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("aniScolari");
    const QJsonObject noFields;
    const QJsonArray list = co_await postList(actionName, noFields);
    QList<AnScolar> years = strictListOf<AnScolar>(list);
    co_return years;
}

QCoro::Task<SituatieAzi> ElevApiService::getSituatieAzi()
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("situatieAzi");
    const QJsonObject noFields;
    const QJsonValue data = co_await post(actionName, noFields);
    // Anything but an object reads as no grades and no absences.
    SituatieAzi situatie = SituatieAzi::fromJson(data.toObject());
    co_return situatie;
}

QCoro::Task<QList<NotaCatalog>> ElevApiService::getNoteAbsente(int anScolar)
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("noteAbsente");
    const QJsonObject payload = yearFields(anScolar);
    const QJsonArray list = co_await postList(actionName, payload);
    QList<NotaCatalog> rows = strictListOf<NotaCatalog>(list);
    co_return rows;
}

QCoro::Task<QList<CarnetEntry>> ElevApiService::getCarnetElev(int anScolar)
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("carnetElev");
    const QJsonObject payload = yearFields(anScolar);
    const QJsonArray list = co_await postList(actionName, payload);
    QList<CarnetEntry> rows = strictListOf<CarnetEntry>(list);
    co_return rows;
}

QCoro::Task<DetaliiElev> ElevApiService::getDetaliiElev(int anScolar)
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("detaliiElev");
    const QJsonObject payload = yearFields(anScolar);
    const QJsonValue data = co_await post(actionName, payload);
    if (!data.isObject())
        envelope::badShape(QStringLiteral("details are not an object"));
    DetaliiElev details = DetaliiElev::fromJson(data.toObject());
    co_return details;
}

// --- the account -----------------------------------------------------------------

QCoro::Task<QString> ElevApiService::changePassword(QString parolaVeche, QString parolaNoua)
{
    const Self self = shared_from_this();
    const QByteArray verb = QByteArrayLiteral("POST");
    const QString actionName = QStringLiteral("change_password");
    const QJsonObject payload = passwordBody(parolaVeche, parolaNoua);
    const QJsonObject reply = co_await account(verb, actionName, payload);
    QString message = envelope::messageOr(reply, kParolaSchimbata);
    co_return message;
}

QCoro::Task<ProfilElev> ElevApiService::getProfile()
{
    const Self self = shared_from_this();
    const QByteArray verb = QByteArrayLiteral("GET");
    const QString actionName = QStringLiteral("profile");
    const QJsonObject reply = co_await account(verb, actionName, std::nullopt);
    co_return ProfilElev::fromJson(envelope::objectPayload(reply));
}

QCoro::Task<QString> ElevApiService::updateEmail(QString email)
{
    const Self self = shared_from_this();
    const QByteArray verb = QByteArrayLiteral("PUT");
    const QString actionName = QStringLiteral("profile");
    const QJsonObject payload = emailBody(email);
    const QJsonObject reply = co_await account(verb, actionName, payload);
    QString message = envelope::messageOr(reply, kEmailActualizat);
    co_return message;
}

} // namespace zentrix::elev
