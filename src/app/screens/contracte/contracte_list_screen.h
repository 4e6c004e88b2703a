#pragma once

#include "models/contracte/contracte_records.h"
#include "screens/contracte/record_list_kit.h"

#include <QList>

#include <optional>

namespace zentrix::contracte {

// The unit's contracts: one read, then status chips (by the real status)
// and a search in memory; a card per contract with its month badge, copy
// (a monthly contract onto the next month) and, for drafts, delete.
class ContracteListScreen : public RecordListPage {
    Q_OBJECT
public:
    explicit ContracteListScreen(AppContext &context, QWidget *parent = nullptr);

    void load() override;
    // The contracts on screen, in their order.
    QList<Contract> shown() const;

protected:
    void openRecord(int source) override;
    void openNew() override;
    void duplicate(int source) override;
    void confirmDelete(int source) override;

private:
    // The record's detail page.
    void openDetail(const Contract &contract);
    // The form: a new record (none) or the record to edit.
    void openForm(std::optional<Contract> contract);

    QList<Contract> m_records;
};

} // namespace zentrix::contracte
