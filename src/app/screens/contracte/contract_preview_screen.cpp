#include "screens/contracte/contract_preview_screen.h"

#include "services/contracte/contracte_service.h"
#include "widgets/forms/page_work.h"

namespace zentrix::contracte {

namespace {

// The contract's date on its number line: the registration date, else the
// start date.
QString contractPreviewDate(const Contract &c)
{
    return c.dataInregistrare && !c.dataInregistrare->isEmpty() ? *c.dataInregistrare : c.dataInceput;
}

DocumentPreviewScreen::Setup contractPreviewSetup(const Contract &c, const QList<ModulAtasat> &modules,
                                                  const std::optional<Client> &client)
{
    DocumentPreviewScreen::Setup s;
    s.kind = PreviewKind::contract;
    s.loadingTitle = QStringLiteral("Vizionare contract");
    s.title = QStringLiteral("Vizionare contract");
    s.editTip = QStringLiteral("Editează contractul");
    s.filePrefix = QStringLiteral("Contract_");
    s.number = c.numarContract;
    s.aplicaSemnatura = c.aplicaSemnatura;
    s.hasRecord = c.id.has_value();
    s.heading = QStringLiteral("Contract prestări servicii informatice");
    const QString date = contractPreviewDate(c);
    s.numberLine = QStringLiteral("NR: ") + c.numarContract + QStringLiteral(" din ")
                   + previewDate(date, QStringLiteral("dd-MM-yyyy"));
    s.pdfNumberLine = QStringLiteral("NR: ") + c.numarContract + QStringLiteral(" din ") + previewDate(date);
    s.pdfHeader = QStringLiteral("Contract nr. ") + c.numarContract;
    s.docxDate = previewDate(date, QStringLiteral("dd-MM-yyyy"));
    s.signatories = {{QStringLiteral("prestator"), QStringLiteral("Prestator"),
                      QStringLiteral("PRESTATORUL DE SERVICII INFORMATICE,"), QString()},
                     {QStringLiteral("beneficiar"), QStringLiteral("Beneficiar"),
                      client ? client->denumire : QString(), QString()},
                     {QStringLiteral("beneficiar_functie"), QStringLiteral("Funcția beneficiarului"),
                      QStringLiteral("Director,"), QString()}};
    s.moduleBlocks = blocksFromModules(modules, contractPlaceholders(c, client));
    return s;
}

} // namespace

ContractPreviewScreen::ContractPreviewScreen(AppContext &context, const Contract &contract,
                                             const QList<ModulAtasat> &modules, std::optional<Client> client,
                                             QWidget *parent)
    : DocumentPreviewScreen(context, contractPreviewSetup(contract, modules, client), parent), m_contract(contract)
{
    setObjectName(QStringLiteral("contractPreviewScreen"));
    start();
}

QCoro::Task<std::optional<DocumentContent>> ContractPreviewScreen::readContent()
{
    return m_work->service<ContracteService>()->getContractContent(m_contract.id.value_or(0));
}

QCoro::Task<Saved> ContractPreviewScreen::writeContent(DocumentContent content)
{
    return m_work->writer<ContracteService>()->saveContractContent(m_contract.id.value_or(0), std::move(content), kEroareSalvare);
}

QCoro::Task<Saved> ContractPreviewScreen::writeBack(bool semnatura)
{
    Contract updated = m_contract;
    if (updated.status == QLatin1String("draft"))
        updated.status = QStringLiteral("activ");
    updated.aplicaSemnatura = semnatura;
    m_contract = updated;
    auto service = m_work->writer<ContracteService>();
    QCoro::Task<Saved> write = service->updateContract(updated, kRefuzat);
    const std::optional<int> id = updated.id;
    return writtenBack(RecordKind::Contract, id, std::move(updated), std::move(write));
}

QString ContractPreviewScreen::writeBackWarning() const
{
    return QStringLiteral("Conținut salvat, dar starea contractului nu a putut fi actualizată");
}

} // namespace zentrix::contracte
