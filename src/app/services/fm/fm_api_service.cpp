// The record-sheet actions of the main back end (fm_*).
#include "services/fm/fm_api_service.h"

#include "core/app_context.h"
#include "services/fm/fm_brute_processor.h"

#include "core/envelope.h"
#include "core/errors.h"

namespace zentrix::fm {

namespace {

const QString kAction = QStringLiteral("action");
const QString kServerError = QStringLiteral("Eroare server");

QueryItems fmQuery(const QString &action)
{
    return {{kAction, action}};
}

// The action and one parameter.
QueryItems fmQuery(const QString &action, const QString &key, const QString &value)
{
    return {{kAction, action}, {key, value}};
}

QueryItems fmQuery(const QString &action, const QString &key1, const QString &value1, const QString &key2,
                   const QString &value2)
{
    return {{kAction, action}, {key1, value1}, {key2, value2}};
}

QJsonObject idBody(const QString &key, qint64 id)
{
    return QJsonObject{{key, QJsonValue(id)}};
}

QJsonObject deleteBody(qint64 id, const QString &nivel)
{
    return QJsonObject{{QStringLiteral("id"), QJsonValue(id)}, {QStringLiteral("nivel"), nivel}};
}

QJsonObject insertBody(const QString &nivel, const QJsonObject &master, const QJsonArray &pag1,
                       const QJsonArray &discipline)
{
    return QJsonObject{{QStringLiteral("nivel"), nivel},
                       {QStringLiteral("master"), master},
                       {QStringLiteral("pag1"), pag1},
                       {QStringLiteral("discipline"), discipline}};
}

QJsonObject importBody(const QJsonArray &elevi)
{
    return QJsonObject{{QStringLiteral("elevi"), elevi}};
}

void addIfGiven(QueryItems &query, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        query.append(qMakePair(key, value));
}

QueryItems listQuery(const QString &action, const std::optional<QString> &nivel, int page, int perPage,
                     const QString &q, const QString &tip)
{
    QueryItems query = fmQuery(action);
    if (nivel)
        query.append(qMakePair(QStringLiteral("nivel"), *nivel));
    query.append(qMakePair(QStringLiteral("page"), QString::number(page)));
    query.append(qMakePair(QStringLiteral("per_page"), QString::number(perPage)));
    addIfGiven(query, QStringLiteral("q"), q);
    addIfGiven(query, QStringLiteral("tip"), tip);
    return query;
}

// The reply as an object; a `success` that is present and not true is the
// server's refusal, raised with its message (a missing flag means success).
QJsonObject fmReply(const HttpResponse &response)
{
    const QJsonObject reply = envelope::whole(response);
    envelope::raiseUnlessAccepted(reply, kServerError);
    return reply;
}

QJsonObject dataObject(const HttpResponse &response)
{
    return envelope::objectPayload(fmReply(response));
}

// A deletion's answer: `success` as a boolean (false when missing or null).
// A refusal that gives the server's reason raises it; one without a reason
// is false, which the screens report as a failed deletion.
bool confirmed(const HttpResponse &response)
{
    const QJsonObject reply = envelope::whole(response);
    switch (envelope::flagOf(reply)) {
    case envelope::Flag::Missing:
        return false;
    case envelope::Flag::True:
        return true;
    case envelope::Flag::Other:
        // Another type than a boolean is no answer a deletion gives.
        envelope::raise(reply, kServerError);
    case envelope::Flag::False:
        break;
    }
    if (const std::optional<QString> reason = envelope::message(reply))
        throw ServiceError(*reason);
    return false;
}

// data.<key> as a list: empty when data or the key is missing; raises when
// data is not an object or the value is not a list.
QJsonArray listUnderData(const HttpResponse &response, const QString &key)
{
    const QJsonObject reply = fmReply(response);
    if (!envelope::hasData(reply))
        return {};
    return envelope::listPayload(reply, key);
}

QJsonArray idList(const QList<qint64> &ids)
{
    QJsonArray out;
    for (const qint64 id : ids)
        out.append(QJsonValue(id));
    return out;
}

QJsonObject rowsBody(qint64 cnp, const QString &nivel, const QJsonArray &randuri, const QList<qint64> &stergeIds)
{
    return QJsonObject{{QStringLiteral("nivel"), nivel},
                       {QStringLiteral("cnp"), QJsonValue(cnp)},
                       {QStringLiteral("randuri"), randuri},
                       {QStringLiteral("sterge_ids"), idList(stergeIds)}};
}

QJsonObject masterBody(const QJsonObject &fields, qint64 id, const QString &nivel)
{
    QJsonObject body{{QStringLiteral("id"), QJsonValue(id)}, {QStringLiteral("nivel"), nivel}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QJsonObject unitDataBody(const QString &antet, const QString &cif, const QString &director,
                         const QString &minister, const QString &secretar)
{
    return QJsonObject{{QStringLiteral("director"), director},
                       {QStringLiteral("secretar"), secretar},
                       {QStringLiteral("antet"), antet},
                       {QStringLiteral("minister"), minister},
                       {QStringLiteral("cif"), cif}};
}

QList<QJsonObject> objectsCopied(const QJsonArray &array)
{
    QList<QJsonObject> out;
    out.reserve(array.size());
    for (const QJsonValue &v : array)
        out.append(v.toObject());
    return out;
}

// For a grade-book pupil the plan's master holds the registry fields only;
// the empty primary document adds the pupil's name.
QJsonObject emptyPrimaryMaster(const CrearePlan &plan)
{
    QJsonObject master = plan.master;
    master.insert(QStringLiteral("numele_prenumele"), plan.numeComplet);
    return master;
}

} // namespace

FmApiService::FmApiService(Passkey, ApiService &api) : m_api(api) {}

std::shared_ptr<FmApiService> FmApiService::make(ApiService &api)
{
    return std::make_shared<FmApiService>(Passkey(), api);
}

std::shared_ptr<FmApiService> FmApiService::create(AppContext &context)
{
    return make(context.api());
}

HttpClient FmApiService::client() const
{
    return bound(m_api.mainClient());
}

QCoro::Task<HttpResponse> FmApiService::get(QueryItems query)
{
    const Self self = shared_from_this();
    const HttpClient http = client();
    const QString path;
    co_return co_await http.get(path, query);
}

QCoro::Task<HttpResponse> FmApiService::post(QJsonObject body, QueryItems query)
{
    const Self self = shared_from_this();
    const HttpClient http = client();
    const QString path;
    co_return co_await http.postJson(path, body, query);
}

QCoro::Task<QJsonObject> FmApiService::fmLista(QString nivel, int page, QString q, QString tip)
{
    const Self self = shared_from_this();
    const QueryItems query = listQuery(QStringLiteral("fm_lista"), nivel, page, kFmPerPage, q, tip);
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmListaCombinata(int page, QString q, QString tip)
{
    const Self self = shared_from_this();
    const QueryItems query =
        listQuery(QStringLiteral("fm_lista_combinata"), std::nullopt, page, kFmPerPage, q, tip);
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmObtine(qint64 id, QString nivel)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_obtine"), QStringLiteral("id"), QString::number(id),
                                     QStringLiteral("nivel"), nivel);
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmObtineCombinat(qint64 cnp)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_obtine_combinat"), QStringLiteral("cnp"), QString::number(cnp));
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<bool> FmApiService::fmSterge(qint64 id, QString nivel)
{
    const Self self = shared_from_this();
    const QJsonObject body = deleteBody(id, nivel);
    const QueryItems query = fmQuery(QStringLiteral("fm_sterge"));
    const HttpResponse response = co_await post(body, query);
    co_return confirmed(response);
}

QCoro::Task<QJsonArray> FmApiService::fmCautaElev(QString q)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_cauta_elev"), QStringLiteral("q"), q);
    const HttpResponse response = co_await get(query);
    co_return envelope::listPayload(fmReply(response));
}

QCoro::Task<QJsonObject> FmApiService::fmBruteData(qint64 cnp)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_brute_data"), QStringLiteral("cnp"), QString::number(cnp));
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmInsertBrut(QString nivel, QJsonObject master, QJsonArray pag1,
                                                  QJsonArray discipline)
{
    const Self self = shared_from_this();
    const QJsonObject body = insertBody(nivel, master, pag1, discipline);
    const QueryItems query = fmQuery(QStringLiteral("fm_insert_brut"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmActualizeazaMaster(QJsonObject fields, qint64 id, QString nivel)
{
    const Self self = shared_from_this();
    const QJsonObject body = masterBody(fields, id, nivel);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_master"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmActualizeazaPag1(qint64 cnp, QString nivel, QJsonArray randuri,
                                                        QList<qint64> stergeIds)
{
    const Self self = shared_from_this();
    const QJsonObject body = rowsBody(cnp, nivel, randuri, stergeIds);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_pag1"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmActualizeazaDiscipline(qint64 cnp, QString nivel, QJsonArray randuri,
                                                              QList<qint64> stergeIds)
{
    const Self self = shared_from_this();
    const QJsonObject body = rowsBody(cnp, nivel, randuri, stergeIds);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_discipline"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmDateSuplimentareGet()
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_date_suplimentare_get"));
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmDateSuplimentareSave(QString antet, QString cif, QString director,
                                                            QString minister, QString secretar)
{
    const Self self = shared_from_this();
    const QJsonObject body = unitDataBody(antet, cif, director, minister, secretar);
    const QueryItems query = fmQuery(QStringLiteral("fm_date_suplimentare_save"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmBazaLista(int page, QString q)
{
    const Self self = shared_from_this();
    const QueryItems query =
        listQuery(QStringLiteral("fm_baza_lista"), std::nullopt, page, kFmBazaPerPage, q, QString());
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<QJsonArray> FmApiService::fmBazaCauta(QString q)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_cauta"), QStringLiteral("q"), q);
    const HttpResponse response = co_await get(query);
    co_return listUnderData(response, QStringLiteral("rows"));
}

QCoro::Task<QJsonObject> FmApiService::fmBazaCreeaza(QJsonObject body)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_creeaza"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmBazaEditeaza(QJsonObject body)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_editeaza"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<bool> FmApiService::fmBazaSterge(qint64 idBaza)
{
    const Self self = shared_from_this();
    const QJsonObject body = idBody(QStringLiteral("id_baza"), idBaza);
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_sterge"));
    const HttpResponse response = co_await post(body, query);
    co_return confirmed(response);
}

QCoro::Task<BazaImportResult> FmApiService::fmBazaImport(QJsonArray elevi)
{
    const Self self = shared_from_this();
    const QJsonObject body = importBody(elevi);
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_import"));
    const HttpResponse response = co_await post(body, query);
    const QJsonObject data = dataObject(response);
    co_return BazaImportResult::fromJson(data);
}

QCoro::Task<QList<QJsonObject>> FmApiService::fmTemplateLista(std::optional<QString> nivel)
{
    const Self self = shared_from_this();
    const QueryItems query = nivel ? fmQuery(QStringLiteral("fm_template_lista"), QStringLiteral("nivel"), *nivel)
                                   : fmQuery(QStringLiteral("fm_template_lista"));
    const HttpResponse response = co_await get(query);
    const QJsonArray templates = listUnderData(response, QStringLiteral("templates"));
    co_return objectsCopied(templates);
}

QCoro::Task<QJsonObject> FmApiService::fmTemplateObtine(qint64 idTemplate)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_template_obtine"), QStringLiteral("id_template"), QString::number(idTemplate));
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> FmApiService::fmTemplateSalveaza(QJsonObject body)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_template_salveaza"));
    const HttpResponse response = co_await post(body, query);
    co_return dataObject(response);
}

QCoro::Task<bool> FmApiService::fmTemplateSterge(qint64 idTemplate)
{
    const Self self = shared_from_this();
    const QJsonObject body = idBody(QStringLiteral("id_template"), idTemplate);
    const QueryItems query = fmQuery(QStringLiteral("fm_template_sterge"));
    const HttpResponse response = co_await post(body, query);
    co_return confirmed(response);
}

QCoro::Task<CreareRezultat> FmApiService::creeazaDocument(CrearePlan plan)
{
    const Self self = shared_from_this();
    CreareRezultat rezultat;
    try {
        if (!plan.documentCreat) {
            const QString nivel = nivelName(plan.nivel);
            if (plan.sursa == SursaElev::zentrix) {
                const QJsonObject raw = co_await fmBruteData(plan.cnp);
                const QJsonObject out =
                    FmBruteProcessor(raw, plan.nivel, plan.nrRegistru, plan.dataRegistru, plan.adeveMatrico)
                        .proceseaza();
                const QJsonObject master = out.value(QStringLiteral("master")).toObject();
                const QJsonArray pag1 = out.value(QStringLiteral("pag1")).toArray();
                const QJsonArray discipline = out.value(QStringLiteral("discipline")).toArray();
                co_await fmInsertBrut(nivel, master, pag1, discipline);
            } else {
                const QJsonArray discipline;
                co_await fmInsertBrut(nivel, plan.master, plan.pag1, discipline);
            }
            rezultat.documentCreat = true;
        }
        if (plan.primarGol) {
            const QString primar = QStringLiteral("primar");
            const QJsonObject master = emptyPrimaryMaster(plan);
            const QJsonArray none;
            co_await fmInsertBrut(primar, master, none, none);
            rezultat.primarCreat = true;
        }
    } catch (...) {
        rezultat.eroare = std::current_exception();
    }
    co_return rezultat;
}

QCoro::Task<SalvareRezultat> FmApiService::salveazaDocument(SalvarePlan plan)
{
    const Self self = shared_from_this();
    SalvareRezultat rezultat;
    try {
        co_await fmActualizeazaMaster(plan.master, plan.id, plan.nivel);
        rezultat.reusite = 1;
        co_await fmActualizeazaPag1(plan.cnp, plan.nivel, plan.pag1, plan.stergePag1);
        rezultat.reusite = 2;
        co_await fmActualizeazaDiscipline(plan.cnp, plan.nivel, plan.discipline, plan.stergeDiscipline);
        rezultat.reusite = 3;
    } catch (...) {
        rezultat.eroare = currentExceptionText();
    }
    co_return rezultat;
}

} // namespace zentrix::fm
