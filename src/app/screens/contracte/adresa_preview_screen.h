#pragma once

#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "screens/contracte/document_preview_screen.h"

#include <QList>

#include <optional>

namespace zentrix::contracte {

// "Vizionare adresă": an official letter's text under its subject, with
// the recipient, the number and the date above it and one signatory
// (function, name) at the right. A save leaves the letter's status as it is.
class AdresaPreviewScreen : public DocumentPreviewScreen {
    Q_OBJECT
public:
    // modules: the attached modules in order.
    AdresaPreviewScreen(AppContext &context, const Adresa &adresa, const QList<ModulAtasat> &modules,
                        std::optional<Client> client, QWidget *parent = nullptr);

    const Adresa &adresa() const { return m_adresa; }

protected:
    QCoro::Task<std::optional<DocumentContent>> readContent() override;
    QCoro::Task<Saved> writeContent(DocumentContent content) override;
    QCoro::Task<Saved> writeBack(bool semnatura) override;
    QString writeBackWarning() const override;

private:
    Adresa m_adresa;
};

} // namespace zentrix::contracte
