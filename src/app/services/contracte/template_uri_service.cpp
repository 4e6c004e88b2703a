#include "services/contracte/template_uri_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<TemplateUriService> TemplateUriService::create(AppContext &context)
{
    return std::make_shared<TemplateUriService>(Passkey(), ApiService::forContext(context));
}

TemplateUriService::TemplateUriService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

QCoro::Task<QList<TemplatePersonal>> TemplateUriService::list() const
{
    return readList<TemplatePersonal>(api(), QStringLiteral("templateuri.php"), listQuery(), ListRule::Library);
}

QCoro::Task<std::optional<QByteArray>> TemplateUriService::download(int id) const
{
    return api().download(QStringLiteral("templateuri.php"), id);
}

QCoro::Task<Saved> TemplateUriService::update(int id, QString denumire, std::optional<QString> descriere, std::optional<QString> tip, std::optional<bool> partajatUnitatiScolare, QString refusal) const
{
    QJsonObject body{{QStringLiteral("id"), id},
                     {QStringLiteral("denumire"), denumire},
                     {QStringLiteral("descriere"), json::orNull(descriere)}};
    if (tip)
        body.insert(QStringLiteral("tip"), *tip);
    if (partajatUnitatiScolare)
        body.insert(QStringLiteral("partajat_unitati_scolare"), json::bit(*partajatUnitatiScolare));
    return write(api(), QStringLiteral("templateuri.php"), QStringLiteral("update"), body, refusal);
}

QCoro::Task<Saved> TemplateUriService::deleteTemplate(int id, QString refusal) const
{
    return write(api(), QStringLiteral("templateuri.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> TemplateUriService::uploadBlob(int id, QString fisierNume, QByteArray fisier, QString refusal) const
{
    return write(api(), QStringLiteral("templateuri.php"), QStringLiteral("upload_blob"), QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("fisier_nume"), fisierNume}, {QStringLiteral("fisier_base64"), base64(fisier)}}, refusal);
}

QCoro::Task<Saved> TemplateUriService::cloneShared(int id, QString refusal) const
{
    return write(api(), QStringLiteral("templateuri.php"), QStringLiteral("clone_shared"), QJsonObject{{QStringLiteral("id_template_partajat"), id}}, refusal);
}

} // namespace zentrix::contracte
