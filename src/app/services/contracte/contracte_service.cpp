#include "services/contracte/contracte_service.h"

#include "core/app_context.h"

namespace zentrix::contracte {

std::shared_ptr<ContracteService> ContracteService::create(AppContext &context)
{
    return std::make_shared<ContracteService>(Passkey(), ApiService::forContext(context));
}

ContracteService::ContracteService(Passkey, ApiService api) : ModuleServiceBase(std::move(api)) {}

// Every call hands its arguments to a coroutine that owns copies of them, so
// the service may be dropped while the request runs.

QCoro::Task<ListResult<CategorieContract>> ContracteService::getCategorii() const
{
    return readList<CategorieContract>(api(), QStringLiteral("categorii.php"), listQuery());
}

QCoro::Task<ListResult<Client>> ContracteService::getClienti() const
{
    return readList<Client>(api(), QStringLiteral("clienti.php"), listQuery());
}

QCoro::Task<ListResult<Contract>> ContracteService::getContracte() const
{
    return readList<Contract>(api(), QStringLiteral("contracte.php"), listQuery());
}

QCoro::Task<ListResult<ModulContract>> ContracteService::getModule() const
{
    return readList<ModulContract>(api(), QStringLiteral("module.php"), listQuery());
}

QCoro::Task<ListResult<Serviciu>> ContracteService::getServicii() const
{
    return readList<Serviciu>(api(), QStringLiteral("servicii.php"), listQuery());
}

QCoro::Task<ListResult<DocumentConex>> ContracteService::getDocumente(int contractId) const
{
    return readList<DocumentConex>(api(), QStringLiteral("documente.php"), QueryItems{{QStringLiteral("action"), QStringLiteral("list")}, {QStringLiteral("contract_id"), idText(contractId)}});
}

QCoro::Task<ListResult<ModulAtasat>> ContracteService::getContractModule(int contractId) const
{
    return readModuleRows(api(), QStringLiteral("contracte.php"), QStringLiteral("contract_id"), contractId);
}

QCoro::Task<OptionalResult<QList<QJsonObject>>> ContracteService::getContractContent(int contractId) const
{
    return readContent(api(), QStringLiteral("contracte.php"), QStringLiteral("contract_id"), contractId);
}

QCoro::Task<OptionalResult<QByteArray>> ContracteService::getStampila() const
{
    return readImage(api(), QStringLiteral("get_stampila"));
}

QCoro::Task<OptionalResult<QByteArray>> ContracteService::getSemnatura() const
{
    return readImage(api(), QStringLiteral("get_semnatura"));
}

QCoro::Task<Reply> ContracteService::addCategorie(CategorieContract categorie) const
{
    return write(api(), QStringLiteral("categorii.php"), QStringLiteral("add"), categorie.toJson());
}

QCoro::Task<Reply> ContracteService::updateCategorie(CategorieContract categorie) const
{
    return write(api(), QStringLiteral("categorii.php"), QStringLiteral("update"), categorie.toJson());
}

QCoro::Task<Reply> ContracteService::addClient(Client client) const
{
    return write(api(), QStringLiteral("clienti.php"), QStringLiteral("add"), client.toJson());
}

QCoro::Task<Reply> ContracteService::updateClient(Client client) const
{
    return write(api(), QStringLiteral("clienti.php"), QStringLiteral("update"), client.toJson());
}

QCoro::Task<Reply> ContracteService::deleteClient(int id) const
{
    return write(api(), QStringLiteral("clienti.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<Reply> ContracteService::addServiciu(Serviciu serviciu) const
{
    return write(api(), QStringLiteral("servicii.php"), QStringLiteral("add"), serviciu.toJson());
}

QCoro::Task<Reply> ContracteService::updateServiciu(Serviciu serviciu) const
{
    return write(api(), QStringLiteral("servicii.php"), QStringLiteral("update"), serviciu.toJson());
}

QCoro::Task<Reply> ContracteService::addModul(ModulContract modul) const
{
    return write(api(), QStringLiteral("module.php"), QStringLiteral("add"), modul.toJson());
}

QCoro::Task<Reply> ContracteService::updateModul(ModulContract modul) const
{
    return write(api(), QStringLiteral("module.php"), QStringLiteral("update"), modul.toJson());
}

QCoro::Task<Reply> ContracteService::deleteModul(int id) const
{
    return write(api(), QStringLiteral("module.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<Reply> ContracteService::addContract(Contract contract) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("add"), contract.toJson());
}

QCoro::Task<Reply> ContracteService::updateContract(Contract contract) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("update"), contract.toJson());
}

QCoro::Task<Reply> ContracteService::deleteContract(int id) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<Reply> ContracteService::setContractModule(int contractId, QList<ModulOrdine> module) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("set_module"), QJsonObject{{QStringLiteral("contract_id"), contractId}, {QStringLiteral("module"), arrayOf(module)}});
}

QCoro::Task<Reply> ContracteService::saveContractContent(int contractId, QList<QJsonObject> continut) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("save_content"), QJsonObject{{QStringLiteral("contract_id"), contractId}, {QStringLiteral("continut"), arrayOf(continut)}});
}

QCoro::Task<Reply> ContracteService::addDocument(DocumentConex document) const
{
    return write(api(), QStringLiteral("documente.php"), QStringLiteral("add"), document.toJson());
}

QCoro::Task<Reply> ContracteService::deleteDocument(int id) const
{
    return write(api(), QStringLiteral("documente.php"), QStringLiteral("delete"), idBody(id));
}

QCoro::Task<Reply> ContracteService::uploadStampila(QByteArray imagine) const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("upload_stampila"), QJsonObject{{QStringLiteral("imagine"), base64(imagine)}});
}

QCoro::Task<Reply> ContracteService::uploadSemnatura(QByteArray imagine) const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("upload_semnatura"), QJsonObject{{QStringLiteral("imagine"), base64(imagine)}});
}

QCoro::Task<Reply> ContracteService::deleteStampila() const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("delete_stampila"), QJsonObject());
}

QCoro::Task<Reply> ContracteService::deleteSemnatura() const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("delete_semnatura"), QJsonObject());
}

QCoro::Task<DuplicateOutcome> ContracteService::duplicaContract(Contract copy, std::optional<int> sourceId) const
{
    return duplicateRecord(api(), QStringLiteral("contracte.php"), QStringLiteral("contract_id"), copy.toJson(), sourceId);
}

} // namespace zentrix::contracte
