#pragma once

#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"
#include "screens/contracte/document_preview_screen.h"

#include <QList>

#include <optional>

namespace zentrix::contracte {

// "Vizionare proces verbal": a handover report's text under its title,
// signed by the provider and the beneficiary as a contract is. A save
// makes a draft report final.
class ProcesVerbalPreviewScreen : public DocumentPreviewScreen {
    Q_OBJECT
public:
    // modules: the attached modules in order.
    ProcesVerbalPreviewScreen(AppContext &context, const ProcesVerbal &pv, const QList<ModulAtasat> &modules,
                              std::optional<Client> client, QWidget *parent = nullptr);

    const ProcesVerbal &procesVerbal() const { return m_pv; }

protected:
    QCoro::Task<std::optional<DocumentContent>> readContent() override;
    QCoro::Task<Saved> writeContent(DocumentContent content) override;
    QCoro::Task<Saved> writeBack(bool semnatura) override;
    QString writeBackWarning() const override;

private:
    ProcesVerbal m_pv;
};

} // namespace zentrix::contracte
