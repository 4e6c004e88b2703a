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
// Reads: GET <script>?action=..., answering the records; writes: POST
// <script>?action=... with a JSON body, answering Saved once the server
// confirmed them. Failures raise (see ModuleServiceBase).
class ContracteService : public ModuleServiceBase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<ContracteService> create(AppContext &context);
    ContracteService(Passkey, ApiService api);

    // --- reads --------------------------------------------------------------------------
    QCoro::Task<QList<CategorieContract>> getCategorii() const;
    QCoro::Task<QList<Client>> getClienti() const;
    QCoro::Task<QList<Contract>> getContracte() const;
    QCoro::Task<QList<ModulContract>> getModule() const;
    QCoro::Task<QList<Serviciu>> getServicii() const;
    QCoro::Task<QList<DocumentConex>> getDocumente(int contractId) const;
    // The modules attached to a contract, in order.
    QCoro::Task<QList<ModulAtasat>> getContractModule(int contractId) const;
    // The saved edited text: its blocks and signatories entry; none before
    // the first save.
    QCoro::Task<std::optional<DocumentContent>> getContractContent(int contractId) const;
    QCoro::Task<std::optional<QByteArray>> getStampila() const;
    QCoro::Task<std::optional<QByteArray>> getSemnatura() const;

    // --- writes -------------------------------------------------------------------------
    QCoro::Task<Saved> addCategorie(CategorieContract categorie, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateCategorie(CategorieContract categorie, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> addClient(Client client, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateClient(Client client, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteClient(int id, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> addServiciu(Serviciu serviciu, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateServiciu(Serviciu serviciu, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> addModul(ModulContract modul, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateModul(ModulContract modul, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteModul(int id, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> addContract(Contract contract, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateContract(Contract contract, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteContract(int id, QString refusal = kScriereEsuata) const;
    // The module list replaces the contract's whole list.
    QCoro::Task<Saved> setContractModule(int contractId, QList<ModulOrdine> module, QString refusal = kScriereEsuata) const;
    // continut: sent as its blocks followed by the signatories entry.
    QCoro::Task<Saved> saveContractContent(int contractId, DocumentContent continut, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> addDocument(DocumentConex document, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteDocument(int id, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> uploadStampila(QByteArray imagine, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> uploadSemnatura(QByteArray imagine, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteStampila(QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteSemnatura(QString refusal = kScriereEsuata) const;
    // Adds copy (a draft without id) and attaches the modules of the record
    // sourceId to it; a refused add raises ServiceError.
    QCoro::Task<DuplicateOutcome> duplicaContract(Contract copy, std::optional<int> sourceId) const;
};

} // namespace zentrix::contracte
