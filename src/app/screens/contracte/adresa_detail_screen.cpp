#include "screens/contracte/adresa_detail_screen.h"

#include "core/app_context.h"
#include "screens/contracte/adresa_preview_screen.h"
#include "screens/contracte/adresa_form_screen.h"
#include "screens/contracte/module_atasate_tab.h"
#include "screens/contracte/record_detail_kit.h"
#include "screens/contracte/record_write_back_kit.h"
#include "services/contracte/adrese_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/pages/page_bar.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"

#include <QTabWidget>
#include <QToolButton>

namespace zentrix::contracte {

namespace {

QString adresaDetailStatus(const QString &status)
{
    if (status == QLatin1String("draft"))
        return QStringLiteral("Ciornă");
    if (status == QLatin1String("trimisa"))
        return QStringLiteral("Trimisă");
    if (status == QLatin1String("arhivata"))
        return QStringLiteral("Arhivată");
    return status;
}

QList<InfoRow> adresaDetailRows(const Adresa &a)
{
    QList<InfoRow> rows{
        {QStringLiteral("Număr adresă"), a.numarAdresa},
        {QStringLiteral("Data"), a.dataAdresa},
        {QStringLiteral("Subiect"), a.subiect},
        {QStringLiteral("Destinatar"), a.clientDenumire ? *a.clientDenumire : textOrDash(a.destinatar)},
    };
    // The recipient's own line, when it says more than the client's name.
    if (a.clientDenumire && hasText(a.destinatar) && *a.destinatar != *a.clientDenumire)
        rows << InfoRow{QStringLiteral("Detalii destinatar"), *a.destinatar};
    rows << InfoRow{QStringLiteral("Categorie"), categorieText(a.categorieTip, a.categorieObiect)}
         << InfoRow{QStringLiteral("Status"), adresaDetailStatus(a.status)};
    if (hasText(a.observatii))
        rows << InfoRow{QStringLiteral("Observații"), *a.observatii};
    return rows;
}

} // namespace

AdresaDetailScreen::AdresaDetailScreen(AppContext &context, const Adresa &record, QWidget *parent)
    : QWidget(parent), m_context(context), m_record(record), m_work(new PageWork(context, this))
{
    setObjectName(QStringLiteral("adresaDetailScreen"));
    followWrittenRecord<Adresa>(context, RecordKind::Adresa, record.id, this,
                            [this](const Adresa &written) { showRecord(written); });
    speakForWriteBacks(context, m_work);
    const DetailFrame frame = makeDetailFrame(context, this, record.subiect);
    m_bar = frame.bar;
    m_tabs = frame.tabs;
    m_preview = m_bar->addAction(glyphs::kBook, QStringLiteral("Vizionare adresă"), QStringLiteral("vizionareAdresa"));
    connect(m_preview, &QToolButton::clicked, this, &AdresaDetailScreen::previzualizeaza);
    m_edit = m_bar->addAction(glyphs::kNotes, QStringLiteral("Editează"), QStringLiteral("editeazaAdresa"));
    connect(m_edit, &QToolButton::clicked, this, &AdresaDetailScreen::openForm);

    const int id = record.id.value_or(0);
    ModuleSource source;
    source.attached = [id](PageWork &work) { return work.service<AdreseService>()->getAdresaModule(id); };
    source.library = [](PageWork &work) { return work.service<AdreseService>()->getModule(); };
    source.save = [id](PageWork &work, QList<ModulOrdine> module) {
        return work.writer<AdreseService>()->setAdresaModule(id, std::move(module));
    };
    source.emptyText = QStringLiteral("Niciun modul atașat.\nAdaugă module din biblioteca de adrese.");
    source.emptyLibraryText = QStringLiteral("Nu există module în biblioteca de adrese. Adaugă-le întâi din meniul "
                                             "\"Module adrese\".");
    m_module = new ModuleAtasateTab(context, std::move(source));
    m_tabs->addTab(makeInfoTab(adresaDetailRows(record), nullptr), QStringLiteral("Detalii"));
    m_tabs->addTab(m_module, QStringLiteral("Module"));
    m_tabs->setCurrentIndex(0);
    if (record.id)
        m_module->load();
}

AdresaDetailScreen::~AdresaDetailScreen() = default;

void AdresaDetailScreen::previzualizeaza()
{
    afterWriteBacks(m_context, RecordKind::Adresa, m_record.id, this, m_preview, [this] {
        const QList<ModulAtasat> &module = m_module->attached();
        if (module.isEmpty()) {
            SnackBar::warning(this, QStringLiteral("Adăugați module pentru a previzualiza adresa"));
            return;
        }
        // A letter without a client is previewed without one.
        lookUpClient(*m_work, m_record.clientId,
                     [this, module](std::optional<Client> client) { openPreview(module, client); });
    });
}

void AdresaDetailScreen::openPreview(const QList<ModulAtasat> &module, const std::optional<Client> &client)
{
    auto *preview = new AdresaPreviewScreen(m_context, m_record, module, client);
    m_context.push(preview);
}

void AdresaDetailScreen::openForm()
{
    afterWriteBacks(m_context, RecordKind::Adresa, m_record.id, this, m_edit, [this] {
        auto *form = new AdresaFormScreen(m_context, m_record);
        connect(form, &AdresaFormScreen::saved, this, &AdresaDetailScreen::formSaved);
        m_context.push(form);
    });
}

void AdresaDetailScreen::formSaved()
{
    Q_EMIT saved();
    m_context.pop();
}

void AdresaDetailScreen::showRecord(const Adresa &record)
{
    m_record = record;
    m_bar->setTitle(m_record.subiect);
    replaceInfoTab(m_tabs, adresaDetailRows(m_record));
}

} // namespace zentrix::contracte
