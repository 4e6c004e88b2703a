#pragma once

#include "models/contracte/contracte_records.h"

#include <QList>
#include <QWidget>

#include <optional>

class QTabWidget;
class QToolButton;

namespace zentrix {
class AppContext;
class PageBar;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class DocumenteConexeTab;
class ModuleAtasateTab;

// One stored contract in three tabs: "Detalii" (its main fields),
// "Module" (its ordered text modules) and "Documente" (documents recorded
// against it). The bar opens the document wizard, the preview and the
// contract form. Pushed as a plain page by the contracts list.
class ContractDetailScreen : public QWidget {
    Q_OBJECT
public:
    ContractDetailScreen(AppContext &context, const Contract &contract, QWidget *parent = nullptr);
    ~ContractDetailScreen() override;

    const Contract &contract() const { return m_contract; }
    QTabWidget *tabs() const { return m_tabs; }
    ModuleAtasateTab *moduleTab() const { return m_module; }
    DocumenteConexeTab *documenteTab() const { return m_documente; }

    // "Vizionare contract": with modules attached, the contract's client
    // is looked up and the preview opens.
    void previzualizeaza();

Q_SIGNALS:
    // The contract form saved the contract; the page closes after this.
    void saved();

private:
    // The pages the bar opens.
    void openWizard();
    void openPreview(const QList<ModulAtasat> &module, const std::optional<Client> &client);
    void openForm();
    // The record as a preview wrote it back (this page's, or one left
    // before this page opened): the details show it, and the form and the
    // next preview start from it.
    void showRecord(const Contract &record);
    // The form reported a save: the page closes, the list behind reloads.
    void formSaved();

    AppContext &m_context;
    Contract m_contract;
    PageWork *m_work;
    PageBar *m_bar;
    QTabWidget *m_tabs;
    QToolButton *m_preview = nullptr;
    QToolButton *m_edit = nullptr;
    ModuleAtasateTab *m_module;
    DocumenteConexeTab *m_documente;
};

} // namespace zentrix::contracte
