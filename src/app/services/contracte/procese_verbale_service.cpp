#include "services/contracte/procese_verbale_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<ProceseVerbaleService> ProceseVerbaleService::create(AppContext &context)
{
    return std::make_shared<ProceseVerbaleService>(Passkey(), ApiService::forContext(context));
}

ProceseVerbaleService::ProceseVerbaleService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

QCoro::Task<ListResult<ProcesVerbal>> ProceseVerbaleService::getProceseVerbale() const
{
    return readList<ProcesVerbal>(api(), QStringLiteral("procese_verbale.php"), listQuery());
}

QCoro::Task<ListResult<ModulContract>> ProceseVerbaleService::getModule() const
{
    return readList<ModulContract>(api(), QStringLiteral("module_pv.php"), listQuery());
}

QCoro::Task<ListResult<ModulAtasat>> ProceseVerbaleService::getPvModule(int pvId) const
{
    return readModuleRows(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("pv_id"), pvId);
}

QCoro::Task<OptionalResult<QList<QJsonObject>>> ProceseVerbaleService::getPvContent(int pvId) const
{
    return readContent(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("pv_id"), pvId);
}

QCoro::Task<Reply> ProceseVerbaleService::addProcesVerbal(ProcesVerbal pv) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("add"), pv.toJson());
}

QCoro::Task<Reply> ProceseVerbaleService::updateProcesVerbal(ProcesVerbal pv) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("update"), pv.toJson());
}

QCoro::Task<Reply> ProceseVerbaleService::deleteProcesVerbal(int id) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<Reply> ProceseVerbaleService::setPvModule(int pvId, QList<ModulOrdine> module) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("set_module"), QJsonObject{{QStringLiteral("pv_id"), pvId}, {QStringLiteral("module"), arrayOf(module)}});
}

QCoro::Task<Reply> ProceseVerbaleService::savePvContent(int pvId, QList<QJsonObject> continut) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("save_content"), QJsonObject{{QStringLiteral("pv_id"), pvId}, {QStringLiteral("continut"), arrayOf(continut)}});
}

QCoro::Task<Reply> ProceseVerbaleService::addModul(ModulContract modul) const
{
    return write(api(), QStringLiteral("module_pv.php"), QStringLiteral("add"), modul.toJson());
}

QCoro::Task<Reply> ProceseVerbaleService::updateModul(ModulContract modul) const
{
    return write(api(), QStringLiteral("module_pv.php"), QStringLiteral("update"), modul.toJson());
}

QCoro::Task<Reply> ProceseVerbaleService::deleteModul(int id) const
{
    return write(api(), QStringLiteral("module_pv.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<DuplicateOutcome> ProceseVerbaleService::duplicaProcesVerbal(ProcesVerbal copy, std::optional<int> sourceId) const
{
    return duplicateRecord(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("pv_id"), copy.toJson(), sourceId);
}

} // namespace zentrix::contracte
