#include "screens/contracte/adresa_preview_screen.h"

#include "services/contracte/adrese_service.h"
#include "widgets/forms/page_work.h"

namespace zentrix::contracte {

namespace {

DocumentPreviewScreen::Setup adresaPreviewSetup(const Adresa &a, const QList<ModulAtasat> &modules,
                                                const std::optional<Client> &client)
{
    DocumentPreviewScreen::Setup s;
    s.kind = PreviewKind::adresa;
    s.loadingTitle = QStringLiteral("Vizionare adresă");
    s.title = QStringLiteral("Vizionare adresă");
    s.editTip = QStringLiteral("Editează adresa");
    s.filePrefix = QStringLiteral("Adresa_");
    s.number = a.numarAdresa;
    s.aplicaSemnatura = a.aplicaSemnatura;
    s.hasRecord = a.id.has_value();
    s.heading = a.subiect;
    const QString destinatar = a.destinatar.value_or(QString());
    s.destinatar = !destinatar.isEmpty() ? destinatar : (client ? client->denumire : QString());
    s.dataAdresa = previewDate(a.dataAdresa);
    s.docxDate = s.dataAdresa;
    s.signatories = {{QStringLiteral("semnatar"), QStringLiteral("Nume semnatar"), QString(),
                      QStringLiteral("Nume semnatar")},
                     {QStringLiteral("functie"), QStringLiteral("Funcția semnatarului"), QStringLiteral("Director,"),
                      QString()}};
    s.moduleBlocks = blocksFromModules(modules, adresaPlaceholders(a, client));
    return s;
}

} // namespace

AdresaPreviewScreen::AdresaPreviewScreen(AppContext &context, const Adresa &adresa, const QList<ModulAtasat> &modules,
                                         std::optional<Client> client, QWidget *parent)
    : DocumentPreviewScreen(context, adresaPreviewSetup(adresa, modules, client), parent), m_adresa(adresa)
{
    setObjectName(QStringLiteral("adresaPreviewScreen"));
    start();
}

QCoro::Task<std::optional<DocumentContent>> AdresaPreviewScreen::readContent()
{
    return m_work->service<AdreseService>()->getAdresaContent(m_adresa.id.value_or(0));
}

QCoro::Task<Saved> AdresaPreviewScreen::writeContent(DocumentContent content)
{
    return m_work->writer<AdreseService>()->saveAdresaContent(m_adresa.id.value_or(0), std::move(content), kEroareSalvare);
}

QCoro::Task<Saved> AdresaPreviewScreen::writeBack(bool semnatura)
{
    Adresa updated = m_adresa;
    updated.aplicaSemnatura = semnatura;
    m_adresa = updated;
    auto service = m_work->writer<AdreseService>();
    QCoro::Task<Saved> write = service->updateAdresa(updated, kRefuzat);
    const std::optional<int> id = updated.id;
    return writtenBack(RecordKind::Adresa, id, std::move(updated), std::move(write));
}

QString AdresaPreviewScreen::writeBackWarning() const
{
    return QStringLiteral("Conținut salvat, dar adresa nu a putut fi actualizată");
}

} // namespace zentrix::contracte
