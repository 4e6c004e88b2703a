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

    QCoro::Task<QList<Adresa>> getAdrese() const;
    QCoro::Task<QList<ModulContract>> getModule() const;
    // The modules attached to a letter, in order.
    QCoro::Task<QList<ModulAtasat>> getAdresaModule(int adresaId) const;
    // The saved edited text; none before the first save.
    QCoro::Task<std::optional<DocumentContent>> getAdresaContent(int adresaId) const;
    QCoro::Task<Saved> addAdresa(Adresa adresa, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateAdresa(Adresa adresa, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteAdresa(int id, QString refusal = kScriereEsuata) const;
    // The module list replaces the letter's whole list.
    QCoro::Task<Saved> setAdresaModule(int adresaId, QList<ModulOrdine> module, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> saveAdresaContent(int adresaId, DocumentContent continut, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> addModul(ModulContract modul, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> updateModul(ModulContract modul, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteModul(int id, QString refusal = kScriereEsuata) const;
    // Adds copy (a draft without id) and attaches the modules of the record
    // sourceId to it; a refused add raises ServiceError.
    QCoro::Task<DuplicateOutcome> duplicaAdresa(Adresa copy, std::optional<int> sourceId) const;
};

} // namespace zentrix::contracte
