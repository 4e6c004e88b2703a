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

// Handover reports and the reports' text modules (procese_verbale.php,
// module_pv.php). Reads and writes as in ContracteService.
class ProceseVerbaleService : public ModuleServiceBase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<ProceseVerbaleService> create(AppContext &context);
    ProceseVerbaleService(Passkey, ApiService api);

    QCoro::Task<QList<ProcesVerbal>> getProceseVerbale() const;
    QCoro::Task<QList<ModulContract>> getModule() const;
    // The modules attached to a report, in order.
    QCoro::Task<QList<ModulAtasat>> getPvModule(int pvId) const;
    // The saved edited text; none before the first save.
    QCoro::Task<std::optional<DocumentContent>> getPvContent(int pvId) const;
    QCoro::Task<Saved> addProcesVerbal(ProcesVerbal pv, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateProcesVerbal(ProcesVerbal pv, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteProcesVerbal(int id, QString refusal = kScriereEsuata) const;
    // The module list replaces the report's whole list.
    QCoro::Task<Saved> setPvModule(int pvId, QList<ModulOrdine> module, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> savePvContent(int pvId, DocumentContent continut, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> addModul(ModulContract modul, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateModul(ModulContract modul, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteModul(int id, QString refusal = kScriereEsuata) const;
    // Adds copy (a draft without id) and attaches the modules of the record
    // sourceId to it; a refused add raises ServiceError.
    QCoro::Task<DuplicateOutcome> duplicaProcesVerbal(ProcesVerbal copy, std::optional<int> sourceId) const;
};

} // namespace zentrix::contracte
