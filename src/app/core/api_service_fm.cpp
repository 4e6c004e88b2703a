// The record-sheet actions of the main back end (fm_*).
#include "core/api_service.h"

#include "core/envelope.h"
#include "core/errors.h"

namespace zentrix {

namespace {

const QString kAction = QStringLiteral("action");
const QString kServerError = QStringLiteral("Eroare server");
// The actions go to the client's own address.
const QString kNoPath;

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
// server's refusal, raised with its message.
QJsonObject fmReply(const HttpResponse &response)
{
    const QJsonObject reply = envelope::whole(response);
    const QJsonValue success = reply.value(QStringLiteral("success"));
    if (!success.isUndefined() && !success.isNull() && !(success.isBool() && success.toBool()))
        envelope::raise(reply, kServerError);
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
    const QJsonValue success = reply.value(QStringLiteral("success"));
    if (success.isUndefined() || success.isNull())
        return false;
    // Another type than a boolean is no answer a deletion gives.
    if (!success.isBool())
        envelope::raise(reply, kServerError);
    if (!success.toBool()) {
        if (const std::optional<QString> reason = envelope::message(reply))
            throw ServiceError(*reason);
    }
    return success.toBool();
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

} // namespace

QCoro::Task<QJsonObject> ApiService::fmLista(QString nivel, int page, QString q, QString tip)
{
    const QueryItems query = listQuery(QStringLiteral("fm_lista"), nivel, page, kFmPerPage, q, tip);
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmListaCombinata(int page, QString q, QString tip)
{
    const QueryItems query =
        listQuery(QStringLiteral("fm_lista_combinata"), std::nullopt, page, kFmPerPage, q, tip);
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmObtine(qint64 id, QString nivel)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_obtine"), QStringLiteral("id"), QString::number(id),
                                     QStringLiteral("nivel"), nivel);
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmObtineCombinat(qint64 cnp)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_obtine_combinat"), QStringLiteral("cnp"), QString::number(cnp));
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<bool> ApiService::fmSterge(qint64 id, QString nivel)
{
    const QJsonObject body = deleteBody(id, nivel);
    const QueryItems query = fmQuery(QStringLiteral("fm_sterge"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return confirmed(response);
}

QCoro::Task<QJsonArray> ApiService::fmCautaElev(QString q)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_cauta_elev"), QStringLiteral("q"), q);
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return envelope::listPayload(fmReply(response));
}

QCoro::Task<QJsonObject> ApiService::fmBruteData(qint64 cnp)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_brute_data"), QStringLiteral("cnp"), QString::number(cnp));
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmInsertBrut(QString nivel, QJsonObject master, QJsonArray pag1,
                                                  QJsonArray discipline)
{
    const QJsonObject body = insertBody(nivel, master, pag1, discipline);
    const QueryItems query = fmQuery(QStringLiteral("fm_insert_brut"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmActualizeazaMaster(QJsonObject fields, qint64 id, QString nivel)
{
    const QJsonObject body = masterBody(fields, id, nivel);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_master"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmActualizeazaPag1(qint64 cnp, QString nivel, QJsonArray randuri,
                                                        QList<qint64> stergeIds)
{
    const QJsonObject body = rowsBody(cnp, nivel, randuri, stergeIds);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_pag1"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmActualizeazaDiscipline(qint64 cnp, QString nivel, QJsonArray randuri,
                                                              QList<qint64> stergeIds)
{
    const QJsonObject body = rowsBody(cnp, nivel, randuri, stergeIds);
    const QueryItems query = fmQuery(QStringLiteral("fm_actualizeaza_discipline"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmDateSuplimentareGet()
{
    const QueryItems query = fmQuery(QStringLiteral("fm_date_suplimentare_get"));
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmDateSuplimentareSave(QString antet, QString cif, QString director,
                                                            QString minister, QString secretar)
{
    const QJsonObject body = unitDataBody(antet, cif, director, minister, secretar);
    const QueryItems query = fmQuery(QStringLiteral("fm_date_suplimentare_save"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmBazaLista(int page, QString q)
{
    const QueryItems query =
        listQuery(QStringLiteral("fm_baza_lista"), std::nullopt, page, kFmBazaPerPage, q, QString());
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonArray> ApiService::fmBazaCauta(QString q)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_cauta"), QStringLiteral("q"), q);
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return listUnderData(response, QStringLiteral("rows"));
}

QCoro::Task<QJsonObject> ApiService::fmBazaCreeaza(QJsonObject body)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_creeaza"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmBazaEditeaza(QJsonObject body)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_editeaza"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<bool> ApiService::fmBazaSterge(qint64 idBaza)
{
    const QJsonObject body = idBody(QStringLiteral("id_baza"), idBaza);
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_sterge"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return confirmed(response);
}

QCoro::Task<QJsonObject> ApiService::fmBazaImport(QJsonArray elevi)
{
    const QJsonObject body = importBody(elevi);
    const QueryItems query = fmQuery(QStringLiteral("fm_baza_import"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<QList<QJsonObject>> ApiService::fmTemplateLista(std::optional<QString> nivel)
{
    const QueryItems query = nivel ? fmQuery(QStringLiteral("fm_template_lista"), QStringLiteral("nivel"), *nivel)
                                   : fmQuery(QStringLiteral("fm_template_lista"));
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    const QJsonArray templates = listUnderData(response, QStringLiteral("templates"));
    co_return objectsCopied(templates);
}

QCoro::Task<QJsonObject> ApiService::fmTemplateObtine(qint64 idTemplate)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_template_obtine"), QStringLiteral("id_template"), QString::number(idTemplate));
    const HttpResponse response = co_await m_dio.get(kNoPath, query);
    co_return dataObject(response);
}

QCoro::Task<QJsonObject> ApiService::fmTemplateSalveaza(QJsonObject body)
{
    const QueryItems query = fmQuery(QStringLiteral("fm_template_salveaza"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return dataObject(response);
}

QCoro::Task<bool> ApiService::fmTemplateSterge(qint64 idTemplate)
{
    const QJsonObject body = idBody(QStringLiteral("id_template"), idTemplate);
    const QueryItems query = fmQuery(QStringLiteral("fm_template_sterge"));
    const HttpResponse response = co_await m_dio.postJson(kNoPath, body, query);
    co_return confirmed(response);
}

} // namespace zentrix
