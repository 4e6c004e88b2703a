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

// Official letters and the letters' text modules (adrese.php,
// module_adresa.php). Reads and writes as in ContracteService.
class AdreseService : public ModuleServiceBase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<AdreseService> create(AppContext &context);
    AdreseService(Passkey, ApiService api);

    QCoro::Task<ListResult<Adresa>> getAdrese() const;
    QCoro::Task<ListResult<ModulContract>> getModule() const;
    // The modules attached to a letter, in order.
    QCoro::Task<ListResult<ModulAtasat>> getAdresaModule(int adresaId) const;
    // The saved edited text; none before the first save.
    QCoro::Task<OptionalResult<QList<QJsonObject>>> getAdresaContent(int adresaId) const;
    QCoro::Task<Reply> addAdresa(Adresa adresa) const;
    QCoro::Task<Reply> updateAdresa(Adresa adresa) const;
    QCoro::Task<Reply> deleteAdresa(int id) const;
    // The module list replaces the letter's whole list.
    QCoro::Task<Reply> setAdresaModule(int adresaId, QList<ModulOrdine> module) const;
    QCoro::Task<Reply> saveAdresaContent(int adresaId, QList<QJsonObject> continut) const;
    QCoro::Task<Reply> addModul(ModulContract modul) const;
    QCoro::Task<Reply> updateModul(ModulContract modul) const;
    QCoro::Task<Reply> deleteModul(int id) const;
    // Adds copy (a draft without id) and attaches the modules of the record
    // sourceId to it; a refused add raises ServiceError.
    QCoro::Task<DuplicateOutcome> duplicaAdresa(Adresa copy, std::optional<int> sourceId) const;
};

} // namespace zentrix::contracte
