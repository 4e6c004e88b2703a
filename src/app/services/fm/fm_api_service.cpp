// The record-sheet actions of the main back end (fm_*).
#include "services/fm/fm_api_service.h"

#include "core/app_context.h"
#include "services/fm/fm_brute_processor.h"

#include "core/envelope.h"
#include "core/json.h"
#include "models/fm/fm_reading.h"
#include "services/fm/foaie_matricola_pdf_service.h"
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

// A deletion is done only when the server confirmed it (a missing flag
// means no): its reason, else kStergereEsuata, when it did not.
void raiseUnlessConfirmed(const HttpResponse &response)
{
    envelope::raiseUnlessConfirmed(envelope::whole(response), kStergereEsuata, kServerError);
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

// The objects of a list read as records; other elements skipped.
template <typename T>
QList<T> recordsOf(const QJsonArray &array)
{
    QList<T> out;
    for (const QJsonValue &v : array)
        if (v.isObject())
            out.append(T::fromJson(v.toObject()));
    return out;
}

// data.<key> of a write's reply as a number (0 when missing).
qint64 idUnderData(const QJsonObject &data, const QString &key)
{
    return zentrix::json::toInt64(data.value(key), 0);
}

// For a grade-book pupil the plan's master holds the registry fields only;
// the empty primary document adds the pupil's name.
QJsonObject emptyPrimaryMaster(const CrearePlan &plan)
{
    QJsonObject master = plan.master();
    master.insert(QStringLiteral("numele_prenumele"), plan.numeComplet);
    return master;
}

} // namespace

QJsonObject CrearePlan::master() const
{
    QJsonObject fields{{QStringLiteral("cnp"), QJsonValue(cnp)},
                       {QStringLiteral("nr_registru"), reading::valueOrNull(nrRegistru)},
                       {QStringLiteral("data_registru"), reading::valueOrNull(dataRegistru)},
                       {QStringLiteral("adeve_matrico"), adeveMatrico}};
    if (sursa == SursaElev::bazaProprie && elevBaza) {
        fields.insert(QStringLiteral("numele_prenumele"), elevBaza->numeComplet());
        fields.insert(QStringLiteral("tata"), elevBaza->initialaTatalui.value_or(QString()));
        fields.insert(QStringLiteral("data_si_locul_nasterii"), elevBaza->dataSiLoculNasterii());
        fields.insert(QStringLiteral("nationalitatea"), elevBaza->nationalitate.value_or(QString()));
    }
    return fields;
}

QJsonArray CrearePlan::pag1() const
{
    QJsonArray rows;
    if (sursa != SursaElev::bazaProprie || !elevBaza)
        return rows;
    const QString matricol = elevBaza->matricolFormatat();
    if (!matricol.isEmpty())
        rows.append(QJsonObject{{QStringLiteral("ordine"), 1},
                                {QStringLiteral("unitatea"), QStringLiteral("-")},
                                {QStringLiteral("matricol"), matricol},
                                {QStringLiteral("anul_forma"), QStringLiteral("-")},
                                {QStringLiteral("anul_scolar"), QStringLiteral("-")},
                                {QStringLiteral("observatii"), QString()}});
    return rows;
}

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

QCoro::Task<FmListaPage> FmApiService::fmLista(QString nivel, int page, QString q, QString tip)
{
    const Self self = shared_from_this();
    const QueryItems query = listQuery(QStringLiteral("fm_lista"), nivel, page, kFmPerPage, q, tip);
    const HttpResponse response = co_await get(query);
    co_return readFmListaPage(dataObject(response), nivelFromText(nivel));
}

QCoro::Task<FmListaPage> FmApiService::fmListaCombinata(int page, QString q, QString tip)
{
    const Self self = shared_from_this();
    const QueryItems query =
        listQuery(QStringLiteral("fm_lista_combinata"), std::nullopt, page, kFmPerPage, q, tip);
    const HttpResponse response = co_await get(query);
    co_return readFmListaPage(dataObject(response), NivelFM::combinat);
}

QCoro::Task<DocumentComplet> FmApiService::fmObtine(qint64 id, QString nivel)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_obtine"), QStringLiteral("id"), QString::number(id),
                                     QStringLiteral("nivel"), nivel);
    const HttpResponse response = co_await get(query);
    co_return DocumentComplet::fromJson(dataObject(response));
}

QCoro::Task<DocumentComplet> FmApiService::fmObtineCombinat(qint64 cnp)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_obtine_combinat"), QStringLiteral("cnp"), QString::number(cnp));
    const HttpResponse response = co_await get(query);
    co_return FoaieMatricolaPdfService::construiesteCombinat(dataObject(response));
}

QCoro::Task<> FmApiService::fmSterge(qint64 id, QString nivel)
{
    const Self self = shared_from_this();
    const QJsonObject body = deleteBody(id, nivel);
    const QueryItems query = fmQuery(QStringLiteral("fm_sterge"));
    const HttpResponse response = co_await post(body, query);
    raiseUnlessConfirmed(response);
}

QCoro::Task<QList<ElevSearchResult>> FmApiService::fmCautaElev(QString q)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_cauta_elev"), QStringLiteral("q"), q);
    const HttpResponse response = co_await get(query);
    co_return recordsOf<ElevSearchResult>(envelope::listPayload(fmReply(response)));
}

QCoro::Task<QJsonObject> FmApiService::fmBruteData(qint64 cnp)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_brute_data"), QStringLiteral("cnp"), QString::number(cnp));
    const HttpResponse response = co_await get(query);
    co_return dataObject(response);
}

QCoro::Task<qint64> FmApiService::fmInsertBrut(QString nivel, QJsonObject master, QJsonArray pag1,
                                                  QJsonArray discipline)
{
    const Self self = shared_from_this();
    const QJsonObject body = insertBody(nivel, master, pag1, discipline);
    const QueryItems query = fmQuery(QStringLiteral("fm_insert_brut"));
    const HttpResponse response = co_await post(body, query);
    co_return idUnderData(dataObject(response), QStringLiteral("id"));
}

QCoro::Task<> FmApiService::fmActualizeazaMaster(QJsonObject fields, qint64 id, QString nivel)
{
    const Self self = shared_from_this();
    const QJsonObject body = masterBody(fields, id, nivel);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_master"));
    const HttpResponse response = co_await post(body, query);
    dataObject(response);
}

QCoro::Task<> FmApiService::fmActualizeazaPag1(qint64 cnp, QString nivel, QJsonArray randuri,
                                                        QList<qint64> stergeIds)
{
    const Self self = shared_from_this();
    const QJsonObject body = rowsBody(cnp, nivel, randuri, stergeIds);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_pag1"));
    const HttpResponse response = co_await post(body, query);
    dataObject(response);
}

QCoro::Task<> FmApiService::fmActualizeazaDiscipline(qint64 cnp, QString nivel, QJsonArray randuri,
                                                              QList<qint64> stergeIds)
{
    const Self self = shared_from_this();
    const QJsonObject body = rowsBody(cnp, nivel, randuri, stergeIds);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_discipline"));
    const HttpResponse response = co_await post(body, query);
    dataObject(response);
}

QCoro::Task<DateUnitate> FmApiService::fmDateSuplimentareGet()
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_date_suplimentare_get"));
    const HttpResponse response = co_await get(query);
    co_return DateUnitate::fromJson(dataObject(response));
}

QCoro::Task<DateUnitateSalvate> FmApiService::fmDateSuplimentareSave(QString antet, QString cif, QString director,
                                                            QString minister, QString secretar)
{
    const Self self = shared_from_this();
    const QJsonObject body = unitDataBody(antet, cif, director, minister, secretar);
    const QueryItems query = fmQuery(QStringLiteral("fm_date_suplimentare_save"));
    const HttpResponse response = co_await post(body, query);
    co_return DateUnitateSalvate::fromJson(dataObject(response));
}

QCoro::Task<BazaProprieListaPage> FmApiService::fmBazaLista(int page, QString q)
{
    const Self self = shared_from_this();
    const QueryItems query =
        listQuery(QStringLiteral("fm_baza_lista"), std::nullopt, page, kFmBazaPerPage, q, QString());
    const HttpResponse response = co_await get(query);
    co_return BazaProprieListaPage::fromJson(dataObject(response));
}

QCoro::Task<QList<BazaProprieElev>> FmApiService::fmBazaCauta(QString q)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_cauta"), QStringLiteral("q"), q);
    const HttpResponse response = co_await get(query);
    co_return recordsOf<BazaProprieElev>(listUnderData(response, QStringLiteral("rows")));
}

QCoro::Task<qint64> FmApiService::fmBazaCreeaza(QJsonObject body)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_creeaza"));
    const HttpResponse response = co_await post(body, query);
    co_return idUnderData(dataObject(response), QStringLiteral("id_baza"));
}

QCoro::Task<> FmApiService::fmBazaEditeaza(QJsonObject body)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_editeaza"));
    const HttpResponse response = co_await post(body, query);
    dataObject(response);
}

QCoro::Task<> FmApiService::fmBazaSalveaza(BazaProprieCampuri campuri)
{
    const Self self = shared_from_this();
    const QJsonObject body = campuri.toPayload();
    if (campuri.idBaza)
        co_await fmBazaEditeaza(body);
    else
        co_await fmBazaCreeaza(body);
}

QCoro::Task<> FmApiService::fmBazaSterge(qint64 idBaza)
{
    const Self self = shared_from_this();
    const QJsonObject body = idBody(QStringLiteral("id_baza"), idBaza);
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_sterge"));
    const HttpResponse response = co_await post(body, query);
    raiseUnlessConfirmed(response);
}

QCoro::Task<BazaImportResult> FmApiService::fmBazaImport(QList<ElevDeImportat> elevi)
{
    const Self self = shared_from_this();
    const QJsonObject body = importBody(eleviDeTrimis(elevi));
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_import"));
    const HttpResponse response = co_await post(body, query);
    const QJsonObject data = dataObject(response);
    co_return BazaImportResult::fromJson(data);
}

QCoro::Task<QList<TemplateDisciplineSummary>> FmApiService::fmTemplateLista(std::optional<QString> nivel)
{
    const Self self = shared_from_this();
    const QueryItems query = nivel ? fmQuery(QStringLiteral("fm_template_lista"), QStringLiteral("nivel"), *nivel)
                                   : fmQuery(QStringLiteral("fm_template_lista"));
    const HttpResponse response = co_await get(query);
    const QJsonArray templates = listUnderData(response, QStringLiteral("templates"));
    co_return recordsOf<TemplateDisciplineSummary>(templates);
}

QCoro::Task<TemplateDiscipline> FmApiService::fmTemplateObtine(qint64 idTemplate)
{
    const Self self = shared_from_this();
    const QueryItems query = fmQuery(QStringLiteral("fm_template_obtine"), QStringLiteral("id_template"), QString::number(idTemplate));
    const HttpResponse response = co_await get(query);
    co_return TemplateDiscipline::fromJson(dataObject(response));
}

QCoro::Task<qint64> FmApiService::fmTemplateSalveaza(TemplateDiscipline sablon)
{
    const Self self = shared_from_this();
    const QJsonObject body = sablon.toSavePayload();
    const QueryItems query = fmQuery(QStringLiteral("fm_template_salveaza"));
    const HttpResponse response = co_await post(body, query);
    co_return idUnderData(dataObject(response), QStringLiteral("id_template"));
}

QCoro::Task<> FmApiService::fmTemplateSterge(qint64 idTemplate)
{
    const Self self = shared_from_this();
    const QJsonObject body = idBody(QStringLiteral("id_template"), idTemplate);
    const QueryItems query = fmQuery(QStringLiteral("fm_template_sterge"));
    const HttpResponse response = co_await post(body, query);
    raiseUnlessConfirmed(response);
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
                co_await fmInsertBrut(nivel, plan.master(), plan.pag1(), discipline);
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
        const QString nivel = nivelName(plan.nivel);
        QJsonArray pag1;
        for (const RandPag1 &row : std::as_const(plan.pag1))
            pag1.append(row.toUpdatePayload());
        QJsonArray discipline;
        for (const RandDisciplina &row : std::as_const(plan.discipline))
            discipline.append(row.toUpdatePayload(plan.nivel));
        co_await fmActualizeazaMaster(plan.master.toJson(), plan.id, nivel);
        rezultat.reusite = 1;
        co_await fmActualizeazaPag1(plan.cnp, nivel, pag1, plan.stergePag1);
        rezultat.reusite = 2;
        co_await fmActualizeazaDiscipline(plan.cnp, nivel, discipline, plan.stergeDiscipline);
        rezultat.reusite = 3;
    } catch (...) {
        rezultat.eroare = currentExceptionText();
    }
    co_return rezultat;
}

} // namespace zentrix::fm
