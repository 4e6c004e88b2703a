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

QCoro::Task<QList<CategorieContract>> ContracteService::getCategorii() const
{
    return readList<CategorieContract>(api(), QStringLiteral("categorii.php"), listQuery());
}

QCoro::Task<QList<Client>> ContracteService::getClienti() const
{
    return readList<Client>(api(), QStringLiteral("clienti.php"), listQuery());
}

QCoro::Task<QList<Contract>> ContracteService::getContracte() const
{
    return readList<Contract>(api(), QStringLiteral("contracte.php"), listQuery());
}

QCoro::Task<QList<ModulContract>> ContracteService::getModule() const
{
    return readList<ModulContract>(api(), QStringLiteral("module.php"), listQuery());
}

QCoro::Task<QList<Serviciu>> ContracteService::getServicii() const
{
    return readList<Serviciu>(api(), QStringLiteral("servicii.php"), listQuery());
}

QCoro::Task<QList<DocumentConex>> ContracteService::getDocumente(int contractId) const
{
    return readList<DocumentConex>(api(), QStringLiteral("documente.php"), QueryItems{{QStringLiteral("action"), QStringLiteral("list")}, {QStringLiteral("contract_id"), idText(contractId)}});
}

QCoro::Task<QList<ModulAtasat>> ContracteService::getContractModule(int contractId) const
{
    return readModuleRows(api(), QStringLiteral("contracte.php"), QStringLiteral("contract_id"), contractId);
}

QCoro::Task<std::optional<DocumentContent>> ContracteService::getContractContent(int contractId) const
{
    return readContent(api(), QStringLiteral("contracte.php"), QStringLiteral("contract_id"), contractId);
}

QCoro::Task<std::optional<QByteArray>> ContracteService::getStampila() const
{
    return readImage(api(), QStringLiteral("get_stampila"));
}

QCoro::Task<std::optional<QByteArray>> ContracteService::getSemnatura() const
{
    return readImage(api(), QStringLiteral("get_semnatura"));
}

QCoro::Task<Saved> ContracteService::addCategorie(CategorieContract categorie, QString refusal) const
{
    return write(api(), QStringLiteral("categorii.php"), QStringLiteral("add"), categorie.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::updateCategorie(CategorieContract categorie, QString refusal) const
{
    return write(api(), QStringLiteral("categorii.php"), QStringLiteral("update"), categorie.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::addClient(Client client, QString refusal) const
{
    return write(api(), QStringLiteral("clienti.php"), QStringLiteral("add"), client.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::updateClient(Client client, QString refusal) const
{
    return write(api(), QStringLiteral("clienti.php"), QStringLiteral("update"), client.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::deleteClient(int id, QString refusal) const
{
    return write(api(), QStringLiteral("clienti.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> ContracteService::addServiciu(Serviciu serviciu, QString refusal) const
{
    return write(api(), QStringLiteral("servicii.php"), QStringLiteral("add"), serviciu.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::updateServiciu(Serviciu serviciu, QString refusal) const
{
    return write(api(), QStringLiteral("servicii.php"), QStringLiteral("update"), serviciu.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::addModul(ModulContract modul, QString refusal) const
{
    return write(api(), QStringLiteral("module.php"), QStringLiteral("add"), modul.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::updateModul(ModulContract modul, QString refusal) const
{
    return write(api(), QStringLiteral("module.php"), QStringLiteral("update"), modul.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::deleteModul(int id, QString refusal) const
{
    return write(api(), QStringLiteral("module.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> ContracteService::addContract(Contract contract, QString refusal) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("add"), contract.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::updateContract(Contract contract, QString refusal) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("update"), contract.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::deleteContract(int id, QString refusal) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> ContracteService::setContractModule(int contractId, QList<ModulOrdine> module, QString refusal) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("set_module"), QJsonObject{{QStringLiteral("contract_id"), contractId}, {QStringLiteral("module"), arrayOf(module)}}, refusal);
}

QCoro::Task<Saved> ContracteService::saveContractContent(int contractId, DocumentContent continut, QString refusal) const
{
    return write(api(), QStringLiteral("contracte.php"), QStringLiteral("save_content"), QJsonObject{{QStringLiteral("contract_id"), contractId}, {QStringLiteral("continut"), continut.toJson()}}, refusal);
}

QCoro::Task<Saved> ContracteService::addDocument(DocumentConex document, QString refusal) const
{
    return write(api(), QStringLiteral("documente.php"), QStringLiteral("add"), document.toJson(), refusal);
}

QCoro::Task<Saved> ContracteService::deleteDocument(int id, QString refusal) const
{
    return write(api(), QStringLiteral("documente.php"), QStringLiteral("delete"), idBody(id), refusal);
}

QCoro::Task<Saved> ContracteService::uploadStampila(QByteArray imagine, QString refusal) const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("upload_stampila"), QJsonObject{{QStringLiteral("imagine"), base64(imagine)}}, refusal);
}

QCoro::Task<Saved> ContracteService::uploadSemnatura(QByteArray imagine, QString refusal) const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("upload_semnatura"), QJsonObject{{QStringLiteral("imagine"), base64(imagine)}}, refusal);
}

QCoro::Task<Saved> ContracteService::deleteStampila(QString refusal) const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("delete_stampila"), QJsonObject(), refusal);
}

QCoro::Task<Saved> ContracteService::deleteSemnatura(QString refusal) const
{
    return write(api(), QStringLiteral("auth.php"), QStringLiteral("delete_semnatura"), QJsonObject(), refusal);
}

QCoro::Task<DuplicateOutcome> ContracteService::duplicaContract(Contract copy, std::optional<int> sourceId) const
{
    return duplicateRecord(api(), QStringLiteral("contracte.php"), QStringLiteral("contract_id"), copy.toJson(), sourceId);
}

} // namespace zentrix::contracte
