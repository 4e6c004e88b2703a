#pragma once

#include "models/contracte/contracte_records.h"
#include "screens/contracte/document_preview_screen.h"

#include <QList>

#include <optional>

namespace zentrix::contracte {

// "Vizionare contract": the contract's text under the fixed heading
// "Contract prestări servicii informatice", with the provider and the
// beneficiary signing. A save makes a draft contract active.
class ContractPreviewScreen : public DocumentPreviewScreen {
    Q_OBJECT
public:
    // modules: the attached modules in order.
    ContractPreviewScreen(AppContext &context, const Contract &contract, const QList<ModulAtasat> &modules,
                          std::optional<Client> client, QWidget *parent = nullptr);

    const Contract &contract() const { return m_contract; }

protected:
    QCoro::Task<std::optional<DocumentContent>> readContent() override;
    QCoro::Task<Saved> writeContent(DocumentContent content) override;
    QCoro::Task<Saved> writeBack(bool semnatura) override;
    QString writeBackWarning() const override;

private:
    Contract m_contract;
};

} // namespace zentrix::contracte
