#include "services/contracte/adrese_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<AdreseService> AdreseService::create(AppContext &context)
{
    return std::make_shared<AdreseService>(Passkey(), ApiService::forContext(context));
}

AdreseService::AdreseService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

QCoro::Task<ListResult<Adresa>> AdreseService::getAdrese() const
{
    return readList<Adresa>(api(), QStringLiteral("adrese.php"), listQuery());
}

QCoro::Task<ListResult<ModulContract>> AdreseService::getModule() const
{
    return readList<ModulContract>(api(), QStringLiteral("module_adresa.php"), listQuery());
}

QCoro::Task<ListResult<ModulAtasat>> AdreseService::getAdresaModule(int adresaId) const
{
    return readModuleRows(api(), QStringLiteral("adrese.php"), QStringLiteral("adresa_id"), adresaId);
}

QCoro::Task<OptionalResult<QList<QJsonObject>>> AdreseService::getAdresaContent(int adresaId) const
{
    return readContent(api(), QStringLiteral("adrese.php"), QStringLiteral("adresa_id"), adresaId);
}

QCoro::Task<Reply> AdreseService::addAdresa(Adresa adresa) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("add"), adresa.toJson());
}

QCoro::Task<Reply> AdreseService::updateAdresa(Adresa adresa) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("update"), adresa.toJson());
}

QCoro::Task<Reply> AdreseService::deleteAdresa(int id) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<Reply> AdreseService::setAdresaModule(int adresaId, QList<ModulOrdine> module) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("set_module"), QJsonObject{{QStringLiteral("adresa_id"), adresaId}, {QStringLiteral("module"), arrayOf(module)}});
}

QCoro::Task<Reply> AdreseService::saveAdresaContent(int adresaId, QList<QJsonObject> continut) const
{
    return write(api(), QStringLiteral("adrese.php"), QStringLiteral("save_content"), QJsonObject{{QStringLiteral("adresa_id"), adresaId}, {QStringLiteral("continut"), arrayOf(continut)}});
}

QCoro::Task<Reply> AdreseService::addModul(ModulContract modul) const
{
    return write(api(), QStringLiteral("module_adresa.php"), QStringLiteral("add"), modul.toJson());
}

QCoro::Task<Reply> AdreseService::updateModul(ModulContract modul) const
{
    return write(api(), QStringLiteral("module_adresa.php"), QStringLiteral("update"), modul.toJson());
}

QCoro::Task<Reply> AdreseService::deleteModul(int id) const
{
    return write(api(), QStringLiteral("module_adresa.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<DuplicateOutcome> AdreseService::duplicaAdresa(Adresa copy, std::optional<int> sourceId) const
{
    return duplicateRecord(api(), QStringLiteral("adrese.php"), QStringLiteral("adresa_id"), copy.toJson(), sourceId);
}

} // namespace zentrix::contracte
