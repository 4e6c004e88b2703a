#pragma once

#include "models/contracte/contracte_documents.h"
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

class ModuleAtasateTab;

// One stored official letter in two tabs: "Detalii" (its main fields) and "Module"
// (its ordered text modules). The bar opens the preview and the form.
// Pushed as a plain page by the letters list.
class AdresaDetailScreen : public QWidget {
    Q_OBJECT
public:
    AdresaDetailScreen(AppContext &context, const Adresa &record, QWidget *parent = nullptr);
    ~AdresaDetailScreen() override;

    const Adresa &record() const { return m_record; }
    QTabWidget *tabs() const { return m_tabs; }
    ModuleAtasateTab *moduleTab() const { return m_module; }

    // The preview action: with modules attached, the client is looked up
    // and the preview opens.
    void previzualizeaza();

Q_SIGNALS:
    // The form saved the record; the page closes after this.
    void saved();

private:
    // The pages the bar opens.
    void openPreview(const QList<ModulAtasat> &module, const std::optional<Client> &client);
    void openForm();
    // The record as a preview wrote it back (this page's, or one left
    // before this page opened): the details show it, and the form and the
    // next preview start from it.
    void showRecord(const Adresa &record);
    // The form reported a save: the page closes, the list behind reloads.
    void formSaved();

    AppContext &m_context;
    Adresa m_record;
    PageWork *m_work;
    PageBar *m_bar;
    QTabWidget *m_tabs;
    QToolButton *m_preview = nullptr;
    QToolButton *m_edit = nullptr;
    ModuleAtasateTab *m_module;
};

} // namespace zentrix::contracte
