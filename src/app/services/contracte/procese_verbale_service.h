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

    QCoro::Task<ListResult<ProcesVerbal>> getProceseVerbale() const;
    QCoro::Task<ListResult<ModulContract>> getModule() const;
    // The modules attached to a report, in order.
    QCoro::Task<ListResult<ModulAtasat>> getPvModule(int pvId) const;
    // The saved edited text; none before the first save.
    QCoro::Task<OptionalResult<QList<QJsonObject>>> getPvContent(int pvId) const;
    QCoro::Task<Reply> addProcesVerbal(ProcesVerbal pv) const;
    QCoro::Task<Reply> updateProcesVerbal(ProcesVerbal pv) const;
    QCoro::Task<Reply> deleteProcesVerbal(int id) const;
    // The module list replaces the report's whole list.
    QCoro::Task<Reply> setPvModule(int pvId, QList<ModulOrdine> module) const;
    QCoro::Task<Reply> savePvContent(int pvId, QList<QJsonObject> continut) const;
    QCoro::Task<Reply> addModul(ModulContract modul) const;
    QCoro::Task<Reply> updateModul(ModulContract modul) const;
    QCoro::Task<Reply> deleteModul(int id) const;
    // Adds copy (a draft without id) and attaches the modules of the record
    // sourceId to it; a refused add raises ServiceError.
    QCoro::Task<DuplicateOutcome> duplicaProcesVerbal(ProcesVerbal copy, std::optional<int> sourceId) const;
};

} // namespace zentrix::contracte
