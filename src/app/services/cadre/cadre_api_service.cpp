#include "services/cadre/cadre_api_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/constants.h"
#include "core/envelope.h"
#include "core/errors.h"
#include "core/exception_form.h"
#include "core/json.h"
#include "core/providers/auth_provider.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

namespace {

const QString kAction = QStringLiteral("action");
const QString kJudet = QStringLiteral("judet");
const QString kToken = QStringLiteral("token");
const QString kData = QStringLiteral("data");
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

using envelope::isOk;
using envelope::messageOr;
// The staff client raises a refusal with its message, read in its display
// form ("Exception: " + the message).
void raiseIfRefused(const QJsonObject &reply, const QString &fallback)
{
    raiseMessageIfRefused(reply, fallback);
}

void raiseUnlessOk(const QJsonObject &reply, const QString &fallback)
{
    raiseMessageUnlessOk(reply, fallback);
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

// A reply that is not ok says nothing about a file: none is ready.
CatalogOrdinePdf pdfState(const QJsonObject &reply)
{
    CatalogOrdinePdf pdf;
    if (!isOk(reply))
        return pdf;
    const QJsonObject data = json::objectOf(reply.value(kData));
    pdf.url = json::optionalText(data.value(QStringLiteral("url")));
    pdf.existaFisier = json::isTrue(data.value(QStringLiteral("exista_fisier")));
    pdf.dataGenerare = json::optionalText(data.value(QStringLiteral("data_generare")));
    pdf.fisierGata = pdf.existaFisier && !pdf.url.value_or(QString()).isEmpty();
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
        envelope::badShape(QStringLiteral("data is missing"));
    summary.absences = reading::listOf<Absence>(envelope::listPayload(reply, QStringLiteral("absences")));
    summary.total = reading::asItComes(data.toObject(), "total");
    summary.motivate = reading::asItComes(data.toObject(), "motivate");
    summary.nemotivate = reading::asItComes(data.toObject(), "nemotivate");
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

CadreApiService::CadreApiService(Passkey, ApiService &api, QString judet, std::optional<QString> token,
                                 std::optional<QString> cnp)
    : m_api(api), m_judet(std::move(judet)), m_token(std::move(token)), m_cnp(std::move(cnp))
{
}

std::shared_ptr<CadreApiService> CadreApiService::make(ApiService &api, QString judet,
                                                       std::optional<QString> token, std::optional<QString> cnp)
{
    return std::make_shared<CadreApiService>(Passkey(), api, std::move(judet), std::move(token), std::move(cnp));
}

std::shared_ptr<CadreApiService> CadreApiService::create(AppContext &context)
{
    const std::optional<UserSession> &session = context.auth().session();
    if (!session)
        return make(context.api(), QString::fromLatin1(constants::kDefaultJudet), std::nullopt, std::nullopt);
    return make(context.api(), session->judetCod, session->token, session->cnp);
}

HttpClient CadreApiService::shared() const
{
    return bound(m_api.activeDio());
}

RequestIdentity CadreApiService::identity() const
{
    return RequestIdentity{m_judet, m_cnp, m_token};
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
    return bound(m_api.scriptClient(kCadreFolder + script, identity()));
}

// --- transport ----------------------------------------------------------------
//
// Every coroutine of the service holds `self` before its first suspension:
// the service lives until the call ends even when every caller has dropped
// it (a sign-out rebuilds the services while a write is under way).

namespace {

std::optional<QByteArray> jsonBytes(const std::optional<QJsonObject> &body)
{
    if (!body)
        return std::nullopt;
    return QJsonDocument(*body).toJson(QJsonDocument::Compact);
}

} // namespace

QCoro::Task<HttpResponse> CadreApiService::send(HttpClient client, QByteArray method, QueryItems query,
                                                std::optional<QJsonObject> body)
{
    const QString noPath;
    const std::optional<QByteArray> bytes = jsonBytes(body);
    HttpResponse response = co_await client.send(std::move(method), noPath, std::move(query), bytes);
    co_return response;
}

QCoro::Task<QJsonObject> CadreApiService::getApi(QueryItems query)
{
    const Self self = shared_from_this();
    const HttpClient client = shared();
    const HttpResponse response = co_await send(client, kGet, std::move(query), std::nullopt);
    QJsonObject reply = envelope::whole(response);
    co_return reply;
}

QCoro::Task<HttpResponse> CadreApiService::sendApi(QByteArray method, QueryItems query,
                                                   std::optional<QJsonObject> body)
{
    const Self self = shared_from_this();
    const HttpClient client = shared();
    HttpResponse response = co_await send(client, std::move(method), std::move(query), std::move(body));
    co_return response;
}

QCoro::Task<QJsonObject> CadreApiService::sendScript(QString script, QByteArray method, QueryItems query,
                                                     std::optional<QJsonObject> body, EmptyBody empty)
{
    const Self self = shared_from_this();
    const HttpClient client = scriptClient(script);
    const HttpResponse response = co_await send(client, std::move(method), std::move(query), std::move(body));
    QJsonObject reply = empty == EmptyBody::Fails ? envelope::whole(response) : envelope::wholeOrEmpty(response);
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
    const Self self = shared_from_this();
    // A refusal that still carries classes lists them; one without them
    // reports the server's message.
    const QueryItems params = query(QStringLiteral("classes"));
    const QJsonObject reply = co_await getApi(params);
    if (envelope::isRefused(reply) && !reply.value(kData).isObject())
        throw MessageError(messageOr(reply, kDateNeincarcate));
    QList<ClassRoom> classes = reading::listOf<ClassRoom>(envelope::listPayload(reply, QStringLiteral("classes")));
    co_return classes;
}

QCoro::Task<QList<Subject>> CadreApiService::getSubjects()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("subjects"));
    const QJsonObject reply = co_await getApi(params);
    QList<Subject> subjects;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        subjects = reading::listOf<Subject>(envelope::listPayload(reply, QStringLiteral("subjects")));
    co_return subjects;
}

QCoro::Task<QList<Student>> CadreApiService::getStudents(int anull, int idUnitSc, int judetId, int numarClasa)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("students"), studentsQuery(anull, idUnitSc, judetId, numarClasa));
    const QJsonObject reply = co_await getApi(params);
    QList<Student> students;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        students = reading::listOf<Student>(envelope::listPayload(reply, QStringLiteral("students")));
    co_return students;
}

QCoro::Task<QList<GradeValue>> CadreApiService::getGradeValues()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("grade_values"));
    const QJsonObject reply = co_await getApi(params);
    QList<GradeValue> values;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        values = reading::listOf<GradeValue>(envelope::listPayload(reply, QStringLiteral("grade_values")));
    co_return values;
}

// --- api.php: the teacher's grade-book subjects ----------------------------------

QCoro::Task<QList<DisciplinaCatalog>> CadreApiService::getDiscipline()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("discipline"));
    const QJsonObject reply = co_await getApi(params);
    QList<DisciplinaCatalog> discipline;
    if (isOk(reply))
        discipline = reading::listOf<DisciplinaCatalog>(envelope::listPayload(reply, QStringLiteral("discipline")));
    co_return discipline;
}

QCoro::Task<DisciplinaCatalog> CadreApiService::addDisciplina(QString denumire)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("discipline"));
    const QJsonObject payload = withAuth(disciplinaBody(denumire));
    const HttpResponse response = co_await sendApi(kPost, params, payload);
    const QJsonObject reply = envelope::whole(response);
    raiseUnlessOk(reply, kEroareAdaugareDisciplina);
    DisciplinaCatalog created = DisciplinaCatalog::fromJson(envelope::objectPayload(reply));
    co_return created;
}

QCoro::Task<> CadreApiService::updateDisciplina(int id, std::optional<QString> denumire, std::optional<int> valid)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("discipline"), one(QStringLiteral("id"), id));
    const QJsonObject payload = withAuth(disciplinaUpdateBody(denumire, valid));
    const HttpResponse response = co_await sendApi(kPut, params, payload);
    raiseUnlessOk(envelope::whole(response), kEroareActualizareDisciplina);
}

QCoro::Task<> CadreApiService::deleteDisciplina(int id)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("discipline"), one(QStringLiteral("id"), id));
    const HttpResponse response = co_await sendApi(kDelete, params, std::nullopt);
    raiseUnlessOk(envelope::whole(response), kEroareStergereDisciplina);
}

// --- api.php: grades and absences ------------------------------------------------

QCoro::Task<QList<Grade>> CadreApiService::getGrades(int idEleviSiiir)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("grades"), one(QStringLiteral("id_elevi_siiir"), idEleviSiiir));
    const QJsonObject reply = co_await getApi(params);
    QList<Grade> grades;
    raiseIfRefused(reply, kDateNeincarcate);
    if (isOk(reply))
        grades = reading::listOf<Grade>(envelope::listPayload(reply, QStringLiteral("grades")));
    co_return grades;
}

QCoro::Task<std::optional<int>> CadreApiService::addGrade(int idEleviSiiir, int disciplina, int nota, QString data)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("grades"));
    const QJsonObject fields = withAuth(gradeBody(idEleviSiiir, disciplina, nota, data));
    const HttpResponse response = co_await sendApi(kPost, params, fields);
    const QJsonObject reply = envelope::whole(response);
    raiseIfRefused(reply, kNotaNeadaugata);
    co_return json::toOptionalInt(envelope::objectPayload(reply).value(QStringLiteral("id_note_catalog")));
}

QCoro::Task<> CadreApiService::updateGrade(int id, int nota, QString data)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("grades"), one(QStringLiteral("id"), id));
    const QJsonObject payload = withAuth(gradeUpdateBody(nota, data));
    const HttpResponse response = co_await sendApi(kPut, params, payload);
    raiseIfRefused(envelope::wholeOrEmpty(response), kNotaNeactualizata);
}

QCoro::Task<> CadreApiService::deleteGrade(int id)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("grades"), one(QStringLiteral("id"), id));
    const HttpResponse response = co_await sendApi(kDelete, params, std::nullopt);
    raiseIfRefused(envelope::wholeOrEmpty(response), kNotaNestearsa);
}

QCoro::Task<AbsenceSummary> CadreApiService::getAbsences(int idEleviSiiir)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("absences"), one(QStringLiteral("id_elevi_siiir"), idEleviSiiir));
    const QJsonObject reply = co_await getApi(params);
    AbsenceSummary summary = absenceSummary(reply);
    co_return summary;
}

QCoro::Task<std::optional<int>> CadreApiService::addAbsence(int idEleviSiiir, int disciplina)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("absences"));
    const QJsonObject fields = withAuth(absenceBody(idEleviSiiir, disciplina));
    const HttpResponse response = co_await sendApi(kPost, params, fields);
    const QJsonObject reply = envelope::whole(response);
    raiseIfRefused(reply, kAbsentaNeadaugata);
    co_return json::toOptionalInt(envelope::objectPayload(reply).value(QStringLiteral("id_absenta")));
}

QCoro::Task<> CadreApiService::deleteAbsence(int id)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("absences"), one(QStringLiteral("id"), id));
    const HttpResponse response = co_await sendApi(kDelete, params, std::nullopt);
    raiseIfRefused(envelope::wholeOrEmpty(response), kAbsentaNestearsa);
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

QCoro::Task<AllGrades> CadreApiService::getStudentAllGrades(int idEleviSiiir)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("student_all_grades"),
                                    one(QStringLiteral("id_elevi_siiir"), idEleviSiiir));
    const QJsonObject reply = co_await getApi(params);
    raiseIfRefused(reply, kDateNeincarcate);
    AllGrades grades;
    if (isOk(reply))
        grades = AllGrades::fromJson(envelope::objectPayload(reply));
    co_return grades;
}

QCoro::Task<StatisticiClasa> CadreApiService::getStatisticiClasa(int anull, int idUnitSc, int judetId, int numarClasa,
                                                                int idDisciplina)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("statistici_clasa"),
                                    statisticiQuery(anull, idUnitSc, judetId, numarClasa, idDisciplina));
    const QJsonObject reply = co_await getApi(params);
    // A refusal is a failure, not an empty result.
    raiseIfRefused(reply, kDateNeincarcate);
    StatisticiClasa statistici = StatisticiClasa::fromJson(envelope::objectPayload(reply));
    co_return statistici;
}

QCoro::Task<ProgresElev> CadreApiService::getStudentProgress(int idEleviSiiir, int idDisciplina)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("student_progress"), progressQuery(idEleviSiiir, idDisciplina));
    const QJsonObject reply = co_await getApi(params);
    raiseUnlessOk(reply, kEroareProgres);
    ProgresElev progres = ProgresElev::fromJson(envelope::objectPayload(reply));
    co_return progres;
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

QCoro::Task<ProfilCadru> CadreApiService::getProfile()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("profile"));
    const QJsonObject reply = co_await getApi(params);
    raiseUnlessOk(reply, kEroare);
    ProfilCadru profil = ProfilCadru::fromJson(envelope::objectPayload(reply));
    co_return profil;
}

QCoro::Task<QString> CadreApiService::updateEmail(QString email)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("profile"));
    const QJsonObject payload = emailBody(email, m_judet);
    const HttpResponse response = co_await sendApi(kPut, params, payload);
    const QJsonObject reply = envelope::whole(response);
    raiseUnlessOk(reply, kEroare);
    QString message = messageOr(reply, kEmailActualizat);
    co_return message;
}

QCoro::Task<QString> CadreApiService::changePassword(QString parolaVeche, QString parolaNoua)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("change_password"));
    const QJsonObject payload = passwordBody(parolaVeche, parolaNoua, m_judet);
    const HttpResponse response = co_await sendApi(kPost, params, payload);
    const QJsonObject reply = envelope::whole(response);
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

QCoro::Task<DiriginteStatus> CadreApiService::checkDiriginte()
{
    const Self self = shared_from_this();
    const QueryItems params = judetOnly(m_judet);
    const QJsonObject reply = co_await sendScript(kDiriginte, kGet, params, std::nullopt);
    DiriginteStatus status = DiriginteStatus::fromJson(reply);
    co_return status;
}

QCoro::Task<AbsenteNemotivate> CadreApiService::getAbsenteNemotivate()
{
    const Self self = shared_from_this();
    const QueryItems params = judetOnly(m_judet);
    const QJsonObject reply = co_await sendScript(kAbsenteNemotivate, kGet, params, std::nullopt);
    // A refusal is not an empty class: its message reaches the screen.
    raiseIfRefused(reply, kDateNeincarcate);
    AbsenteNemotivate absente = AbsenteNemotivate::fromJson(reply);
    co_return absente;
}

QCoro::Task<> CadreApiService::motiveazaAbsente(QList<int> ids)
{
    const Self self = shared_from_this();
    const QueryItems params = judetOnly(m_judet);
    const QJsonObject payload = motivareBody(ids);
    const QJsonObject reply = co_await sendScript(kMotiveazaAbsenta, kPut, params, payload);
    raiseIfRefused(reply, kAbsenteNemotivateText);
}

// --- class master: pupils and record book -----------------------------------------

QCoro::Task<QList<ElevClasa>> CadreApiService::getEleviClasa()
{
    const Self self = shared_from_this();
    QueryItems q = judetOnly(m_judet);
    add(q, QStringLiteral("all"), QStringLiteral("1"));
    addToken(q, m_token);
    const QJsonObject reply = co_await sendScript(kEleviClasa, kGet, q, std::nullopt);
    QList<ElevClasa> elevi = reading::listOf<ElevClasa>(reply, "elevi");
    co_return elevi;
}

QCoro::Task<CarnetElev> CadreApiService::getCarnetElev(int idEleviSiiir)
{
    const Self self = shared_from_this();
    QueryItems q = judetOnly(m_judet);
    add(q, QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    addToken(q, m_token);
    const QJsonObject reply = co_await sendScript(kCarnetElev, kGet, q, std::nullopt);
    CarnetElev carnet = CarnetElev::fromJson(reply);
    co_return carnet;
}

// --- class master: registers -----------------------------------------------------

QCoro::Task<QJsonArray> CadreApiService::getDiriginteList(QString action)
{
    const Self self = shared_from_this();
    QueryItems q = query(action);
    addToken(q, m_token);
    const QJsonObject reply = co_await sendScript(kDiriginteDate, kGet, q, std::nullopt);
    raiseIfRefused(reply, kDateNeincarcate);
    QJsonArray elevi = envelope::listFromDataOrReply(reply, kElevi);
    co_return elevi;
}

QCoro::Task<QString> CadreApiService::saveDiriginte(QString action, QJsonObject row)
{
    const Self self = shared_from_this();
    // A county typed by the user (the pupil's address) stays in the body; the
    // county code travels in the query and in X-Judet.
    if (!row.contains(kJudet))
        row.insert(kJudet, m_judet);
    if (m_token)
        row.insert(kToken, *m_token);
    // The reply is shown ("Salvat" when it has no message): an empty body is
    // no confirmation.
    const QueryItems params = query(action);
    const QJsonObject reply = co_await sendScript(kDiriginteDate, kPost, params, row, EmptyBody::Fails);
    raiseIfRefused(reply, kDateNesalvate);
    QString message = messageOr(reply, kSalvat);
    co_return message;
}

QCoro::Task<QList<AdresaElev>> CadreApiService::getDiriginteAdrese()
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("adrese");
    const QJsonArray rows = co_await getDiriginteList(actionName);
    co_return reading::listOf<AdresaElev>(rows);
}

QCoro::Task<QList<RegistruElev>> CadreApiService::getDiriginteRegistru()
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("registru");
    const QJsonArray rows = co_await getDiriginteList(actionName);
    co_return reading::listOf<RegistruElev>(rows);
}

QCoro::Task<QList<ContactElev>> CadreApiService::getDiriginteContacte()
{
    const Self self = shared_from_this();
    const QString actionName = QStringLiteral("contacte");
    const QJsonArray rows = co_await getDiriginteList(actionName);
    co_return reading::listOf<ContactElev>(rows);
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

QCoro::Task<QString> CadreApiService::saveDiriginteAdresa(const AdresaElev &pupil, const QHash<QString, QString> &typed)
{
    return saveDiriginteAdresa(pupil.corpSalvare(typed));
}

QCoro::Task<QString> CadreApiService::saveDiriginteRegistru(const RegistruElev &pupil, const QString &numar,
                                                            const QString &volumul, const QString &pagina)
{
    return saveDiriginteRegistru(pupil.corpSalvare(numar, volumul, pagina));
}

QCoro::Task<QString> CadreApiService::saveDiriginteContact(const ContactElev &pupil, const QString &telefon,
                                                           const QString &email, bool primesc)
{
    return saveDiriginteContact(pupil.corpSalvare(telefon, email, primesc));
}

// --- grade-book header and column order -------------------------------------------

namespace {

// data when the reply is ok and holds it; otherwise the reply itself
// (catalog_ordine.php sends some lists beside `data`).
QJsonObject catalogPayload(const QJsonObject &reply)
{
    if (isOk(reply) && envelope::hasData(reply))
        return envelope::objectPayload(reply);
    return reply;
}

} // namespace

QCoro::Task<CatalogOrdine> CadreApiService::getCatalogOrdine()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("get_catalog"));
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kGet, params, std::nullopt);
    // A refusal is not a missing header: it must not invite writing one.
    raiseIfRefused(reply, kDateNeincarcate);
    CatalogOrdine catalog;
    if (isOk(reply) && envelope::hasData(reply))
        catalog = CatalogOrdine::fromJson(envelope::objectPayload(reply));
    co_return catalog;
}

QCoro::Task<CatalogLookups> CadreApiService::getCatalogOrdineLookups()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("lookups"));
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kGet, params, std::nullopt);
    CatalogLookups lookups = CatalogLookups::fromJson(catalogPayload(reply));
    co_return lookups;
}

QCoro::Task<QList<CadruDisciplina>> CadreApiService::getCatalogOrdineCadreDiscipline()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("cadre_discipline"));
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kGet, params, std::nullopt);
    const QJsonArray list = json::arrayOf(catalogPayload(reply).value(QStringLiteral("cadre_discipline")));
    QList<CadruDisciplina> rows = reading::listOf<CadruDisciplina>(list);
    co_return rows;
}

QCoro::Task<QString> CadreApiService::saveCatalog(QString action, QJsonObject body)
{
    const Self self = shared_from_this();
    // The header's own county text stays; the county code travels in the
    // query and in X-Judet.
    if (!body.contains(kJudet))
        body.insert(kJudet, m_judet);
    const QueryItems params = query(action);
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kPost, params, body, EmptyBody::Fails);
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

QCoro::Task<QString> CadreApiService::saveCatalogHeader(const CatalogHeader &typed, const DiriginteInfo &info)
{
    return saveCatalogHeader(headerBody(typed, info));
}

QCoro::Task<QString> CadreApiService::saveCatalogProfesor(const ColoanaTexts &texts,
                                                          const std::optional<ProfesorColoana> &row,
                                                          const std::optional<CatalogHeader> &header)
{
    return saveCatalogProfesor(coloanaBody(texts, row, header));
}

QCoro::Task<QString> CadreApiService::deleteCatalogProfesor(int id)
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("delete_profesor"));
    const QJsonObject payload = idBody(id);
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kPost, params, payload, EmptyBody::Fails);
    raiseIfRefused(reply, kRandNesters);
    QString message = messageOr(reply, kSters);
    co_return message;
}

QCoro::Task<CatalogOrdinePdf> CadreApiService::getCatalogOrdinePdf()
{
    const Self self = shared_from_this();
    const QueryItems params = query(QStringLiteral("get_pdf"));
    const QJsonObject reply = co_await sendScript(kCatalogOrdine, kGet, params, std::nullopt);
    CatalogOrdinePdf pdf = pdfState(reply);
    co_return pdf;
}

// --- observations ----------------------------------------------------------------

QCoro::Task<QList<Observatie>> CadreApiService::getObservatii(QString elevCnp)
{
    const Self self = shared_from_this();
    QJsonObject body = observatiiBody(QStringLiteral("get_observatii"));
    body.insert(QStringLiteral("elev_cnp"), elevCnp);
    const QueryItems noQuery;
    const QJsonObject reply = co_await sendScript(kObservatii, kPost, noQuery, body);
    QList<Observatie> list;
    if (isOk(reply)) {
        const QJsonValue data = reply.value(kData);
        if (!data.isArray())
            envelope::badShape(QStringLiteral("observations are not a list"));
        list = Observatie::listFromJson(data.toArray());
    }
    co_return list;
}

QCoro::Task<> CadreApiService::addObservatie(ObservatieNoua observatie)
{
    const Self self = shared_from_this();
    const QueryItems noQuery;
    const QJsonObject payload = observatieNouaBody(observatie);
    const QJsonObject reply = co_await sendScript(kObservatii, kPost, noQuery, payload);
    raiseUnlessOk(reply, kEroareServer);
}

QCoro::Task<> CadreApiService::deleteObservatie(int observatieId)
{
    const Self self = shared_from_this();
    QJsonObject body = observatiiBody(QStringLiteral("delete_observatie"));
    body.insert(QStringLiteral("observatie_id"), observatieId);
    const QueryItems noQuery;
    const QJsonObject reply = co_await sendScript(kObservatii, kPost, noQuery, body);
    raiseUnlessOk(reply, kEroareServer);
}

} // namespace zentrix::cadre
