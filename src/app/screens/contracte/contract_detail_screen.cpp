#include "screens/contracte/contract_detail_screen.h"

#include "core/app_context.h"
#include "screens/contracte/genereaza_document_screen.h"
#include "screens/contracte/contract_preview_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "screens/contracte/documente_conexe_tab.h"
#include "screens/contracte/module_atasate_tab.h"
#include "screens/contracte/record_detail_kit.h"
#include "screens/contracte/record_write_back_kit.h"
#include "services/contracte/contracte_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"

#include <QTabWidget>
#include <QToolButton>

namespace zentrix::contracte {

namespace {

QList<InfoRow> contractDetailRows(const Contract &c)
{
    QList<InfoRow> rows{
        {QStringLiteral("Număr contract"), c.numarContract},
        {QStringLiteral("Client"), textOrDash(c.clientDenumire)},
        {QStringLiteral("Categorie"), categorieText(c.categorieTip, c.categorieObiect)},
        {QStringLiteral("Status"), c.statusLabel()},
        {QStringLiteral("Periodicitate"), c.tipPeriodicitate},
        {QStringLiteral("Regenerare automată"), c.regenerareAutomata ? QStringLiteral("Da") : QStringLiteral("Nu")},
        {QStringLiteral("Data înregistrare"), textOrDash(c.dataInregistrare)},
        {QStringLiteral("Data început"), c.dataInceput},
        {QStringLiteral("Data sfârșit"), textOrDash(c.dataSfarsit)},
        {QStringLiteral("Valoare"), valoareText(c.valoareTotala, c.moneda)},
    };
    if (hasText(c.observatii))
        rows << InfoRow{QStringLiteral("Observații"), *c.observatii};
    return rows;
}

} // namespace

ContractDetailScreen::ContractDetailScreen(AppContext &context, const Contract &contract, QWidget *parent)
    : QWidget(parent), m_context(context), m_contract(contract), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("contractDetailScreen"));
    followWrittenRecord<Contract>(context, RecordKind::Contract, contract.id, this,
                            [this](const Contract &written) { showRecord(written); });
    speakForWriteBacks(context, m_work);
    const DetailFrame frame = makeDetailFrame(context, this, contract.titlu);
    m_bar = frame.bar;
    m_tabs = frame.tabs;
    QToolButton *wizard = m_bar->addAction(glyphs::kSparkle, QStringLiteral("Generează document din template"),
                                           QStringLiteral("genereazaDocument"));
    connect(wizard, &QToolButton::clicked, this, &ContractDetailScreen::openWizard);
    m_preview = m_bar->addAction(glyphs::kBook, QStringLiteral("Vizionare contract"), QStringLiteral("vizionareContract"));
    connect(m_preview, &QToolButton::clicked, this, &ContractDetailScreen::previzualizeaza);
    m_edit = m_bar->addAction(glyphs::kNotes, QStringLiteral("Editează"), QStringLiteral("editeazaContract"));
    connect(m_edit, &QToolButton::clicked, this, &ContractDetailScreen::openForm);

    const int id = contract.id.value_or(0);
    ModuleSource source;
    source.attached = [id](PageWork &work) { return work.service<ContracteService>()->getContractModule(id); };
    source.library = [](PageWork &work) { return work.service<ContracteService>()->getModule(); };
    source.save = [id](PageWork &work, QList<ModulOrdine> module) {
        return work.writer<ContracteService>()->setContractModule(id, std::move(module));
    };
    source.emptyText = QStringLiteral("Niciun modul atașat.\nAdaugă module din biblioteca de capitole.");
    m_module = new ModuleAtasateTab(context, std::move(source));
    m_documente = new DocumenteConexeTab(context, id);
    m_tabs->addTab(makeInfoTab(contractDetailRows(contract), nullptr), QStringLiteral("Detalii"));
    m_tabs->addTab(m_module, QStringLiteral("Module"));
    m_tabs->addTab(m_documente, QStringLiteral("Documente"));
    m_tabs->setCurrentIndex(0);

    // A record without an id has nothing stored to read.
    if (contract.id) {
        m_documente->load();
        m_module->load();
    }
}

ContractDetailScreen::~ContractDetailScreen() = default;

void ContractDetailScreen::previzualizeaza()
{
    afterWriteBacks(m_context, RecordKind::Contract, m_contract.id, this, m_preview, [this] {
        const QList<ModulAtasat> &module = m_module->attached();
        if (module.isEmpty()) {
            SnackBar::warning(this, QStringLiteral("Adăugați module pentru a previzualiza contractul"));
            return;
        }
        lookUpClient(*m_work, m_contract.clientId,
                     [this, module](std::optional<Client> client) { openPreview(module, client); });
    });
}

void ContractDetailScreen::openWizard()
{
    // Closing the wizard only shows this page again: nothing is reloaded.
    m_context.push(new GenereazaDocumentScreen(m_context, m_contract));
}

void ContractDetailScreen::openPreview(const QList<ModulAtasat> &module, const std::optional<Client> &client)
{
    auto *preview = new ContractPreviewScreen(m_context, m_contract, module, client);
    m_context.push(preview);
}

void ContractDetailScreen::openForm()
{
    afterWriteBacks(m_context, RecordKind::Contract, m_contract.id, this, m_edit, [this] {
        auto *form = new ContractFormScreen(m_context, m_contract);
        connect(form, &ContractFormScreen::saved, this, &ContractDetailScreen::formSaved);
        m_context.push(form);
    });
}

void ContractDetailScreen::formSaved()
{
    Q_EMIT saved();
    m_context.pop();
}

void ContractDetailScreen::showRecord(const Contract &record)
{
    m_contract = record;
    m_bar->setTitle(m_contract.titlu);
    replaceInfoTab(m_tabs, contractDetailRows(m_contract));
}

} // namespace zentrix::contracte
