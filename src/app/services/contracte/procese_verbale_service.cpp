#include "services/contracte/procese_verbale_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<ProceseVerbaleService> ProceseVerbaleService::create(AppContext &context)
{
    return std::make_shared<ProceseVerbaleService>(Passkey(), ApiService::forContext(context));
}

ProceseVerbaleService::ProceseVerbaleService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

QCoro::Task<QList<ProcesVerbal>> ProceseVerbaleService::getProceseVerbale() const
{
    return readList<ProcesVerbal>(api(), QStringLiteral("procese_verbale.php"), listQuery());
}

QCoro::Task<QList<ModulContract>> ProceseVerbaleService::getModule() const
{
    return readList<ModulContract>(api(), QStringLiteral("module_pv.php"), listQuery());
}

QCoro::Task<QList<ModulAtasat>> ProceseVerbaleService::getPvModule(int pvId) const
{
    return readModuleRows(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("pv_id"), pvId);
}

QCoro::Task<std::optional<DocumentContent>> ProceseVerbaleService::getPvContent(int pvId) const
{
    return readContent(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("pv_id"), pvId);
}

QCoro::Task<Saved> ProceseVerbaleService::addProcesVerbal(ProcesVerbal pv, QString refusal) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("add"), pv.toJson(), refusal);
}

QCoro::Task<Saved> ProceseVerbaleService::updateProcesVerbal(ProcesVerbal pv, QString refusal) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("update"), pv.toJson(), refusal);
}

QCoro::Task<Saved> ProceseVerbaleService::deleteProcesVerbal(int id, QString refusal) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> ProceseVerbaleService::setPvModule(int pvId, QList<ModulOrdine> module, QString refusal) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("set_module"), QJsonObject{{QStringLiteral("pv_id"), pvId}, {QStringLiteral("module"), arrayOf(module)}}, refusal);
}

QCoro::Task<Saved> ProceseVerbaleService::savePvContent(int pvId, DocumentContent continut, QString refusal) const
{
    return write(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("save_content"), QJsonObject{{QStringLiteral("pv_id"), pvId}, {QStringLiteral("continut"), continut.toJson()}}, refusal);
}

QCoro::Task<Saved> ProceseVerbaleService::addModul(ModulContract modul, QString refusal) const
{
    return write(api(), QStringLiteral("module_pv.php"), QStringLiteral("add"), modul.toJson(), refusal);
}

QCoro::Task<Saved> ProceseVerbaleService::updateModul(ModulContract modul, QString refusal) const
{
    return write(api(), QStringLiteral("module_pv.php"), QStringLiteral("update"), modul.toJson(), refusal);
}

QCoro::Task<Saved> ProceseVerbaleService::deleteModul(int id, QString refusal) const
{
    return write(api(), QStringLiteral("module_pv.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<DuplicateOutcome> ProceseVerbaleService::duplicaProcesVerbal(ProcesVerbal copy, std::optional<int> sourceId) const
{
    return duplicateRecord(api(), QStringLiteral("procese_verbale.php"), QStringLiteral("pv_id"), copy.toJson(), sourceId);
}

} // namespace zentrix::contracte
