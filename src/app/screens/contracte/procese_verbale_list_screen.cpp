#include "screens/contracte/procese_verbale_list_screen.h"

#include "screens/contracte/proces_verbal_detail_screen.h"
#include "screens/contracte/proces_verbal_form_screen.h"
#include "core/app_context.h"
#include "models/contracte/record_labels.h"
#include "models/contracte/record_list_rules.h"
#include "screens/contracte/record_tone.h"
#include "services/contracte/procese_verbale_service.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"

namespace zentrix::contracte {

namespace {

RecordListPage::Texts proceseListTexts()
{
    return {QStringLiteral("procese"),
            QStringLiteral("Procese verbale"),
            QStringLiteral("Caută proces verbal..."),
            QStringLiteral("Caută proces verbal"),
            QStringLiteral("Niciun proces verbal"),
            QStringLiteral("Proces verbal nou"),
            {{QStringLiteral("Toate"), RecordListModel::kAll, {}},
             {QStringLiteral("Ciorne"), QStringLiteral("draft"), {}},
             {QStringLiteral("Finalizate"), QStringLiteral("finalizat"), {}},
             {QStringLiteral("Trimise"), QStringLiteral("trimis"), {}}}};
}

RecordRow proceseListRow(const ProcesVerbal &pv, int source)
{
    RecordRow r;
    r.source = source;
    r.id = pv.id;
    r.title = pv.titlu;
    const QString client = pv.clientDenumire.value_or(QString());
    r.line1 = pv.numarPv + QStringLiteral(" • ") + client;
    r.line2 = shownDate(pv.dataPv);
    const QString contract = pv.contractNumar.value_or(QString());
    if (!contract.isEmpty())
        r.line2 += QStringLiteral(" • Contract ") + contract;
    r.status = pv.status;
    r.statusLabel = pvStatusLabel(pv.status);
    r.statusColor = statusColor(RecordKind::ProcesVerbal, pv.status);
    r.glyph = QStringLiteral("\u2611");
    r.deletable = poateFiSters(pv.status);
    r.searched = SearchTexts({pv.titlu, pv.numarPv, client, contract});
    r.sortKey = pv.dataPv;
    r.numar = pv.numarPv;
    return r;
}

} // namespace

ProceseVerbaleListScreen::ProceseVerbaleListScreen(AppContext &context, QWidget *parent)
    : RecordListPage(context, RecordKind::ProcesVerbal, proceseListTexts(), parent)
{
    load();
}

void ProceseVerbaleListScreen::load()
{
    work()->load<QList<ProcesVerbal>>(
        body(), work()->service<ProceseVerbaleService>()->getProceseVerbale(),
        [this](QList<ProcesVerbal> procese) {
            m_records = std::move(procese);
            QList<RecordRow> rows;
            rows.reserve(m_records.size());
            for (qsizetype i = 0; i < m_records.size(); ++i)
                rows << proceseListRow(m_records.at(i), int(i));
            showRows(std::move(rows));
            return model()->rowCount() > 0;
        },
        {{}, QStringLiteral("Niciun proces verbal")});
}

QList<ProcesVerbal> ProceseVerbaleListScreen::shown() const
{
    QList<ProcesVerbal> out;
    for (const int source : shownSources())
        out << m_records.at(source);
    return out;
}

void ProceseVerbaleListScreen::openRecord(int source)
{
    openWritten<ProcesVerbal>(m_records.at(source), source, [this](const ProcesVerbal &record) { openDetail(record); });
}

void ProceseVerbaleListScreen::openNew()
{
    openForm(std::nullopt);
}

void ProceseVerbaleListScreen::openDetail(const ProcesVerbal &record)
{
    showPushed(new ProcesVerbalDetailScreen(context(), record, nullptr));
}

void ProceseVerbaleListScreen::openForm(std::optional<ProcesVerbal> record)
{
    showForm(new ProcesVerbalFormScreen(context(), std::move(record), nullptr));
}

void ProceseVerbaleListScreen::duplicate(int source)
{
    const RecordRow *row = rowOf(source);
    if (!row)
        return;
    const ProcesVerbal pv = m_records.at(source);
    const PvDuplicatePlan plan = planPvDuplicate(pv, QDate::currentDate());
    DuplicateForm form;
    form.objectName = QStringLiteral("pvDuplicateDialog");
    form.title = QStringLiteral("Duplică proces verbal");
    form.numberLabel = QStringLiteral("Număr PV nou *");
    form.numar = plan.numar;
    form.dates = {{QStringLiteral("Data PV"), plan.data}};
    form.note = pvPeriodLine(plan);
    const std::optional<int> luna = plan.luna;
    const std::optional<int> an = plan.an;
    openDuplicate(
        *row, form,
        [pv, luna, an](PageWork &work, DuplicateValues values) {
            const ProcesVerbal copy = buildPvDuplicate(pv, values.numar, values.dates.value(0), luna, an);
            return work.writer<ProceseVerbaleService>()->duplicaProcesVerbal(copy, pv.id);
        },
        [](const DuplicateValues &) { return QStringLiteral("PV duplicat"); });
}

void ProceseVerbaleListScreen::confirmDelete(int source)
{
    const RecordRow *row = rowOf(source);
    if (!row || !row->id)
        return;
    const ProcesVerbal &pv = m_records.at(source);
    const int id = *row->id;
    runDelete(*row, QStringLiteral("Șterge proces verbal"),
              QStringLiteral("Sigur doriți să ștergeți PV-ul \"") + pv.titlu + QStringLiteral("\" (") + pv.numarPv
                  + QStringLiteral(")?"),
              QStringLiteral("PV șters"),
              [id](PageWork &work) { return work.writer<ProceseVerbaleService>()->deleteProcesVerbal(id, kEroare); });
}

} // namespace zentrix::contracte
