#include "screens/contracte/proces_verbal_detail_screen.h"

#include "core/app_context.h"
#include "screens/contracte/proces_verbal_preview_screen.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "models/contracte/record_labels.h"
#include "screens/contracte/module_atasate_tab.h"
#include "screens/contracte/record_detail_kit.h"
#include "screens/contracte/record_write_back_kit.h"
#include "services/contracte/procese_verbale_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"

#include <QTabWidget>
#include <QToolButton>

namespace zentrix::contracte {

namespace {

QString pvDetailStatus(const QString &status)
{
    if (status == QLatin1String("draft"))
        return QStringLiteral("Ciornă");
    if (status == QLatin1String("finalizat"))
        return QStringLiteral("Finalizat");
    if (status == QLatin1String("trimis"))
        return QStringLiteral("Trimis");
    return status;
}

// "Martie 2025"; a month outside 1..12 shows as its number (0 as nothing).
QString pvDetailPerioada(std::optional<int> luna, std::optional<int> an)
{
    if (!luna || !an)
        return QStringLiteral("-");
    QString name;
    if (*luna >= 1 && *luna <= 12)
        name = numeLuna(*luna);
    else if (*luna != 0)
        name = QString::number(*luna);
    return name + QLatin1Char(' ') + QString::number(*an);
}

QList<InfoRow> pvDetailRows(const ProcesVerbal &p)
{
    QList<InfoRow> rows{
        {QStringLiteral("Număr PV"), p.numarPv},
        {QStringLiteral("Data PV"), p.dataPv},
        {QStringLiteral("Client"), textOrDash(p.clientDenumire)},
    };
    if (p.contractNumar)
        rows << InfoRow{QStringLiteral("Contract referință"),
                        *p.contractNumar + QStringLiteral(" — ") + p.contractTitlu.value_or(QString())};
    rows << InfoRow{QStringLiteral("Categorie"), categorieText(p.categorieTip, p.categorieObiect)}
         << InfoRow{QStringLiteral("Perioada referință"), pvDetailPerioada(p.perioadaReferintaLuna, p.perioadaReferintaAn)}
         << InfoRow{QStringLiteral("Status"), pvDetailStatus(p.status)}
         << InfoRow{QStringLiteral("Valoare"), valoareText(p.valoareTotala, p.moneda)};
    if (hasText(p.observatii))
        rows << InfoRow{QStringLiteral("Observații"), *p.observatii};
    return rows;
}

} // namespace

ProcesVerbalDetailScreen::ProcesVerbalDetailScreen(AppContext &context, const ProcesVerbal &record, QWidget *parent)
    : QWidget(parent), m_context(context), m_record(record), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("procesVerbalDetailScreen"));
    followWrittenRecord<ProcesVerbal>(context, RecordKind::ProcesVerbal, record.id, this,
                            [this](const ProcesVerbal &written) { showRecord(written); });
    speakForWriteBacks(context, m_work);
    const DetailFrame frame = makeDetailFrame(context, this, record.titlu);
    m_bar = frame.bar;
    m_tabs = frame.tabs;
    m_preview = m_bar->addAction(glyphs::kBook, QStringLiteral("Vizionare PV"), QStringLiteral("vizionarePv"));
    connect(m_preview, &QToolButton::clicked, this, &ProcesVerbalDetailScreen::previzualizeaza);
    m_edit = m_bar->addAction(glyphs::kNotes, QStringLiteral("Editează"), QStringLiteral("editeazaPv"));
    connect(m_edit, &QToolButton::clicked, this, &ProcesVerbalDetailScreen::openForm);

    const int id = record.id.value_or(0);
    ModuleSource source;
    source.attached = [id](PageWork &work) { return work.service<ProceseVerbaleService>()->getPvModule(id); };
    source.library = [](PageWork &work) { return work.service<ProceseVerbaleService>()->getModule(); };
    source.save = [id](PageWork &work, QList<ModulOrdine> module) {
        return work.writer<ProceseVerbaleService>()->setPvModule(id, std::move(module));
    };
    source.emptyText = QStringLiteral("Niciun modul atașat.\nAdaugă module din biblioteca de capitole.");
    source.emptyLibraryText =
        QStringLiteral("Nu există module în biblioteca PV. Adaugă-le întâi din meniul \"Module PV\".");
    m_module = new ModuleAtasateTab(context, std::move(source));
    m_tabs->addTab(makeInfoTab(pvDetailRows(record), nullptr), QStringLiteral("Detalii"));
    m_tabs->addTab(m_module, QStringLiteral("Module"));
    m_tabs->setCurrentIndex(0);
    if (record.id)
        m_module->load();
}

ProcesVerbalDetailScreen::~ProcesVerbalDetailScreen() = default;

void ProcesVerbalDetailScreen::previzualizeaza()
{
    afterWriteBacks(m_context, RecordKind::ProcesVerbal, m_record.id, this, m_preview, [this] {
        const QList<ModulAtasat> &module = m_module->attached();
        if (module.isEmpty()) {
            SnackBar::warning(this, QStringLiteral("Adăugați module pentru a previzualiza PV-ul"));
            return;
        }
        lookUpClient(*m_work, m_record.clientId,
                     [this, module](std::optional<Client> client) { openPreview(module, client); });
    });
}

void ProcesVerbalDetailScreen::openPreview(const QList<ModulAtasat> &module, const std::optional<Client> &client)
{
    auto *preview = new ProcesVerbalPreviewScreen(m_context, m_record, module, client);
    m_context.push(preview);
}

void ProcesVerbalDetailScreen::openForm()
{
    afterWriteBacks(m_context, RecordKind::ProcesVerbal, m_record.id, this, m_edit, [this] {
        auto *form = new ProcesVerbalFormScreen(m_context, m_record);
        connect(form, &ProcesVerbalFormScreen::saved, this, &ProcesVerbalDetailScreen::formSaved);
        m_context.push(form);
    });
}

void ProcesVerbalDetailScreen::formSaved()
{
    Q_EMIT saved();
    m_context.pop();
}

void ProcesVerbalDetailScreen::showRecord(const ProcesVerbal &record)
{
    m_record = record;
    m_bar->setTitle(m_record.titlu);
    replaceInfoTab(m_tabs, pvDetailRows(m_record));
}

} // namespace zentrix::contracte
