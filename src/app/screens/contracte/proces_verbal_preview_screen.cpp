#include "screens/contracte/proces_verbal_preview_screen.h"

#include "services/contracte/procese_verbale_service.h"
#include "widgets/forms/page_work.h"

namespace zentrix::contracte {

namespace {

DocumentPreviewScreen::Setup pvPreviewSetup(const ProcesVerbal &pv, const QList<ModulAtasat> &modules,
                                            const std::optional<Client> &client)
{
    DocumentPreviewScreen::Setup s;
    s.kind = PreviewKind::procesVerbal;
    s.loadingTitle = QStringLiteral("Vizionare PV");
    s.title = QStringLiteral("Vizionare proces verbal");
    s.editTip = QStringLiteral("Editează PV-ul");
    s.filePrefix = QStringLiteral("PV_");
    s.number = pv.numarPv;
    s.aplicaSemnatura = pv.aplicaSemnatura;
    s.hasRecord = pv.id.has_value();
    s.heading = pv.titlu;
    s.numberLine = QStringLiteral("Nr. ") + pv.numarPv + QStringLiteral(" din ")
                   + previewDate(pv.dataPv, QStringLiteral("dd-MM-yyyy"));
    s.pdfNumberLine = QStringLiteral("Nr. ") + pv.numarPv + QStringLiteral(" din ") + previewDate(pv.dataPv);
    s.pdfHeader = QStringLiteral("PV nr. ") + pv.numarPv;
    s.docxDate = previewDate(pv.dataPv, QStringLiteral("dd-MM-yyyy"));
    s.signatories = {{QStringLiteral("prestator"), QStringLiteral("Prestator"), QStringLiteral("PRESTATORUL,"),
                      QString()},
                     {QStringLiteral("beneficiar"), QStringLiteral("Beneficiar"),
                      client ? client->denumire : QString(), QString()},
                     {QStringLiteral("beneficiar_functie"), QStringLiteral("Funcția beneficiarului"),
                      QStringLiteral("Director,"), QString()}};
    s.moduleBlocks = blocksFromModules(modules, procesVerbalPlaceholders(pv, client));
    return s;
}

} // namespace

ProcesVerbalPreviewScreen::ProcesVerbalPreviewScreen(AppContext &context, const ProcesVerbal &pv,
                                                     const QList<ModulAtasat> &modules, std::optional<Client> client,
                                                     QWidget *parent)
    : DocumentPreviewScreen(context, pvPreviewSetup(pv, modules, client), parent), m_pv(pv)
{
    setObjectName(QStringLiteral("procesVerbalPreviewScreen"));
    start();
}

QCoro::Task<std::optional<DocumentContent>> ProcesVerbalPreviewScreen::readContent()
{
    return m_work->service<ProceseVerbaleService>()->getPvContent(m_pv.id.value_or(0));
}

QCoro::Task<Saved> ProcesVerbalPreviewScreen::writeContent(DocumentContent content)
{
    return m_work->writer<ProceseVerbaleService>()->savePvContent(m_pv.id.value_or(0), std::move(content), kEroareSalvare);
}

QCoro::Task<Saved> ProcesVerbalPreviewScreen::writeBack(bool semnatura)
{
    ProcesVerbal updated = m_pv;
    if (updated.status == QLatin1String("draft"))
        updated.status = QStringLiteral("finalizat");
    updated.aplicaSemnatura = semnatura;
    m_pv = updated;
    auto service = m_work->writer<ProceseVerbaleService>();
    QCoro::Task<Saved> write = service->updateProcesVerbal(updated, kRefuzat);
    const std::optional<int> id = updated.id;
    return writtenBack(RecordKind::ProcesVerbal, id, std::move(updated), std::move(write));
}

QString ProcesVerbalPreviewScreen::writeBackWarning() const
{
    return QStringLiteral("Conținut salvat, dar starea procesului verbal nu a putut fi actualizată");
}

} // namespace zentrix::contracte
