#include "services/teste/chestionare_api_service.h"

#include "core/api_service.h"
#include "core/app_context.h"
#include "core/envelope.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace zentrix::teste {

namespace {

const QString kData = QStringLiteral("data");

QJsonObject action(const QString &name)
{
    QJsonObject body;
    body.insert(QStringLiteral("action"), name);
    return body;
}

QJsonObject action(const QString &name, const QString &key, int id)
{
    QJsonObject body = action(name);
    body.insert(key, id);
    return body;
}

QJsonObject named(const QString &name, const QString &key, int id, const QString &denumire)
{
    QJsonObject body = action(name, key, id);
    body.insert(QStringLiteral("denumire"), denumire);
    return body;
}

QJsonObject addDisciplinaBody(const QString &denumire)
{
    QJsonObject body = action(QStringLiteral("add_disciplina"));
    body.insert(QStringLiteral("denumire"), denumire);
    return body;
}

QJsonObject updateChestionarBody(int chestionarId, const QString &titlu, const std::optional<QString> &descriere)
{
    QJsonObject body = action(QStringLiteral("update_chestionar"), QStringLiteral("chestionar_id"), chestionarId);
    body.insert(QStringLiteral("titlu"), titlu);
    body.insert(QStringLiteral("descriere"), descriere ? QJsonValue(*descriere) : QJsonValue(QJsonValue::Null));
    return body;
}

QJsonObject intrebareBody(const QString &name, const QString &key, int id, const QString &enunt,
                          const QString &tipIntrebare, double punctaj)
{
    QJsonObject body = action(name, key, id);
    body.insert(QStringLiteral("enunt"), enunt);
    body.insert(QStringLiteral("tip_intrebare"), tipIntrebare);
    body.insert(QStringLiteral("punctaj"), punctaj);
    body.insert(QStringLiteral("obligatorie"), 1);
    return body;
}

QJsonObject optiuneBody(const QString &name, const QString &key, int id, const QString &eticheta, bool esteCorecta,
                        bool necesitaText, const std::optional<double> &punctajSatisfactie,
                        const std::optional<QString> &valoare)
{
    QJsonObject body = action(name, key, id);
    body.insert(QStringLiteral("eticheta"), eticheta);
    body.insert(QStringLiteral("este_corecta"), esteCorecta ? 1 : 0);
    body.insert(QStringLiteral("necesita_text"), necesitaText ? 1 : 0);
    if (punctajSatisfactie)
        body.insert(QStringLiteral("punctaj_satisfactie"), *punctajSatisfactie);
    if (valoare)
        body.insert(QStringLiteral("valoare"), *valoare);
    return body;
}

QJsonObject imagineBody(const QString &name, const QString &key, int id, const QString &base64, const QString &mime,
                        const QString &fileName)
{
    QJsonObject body = action(name, key, id);
    body.insert(QStringLiteral("imagine_base64"), base64);
    body.insert(QStringLiteral("imagine_mime"), mime);
    body.insert(QStringLiteral("imagine_name"), fileName);
    return body;
}

QJsonObject stergeImagineBody(const QString &name, const QString &key, int id)
{
    QJsonObject body = action(name, key, id);
    body.insert(QStringLiteral("delete_imagine"), true);
    return body;
}

QJsonObject genereazaBody(const QString &tema, const QString &nivel, int nrIntrebari, const QString &disciplina,
                          const QString &tipIntrebare)
{
    QJsonObject body = action(QStringLiteral("genereaza"));
    body.insert(QStringLiteral("tema"), tema);
    body.insert(QStringLiteral("nivel"), nivel);
    body.insert(QStringLiteral("nr_intrebari"), nrIntrebari);
    body.insert(QStringLiteral("disciplina"), disciplina);
    body.insert(QStringLiteral("tip_intrebare"), tipIntrebare);
    return body;
}

QJsonObject lansareBody(int chestionarId, const QString &titluAfisat, const QString &notaProfesor,
                        const QString &incepeLa, const QString &expiraLa, bool randomizat, const QString &parola,
                        const QList<ClasaLansare> &clase, const QJsonArray &eleviSelectati)
{
    QJsonArray claseJson;
    for (const ClasaLansare &c : clase)
        claseJson.append(c.toJson());
    QJsonObject body = action(QStringLiteral("lansare_chestionar"), QStringLiteral("chestionar_id"), chestionarId);
    body.insert(QStringLiteral("titlu_afisat"), titluAfisat);
    body.insert(QStringLiteral("nota_profesor"), notaProfesor);
    body.insert(QStringLiteral("incepe_la"), incepeLa);
    body.insert(QStringLiteral("expira_la"), expiraLa);
    body.insert(QStringLiteral("o_singura_incercare"), 1);
    body.insert(QStringLiteral("randomizat"), randomizat ? 1 : 0);
    body.insert(QStringLiteral("parola"), parola);
    body.insert(QStringLiteral("clase"), claseJson);
    body.insert(QStringLiteral("elevi_selectati"), eleviSelectati);
    return body;
}

QJsonObject eleviClasaBody(int idClasa, int anull, int idUnitSc, int idJudet)
{
    QJsonObject body = action(QStringLiteral("get_elevi_clasa"), QStringLiteral("id_clasa"), idClasa);
    body.insert(QStringLiteral("anull"), anull);
    body.insert(QStringLiteral("id_unit_sc"), idUnitSc);
    body.insert(QStringLiteral("id_judet"), idJudet);
    return body;
}

QJsonObject editBody(int trimitereId, const QJsonObject &campuri)
{
    QJsonObject body = action(QStringLiteral("edit_trimitere"), QStringLiteral("trimitere_id"), trimitereId);
    for (auto it = campuri.begin(); it != campuri.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QJsonObject prelungesteBody(int trimitereId, const QString &expiraLa)
{
    QJsonObject body = action(QStringLiteral("prelungeste_trimitere"), QStringLiteral("trimitere_id"), trimitereId);
    body.insert(QStringLiteral("expira_la"), expiraLa);
    return body;
}

QJsonObject rezultateGoale()
{
    QJsonObject empty;
    empty.insert(QStringLiteral("info"), QJsonValue(QJsonValue::Null));
    empty.insert(QStringLiteral("rezultate"), QJsonArray());
    return empty;
}

// A list under the reply: `data` itself (key empty) or `data.<key>`. A value
// that is not a list, or an element that is not an object, fails.
QList<QJsonObject> objects(const QJsonObject &reply, const QString &key = {})
{
    QJsonValue list = reply.value(kData);
    if (!key.isEmpty()) {
        if (!list.isObject())
            envelope::badShape(QStringLiteral("data is not an object"));
        list = list.toObject().value(key);
    }
    if (!list.isArray())
        envelope::badShape(QStringLiteral("the list is missing"));
    QList<QJsonObject> out;
    for (const QJsonValue &v : list.toArray()) {
        if (!v.isObject())
            envelope::badShape(QStringLiteral("a list element is not an object"));
        out.append(v.toObject());
    }
    return out;
}

template <typename T>
QList<T> records(const QJsonObject &reply, const QString &key = {})
{
    QList<T> out;
    for (const QJsonObject &o : objects(reply, key))
        out.append(T::fromJson(o));
    return out;
}

} // namespace

ChestionareApiService::ChestionareApiService(Passkey, ApiService &api, TesteSession session, Timeouts timeouts)
    : m_api(api), m_session(std::move(session)), m_timeouts(timeouts)
{
}

std::shared_ptr<ChestionareApiService> ChestionareApiService::make(ApiService &api, TesteSession session,
                                                                   Timeouts timeouts)
{
    return std::make_shared<ChestionareApiService>(Passkey(), api, std::move(session), timeouts);
}

std::shared_ptr<ChestionareApiService> ChestionareApiService::create(AppContext &context)
{
    return make(context.api(), TesteSession::fromContext(context));
}

// --- transport ----------------------------------------------------------------
//
// Every coroutine holds `self` before its first suspension, so the service
// lives until the call ends even when a sign-out has dropped it.

QCoro::Task<QJsonObject> ChestionareApiService::post(QJsonObject body, int timeoutMs)
{
    const Self self = shared_from_this();
    const HttpClient client = bound(scriptClient(m_api, kScript, m_session, PhaseTimeout{timeoutMs}));
    // Scores are decimals for the server: 1 point goes out as 1.0.
    const QStringList floatingKeys{QStringLiteral("punctaj")};
    // A launch's pupils go out as the server lists a pupil's keys.
    const QList<json::KeyOrder> keyOrders{
        {QStringLiteral("elevi_selectati"),
         {QStringLiteral("cnp"), QStringLiteral("nume_prenume"), QStringLiteral("clasa"), QStringLiteral("anull")}}};
    const HttpResponse response = co_await postJson(client, std::move(body), floatingKeys, keyOrders);
    QJsonObject reply = requireSuccess(envelope::wholeOrEmpty(response));
    co_return reply;
}

QCoro::Task<QJsonObject> ChestionareApiService::post(QJsonObject body)
{
    return post(std::move(body), m_timeouts.standardMs);
}

// --- pictures ----------------------------------------------------------------

namespace {

QUrl imagineUrl(const QUrl &base, const QString &tip, int id)
{
    QUrl url = base;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("tip"), tip);
    query.addQueryItem(QStringLiteral("id"), QString::number(id));
    url.setQuery(query);
    return url;
}

} // namespace

QUrl ChestionareApiService::imagineIntrebareUrl(int intrebareId) const
{
    return imagineUrl(m_api.hostUrl(kImagineScript), QStringLiteral("enunt"), intrebareId);
}

QUrl ChestionareApiService::imagineOptiuneUrl(int optiuneId) const
{
    return imagineUrl(m_api.hostUrl(kImagineScript), QStringLiteral("optiune"), optiuneId);
}

HeaderList ChestionareApiService::imagineHeaders(const QUrl &url) const
{
    if (!onServer(url, m_api.config().serverUrl))
        return {};
    return scriptHeaders(m_session.identity());
}

QCoro::Task<QByteArray> ChestionareApiService::incarcaImagine(QUrl url, int totalTimeoutMs)
{
    const Self self = shared_from_this();
    HttpClientConfig c;
    c.baseUrl = url;
    c.connectTimeoutMs = m_api.config().connectTimeoutMs;
    c.receiveTimeoutMs = m_timeouts.standardMs;
    c.totalTimeoutMs = totalTimeoutMs > 0 ? totalTimeoutMs : m_timeouts.standardMs + c.connectTimeoutMs;
    c.maxReplyBytes = kMaxImagineBytes;
    c.defaultHeaders = imagineHeaders(url);
    const HttpClient client = bound(HttpClient(m_api.network(), c));
    const HttpResponse response = co_await client.get();
    QByteArray bytes = response.body;
    co_return bytes;
}

// --- subjects and chapters --------------------------------------------------

QCoro::Task<QList<ElementDenumit>> ChestionareApiService::getDiscipline()
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("get_discipline"));
    const QJsonObject reply = co_await post(payload);
    co_return records<ElementDenumit>(reply, QStringLiteral("discipline"));
}

QCoro::Task<int> ChestionareApiService::addDisciplina(QString denumire)
{
    const Self self = shared_from_this();
    const QJsonObject payload = addDisciplinaBody(denumire);
    const QJsonObject reply = co_await post(payload);
    co_return dataId(reply, QStringLiteral("id"));
}

QCoro::Task<> ChestionareApiService::updateDisciplina(int disciplinaId, QString denumire)
{
    const Self self = shared_from_this();
    const QJsonObject payload = named(QStringLiteral("update_disciplina"), QStringLiteral("disciplina_id"),
                                      disciplinaId, denumire);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteDisciplina(int disciplinaId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("delete_disciplina"), QStringLiteral("disciplina_id"),
                                       disciplinaId);
    co_await post(payload);
}

QCoro::Task<QList<ElementDenumit>> ChestionareApiService::getCapitole(int disciplinaId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("get_capitole"), QStringLiteral("disciplina_id"), disciplinaId);
    const QJsonObject reply = co_await post(payload);
    co_return records<ElementDenumit>(reply, QStringLiteral("capitole"));
}

QCoro::Task<int> ChestionareApiService::addCapitol(int disciplinaId, QString denumire)
{
    const Self self = shared_from_this();
    const QJsonObject payload = named(QStringLiteral("add_capitol"), QStringLiteral("disciplina_id"), disciplinaId,
                                      denumire);
    const QJsonObject reply = co_await post(payload);
    co_return dataId(reply, QStringLiteral("id"));
}

QCoro::Task<> ChestionareApiService::updateCapitol(int capitolId, QString denumire)
{
    const Self self = shared_from_this();
    const QJsonObject payload = named(QStringLiteral("update_capitol"), QStringLiteral("capitol_id"), capitolId,
                                      denumire);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteCapitol(int capitolId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("delete_capitol"), QStringLiteral("capitol_id"), capitolId);
    co_await post(payload);
}

// --- library and questionnaires ----------------------------------------------

QCoro::Task<QList<Chestionar>> ChestionareApiService::getBiblioteca()
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("get_biblioteca"));
    const QJsonObject reply = co_await post(payload);
    QList<Chestionar> list = records<Chestionar>(reply);
    co_return list;
}

QCoro::Task<ChestionarDetaliu> ChestionareApiService::getChestionarDetaliu(int chestionarId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("get_chestionar_detaliu"), QStringLiteral("chestionar_id"),
                                       chestionarId);
    const QJsonObject reply = co_await post(payload);
    const QJsonValue data = reply.value(kData);
    if (!data.isObject())
        envelope::badShape(QStringLiteral("data is not an object"));
    co_return ChestionarDetaliu::fromJson(data.toObject());
}

QCoro::Task<> ChestionareApiService::updateChestionar(int chestionarId, QString titlu, std::optional<QString> descriere)
{
    const Self self = shared_from_this();
    const QJsonObject payload = updateChestionarBody(chestionarId, titlu, descriere);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteChestionar(int chestionarId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("delete_chestionar"), QStringLiteral("chestionar_id"),
                                       chestionarId);
    co_await post(payload);
}

// --- questions and options ---------------------------------------------------

QCoro::Task<int> ChestionareApiService::addIntrebare(int chestionarId, QString enunt, QString tipIntrebare,
                                                     double punctaj)
{
    const Self self = shared_from_this();
    const QJsonObject payload = intrebareBody(QStringLiteral("add_intrebare"), QStringLiteral("chestionar_id"),
                                              chestionarId, enunt, tipIntrebare, punctaj);
    const QJsonObject reply = co_await post(payload);
    co_return dataId(reply, QStringLiteral("intrebare_id"));
}

QCoro::Task<> ChestionareApiService::updateIntrebare(int intrebareId, QString enunt, QString tipIntrebare,
                                                     double punctaj)
{
    const Self self = shared_from_this();
    const QJsonObject payload = intrebareBody(QStringLiteral("update_intrebare"), QStringLiteral("intrebare_id"),
                                              intrebareId, enunt, tipIntrebare, punctaj);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteIntrebare(int intrebareId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("delete_intrebare"), QStringLiteral("intrebare_id"), intrebareId);
    co_await post(payload);
}

QCoro::Task<int> ChestionareApiService::addOptiune(int intrebareId, QString eticheta, bool esteCorecta,
                                                   bool necesitaText, std::optional<double> punctajSatisfactie,
                                                   std::optional<QString> valoare)
{
    const Self self = shared_from_this();
    const QJsonObject payload = optiuneBody(QStringLiteral("add_optiune"), QStringLiteral("intrebare_id"), intrebareId,
                                            eticheta, esteCorecta, necesitaText, punctajSatisfactie, valoare);
    const QJsonObject reply = co_await post(payload);
    co_return dataId(reply, QStringLiteral("optiune_id"));
}

QCoro::Task<> ChestionareApiService::updateOptiune(int optiuneId, QString eticheta, bool esteCorecta,
                                                   bool necesitaText, std::optional<double> punctajSatisfactie,
                                                   std::optional<QString> valoare)
{
    const Self self = shared_from_this();
    const QJsonObject payload = optiuneBody(QStringLiteral("update_optiune"), QStringLiteral("optiune_id"), optiuneId,
                                            eticheta, esteCorecta, necesitaText, punctajSatisfactie, valoare);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteOptiune(int optiuneId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("delete_optiune"), QStringLiteral("optiune_id"), optiuneId);
    co_await post(payload);
}

// --- pictures of questions and options ---------------------------------------

QCoro::Task<> ChestionareApiService::uploadImagineIntrebare(int intrebareId, QString imagineBase64,
                                                            QString imagineMime, QString imagineName)
{
    const Self self = shared_from_this();
    const QJsonObject payload = imagineBody(QStringLiteral("upload_imagine_intrebare"), QStringLiteral("intrebare_id"),
                                            intrebareId, imagineBase64, imagineMime, imagineName);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteImagineIntrebare(int intrebareId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = stergeImagineBody(QStringLiteral("upload_imagine_intrebare"),
                                                  QStringLiteral("intrebare_id"), intrebareId);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::uploadImagineOptiune(int optiuneId, QString imagineBase64, QString imagineMime,
                                                          QString imagineName)
{
    const Self self = shared_from_this();
    const QJsonObject payload = imagineBody(QStringLiteral("upload_imagine_optiune"), QStringLiteral("optiune_id"),
                                            optiuneId, imagineBase64, imagineMime, imagineName);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteImagineOptiune(int optiuneId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = stergeImagineBody(QStringLiteral("upload_imagine_optiune"),
                                                  QStringLiteral("optiune_id"), optiuneId);
    co_await post(payload);
}

// --- AI generation -------------------------------------------------------------

QCoro::Task<QList<IntrebareAI>> ChestionareApiService::genereaza(QString tema, QString nivel, int nrIntrebari,
                                                                 QString disciplina, QString tipIntrebare)
{
    const Self self = shared_from_this();
    const QJsonObject payload = genereazaBody(tema, nivel, nrIntrebari, disciplina, tipIntrebare);
    const QJsonObject reply = co_await post(payload, m_timeouts.longMs);
    QList<IntrebareAI> list = records<IntrebareAI>(reply, QStringLiteral("intrebari"));
    co_return list;
}

QCoro::Task<int> ChestionareApiService::salveaza(QString disciplina, QString capitol, QString titlu,
                                                 QList<IntrebareAI> intrebari)
{
    const Self self = shared_from_this();
    const QJsonObject payload = salveazaBody(disciplina, capitol, titlu, intrebari);
    const QJsonObject reply = co_await post(payload, m_timeouts.longMs);
    co_return dataId(reply, QStringLiteral("chestionar_id"));
}

// --- launches ------------------------------------------------------------------

QCoro::Task<QList<Trimitere>> ChestionareApiService::getTrimiteri()
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("get_trimiteri"));
    const QJsonObject reply = co_await post(payload);
    QList<Trimitere> list = records<Trimitere>(reply);
    co_return list;
}

QCoro::Task<QList<ClasaLansare>> ChestionareApiService::getClaseLansare()
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("get_clase_lansare"));
    const QJsonObject reply = co_await post(payload);
    QList<ClasaLansare> list = records<ClasaLansare>(reply);
    co_return list;
}

QCoro::Task<QList<ElevLansare>> ChestionareApiService::getEleviClasa(int idClasa, int anull, int idUnitSc,
                                                                     int idJudet)
{
    const Self self = shared_from_this();
    const QJsonObject payload = eleviClasaBody(idClasa, anull, idUnitSc, idJudet);
    const QJsonObject reply = co_await post(payload);
    co_return records<ElevLansare>(reply);
}

QCoro::Task<LansareRezultat> ChestionareApiService::lansareChestionar(int chestionarId, QString titluAfisat,
                                                                      QString notaProfesor, QString incepeLa,
                                                                      QString expiraLa, bool randomizat, QString parola,
                                                                      QList<ClasaLansare> clase,
                                                                      QJsonArray eleviSelectati)
{
    const Self self = shared_from_this();
    const QJsonObject payload = lansareBody(chestionarId, titluAfisat, notaProfesor, incepeLa, expiraLa, randomizat,
                                            parola, clase, eleviSelectati);
    const QJsonObject reply = co_await post(payload);
    co_return LansareRezultat::fromJson(envelope::objectPayload(reply));
}

QCoro::Task<LansareRezultat> ChestionareApiService::lansareChestionar(int chestionarId, QString titluAfisat,
                                                                      QString notaProfesor, QString incepeLa,
                                                                      QString expiraLa, bool randomizat, QString parola,
                                                                      QList<ClasaLansare> clase,
                                                                      QHash<int, QList<ElevLansare>> elevi)
{
    QJsonArray selectati = eleviSelectati(clase, elevi);
    return lansareChestionar(chestionarId, std::move(titluAfisat), std::move(notaProfesor), std::move(incepeLa),
                             std::move(expiraLa), randomizat, std::move(parola), std::move(clase),
                             std::move(selectati));
}

QCoro::Task<> ChestionareApiService::editTriimitere(int trimitereId, QJsonObject campuri)
{
    const Self self = shared_from_this();
    const QJsonObject payload = editBody(trimitereId, campuri);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::editTriimitere(int trimitereId, const ModificareTrimitere &modificare)
{
    return editTriimitere(trimitereId, modificare.toJson());
}

QCoro::Task<> ChestionareApiService::prelungesteTriimitere(int trimitereId, QString expiraLa)
{
    const Self self = shared_from_this();
    const QJsonObject payload = prelungesteBody(trimitereId, expiraLa);
    co_await post(payload);
}

QCoro::Task<> ChestionareApiService::deleteTriimitere(int trimitereId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("delete_trimitere"), QStringLiteral("trimitere_id"), trimitereId);
    co_await post(payload);
}

QCoro::Task<QJsonObject> ChestionareApiService::getRezultateTrimmitere(int trimitereId)
{
    const Self self = shared_from_this();
    const QJsonObject payload = action(QStringLiteral("get_rezultate_trimitere"), QStringLiteral("trimitere_id"),
                                       trimitereId);
    const QJsonObject reply = co_await post(payload);
    const QJsonValue data = reply.value(kData);
    co_return data.isObject() ? data.toObject() : rezultateGoale();
}

QCoro::Task<RezultateLansare> ChestionareApiService::getRezultate(int trimitereId)
{
    const Self self = shared_from_this();
    const QJsonObject data = co_await getRezultateTrimmitere(trimitereId);
    co_return RezultateLansare::fromJson(data);
}

} // namespace zentrix::teste
