#include "screens/contracte/adrese_list_screen.h"

#include "screens/contracte/adresa_detail_screen.h"
#include "screens/contracte/adresa_form_screen.h"
#include "core/app_context.h"
#include "models/contracte/record_labels.h"
#include "models/contracte/record_list_rules.h"
#include "screens/contracte/record_tone.h"
#include "services/contracte/adrese_service.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"

namespace zentrix::contracte {

namespace {

RecordListPage::Texts adreseListTexts()
{
    return {QStringLiteral("adrese"),
            QStringLiteral("Adrese"),
            QStringLiteral("Caută adresă..."),
            QStringLiteral("Caută adresă"),
            QStringLiteral("Nicio adresă"),
            QStringLiteral("Adresă nouă"),
            {{QStringLiteral("Toate"), RecordListModel::kAll, {}},
             {QStringLiteral("Ciorne"), QStringLiteral("draft"), {}},
             {QStringLiteral("Trimise"), QStringLiteral("trimisa"), {}},
             {QStringLiteral("Arhivate"), QStringLiteral("arhivata"), {}}}};
}

RecordRow adreseListRow(const Adresa &a, int source)
{
    RecordRow r;
    r.source = source;
    r.id = a.id;
    r.title = a.subiect;
    r.line1 = a.numarAdresa + QStringLiteral(" • ") + shownDate(a.dataAdresa);
    const QString client = a.clientDenumire.value_or(QString());
    r.line2 = client.isEmpty() ? a.destinatar.value_or(QString()) : client;
    r.status = a.status;
    r.statusLabel = adresaStatusLabel(a.status);
    r.statusColor = statusColor(RecordKind::Adresa, a.status);
    r.glyph = QStringLiteral("\u2709");
    r.deletable = poateFiSters(a.status);
    r.searched = SearchTexts({a.subiect, a.numarAdresa, client, a.destinatar.value_or(QString())});
    r.sortKey = a.dataAdresa;
    r.numar = a.numarAdresa;
    return r;
}

} // namespace

AdreseListScreen::AdreseListScreen(AppContext &context, QWidget *parent)
    : RecordListPage(context, RecordKind::Adresa, adreseListTexts(), parent)
{
    load();
}

void AdreseListScreen::load()
{
    work()->load<QList<Adresa>>(
        body(), work()->service<AdreseService>()->getAdrese(),
        [this](QList<Adresa> adrese) {
            m_records = std::move(adrese);
            QList<RecordRow> rows;
            rows.reserve(m_records.size());
            for (qsizetype i = 0; i < m_records.size(); ++i)
                rows << adreseListRow(m_records.at(i), int(i));
            showRows(std::move(rows));
            return model()->rowCount() > 0;
        },
        {{}, QStringLiteral("Nicio adresă")});
}

QList<Adresa> AdreseListScreen::shown() const
{
    QList<Adresa> out;
    for (const int source : shownSources())
        out << m_records.at(source);
    return out;
}

void AdreseListScreen::openRecord(int source)
{
    openWritten<Adresa>(m_records.at(source), source, [this](const Adresa &record) { openDetail(record); });
}

void AdreseListScreen::openNew()
{
    openForm(std::nullopt);
}

void AdreseListScreen::openDetail(const Adresa &record)
{
    showPushed(new AdresaDetailScreen(context(), record, nullptr));
}

void AdreseListScreen::openForm(std::optional<Adresa> record)
{
    showForm(new AdresaFormScreen(context(), std::move(record), nullptr));
}

void AdreseListScreen::duplicate(int source)
{
    const RecordRow *row = rowOf(source);
    if (!row)
        return;
    const Adresa adresa = m_records.at(source);
    DuplicateForm form;
    form.objectName = QStringLiteral("adresaDuplicateDialog");
    form.title = QStringLiteral("Duplică adresă");
    form.numberLabel = QStringLiteral("Număr adresă nouă *");
    form.numar = sugestNumarUrmator(adresa.numarAdresa);
    form.dates = {{QStringLiteral("Data adresă"), QDate::currentDate()}};
    openDuplicate(
        *row, form,
        [adresa](PageWork &work, DuplicateValues values) {
            const Adresa copy = buildAdresaDuplicate(adresa, values.numar, values.dates.value(0));
            return work.writer<AdreseService>()->duplicaAdresa(copy, adresa.id);
        },
        [](const DuplicateValues &) { return QStringLiteral("Adresă duplicată"); });
}

void AdreseListScreen::confirmDelete(int source)
{
    const RecordRow *row = rowOf(source);
    if (!row || !row->id)
        return;
    const Adresa &adresa = m_records.at(source);
    const int id = *row->id;
    runDelete(*row, QStringLiteral("Șterge adresă"),
              QStringLiteral("Sigur doriți să ștergeți adresa \"") + adresa.subiect + QStringLiteral("\" (")
                  + adresa.numarAdresa + QStringLiteral(")?"),
              QStringLiteral("Adresă ștearsă"),
              [id](PageWork &work) { return work.writer<AdreseService>()->deleteAdresa(id, kEroare); });
}

} // namespace zentrix::contracte
