#include "services/contracte/templates_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<TemplatesService> TemplatesService::create(AppContext &context)
{
    return std::make_shared<TemplatesService>(Passkey(), ApiService::forContext(context));
}

TemplatesService::TemplatesService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

QCoro::Task<QList<TemplateGlobal>> TemplatesService::list(std::optional<QString> q) const
{
    QueryItems query = listQuery();
    if (q && !q->isEmpty())
        query.append({QStringLiteral("q"), *q});
    return readList<TemplateGlobal>(api(), QStringLiteral("templates_global.php"), query, ListRule::Library);
}

QCoro::Task<std::optional<QByteArray>> TemplatesService::download(int id) const
{
    return api().download(QStringLiteral("templates_global.php"), id);
}

QCoro::Task<Saved> TemplatesService::upload(TemplateGlobalUpload t, QString refusal) const
{
    const QJsonObject body{{QStringLiteral("categorie"), json::orNull(t.categorie)},
                           {QStringLiteral("denumire"), json::orNull(t.denumire)},
                           {QStringLiteral("descriere"), json::orNull(t.descriere)},
                           {QStringLiteral("sursa_oficiala"), json::orNull(t.sursaOficiala)},
                           {QStringLiteral("tags"), json::orNull(t.tags)},
                           {QStringLiteral("fisier_nume"), json::orNull(t.fisierNume)},
                           {QStringLiteral("fisier_base64"), t.fisier ? QJsonValue(base64(*t.fisier)) : QJsonValue(QJsonValue::Null)}};
    return write(api(), QStringLiteral("templates_global.php"), QStringLiteral("upload"), body, refusal);
}

QCoro::Task<Saved> TemplatesService::update(int id, TemplateGlobalUpdate t, QString refusal) const
{
    QJsonObject body{{QStringLiteral("id"), id},
                     {QStringLiteral("denumire"), json::orNull(t.denumire)},
                     {QStringLiteral("descriere"), json::orNull(t.descriere)}};
    if (t.categorie)
        body.insert(QStringLiteral("categorie"), *t.categorie);
    if (t.sursaOficiala)
        body.insert(QStringLiteral("sursa_oficiala"), *t.sursaOficiala);
    if (t.tags)
        body.insert(QStringLiteral("tags"), *t.tags);
    if (t.fisier && t.fisierNume) {
        body.insert(QStringLiteral("fisier_nume"), *t.fisierNume);
        body.insert(QStringLiteral("fisier_base64"), base64(*t.fisier));
    }
    return write(api(), QStringLiteral("templates_global.php"), QStringLiteral("update"), body, refusal);
}

QCoro::Task<Saved> TemplatesService::deleteTemplate(int id, QString refusal) const
{
    return write(api(), QStringLiteral("templates_global.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> TemplatesService::clone(int id, QString refusal) const
{
    return write(api(), QStringLiteral("templates_global.php"), QStringLiteral("clone"), idBody(id), refusal);
}

} // namespace zentrix::contracte
