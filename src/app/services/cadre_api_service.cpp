#include "services/cadre_api_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/constants.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/providers/auth_provider.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

namespace {

const QString kAction = QStringLiteral("action");
const QString kJudet = QStringLiteral("judet");
const QString kToken = QStringLiteral("token");
const QString kData = QStringLiteral("data");
const QString kSuccess = QStringLiteral("success");
const QString kElevi = QStringLiteral("elevi");
const QString kSemestrul = QStringLiteral("semestrul");

const QByteArray kGet = QByteArrayLiteral("GET");
const QByteArray kPost = QByteArrayLiteral("POST");
const QByteArray kPut = QByteArrayLiteral("PUT");
const QByteArray kDelete = QByteArrayLiteral("DELETE");

// Scripts beside api.php.
const QString kDiriginte = QStringLiteral("diriginte.php");
const QString kAbsenteNemotivate = QStringLiteral("absente_nemotivate.php");
const QString kMotiveazaAbsenta = QStringLiteral("motiveaza_absenta.php");
const QString kEleviClasa = QStringLiteral("elevi_clasa.php");
const QString kCarnetElev = QStringLiteral("carnet_elev.php");
const QString kDiriginteDate = QStringLiteral("diriginte_date.php");
const QString kCatalogOrdine = QStringLiteral("catalog_ordine.php");
const QString kObservatii = QStringLiteral("observatii.php");

// Texts of refusals the server gives without a message of its own.
const QString kEroare = QStringLiteral("Eroare");
const QString kEroareServer = QStringLiteral("Eroare server");
const QString kEroareProgres = QStringLiteral("Eroare încărcare progres");
const QString kEroareAdaugareDisciplina = QStringLiteral("Eroare adăugare disciplină");
const QString kEroareActualizareDisciplina = QStringLiteral("Eroare actualizare disciplină");
const QString kEroareStergereDisciplina = QStringLiteral("Eroare ștergere disciplină");
const QString kNotaNeadaugata = QStringLiteral("Nota nu a putut fi adăugată");
const QString kDateNeincarcate = QStringLiteral("Datele nu au putut fi încărcate");
const QString kNotaNeactualizata = QStringLiteral("Nota nu a putut fi actualizată");
const QString kNotaNestearsa = QStringLiteral("Nota nu a putut fi ștearsă");
const QString kAbsentaNeadaugata = QStringLiteral("Absența nu a putut fi adăugată");
const QString kAbsentaNestearsa = QStringLiteral("Absența nu a putut fi ștearsă");
const QString kAbsenteNemotivateText = QStringLiteral("Absențele nu au putut fi motivate");
const QString kDateNesalvate = QStringLiteral("Datele nu au putut fi salvate");
const QString kRandNesters = QStringLiteral("Rândul nu a putut fi șters");

// Texts of successes the server gives without a message of its own.
const QString kSalvat = QStringLiteral("Salvat");
const QString kSters = QStringLiteral("Șters");
const QString kEmailActualizat = QStringLiteral("Email actualizat");
const QString kParolaSchimbata = QStringLiteral("Parola a fost schimbată");

void add(QueryItems &query, const QString &key, const QString &value)
{
    query.append(qMakePair(key, value));
}

void add(QueryItems &query, const QString &key, int value)
{
    add(query, key, QString::number(value));
}

[[noreturn]] void badShape(const QString &what)
{
    throw HttpError(HttpError::Kind::BadResponse, 200, what);
}

bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// Only the boolean true counts as success.
bool isOk(const QJsonObject &reply)
{
    return json::isTrue(reply.value(kSuccess));
}

// A reply that says it failed: `success` present and not truthy. A reply
// without `success` is not a refusal.
bool isRefused(const QJsonObject &reply)
{
    const QJsonValue success = reply.value(kSuccess);
    return present(success) && !json::toBool(success);
}

std::optional<QString> serverMessage(const QJsonObject &reply)
{
    for (const char *key : {"message", "mesaj", "error"}) {
        const QJsonValue v = reply.value(QLatin1String(key));
        if (!v.isString() && !v.isDouble())
            continue;
        const QString text = json::textOf(v);
        if (!text.trimmed().isEmpty())
            return text;
    }
    return std::nullopt;
}

QString messageOr(const QJsonObject &reply, const QString &fallback)
{
    return serverMessage(reply).value_or(fallback);
}

void raiseUnlessOk(const QJsonObject &reply, const QString &fallback)
{
    if (!isOk(reply))
        throw ServiceError(messageOr(reply, fallback));
}

void raiseIfRefused(const QJsonObject &reply, const QString &fallback)
{
    if (isRefused(reply))
        throw ServiceError(messageOr(reply, fallback));
}

// The reply of a sibling script: an empty body reads as an empty map.
QJsonObject scriptReply(const HttpResponse &response)
{
    if (response.body.trimmed().isEmpty())
        return {};
    return response.jsonObject();
}

// The reply of a write whose payload nobody reads: anything that is not a
// JSON object reads as an empty map (and so is no refusal).
QJsonObject unreadReply(const HttpResponse &response)
{
    const QJsonDocument doc = QJsonDocument::fromJson(response.body);
    return doc.isObject() ? doc.object() : QJsonObject();
}

// The value of a counter of data, as it comes; 0 when missing.
QJsonValue counter(const QJsonObject &data, const char *key)
{
    const QJsonValue v = data.value(QLatin1String(key));
    return present(v) ? v : QJsonValue(0);
}

// data.<key> when data is present and holds it, else the reply's own <key>.
QJsonArray listFromDataOrReply(const QJsonObject &reply, const QString &key)
{
    const QJsonValue data = reply.value(kData);
    if (data.isObject() && present(data.toObject().value(key)))
        return json::arrayOf(data.toObject().value(key));
    return json::arrayOf(reply.value(key));
}

QJsonObject disciplinaBody(const QString &denumire)
{
    QJsonObject body;
    body.insert(QStringLiteral("denumire"), denumire);
    return body;
}

QJsonObject disciplinaUpdateBody(const std::optional<QString> &denumire, const std::optional<int> &valid)
{
    QJsonObject body;
    if (denumire)
        body.insert(QStringLiteral("denumire"), *denumire);
    if (valid)
        body.insert(QStringLiteral("valid"), *valid);
    return body;
}

QJsonObject gradeBody(int idEleviSiiir, int disciplina, int nota, const QString &data)
{
    QJsonObject body;
    body.insert(QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    body.insert(QStringLiteral("disciplina"), disciplina);
    body.insert(QStringLiteral("nota"), nota);
    body.insert(QStringLiteral("data"), data);
    body.insert(kSemestrul, 1);
    return body;
}

QJsonObject gradeUpdateBody(int nota, const QString &data)
{
    QJsonObject body;
    body.insert(QStringLiteral("nota"), nota);
    body.insert(QStringLiteral("data"), data);
    return body;
}

QJsonObject absenceBody(int idEleviSiiir, int disciplina)
{
    QJsonObject body;
    body.insert(QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    body.insert(QStringLiteral("disciplina"), disciplina);
    body.insert(kSemestrul, 1);
    return body;
}

QJsonObject motivareBody(const QList<int> &ids)
{
    QJsonArray list;
    for (int id : ids)
        list.append(id);
    QJsonObject body;
    body.insert(QStringLiteral("absente"), list);
    return body;
}

QJsonObject idBody(int id)
{
    QJsonObject body;
    body.insert(QStringLiteral("id"), id);
    return body;
}

QJsonObject observatiiBody(const QString &action)
{
    QJsonObject body;
    body.insert(kAction, action);
    return body;
}

QJsonObject observatieNouaBody(const ObservatieNoua &o)
{
    QJsonObject body = observatiiBody(QStringLiteral("add_observatie"));
    body.insert(QStringLiteral("elev_cnp"), o.elevCnp);
    body.insert(QStringLiteral("elev_nume"), o.elevNume);
    body.insert(QStringLiteral("id_clasa"), o.idClasa);
    body.insert(QStringLiteral("id_unit_sc"), o.idUnitSc);
    body.insert(QStringLiteral("anull"), o.anull);
    body.insert(QStringLiteral("categorie"), o.categorie);
    body.insert(QStringLiteral("emoji"), o.emoji);
    body.insert(QStringLiteral("tip"), o.tip);
    body.insert(QStringLiteral("mesaj"), o.mesaj);
    return body;
}

CatalogOrdinePdf pdfState(const QJsonObject &reply)
{
    CatalogOrdinePdf pdf;
    pdf.success = isOk(reply);
    const QJsonObject data = json::objectOf(reply.value(kData));
    pdf.url = json::optionalText(data.value(QStringLiteral("url")));
    pdf.existaFisier = json::isTrue(data.value(QStringLiteral("exista_fisier")));
    pdf.dataGenerare = json::optionalText(data.value(QStringLiteral("data_generare")));
    pdf.message = json::textOf(reply.value(QStringLiteral("message")));
    return pdf;
}

AbsenceSummary absenceSummary(const QJsonObject &reply)
{
    AbsenceSummary summary;
    // A refusal is a failure, not an empty list.
    raiseIfRefused(reply, kDateNeincarcate);
    if (!isOk(reply))
        return summary;
    const QJsonValue data = reply.value(kData);
    if (!data.isObject())
        badShape(QStringLiteral("data is missing"));
    summary.absences = reading::listOf<Absence>(ApiService::listPayload(reply, QStringLiteral("absences")));
    summary.total = counter(data.toObject(), "total");
    summary.motivate = counter(data.toObject(), "motivate");
    summary.nemotivate = counter(data.toObject(), "nemotivate");
    return summary;
}

} // namespace

int AbsenceSummary::totalCount() const
{
    return json::toInt(total);
}

int AbsenceSummary::motivateCount() const
{
    return json::toInt(motivate);
}

int AbsenceSummary::nemotivateCount() const
{
    return json::toInt(nemotivate);
}

CadreApiService::CadreApiService(ApiService &api, QString judet, std::optional<QString> token,
                                 std::optional<QString> cnp)
    : m_api(api), m_judet(std::move(judet)), m_token(std::move(token)), m_cnp(std::move(cnp))
{
}

std::shared_ptr<CadreApiService> CadreApiService::create(AppContext &context)
{
    const std::optional<UserSession> &session = context.auth().session();
    if (!session)
        return std::make_shared<CadreApiService>(context.api(), QString::fromLatin1(constants::kDefaultJudet),
                                                 std::nullopt, std::nullopt);
    return std::make_shared<CadreApiService>(context.api(), session->judetCod, session->token, session->cnp);
}

HttpClient CadreApiService::shared() const
{
    return bound(m_api.activeDio());
}

QueryItems CadreApiService::query(const QString &action, const QueryItems &extra) const
{
    QueryItems q;
    add(q, kAction, action);
    add(q, kJudet, m_judet);
    q.append(extra);
    return q;
}

QJsonObject CadreApiService::withAuth(QJsonObject body) const
{
    body.insert(kJudet, m_judet);
    if (m_token)
        body.insert(kToken, *m_token);
    return body;
}

HttpClient CadreApiService::scriptClient(const QString &script) const
{
    HttpClientConfig c;
    c.baseUrl = m_api.hostUrl(kCadreFolder + script);
    c.connectTimeoutMs = m_api.config().connectTimeoutMs;
    c.receiveTimeoutMs = m_api.config().receiveTimeoutMs;
    c.defaultHeaders.append(qMakePair(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")));
    c.defaultHeaders.append(qMakePair(QByteArrayLiteral("X-Judet"), m_judet.toUtf8()));
    if (m_cnp)
        c.defaultHeaders.append(qMakePair(QByteArrayLiteral("X-Cnp"), m_cnp->toUtf8()));
    if (m_token)
        c.defaultHeaders.append(
            qMakePair(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + m_token->toUtf8()));
    return bound(HttpClient(m_api.network(), c));
}

// --- transport ----------------------------------------------------------------

QCoro::Task<QJsonObject> CadreApiService::getApi(QueryItems query)
{
    const HttpResponse response = co_await shared().get(QString(), std::move(query));
    QJsonObject reply = ApiService::wholeReply(response);
    co_return reply;
}

QCoro::Task<HttpResponse> CadreApiService::sendApi(QByteArray method, QueryItems query,
                                                   std::optional<QJsonObject> body)
{
    HttpClient client = shared();
    HttpResponse response;
    if (method == kPost)
        response = co_await client.postJson(QString(), body.value_or(QJsonObject()), std::move(query));
    else if (method == kPut)
        response = co_await client.putJson(QString(), body.value_or(QJsonObject()), std::move(query));
    else if (method == kDelete)
        response = co_await client.deleteRequest(QString(), std::move(query));
    else
        response = co_await client.get(QString(), std::move(query));
    co_return response;
}

QCoro::Task<QJsonObject> CadreApiService::sendScript(QString script, QByteArray method, QueryItems query,
                                                     std::optional<QJsonObject> body)
{
    HttpClient client = scriptClient(script);
    HttpResponse response;
    if (method == kPost)
        response = co_await client.postJson(QString(), body.value_or(QJsonObject()), std::move(query));
    else if (method == kPut)
        response = co_await client.putJson(QString(), body.value_or(QJsonObject()), std::move(query));
    else
        response = co_await client.get(QString(), std::move(query));
    QJsonObject reply = scriptReply(response);
    co_return reply;
}

// --- api.php: classes, subjects, pupils, grade values ----------------------------

namespace {

QueryItems studentsQuery(int anull, int idUnitSc, int judetId, int numarClasa)
{
    QueryItems q;
    add(q, QStringLiteral("anull"), anull);
    add(q, QStringLiteral("id_unit_sc"), idUnitSc);
    add(q, QStringLiteral("judet_id"), judetId);
    add(q, QStringLiteral("numar_clasa"), numarClasa);
    return q;
}

QueryItems one(const QString &key, int value)
{
    QueryItems q;
    add(q, key, value);
    return q;
}

} // namespace

QCoro::Task<QList<ClassRoom>> CadreApiService::getClasses()
{
    // A refusal that still carries classes lists them; one without them
    // reports the server's message.
    const QJsonObject reply = co_await getApi(query(QStringLiteral("classes")));
    if (isRefused(reply) && !reply.value(kData).isObject())
        throw ServiceError(messageOr(reply, kDateNeincarcate));
    QList<ClassRoom> classes = reading::listOf<ClassRoom>(ApiService::listPayload(reply, QStringLiteral("classes")));
    co_return classes;
}

QCoro::Task<QList<Subject>> CadreApiService::getSubjects()
{
    const QJsonObject reply = co_await getApi(query(QStringLiteral("subjects")));
    QList<Subject> subjects;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        subjects = reading::listOf<Subject>(ApiService::listPayload(reply, QStringLiteral("subjects")));
    co_return subjects;
}

QCoro::Task<QList<Student>> CadreApiService::getStudents(int anull, int idUnitSc, int judetId, int numarClasa)
{
    const QJsonObject reply =
        co_await getApi(query(QStringLiteral("students"), studentsQuery(anull, idUnitSc, judetId, numarClasa)));
    QList<Student> students;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        students = reading::listOf<Student>(ApiService::listPayload(reply, QStringLiteral("students")));
    co_return students;
}

QCoro::Task<QList<GradeValue>> CadreApiService::getGradeValues()
{
    const QJsonObject reply = co_await getApi(query(QStringLiteral("grade_values")));
    QList<GradeValue> values;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        values = reading::listOf<GradeValue>(ApiService::listPayload(reply, QStringLiteral("grade_values")));
    co_return values;
}

// --- api.php: the teacher's grade-book subjects ----------------------------------

QCoro::Task<QList<QJsonObject>> CadreApiService::getDiscipline()
{
    const QJsonObject reply = co_await getApi(query(QStringLiteral("discipline")));
    QList<QJsonObject> discipline;
    if (isOk(reply))
        discipline = reading::objectsOf(ApiService::listPayload(reply, QStringLiteral("discipline")));
    co_return discipline;
}

QCoro::Task<QJsonObject> CadreApiService::addDisciplina(QString denumire)
{
    const HttpResponse response =
        co_await sendApi(kPost, query(QStringLiteral("discipline")), withAuth(disciplinaBody(denumire)));
    const QJsonObject reply = ApiService::wholeReply(response);
    raiseUnlessOk(reply, kEroareAdaugareDisciplina);
    QJsonObject data = ApiService::objectPayload(reply);
    co_return data;
}

QCoro::Task<> CadreApiService::updateDisciplina(int id, std::optional<QString> denumire, std::optional<int> valid)
{
    QJsonObject body = withAuth(QJsonObject());
    const QJsonObject fields = disciplinaUpdateBody(denumire, valid);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        body.insert(it.key(), it.value());
    const HttpResponse response =
        co_await sendApi(kPut, query(QStringLiteral("discipline"), one(QStringLiteral("id"), id)), body);
    raiseUnlessOk(ApiService::wholeReply(response), kEroareActualizareDisciplina);
}

QCoro::Task<> CadreApiService::deleteDisciplina(int id)
{
    const HttpResponse response = co_await sendApi(
        kDelete, query(QStringLiteral("discipline"), one(QStringLiteral("id"), id)), std::nullopt);
    raiseUnlessOk(ApiService::wholeReply(response), kEroareStergereDisciplina);
}

// --- api.php: grades and absences ------------------------------------------------

QCoro::Task<QList<Grade>> CadreApiService::getGrades(int idEleviSiiir)
{
    const QJsonObject reply =
        co_await getApi(query(QStringLiteral("grades"), one(QStringLiteral("id_elevi_siiir"), idEleviSiiir)));
    QList<Grade> grades;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        grades = reading::listOf<Grade>(ApiService::listPayload(reply, QStringLiteral("grades")));
    co_return grades;
}

QCoro::Task<QJsonObject> CadreApiService::addGrade(int idEleviSiiir, int disciplina, int nota, QString data)
{
    const HttpResponse response = co_await sendApi(
        kPost, query(QStringLiteral("grades")), withAuth(gradeBody(idEleviSiiir, disciplina, nota, data)));
    const QJsonObject reply = ApiService::wholeReply(response);
    raiseIfRefused(reply, kNotaNeadaugata);
    QJsonObject payload = ApiService::objectPayload(reply);
    co_return payload;
}

QCoro::Task<> CadreApiService::updateGrade(int id, int nota, QString data)
{
    QJsonObject body = withAuth(QJsonObject());
    const QJsonObject fields = gradeUpdateBody(nota, data);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        body.insert(it.key(), it.value());
    const HttpResponse response =
        co_await sendApi(kPut, query(QStringLiteral("grades"), one(QStringLiteral("id"), id)), body);
    raiseIfRefused(unreadReply(response), kNotaNeactualizata);
}

QCoro::Task<> CadreApiService::deleteGrade(int id)
{
    const HttpResponse response =
        co_await sendApi(kDelete, query(QStringLiteral("grades"), one(QStringLiteral("id"), id)), std::nullopt);
    raiseIfRefused(unreadReply(response), kNotaNestearsa);
}

QCoro::Task<AbsenceSummary> CadreApiService::getAbsences(int idEleviSiiir)
{
    const QJsonObject reply =
        co_await getApi(query(QStringLiteral("absences"), one(QStringLiteral("id_elevi_siiir"), idEleviSiiir)));
    AbsenceSummary summary = absenceSummary(reply);
    co_return summary;
}

QCoro::Task<QJsonObject> CadreApiService::addAbsence(int idEleviSiiir, int disciplina)
{
    const HttpResponse response = co_await sendApi(kPost, query(QStringLiteral("absences")),
                                                   withAuth(absenceBody(idEleviSiiir, disciplina)));
    const QJsonObject reply = ApiService::wholeReply(response);
    raiseIfRefused(reply, kAbsentaNeadaugata);
    QJsonObject payload = ApiService::objectPayload(reply);
    co_return payload;
}

QCoro::Task<> CadreApiService::deleteAbsence(int id)
{
    const HttpResponse response = co_await sendApi(
        kDelete, query(QStringLiteral("absences"), one(QStringLiteral("id"), id)), std::nullopt);
    raiseIfRefused(unreadReply(response), kAbsentaNestearsa);
}

// --- api.php: whole-book reads ---------------------------------------------------

namespace {

QueryItems statisticiQuery(int anull, int idUnitSc, int judetId, int numarClasa, int idDisciplina)
{
    QueryItems q = studentsQuery(anull, idUnitSc, judetId, numarClasa);
    add(q, QStringLiteral("id_disciplina"), idDisciplina);
    return q;
}

QueryItems progressQuery(int idEleviSiiir, int idDisciplina)
{
    QueryItems q;
    add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    add(q, QStringLiteral("id_disciplina"), idDisciplina);
    return q;
}

} // namespace

QCoro::Task<QJsonObject> CadreApiService::getStudentAllGrades(int idEleviSiiir)
{
    const QJsonObject reply = co_await getApi(
        query(QStringLiteral("student_all_grades"), one(QStringLiteral("id_elevi_siiir"), idEleviSiiir)));
    raiseIfRefused(reply, kDateNeincarcate);
    QJsonObject data;
    if (isOk(reply))
        data = ApiService::objectPayload(reply);
    co_return data;
}

QCoro::Task<QJsonObject> CadreApiService::getStatisticiClasa(int anull, int idUnitSc, int judetId, int numarClasa,
                                                            int idDisciplina)
{
    const QJsonObject reply = co_await getApi(
        query(QStringLiteral("statistici_clasa"), statisticiQuery(anull, idUnitSc, judetId, numarClasa, idDisciplina)));
    QJsonObject data = ApiService::objectPayload(reply);
    co_return data;
}

QCoro::Task<QJsonObject> CadreApiService::getStudentProgress(int idEleviSiiir, int idDisciplina)
{
    const QJsonObject reply =
        co_await getApi(query(QStringLiteral("student_progress"), progressQuery(idEleviSiiir, idDisciplina)));
    raiseUnlessOk(reply, kEroareProgres);
    QJsonObject data = ApiService::objectPayload(reply);
    co_return data;
}

// --- api.php: the teacher's own account -------------------------------------------

namespace {

QJsonObject passwordBody(const QString &parolaVeche, const QString &parolaNoua, const QString &judet)
{
    QJsonObject body;
    body.insert(QStringLiteral("parola_veche"), parolaVeche);
    body.insert(QStringLiteral("parola_noua"), parolaNoua);
    body.insert(kJudet, judet);
    return body;
}

QJsonObject emailBody(const QString &email, const QString &judet)
{
    QJsonObject body;
    body.insert(QStringLiteral("email"), email);
    body.insert(kJudet, judet);
    return body;
}

} // namespace

QCoro::Task<QJsonObject> CadreApiService::getProfile()
{
    const QJsonObject reply = co_await getApi(query(QStringLiteral("profile")));
    raiseUnlessOk(reply, kEroare);
    QJsonObject data = ApiService::objectPayload(reply);
    co_return data;
}

QCoro::Task<QString> CadreApiService::updateEmail(QString email)
{
    const HttpResponse response = co_await sendApi(kPut, query(QStringLiteral("profile")), emailBody(email, m_judet));
    const QJsonObject reply = ApiService::wholeReply(response);
    raiseUnlessOk(reply, kEroare);
    QString message = messageOr(reply, kEmailActualizat);
    co_return message;
}

QCoro::Task<QString> CadreApiService::changePassword(QString parolaVeche, QString parolaNoua)
{
    const HttpResponse response = co_await sendApi(kPost, query(QStringLiteral("change_password")),
                                                   passwordBody(parolaVeche, parolaNoua, m_judet));
    const QJsonObject reply = ApiService::wholeReply(response);
    raiseUnlessOk(reply, kEroare);
    QString message = messageOr(reply, kParolaSchimbata);
    co_return message;
}

// --- class master: status and unexcused absences ----------------------------------

namespace {

QueryItems judetOnly(const QString &judet)
{
    QueryItems q;
    add(q, kJudet, judet);
    return q;
}

void addToken(QueryItems &q, const std::optional<QString> &token)
{
    if (token)
        add(q, kToken, *token);
}

} // namespace

QCoro::Task<QJsonObject> CadreApiService::checkDiriginte()
{
    QJsonObject reply = co_await sendScript(kDiriginte, kGet, judetOnly(m_judet), std::nullopt);
    co_return reply;
}

QCoro::Task<QJsonObject> CadreApiService::getAbsenteNemotivate()
{
    QJsonObject reply = co_await sendScript(kAbsenteNemotivate, kGet, judetOnly(m_judet), std::nullopt);
    co_return reply;
}

QCoro::Task<QJsonObject> CadreApiService::motiveazaAbsente(QList<int> ids)
{
    QJsonObject reply = co_await sendScript(kMotiveazaAbsenta, kPut, judetOnly(m_judet), motivareBody(ids));
    raiseIfRefused(reply, kAbsenteNemotivateText);
    co_return reply;
}

// --- class master: pupils and record book -----------------------------------------

QCoro::Task<QList<QJsonObject>> CadreApiService::getEleviClasa()
{
    QueryItems q = judetOnly(m_judet);
    add(q, QStringLiteral("all"), QStringLiteral("1"));
    addToken(q, m_token);
    const QJsonObject reply = co_await sendScript(kEleviClasa, kGet, q, std::nullopt);
    QList<QJsonObject> elevi = reading::objectsOf(json::arrayOf(reply.value(kElevi)));
    co_return elevi;
}

QCoro::Task<QJsonObject> CadreApiService::getCarnetElev(int idEleviSiiir)
{
    QueryItems q = judetOnly(m_judet);
    add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    addToken(q, m_token);
    QJsonObject reply = co_await sendScript(kCarnetElev, kGet, q, std::nullopt);
    co_return reply;
}

// --- class master: registers -----------------------------------------------------

QCoro::Task<QList<QJsonObject>> CadreApiService::getDiriginteList(QString action)
{
    QueryItems q = query(action);
    addToken(q, m_token);
    const QJsonObject reply = co_await sendScript(kDiriginteDate, kGet, q, std::nullopt);
    QList<QJsonObject> elevi = reading::objectsOf(listFromDataOrReply(reply, kElevi));
    co_return elevi;
}

QCoro::Task<QString> CadreApiService::saveDiriginte(QString action, QJsonObject row)
{
    // A county typed by the user (the pupil's address) stays in the body; the
    // county code travels in the query and in X-Judet.
    if (!row.contains(kJudet))
        row.insert(kJudet, m_judet);
    if (m_token)
        row.insert(kToken, *m_token);
    const QJsonObject reply = co_await sendScript(kDiriginteDate, kPost, query(action), row);
    raiseIfRefused(reply, kDateNesalvate);
    QString message = messageOr(reply, kSalvat);
    co_return message;
}

QCoro::Task<QList<QJsonObject>> CadreApiService::getDiriginteAdrese()
{
    return getDiriginteList(QStringLiteral("adrese"));
}

QCoro::Task<QList<QJsonObject>> CadreApiService::getDiriginteRegistru()
{
    return getDiriginteList(QStringLiteral("registru"));
}

QCoro::Task<QList<QJsonObject>> CadreApiService::getDiriginteContacte()
{
    return getDiriginteList(QStringLiteral("contacte"));
}

QCoro::Task<QString> CadreApiService::saveDiriginteAdresa(QJsonObject row)
{
    return saveDiriginte(QStringLiteral("adresa"), std::move(row));
}

QCoro::Task<QString> CadreApiService::saveDiriginteRegistru(QJsonObject row)
{
    return saveDiriginte(QStringLiteral("registru_save"), std::move(row));
}

QCoro::Task<QString> CadreApiService::saveDiriginteContact(QJsonObject row)
{
    return saveDiriginte(QStringLiteral("contact_save"), std::move(row));
}

// --- grade-book header and column order -------------------------------------------

QCoro::Task<QJsonObject> CadreApiService::getCatalogOrdine()
{
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kGet, query(QStringLiteral("get_catalog")), std::nullopt);
    QJsonObject data;
    if (isOk(reply) && present(reply.value(kData)))
        data = ApiService::objectPayload(reply);
    co_return data;
}

QCoro::Task<QJsonObject> CadreApiService::getCatalogOrdineLookups()
{
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kGet, query(QStringLiteral("lookups")), std::nullopt);
    QJsonObject data = reply;
    if (isOk(reply) && present(reply.value(kData)))
        data = ApiService::objectPayload(reply);
    co_return data;
}

QCoro::Task<QList<QJsonObject>> CadreApiService::getCatalogOrdineCadreDiscipline()
{
    const QJsonObject reply =
        co_await sendScript(kCatalogOrdine, kGet, query(QStringLiteral("cadre_discipline")), std::nullopt);
    const QString key = QStringLiteral("cadre_discipline");
    QJsonArray list;
    if (isOk(reply) && present(reply.value(kData)))
        list = json::arrayOf(ApiService::objectPayload(reply).value(key));
    else
        list = json::arrayOf(reply.value(key));
    QList<QJsonObject> rows = reading::objectsOf(list);
    co_return rows;
}

QCoro::Task<QString> CadreApiService::saveCatalog(QString action, QJsonObject body)
{
    // The header's own county text stays; the county code travels in the
    // query and in X-Judet.
    if (!body.contains(kJudet))
        body.insert(kJudet, m_judet);
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kPost, query(action), body);
    raiseIfRefused(reply, kDateNesalvate);
    QString message = messageOr(reply, kSalvat);
    co_return message;
}

QCoro::Task<QString> CadreApiService::saveCatalogHeader(QJsonObject header)
{
    return saveCatalog(QStringLiteral("save_header"), std::move(header));
}

QCoro::Task<QString> CadreApiService::saveCatalogProfesor(QJsonObject row)
{
    return saveCatalog(QStringLiteral("save_profesor"), std::move(row));
}

QCoro::Task<QString> CadreApiService::deleteCatalogProfesor(int id)
{
    const QJsonObject reply =
        co_await sendScript(kCatalogOrdine, kPost, query(QStringLiteral("delete_profesor")), idBody(id));
    raiseIfRefused(reply, kRandNesters);
    QString message = messageOr(reply, kSters);
    co_return message;
}

QCoro::Task<CatalogOrdinePdf> CadreApiService::getCatalogOrdinePdf()
{
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kGet, query(QStringLiteral("get_pdf")), std::nullopt);
    CatalogOrdinePdf pdf = pdfState(reply);
    co_return pdf;
}

// --- observations ----------------------------------------------------------------

QCoro::Task<QList<Observatie>> CadreApiService::getObservatii(QString elevCnp)
{
    QJsonObject body = observatiiBody(QStringLiteral("get_observatii"));
    body.insert(QStringLiteral("elev_cnp"), elevCnp);
    const QJsonObject reply = co_await sendScript(kObservatii, kPost, QueryItems(), body);
    QList<Observatie> list;
    if (isOk(reply)) {
        const QJsonValue data = reply.value(kData);
        if (!data.isArray())
            badShape(QStringLiteral("observations are not a list"));
        list = Observatie::listFromJson(data.toArray());
    }
    co_return list;
}

QCoro::Task<> CadreApiService::addObservatie(ObservatieNoua observatie)
{
    const QJsonObject reply =
        co_await sendScript(kObservatii, kPost, QueryItems(), observatieNouaBody(observatie));
    raiseUnlessOk(reply, kEroareServer);
}

QCoro::Task<> CadreApiService::deleteObservatie(int observatieId)
{
    QJsonObject body = observatiiBody(QStringLiteral("delete_observatie"));
    body.insert(QStringLiteral("observatie_id"), observatieId);
    const QJsonObject reply = co_await sendScript(kObservatii, kPost, QueryItems(), body);
    raiseUnlessOk(reply, kEroareServer);
}

} // namespace zentrix::cadre
