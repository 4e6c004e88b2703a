#include "services/contracte/documente_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<DocumenteService> DocumenteService::create(AppContext &context)
{
    return std::make_shared<DocumenteService>(Passkey(), ApiService::forContext(context));
}

DocumenteService::DocumenteService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

QCoro::Task<QList<DocumentMeu>> DocumenteService::list(DocumenteFiltru filtru) const
{
    QueryItems query = listQuery();
    const auto add = [&query](const char *key, const std::optional<QString> &value) {
        if (value && !value->isEmpty())
            query.append({QString::fromLatin1(key), *value});
    };
    add("tip", filtru.tip);
    add("q", filtru.q);
    add("data_start", filtru.dataStart);
    add("data_end", filtru.dataEnd);
    return readList<DocumentMeu>(api(), QStringLiteral("documente_mele.php"), query, ListRule::Library);
}

QCoro::Task<std::optional<QByteArray>> DocumenteService::download(int id) const
{
    return api().download(QStringLiteral("documente_mele.php"), id);
}

QCoro::Task<Saved> DocumenteService::upload(DocumentMeuUpload document, QString refusal) const
{
    const QJsonObject body{{QStringLiteral("tip"), document.tip},
                           {QStringLiteral("titlu"), document.titlu},
                           {QStringLiteral("fisier_nume"), document.fisierNume},
                           {QStringLiteral("fisier_base64"), base64(document.fisier)},
                           {QStringLiteral("numar_document"), json::orNull(document.numarDocument)},
                           {QStringLiteral("data_document"), json::orNull(document.dataDocument)},
                           {QStringLiteral("observatii"), json::orNull(document.observatii)},
                           {QStringLiteral("status"), document.status}};
    return write(api(), QStringLiteral("documente_mele.php"), QStringLiteral("upload"), body, refusal);
}

QCoro::Task<Saved> DocumenteService::update(int id, DocumentMeuUpdate changes, QString refusal) const
{
    QJsonObject body{{QStringLiteral("id"), id}};
    const auto put = [&body](const char *key, const std::optional<QString> &value) {
        if (value)
            body.insert(QString::fromLatin1(key), *value);
    };
    put("tip", changes.tip);
    put("titlu", changes.titlu);
    put("numar_document", changes.numarDocument);
    put("data_document", changes.dataDocument);
    put("observatii", changes.observatii);
    put("status", changes.status);
    if (changes.fisier && changes.fisierNume) {
        body.insert(QStringLiteral("fisier_nume"), *changes.fisierNume);
        body.insert(QStringLiteral("fisier_base64"), base64(*changes.fisier));
    }
    return write(api(), QStringLiteral("documente_mele.php"), QStringLiteral("update"), body, refusal);
}

QCoro::Task<Saved> DocumenteService::uploadBlob(int id, QString fisierNume, QByteArray fisier, QString refusal) const
{
    return write(api(), QStringLiteral("documente_mele.php"), QStringLiteral("upload_blob"), QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("fisier_nume"), fisierNume}, {QStringLiteral("fisier_base64"), base64(fisier)}}, refusal);
}

QCoro::Task<Saved> DocumenteService::deleteDocument(int id, QString refusal) const
{
    return write(api(), QStringLiteral("documente_mele.php"), QStringLiteral("delete"), idBody(id), refusal);
}

} // namespace zentrix::contracte
