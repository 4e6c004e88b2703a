#include "services/contracte/module_service_base.h"

namespace zentrix::contracte {

QCoro::Task<OptionalResult<QList<QJsonObject>>> ModuleServiceBase::readContent(ApiService client, QString script,
                                                                               QString idKey, int id)
{
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("get_content")}, {idKey, idText(id)}};
    const QJsonObject envelope = co_await client.get(script, query);
    const Reply reply{envelope};
    OptionalResult<QList<QJsonObject>> result;
    if (!reply.ok()) {
        result.failure = reply.messageOr(kCitireEsuata);
        co_return result;
    }
    const QJsonValue data = reply.data();
    if (data.isUndefined() || data.isNull())
        co_return result;
    if (!data.isArray())
        json::refuse(QStringLiteral("data nu este o listă"));
    QList<QJsonObject> blocks;
    for (const QJsonValue &block : data.toArray()) {
        if (!block.isObject())
            json::refuse(QStringLiteral("un bloc nu este obiect"));
        blocks.append(block.toObject());
    }
    result.value = blocks;
    co_return result;
}

QCoro::Task<OptionalResult<QByteArray>> ModuleServiceBase::readImage(ApiService client, QString action)
{
    const QString script = QStringLiteral("auth.php");
    const QueryItems query{{QStringLiteral("action"), action}};
    const QJsonObject envelope = co_await client.get(script, query);
    const Reply reply{envelope};
    OptionalResult<QByteArray> result;
    if (!reply.ok()) {
        result.failure = reply.messageOr(kCitireEsuata);
        co_return result;
    }
    const QJsonValue data = reply.data();
    if (!data.isObject())
        co_return result;
    const QJsonValue imagine = data.toObject().value(QStringLiteral("imagine"));
    if (imagine.isUndefined() || imagine.isNull())
        co_return result;
    if (!imagine.isString())
        json::refuse(QStringLiteral("imagine nu este text"));
    const auto decoded = QByteArray::fromBase64Encoding(imagine.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        json::refuse(QStringLiteral("imagine nu este Base64"));
    result.value = *decoded;
    co_return result;
}

QCoro::Task<ListResult<ModulAtasat>> ModuleServiceBase::readModuleRows(ApiService client, QString script,
                                                                       QString idKey, int id)
{
    const QueryItems query{{QStringLiteral("action"), QStringLiteral("get_module")}, {idKey, idText(id)}};
    const QJsonObject envelope = co_await client.get(script, query);
    const Reply reply{envelope};
    if (reply.ok() && (reply.data().isNull() || reply.data().isUndefined()))
        co_return ListResult<ModulAtasat>{};
    co_return listOf<ModulAtasat>(envelope, ListRule::Strict);
}

QCoro::Task<Reply> ModuleServiceBase::write(ApiService client, QString script, QString action, QJsonObject body)
{
    const QJsonObject envelope = co_await client.post(script, action, body);
    co_return Reply{envelope};
}

QCoro::Task<DuplicateOutcome> ModuleServiceBase::duplicateRecord(ApiService client, QString script, QString idKey,
                                                                 QJsonObject copy, std::optional<int> sourceId)
{
    const QString addAction = QStringLiteral("add");
    const Reply added = co_await write(client, script, addAction, copy);
    if (!added.ok())
        raiseFailure(added.messageOr(QStringLiteral("Eroare la duplicare")));
    DuplicateOutcome outcome;
    outcome.newId = added.newId();
    if (!sourceId)
        co_return outcome;
    // A source whose modules cannot be read leaves the copy without them.
    ListResult<ModulAtasat> rows;
    try {
        rows = co_await readModuleRows(client, script, idKey, *sourceId);
    } catch (...) {
        rows.failure = kListaEsuata;
    }
    if (rows.failed()) {
        outcome.moduleCopied = false;
        co_return outcome;
    }
    QList<ModulOrdine> module;
    for (const ModulAtasat &row : std::as_const(rows.items)) {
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
    const Reply attached = co_await write(client, script, setAction, body);
    if (attached.ok())
        outcome.moduleCount = int(module.size());
    else
        outcome.moduleCopied = false;
    co_return outcome;
}

QJsonArray ModuleServiceBase::arrayOf(const QList<QJsonObject> &objects)
{
    QJsonArray list;
    for (const QJsonObject &o : objects)
        list.append(o);
    return list;
}

QJsonArray ModuleServiceBase::arrayOf(const QList<ModulOrdine> &module)
{
    QJsonArray list;
    for (const ModulOrdine &m : module)
        list.append(m.toJson());
    return list;
}

} // namespace zentrix::contracte
