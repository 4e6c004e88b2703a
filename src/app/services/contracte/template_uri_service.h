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

// The unit's own template library (templateuri.php).
class TemplateUriService : public ModuleServiceBase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<TemplateUriService> create(AppContext &context);
    TemplateUriService(Passkey, ApiService api);

    // The unit's templates and, for a school unit, those other schools
    // share; a successful reply without a list is an empty list.
    QCoro::Task<QList<TemplatePersonal>> list() const;
    // The template's file, as DocumenteService::download.
    QCoro::Task<std::optional<QByteArray>> download(int id) const;
    // tip and the shared flag (1 or 0) are sent only when given.
    QCoro::Task<Saved> update(int id, QString denumire, std::optional<QString> descriere, std::optional<QString> tip = std::nullopt, std::optional<bool> partajatUnitatiScolare = std::nullopt, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteTemplate(int id, QString refusal = kScriereEsuata) const;
    // Replaces the template's file.
    QCoro::Task<Saved> uploadBlob(int id, QString fisierNume, QByteArray fisier, QString refusal = kScriereEsuata) const;
    // Copies a template another school shares into the unit's library.
    QCoro::Task<Saved> cloneShared(int id, QString refusal = kScriereEsuata) const;
};

} // namespace zentrix::contracte
