#include "screens/contracte/contracte_list_screen.h"

#include "screens/contracte/contract_detail_screen.h"
#include "screens/contracte/contract_form_screen.h"
#include "core/app_context.h"
#include "models/contracte/record_labels.h"
#include "models/contracte/record_list_rules.h"
#include "screens/contracte/record_tone.h"
#include "services/contracte/contracte_service.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/forms/load_state_view.h"
#include "widgets/forms/page_work.h"

#include <QDateTime>

namespace zentrix::contracte {

namespace {

RecordListPage::Texts contracteListTexts()
{
    return {QStringLiteral("contracte"),
            QStringLiteral("Contracte"),
            QStringLiteral("Caută contract..."),
            QStringLiteral("Caută contract"),
            QStringLiteral("Niciun contract găsit"),
            QStringLiteral("Contract nou"),
            {{QStringLiteral("Toate"), RecordListModel::kAll, {}},
             {QStringLiteral("Active"), QStringLiteral("activ"), {}},
             {QStringLiteral("Ciorne"), QStringLiteral("draft"), {}},
             {QStringLiteral("Expirate"), QStringLiteral("expirat"), {}},
             {QStringLiteral("Reziliate"), QStringLiteral("reziliat"), {}},
             {QStringLiteral("Lunare"), RecordListModel::kMonthly, glyphs::kCalendar}}};
}

RecordRow contracteListRow(const Contract &c, int source, const QDateTime &now)
{
    RecordRow r;
    r.source = source;
    r.id = c.id;
    r.title = c.titlu;
    r.monthly = esteLunar(c);
    if (r.monthly)
        r.monthBadge = monthAndYear(readServerDate(c.dataInceput).value_or(QDate()));
    r.line1 = c.numarContract + QStringLiteral(" • ") + c.clientDenumire.value_or(QString());
    r.line2 = shownDate(c.dataInceput);
    if (c.dataSfarsit)
        r.line2 += QStringLiteral(" → ") + shownDate(*c.dataSfarsit);
    r.status = statusReal(c, now);
    r.statusLabel = contractStatusLabel(r.status);
    r.statusColor = statusColor(RecordKind::Contract, r.status);
    r.glyph = QStringLiteral("\u2637");
    r.duplicateTip = r.monthly ? QStringLiteral("Duplică pe luna următoare") : QStringLiteral("Duplică");
    r.deletable = poateFiSters(c.status);
    r.searched = SearchTexts({c.titlu, c.numarContract, c.clientDenumire.value_or(QString()),
                              c.categorieObiect.value_or(QString()), c.categorieTip.value_or(QString())});
    r.sortKey = c.dataInregistrare.value_or(c.dataInceput);
    r.numar = c.numarContract;
    return r;
}

} // namespace

ContracteListScreen::ContracteListScreen(AppContext &context, QWidget *parent)
    : RecordListPage(context, RecordKind::Contract, contracteListTexts(), parent)
{
    load();
}

void ContracteListScreen::load()
{
    work()->load<QList<Contract>>(
        body(), work()->service<ContracteService>()->getContracte(),
        [this](QList<Contract> contracte) {
            m_records = std::move(contracte);
            const QDateTime now = QDateTime::currentDateTime();
            QList<RecordRow> rows;
            rows.reserve(m_records.size());
            for (qsizetype i = 0; i < m_records.size(); ++i)
                rows << contracteListRow(m_records.at(i), int(i), now);
            showRows(std::move(rows));
            return model()->rowCount() > 0;
        },
        {{}, QStringLiteral("Niciun contract găsit")});
}

QList<Contract> ContracteListScreen::shown() const
{
    QList<Contract> out;
    for (const int source : shownSources())
        out << m_records.at(source);
    return out;
}

void ContracteListScreen::openRecord(int source)
{
    openWritten<Contract>(m_records.at(source), source, [this](const Contract &record) { openDetail(record); });
}

void ContracteListScreen::openNew()
{
    openForm(std::nullopt);
}

void ContracteListScreen::openDetail(const Contract &record)
{
    showPushed(new ContractDetailScreen(context(), record, nullptr));
}

void ContracteListScreen::openForm(std::optional<Contract> record)
{
    showForm(new ContractFormScreen(context(), std::move(record), nullptr));
}

void ContracteListScreen::duplicate(int source)
{
    const RecordRow *row = rowOf(source);
    if (!row)
        return;
    const Contract contract = m_records.at(source);
    const ContractDuplicatePlan plan = planContractDuplicate(contract, QDate::currentDate());
    if (!plan.problem.isEmpty()) {
        showProblem(plan.problem);
        return;
    }
    DuplicateForm form;
    form.objectName = QStringLiteral("contractDuplicateDialog");
    form.title = plan.titlu;
    form.numberLabel = QStringLiteral("Număr contract *");
    form.numar = plan.numar;
    form.dates = {{QStringLiteral("Data înregistrare"), plan.inregistrare},
                  {QStringLiteral("Data început"), plan.inceput}};
    if (plan.sfarsit)
        form.dates << std::make_pair(QStringLiteral("Data sfârșit"), *plan.sfarsit);
    const bool withEnd = plan.sfarsit.has_value();
    openDuplicate(
        *row, form,
        [contract, withEnd](PageWork &work, DuplicateValues values) {
            const std::optional<QDate> end = withEnd ? std::optional<QDate>(values.dates.value(2)) : std::nullopt;
            const Contract copy =
                buildContractDuplicate(contract, values.numar, values.dates.value(0), values.dates.value(1), end);
            return work.writer<ContracteService>()->duplicaContract(copy, contract.id);
        },
        [](const DuplicateValues &values) { return contractDuplicatText(values.dates.value(1)); });
}

void ContracteListScreen::confirmDelete(int source)
{
    const RecordRow *row = rowOf(source);
    if (!row || !row->id)
        return;
    const Contract &contract = m_records.at(source);
    const int id = *row->id;
    runDelete(*row, QStringLiteral("Șterge ciornă"),
              QStringLiteral("Sigur doriți să ștergeți contractul \"") + contract.titlu + QStringLiteral("\" (")
                  + contract.numarContract + QStringLiteral(")?"),
              QStringLiteral("Contract șters"),
              [id](PageWork &work) { return work.writer<ContracteService>()->deleteContract(id, kEroare); });
}

} // namespace zentrix::contracte
