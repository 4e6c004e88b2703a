#include "services/contracte/module_service_base.h"

namespace zentrix::contracte {

void ModuleServiceBase::raiseFailedRequest(const QJsonObject &reply)
{
    if (ApiService::isFailedRequest(reply))
        throw RequestFailed(reply);
}

QCoro::Task<std::optional<DocumentContent>> ModuleServiceBase::readContent(ApiService client, QString script,
                                                                           QString idKey, int id)
{
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("get_content")}, {idKey, idText(id)}};
    const QJsonObject reply = co_await client.get(script, query);
    raiseFailedRequest(reply);
    envelope::raiseUnlessOk(reply, kCitireEsuata);
    if (!envelope::hasData(reply))
        co_return std::nullopt;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isArray())
        json::refuse(QStringLiteral("data nu este o listă"));
    QList<QJsonObject> blocks;
    for (const QJsonValue &block : data.toArray()) {
        if (!block.isObject())
            json::refuse(QStringLiteral("un bloc nu este obiect"));
        blocks.append(block.toObject());
    }
    co_return DocumentContent::fromJson(blocks);
}

QCoro::Task<std::optional<QByteArray>> ModuleServiceBase::readImage(ApiService client, QString action)
{
    const QString script = QStringLiteral("auth.php");
    const QueryItems query{{QStringLiteral("action"), action}};
    const QJsonObject reply = co_await client.get(script, query);
    raiseFailedRequest(reply);
    envelope::raiseUnlessOk(reply, kCitireEsuata);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject())
        co_return std::nullopt;
    const QJsonValue imagine = data.toObject().value(QStringLiteral("imagine"));
    if (imagine.isUndefined() || imagine.isNull())
        co_return std::nullopt;
    if (!imagine.isString())
        json::refuse(QStringLiteral("imagine nu este text"));
    const auto decoded = QByteArray::fromBase64Encoding(imagine.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        json::refuse(QStringLiteral("imagine nu este Base64"));
    co_return *decoded;
}

QCoro::Task<QList<ModulAtasat>> ModuleServiceBase::readModuleRows(ApiService client, QString script, QString idKey,
                                                                  int id)
{
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("get_module")}, {idKey, idText(id)}};
    const QJsonObject reply = co_await client.get(script, query);
    raiseFailedRequest(reply);
    if (envelope::isOk(reply) && !envelope::hasData(reply))
        co_return QList<ModulAtasat>{};
    co_return listOf<ModulAtasat>(reply, ListRule::Strict);
}

QCoro::Task<Saved> ModuleServiceBase::write(ApiService client, QString script, QString action, QJsonObject body,
                                            QString refusal)
{
    const QJsonObject reply = co_await client.post(script, action, body);
    raiseFailedRequest(reply);
    if (!envelope::isOk(reply))
        throw WriteRefused(envelope::messageOr(reply, refusal));
    co_return Saved{envelope::message(reply).value_or(QString()), envelope::createdId(reply)};
}

QCoro::Task<DuplicateOutcome> ModuleServiceBase::duplicateRecord(ApiService client, QString script, QString idKey,
                                                                 QJsonObject copy, std::optional<int> sourceId)
{
    const QString addAction = QStringLiteral("add");
    const QString refusal = QStringLiteral("Eroare la duplicare");
    const Saved added = co_await write(client, script, addAction, copy, refusal);
    DuplicateOutcome outcome;
    outcome.newId = added.newId;
    if (!sourceId)
        co_return outcome;
    // A source whose modules cannot be read leaves the copy without them.
    QList<ModulAtasat> rows;
    try {
        rows = co_await readModuleRows(client, script, idKey, *sourceId);
    } catch (...) {
        outcome.moduleCopied = false;
        co_return outcome;
    }
    QList<ModulOrdine> module;
    for (const ModulAtasat &row : std::as_const(rows)) {
        if (row.modulId)
            module << ModulOrdine{*row.modulId, row.ordine};
        else
            outcome.moduleCopied = false;
    }
    if (module.isEmpty())
        co_return outcome;
    if (!outcome.newId) {
        outcome.moduleCopied = false;
        co_return outcome;
    }
    const QString setAction = QStringLiteral("set_module");
    const QJsonObject body{{idKey, *outcome.newId}, {QStringLiteral("module"), arrayOf(module)}};
    try {
        co_await write(client, script, setAction, body, kScriereEsuata);
        outcome.moduleCount = int(module.size());
    } catch (...) {
        outcome.moduleCopied = false;
    }
    co_return outcome;
}

QJsonArray ModuleServiceBase::arrayOf(const QList<ModulOrdine> &module)
{
    QJsonArray list;
    for (const ModulOrdine &m : module)
        list.append(m.toJson());
    return list;
}

} // namespace zentrix::contracte
