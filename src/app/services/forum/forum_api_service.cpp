#include "services/forum/forum_api_service.h"

#include "core/api_config.h"
#include "core/api_service.h"
#include "core/app_context.h"
#include "core/constants.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/exception_form.h"
#include "core/json.h"
#include "core/providers/auth_provider.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <exception>

namespace zentrix::forum {

namespace {

const QString kForumNoPath;
const QString kForumEsuat = QStringLiteral("Operațiunea nu a reușit.");

// A text or number that is not blank.
std::optional<QString> forumReplyText(const QJsonValue &value)
{
    if (!value.isString() && !value.isDouble())
        return std::nullopt;
    const QString text = json::textOf(value);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

// Raises the failure a write's reply reports: `success` saying no, or an
// `error` text. It is raised with the server's words, so it reads
// "Exception: " + the words where a page shows it whole.
void raiseIfForumRefused(const QJsonObject &reply)
{
    const std::optional<QString> error = forumReplyText(envelope::errorValue(reply));
    if (error)
        throw MessageError(*error);
    if (envelope::isRefused(reply))
        throw MessageError(envelope::messageOr(reply, kForumEsuat));
}

// A request refused by its status whose body says why, in the server's
// words; none for any other failure (it keeps its own text).
std::optional<QString> refusalWords(const HttpError &failure)
{
    const std::optional<QJsonObject> body = envelope::refusalOf(failure);
    return body ? serverMessage(*body) : std::nullopt;
}

// The list under key: empty when missing or null; every element must be an
// object.
QList<QJsonObject> forumObjects(const QJsonObject &reply, const QString &key)
{
    const QJsonValue value = reply.value(key);
    QList<QJsonObject> rows;
    if (value.isUndefined() || value.isNull())
        return rows;
    if (!value.isArray())
        envelope::badShape(QStringLiteral("forum: ") + key + QStringLiteral(" is not a list"));
    const QJsonArray array = value.toArray();
    rows.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            envelope::badShape(QStringLiteral("forum: an element of ") + key + QStringLiteral(" is not an object"));
        rows << element.toObject();
    }
    return rows;
}

template <typename T>
QList<T> forumRecords(const QJsonObject &reply, const QString &key)
{
    QList<T> records;
    const QList<QJsonObject> rows = forumObjects(reply, key);
    records.reserve(rows.size());
    for (const QJsonObject &row : rows)
        records << T::fromJson(row);
    return records;
}

// The upload's own reading of a failure: `error`, else `message`.
QString uploadFailureText(const QJsonObject &reply, const QString &fallback)
{
    if (std::optional<QString> error = forumReplyText(envelope::errorValue(reply)))
        return *error;
    if (std::optional<QString> message = forumReplyText(envelope::messageValue(reply)))
        return *message;
    return fallback;
}

// The reply's `mesaj`, else fallback.
QString forumMesaj(const QJsonObject &reply, const QString &fallback)
{
    const std::optional<QString> mesaj = forumReplyText(envelope::mesajValue(reply));
    return mesaj ? shortServerText(*mesaj) : fallback;
}

} // namespace

std::optional<int> RaspunsPostat::id() const
{
    if (idRaspuns.isUndefined() || idRaspuns.isNull())
        return std::nullopt;
    return json::toOptionalInt(idRaspuns);
}

ForumApiService::ForumApiService(Passkey, ApiService &api, const std::optional<UserSession> &session) : m_api(api)
{
    m_signedIn = session.has_value();
    m_judet = session && !session->judetCod.isEmpty() ? session->judetCod
                                                      : QString::fromLatin1(constants::kDefaultJudet);
    if (session)
        m_cnp = session->cnp;
    m_tip = session && session->userType == UserType::elev ? QStringLiteral("elev") : QStringLiteral("cadru");
}

std::shared_ptr<ForumApiService> ForumApiService::make(ApiService &api, const std::optional<UserSession> &session)
{
    return std::make_shared<ForumApiService>(Passkey(), api, session);
}

std::shared_ptr<ForumApiService> ForumApiService::create(AppContext &context)
{
    return make(context.api(), context.auth().session());
}

HeaderList ForumApiService::authHeaders() const
{
    return {{QByteArrayLiteral("X-Cnp"), m_cnp.value_or(QString()).toUtf8()},
            {QByteArrayLiteral("X-Judet"), m_judet.toUtf8()},
            {QByteArrayLiteral("X-Tip"), m_tip.toUtf8()}};
}

QUrl ForumApiService::scriptUrl() const
{
    return m_api.hostUrl(kScriptPath);
}

HttpClient ForumApiService::client() const
{
    HttpClientConfig c;
    c.baseUrl = scriptUrl();
    c.connectTimeoutMs = m_api.config().connectTimeoutMs;
    c.receiveTimeoutMs = m_api.config().receiveTimeoutMs;
    c.totalTimeoutMs = m_api.config().totalTimeoutMs;
    c.maxReplyBytes = m_api.config().maxReplyBytes;
    c.defaultHeaders = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    c.defaultHeaders.append(authHeaders());
    return bound(HttpClient(m_api.network(), c));
}

HttpClient ForumApiService::uploadClient() const
{
    HttpClientConfig c;
    c.baseUrl = scriptUrl();
    c.connectTimeoutMs = 20000;
    c.receiveTimeoutMs = 120000;
    // Sending and receiving may each take their 120 s.
    c.totalTimeoutMs = 240000;
    c.maxReplyBytes = m_api.config().maxReplyBytes;
    c.defaultHeaders = authHeaders();
    return bound(HttpClient(m_api.network(), c));
}

void ForumApiService::requireSignIn() const
{
    if (!m_signedIn)
        throw ServiceError(kNeautentificat);
}

QCoro::Task<QJsonObject> ForumApiService::get(QString action, QueryItems extra)
{
    const Self self = shared_from_this();
    requireSignIn();
    const HttpClient http = client();
    QueryItems query{{QStringLiteral("action"), action}};
    query.append(extra);
    std::optional<QString> refused;
    try {
        const HttpResponse response = co_await http.get(kForumNoPath, query);
        co_return envelope::whole(response);
    } catch (const HttpError &e) {
        refused = refusalWords(e);
        if (!refused)
            throw;
    }
    throw MessageError(*refused);
}

QCoro::Task<QJsonObject> ForumApiService::post(QString action, QJsonObject body)
{
    const Self self = shared_from_this();
    requireSignIn();
    const HttpClient http = client();
    const QueryItems query{{QStringLiteral("action"), action}};
    std::optional<QString> refused;
    try {
        const HttpResponse response = co_await http.postJson(kForumNoPath, body, query);
        QJsonObject reply = envelope::wholeOrEmpty(response);
        raiseIfForumRefused(reply);
        co_return reply;
    } catch (const HttpError &e) {
        refused = refusalWords(e);
        if (!refused)
            throw;
    }
    throw MessageError(*refused);
}

QCoro::Task<QList<ForumCategorie>> ForumApiService::getCategorii()
{
    const Self self = shared_from_this();
    const QString action = QStringLiteral("categorii");

    const QJsonObject reply = co_await get(action);
    co_return forumRecords<ForumCategorie>(reply, QStringLiteral("categorii"));
}

QCoro::Task<QList<ForumTema>> ForumApiService::getTeme(std::optional<int> idCategorie)
{
    const Self self = shared_from_this();
    QueryItems extra;
    if (idCategorie && *idCategorie > 0)
        extra.append({QStringLiteral("id_categorie"), QString::number(*idCategorie)});
    const QString action = QStringLiteral("teme_lista");

    const QJsonObject reply = co_await get(action, extra);
    co_return forumRecords<ForumTema>(reply, QStringLiteral("teme"));
}

QCoro::Task<ForumTemaDetaliu> ForumApiService::getTemaDetaliu(int idTema)
{
    const Self self = shared_from_this();
    const QueryItems extra{{QStringLiteral("id"), QString::number(idTema)}};
    const QString action = QStringLiteral("tema_detaliu");

    const QJsonObject reply = co_await get(action, extra);
    const QJsonValue tema = reply.value(QStringLiteral("tema"));
    if (!tema.isObject())
        envelope::badShape(QStringLiteral("forum: the detail has no topic"));
    ForumTemaDetaliu detaliu;
    detaliu.tema = ForumTema::fromJson(tema.toObject());
    detaliu.raspunsuri = forumRecords<ForumRaspuns>(reply, QStringLiteral("raspunsuri"));
    detaliu.fisiereTema = forumRecords<ForumFisier>(reply, QStringLiteral("fisiere_tema"));
    detaliu.fisiereRaspunsuri = forumRecords<ForumFisier>(reply, QStringLiteral("fisiere_raspunsuri"));
    detaliu.poateEditaTema = json::isTrue(reply.value(QStringLiteral("poate_edita_tema")));
    co_return detaliu;
}

QCoro::Task<QList<ForumParticipant>> ForumApiService::getParticipanti(int idTema)
{
    const Self self = shared_from_this();
    const QueryItems extra{{QStringLiteral("id_tema"), QString::number(idTema)}};
    const QString action = QStringLiteral("participanti_lista");

    const QJsonObject reply = co_await get(action, extra);
    co_return forumRecords<ForumParticipant>(reply, QStringLiteral("participanti"));
}

QCoro::Task<QList<ElevClasaForum>> ForumApiService::getEleviClasa(int idClasa, int anull)
{
    const Self self = shared_from_this();
    const QueryItems extra{{QStringLiteral("id_clasa"), QString::number(idClasa)},
                           {QStringLiteral("anull"), QString::number(anull)}};
    const QString action = QStringLiteral("elevi_clasa");

    const QJsonObject reply = co_await get(action, extra);
    co_return forumRecords<ElevClasaForum>(reply, QStringLiteral("elevi"));
}

QCoro::Task<TemaCreata> ForumApiService::creareTema(TemaNoua tema)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_unit_sc"), tema.idUnitSc},
                           {QStringLiteral("anull"), tema.anull},
                           {QStringLiteral("id_clasa"), tema.idClasa},
                           {QStringLiteral("id_categorie"), tema.idCategorie},
                           {QStringLiteral("titlu"), tema.titlu},
                           {QStringLiteral("continut"), tema.continut}};
    const QString action = QStringLiteral("tema_creare");

    const QJsonObject reply = co_await post(action, body);
    TemaCreata result;
    result.idTema = reply.value(QStringLiteral("id_tema"));
    result.nrParticipanti = reply.value(QStringLiteral("nr_participanti"));
    result.mesaj = forumMesaj(reply, kTemaCreata);
    co_return result;
}

QCoro::Task<RaspunsPostat> ForumApiService::postareRaspuns(int idTema, QString continut)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_tema"), idTema}, {QStringLiteral("continut"), continut}};
    const QString action = QStringLiteral("raspuns_postare");

    const QJsonObject reply = co_await post(action, body);
    RaspunsPostat result;
    result.idRaspuns = reply.value(QStringLiteral("id_raspuns"));
    result.mesaj = forumMesaj(reply, kRaspunsPostat);
    co_return result;
}

QCoro::Task<> ForumApiService::editareRaspuns(int idRaspuns, QString continut)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_raspuns"), idRaspuns}, {QStringLiteral("continut"), continut}};
    const QString action = QStringLiteral("raspuns_editare");

    co_await post(action, body);
}

QCoro::Task<> ForumApiService::editareTema(int idTema, QString titlu, QString continut)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_tema"), idTema},
                           {QStringLiteral("titlu"), titlu},
                           {QStringLiteral("continut"), continut}};
    const QString action = QStringLiteral("tema_editare");

    co_await post(action, body);
}

QCoro::Task<> ForumApiService::temaControl(int idTema, QString actiune)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_tema"), idTema}, {QStringLiteral("actiune"), actiune}};
    const QString action = QStringLiteral("tema_control");

    co_await post(action, body);
}

QCoro::Task<> ForumApiService::participantControl(int idTema, QString cnpElev, QString actiune)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_tema"), idTema},
                           {QStringLiteral("cnp_elev"), cnpElev},
                           {QStringLiteral("actiune"), actiune}};
    const QString action = QStringLiteral("participant_control");

    co_await post(action, body);
}

QCoro::Task<> ForumApiService::adaugaParticipant(int idTema, QString cnpElev, QString numeElev)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_tema"), idTema},
                           {QStringLiteral("cnp_elev"), cnpElev},
                           {QStringLiteral("nume_elev"), numeElev}};
    const QString action = QStringLiteral("participant_adauga");

    co_await post(action, body);
}

QCoro::Task<> ForumApiService::stergeFisier(int idFisier)
{
    const Self self = shared_from_this();
    const QJsonObject body{{QStringLiteral("id_fisier"), idFisier}};
    const QString action = QStringLiteral("fisier_sterge");

    co_await post(action, body);
}

QCoro::Task<Trimitere> ForumApiService::trimiteRaspuns(int idTema, QString text, QString fisier, bool textPostat,
                                                      std::optional<int> idRaspuns)
{
    const Self self = shared_from_this();
    Trimitere result;
    result.idRaspuns = idRaspuns;
    result.raspunsPostat = textPostat;
    if (!text.isEmpty() && !textPostat) {
        const RaspunsPostat postat = co_await postareRaspuns(idTema, text);
        result.idRaspuns = postat.id();
        result.raspunsPostat = true;
    }
    if (fisier.isEmpty())
        co_return result;
    const std::optional<int> catre = result.idRaspuns;
    std::optional<QString> eroare;
    try {
        co_await uploadFisier(idTema, fisier, catre);
    } catch (...) {
        // Before anything was posted, the failure is the whole send's.
        if (!result.raspunsPostat)
            throw;
        eroare = currentExceptionText();
    }
    result.eroareUpload = eroare;
    co_return result;
}

bool ForumApiService::isServerAddress(const QUrl &url, const QUrl &server)
{
    if (!url.isValid() || url.isRelative() || !url.userInfo().isEmpty() || url.host().isEmpty())
        return false;
    if (!ApiConfig::isAcceptableServerUrl(server))
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != server.scheme().toLower())
        return false;
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return url.host().compare(server.host(), Qt::CaseInsensitive) == 0
           && url.port(defaultPort) == server.port(defaultPort);
}

bool ForumApiService::isServerAddress(const QUrl &url) const
{
    return isServerAddress(url, m_api.config().serverUrl);
}

QCoro::Task<QByteArray> ForumApiService::descarcaFisier(QString url, qint64 maxBytes)
{
    const Self self = shared_from_this();
    requireSignIn();
    const QUrl address(url);
    if (!isServerAddress(address))
        throw ServiceError(QStringLiteral("Adresa fișierului nu este a serverului."));
    HttpClientConfig c = client().config();
    c.baseUrl = address;
    c.maxReplyBytes = maxBytes;
    c.defaultHeaders.removeIf([](const QPair<QByteArray, QByteArray> &h) { return h.first == "Content-Type"; });
    const HttpClient http = bound(HttpClient(m_api.network(), c));
    const HttpResponse response = co_await http.get(kForumNoPath);
    co_return response.body;
}

QByteArray ForumApiService::contentTypeFor(const QString &fileName)
{
    const QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (extension == QLatin1String("pdf"))
        return QByteArrayLiteral("application/pdf");
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return QByteArrayLiteral("image/jpeg");
    if (extension == QLatin1String("png"))
        return QByteArrayLiteral("image/png");
    return QByteArrayLiteral("application/octet-stream");
}

QByteArray ForumApiService::dispositionFileName(const QString &path)
{
    QByteArray name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8();
    name.replace('"', "%22");
    name.replace('\r', "%0D");
    name.replace('\n', "%0A");
    return name;
}

QCoro::Task<int> ForumApiService::uploadFisier(int idTema, QString path, std::optional<int> idRaspuns)
{
    const Self self = shared_from_this();
    requireSignIn();
    const HttpClient http = uploadClient();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ServiceError(QStringLiteral("Fișierul nu a putut fi citit: ") + QFileInfo(path).fileName());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ServiceError(QStringLiteral("Fișierul nu a putut fi citit: ") + QFileInfo(path).fileName());
    file.close();

    MultipartForm form;
    form.addField(QByteArrayLiteral("id_tema"), QString::number(idTema).toUtf8());
    if (idRaspuns)
        form.addField(QByteArrayLiteral("id_raspuns"), QString::number(*idRaspuns).toUtf8());
    form.addFile(QByteArrayLiteral("file"), dispositionFileName(path), contentTypeFor(path), std::move(bytes));

    const QueryItems query{{QStringLiteral("action"), QStringLiteral("fisier_upload")}};
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response.emplace(co_await http.postMultipart(kForumNoPath, std::move(form), query));
    } catch (const HttpError &error) {
        const QJsonDocument doc = QJsonDocument::fromJson(error.body());
        if (error.kind() == HttpError::Kind::Status && doc.isObject())
            failure = std::make_exception_ptr(ServiceError(uploadFailureText(
                doc.object(), kUploadEroare + QStringLiteral(" (") + QString::number(error.status()) + QLatin1Char(')'))));
        else
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    const QJsonDocument doc = QJsonDocument::fromJson(response->body);
    if (!doc.isObject())
        throw ServiceError(kUploadNeasteptat);
    QJsonObject reply = doc.object();
    if (!envelope::isOk(reply))
        throw ServiceError(uploadFailureText(reply, kUploadEroare));
    co_return zentrix::json::toInt(reply.value(QStringLiteral("id_fisier")), 0);
}

} // namespace zentrix::forum
