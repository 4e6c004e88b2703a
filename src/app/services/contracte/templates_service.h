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

// A template added to the global catalogue; absent values travel as null.
struct TemplateGlobalUpload {
    std::optional<QString> categorie;
    std::optional<QString> denumire;
    std::optional<QString> descriere;
    std::optional<QString> sursaOficiala;
    std::optional<QString> tags;
    std::optional<QString> fisierNume;
    std::optional<QByteArray> fisier;
};

// The changes of a catalogue template: denumire and descriere always (null
// when not given), categorie, sursaOficiala and tags only when given, the
// file only when both its name and bytes are given.
struct TemplateGlobalUpdate {
    std::optional<QString> categorie;
    std::optional<QString> denumire;
    std::optional<QString> descriere;
    std::optional<QString> sursaOficiala;
    std::optional<QString> tags;
    std::optional<QString> fisierNume;
    std::optional<QByteArray> fisier;
};

// The global template catalogue (templates_global.php); its writes are
// the super-administrator's.
class TemplatesService : public ModuleServiceBase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<TemplatesService> create(AppContext &context);
    TemplatesService(Passkey, ApiService api);

    // The catalogue, q sent only when not empty; a successful reply without a
    // list is an empty list.
    QCoro::Task<QList<TemplateGlobal>> list(std::optional<QString> q = std::nullopt) const;
    // The template's file, as DocumenteService::download.
    QCoro::Task<std::optional<QByteArray>> download(int id) const;
    QCoro::Task<Saved> upload(TemplateGlobalUpload t, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> update(int id, TemplateGlobalUpdate t, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteTemplate(int id, QString refusal = kScriereEsuata) const;
    // Copies the catalogue template into the unit's own library.
    QCoro::Task<Saved> clone(int id, QString refusal = kScriereEsuata) const;
};

} // namespace zentrix::contracte
