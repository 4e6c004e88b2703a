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

// A file added to the document store; absent values travel as null.
struct DocumentMeuUpload {
    QString tip;
    QString titlu;
    QString fisierNume;
    QByteArray fisier;
    std::optional<QString> numarDocument;
    std::optional<QString> dataDocument; // yyyy-MM-dd
    std::optional<QString> observatii;
    QString status = QStringLiteral("draft");
};

// The changes of a stored document: only the values given are sent (an
// empty text too); the file only when both its name and bytes are given.
struct DocumentMeuUpdate {
    std::optional<QString> tip;
    std::optional<QString> titlu;
    std::optional<QString> numarDocument;
    std::optional<QString> dataDocument;
    std::optional<QString> observatii;
    std::optional<QString> status;
    std::optional<QString> fisierNume;
    std::optional<QByteArray> fisier;
};

// The filters of the document store; each is sent only when not empty.
struct DocumenteFiltru {
    std::optional<QString> tip;
    std::optional<QString> q;
    std::optional<QString> dataStart; // yyyy-MM-dd
    std::optional<QString> dataEnd;   // yyyy-MM-dd
};

// The unit's document store (documente_mele.php).
class DocumenteService : public ModuleServiceBase {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static std::shared_ptr<DocumenteService> create(AppContext &context);
    DocumenteService(Passkey, ApiService api);

    // The stored documents; a successful reply without a list is an empty list.
    QCoro::Task<QList<DocumentMeu>> list(DocumenteFiltru filtru = {}) const;
    // The stored file: none without a module token or for a status other
    // than 200; a transport failure raises HttpError.
    QCoro::Task<std::optional<QByteArray>> download(int id) const;
    QCoro::Task<Saved> upload(DocumentMeuUpload document, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> update(int id, DocumentMeuUpdate changes, QString refusal = kScriereEsuata) const;
    // Replaces the document's stored file.
    QCoro::Task<Saved> uploadBlob(int id, QString fisierNume, QByteArray fisier, QString refusal = kScriereEsuata) const;
    QCoro::Task<Saved> deleteDocument(int id, QString refusal = kScriereEsuata) const;
};

} // namespace zentrix::contracte
