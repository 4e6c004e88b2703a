#include "services/contracte/adrese_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<AdreseService> AdreseService::create(AppContext &context)
{
    return std::make_shared<AdreseService>(Passkey(), ApiService::forContext(context));
}

AdreseService::AdreseService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

QCoro::Task<QList<Adresa>> AdreseService::getAdrese() const
{
    return readList<Adresa>(api(), QStringLiteral("adrese.php"), listQuery());
}

QCoro::Task<QList<ModulContract>> AdreseService::getModule() const
{
    return readList<ModulContract>(api(), QStringLiteral("module_adresa.php"), listQuery());
}

QCoro::Task<QList<ModulAtasat>> AdreseService::getAdresaModule(int adresaId) const
{
    return readModuleRows(api(), QStringLiteral("adrese.php"), QStringLiteral("adresa_id"), adresaId);
}

QCoro::Task<std::optional<DocumentContent>> AdreseService::getAdresaContent(int adresaId) const
{
    return readContent(api(), QStringLiteral("adrese.php"), QStringLiteral("adresa_id"), adresaId);
}

QCoro::Task<Saved> AdreseService::addAdresa(Adresa adresa, QString refusal) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("add"), adresa.toJson(), refusal);
}

QCoro::Task<Saved> AdreseService::updateAdresa(Adresa adresa, QString refusal) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("update"), adresa.toJson(), refusal);
}

QCoro::Task<Saved> AdreseService::deleteAdresa(int id, QString refusal) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> AdreseService::setAdresaModule(int adresaId, QList<ModulOrdine> module, QString refusal) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("set_module"), QJsonObject{{QStringLiteral("adresa_id"), adresaId}, {QStringLiteral("module"), arrayOf(module)}}, refusal);
}

QCoro::Task<Saved> AdreseService::saveAdresaContent(int adresaId, DocumentContent continut, QString refusal) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("save_content"), QJsonObject{{QStringLiteral("adresa_id"), adresaId}, {QStringLiteral("continut"), continut.toJson()}}, refusal);
}

QCoro::Task<Saved> AdreseService::addModul(ModulContract modul, QString refusal) const
{
    return write(api(), QStringLiteral("module_adresa.php"), QStringLiteral("add"), modul.toJson(), refusal);
}

QCoro::Task<Saved> AdreseService::updateModul(ModulContract modul, QString refusal) const
{
    return write(api(), QStringLiteral("module_adresa.php"), QStringLiteral("update"), modul.toJson(), refusal);
}

QCoro::Task<Saved> AdreseService::deleteModul(int id, QString refusal) const
{
    return write(api(), QStringLiteral("module_adresa.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<DuplicateOutcome> AdreseService::duplicaAdresa(Adresa copy, std::optional<int> sourceId) const
{
    return duplicateRecord(api(), QStringLiteral("adrese.php"), QStringLiteral("adresa_id"), copy.toJson(), sourceId);
}

} // namespace zentrix::contracte
