#pragma once

#include "models/contracte/contracte_documents.h"
#include "screens/contracte/record_list_kit.h"

#include <QList>

#include <optional>

namespace zentrix::contracte {

// The unit's handover reports: status chips and a search in memory; a card
// per report with copy (the reference month moved on) and, for drafts,
// delete.
class ProceseVerbaleListScreen : public RecordListPage {
    Q_OBJECT
public:
    explicit ProceseVerbaleListScreen(AppContext &context, QWidget *parent = nullptr);

    void load() override;
    // The reports on screen, in their order.
    QList<ProcesVerbal> shown() const;

protected:
    void openRecord(int source) override;
    void openNew() override;
    void duplicate(int source) override;
    void confirmDelete(int source) override;

private:
    // The record's detail page.
    void openDetail(const ProcesVerbal &pv);
    // The form: a new record (none) or the record to edit.
    void openForm(std::optional<ProcesVerbal> pv);

    QList<ProcesVerbal> m_records;
};

} // namespace zentrix::contracte
