#pragma once

#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "services/contracte/module_service_base.h"

#include <memory>
#include <optional>

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::contracte {

// Categories, clients, contracts, contract text modules, services, linked
// documents and the unit's stamp and signature on the contracts server.
// Reads: GET <script>?action=...; writes: POST <script>?action=... with a
// JSON body, answered with the reply unchanged (never raising).
class ContracteService : public ModuleServiceBase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<ContracteService> create(AppContext &context);
    ContracteService(Passkey, ApiService api);

    // --- reads --------------------------------------------------------------------------
    QCoro::Task<ListResult<CategorieContract>> getCategorii() const;
    QCoro::Task<ListResult<Client>> getClienti() const;
    QCoro::Task<ListResult<Contract>> getContracte() const;
    QCoro::Task<ListResult<ModulContract>> getModule() const;
    QCoro::Task<ListResult<Serviciu>> getServicii() const;
    QCoro::Task<ListResult<DocumentConex>> getDocumente(int contractId) const;
    // The modules attached to a contract, in order.
    QCoro::Task<ListResult<ModulAtasat>> getContractModule(int contractId) const;
    // The saved edited text: the blocks then the signatories entry; none
    // before the first save.
    QCoro::Task<OptionalResult<QList<QJsonObject>>> getContractContent(int contractId) const;
    QCoro::Task<OptionalResult<QByteArray>> getStampila() const;
    QCoro::Task<OptionalResult<QByteArray>> getSemnatura() const;

    // --- writes -------------------------------------------------------------------------
    QCoro::Task<Reply> addCategorie(CategorieContract categorie) const;
    QCoro::Task<Reply> updateCategorie(CategorieContract categorie) const;
    QCoro::Task<Reply> addClient(Client client) const;
    QCoro::Task<Reply> updateClient(Client client) const;
    QCoro::Task<Reply> deleteClient(int id) const;
    QCoro::Task<Reply> addServiciu(Serviciu serviciu) const;
    QCoro::Task<Reply> updateServiciu(Serviciu serviciu) const;
    QCoro::Task<Reply> addModul(ModulContract modul) const;
    QCoro::Task<Reply> updateModul(ModulContract modul) const;
    QCoro::Task<Reply> deleteModul(int id) const;
    QCoro::Task<Reply> addContract(Contract contract) const;
    QCoro::Task<Reply> updateContract(Contract contract) const;
    QCoro::Task<Reply> deleteContract(int id) const;
    // The module list replaces the contract's whole list.
    QCoro::Task<Reply> setContractModule(int contractId, QList<ModulOrdine> module) const;
    // continut: the blocks followed by the signatories entry, as built.
    QCoro::Task<Reply> saveContractContent(int contractId, QList<QJsonObject> continut) const;
    QCoro::Task<Reply> addDocument(DocumentConex document) const;
    QCoro::Task<Reply> deleteDocument(int id) const;
    QCoro::Task<Reply> uploadStampila(QByteArray imagine) const;
    QCoro::Task<Reply> uploadSemnatura(QByteArray imagine) const;
    QCoro::Task<Reply> deleteStampila() const;
    QCoro::Task<Reply> deleteSemnatura() const;
    // Adds copy (a draft without id) and attaches the modules of the record
    // sourceId to it; a refused add raises ServiceError.
    QCoro::Task<DuplicateOutcome> duplicaContract(Contract copy, std::optional<int> sourceId) const;
};

} // namespace zentrix::contracte
