#pragma once

#include "models/contracte/contracte_documents.h"
#include "screens/contracte/record_list_kit.h"

#include <QList>

#include <optional>

namespace zentrix::contracte {

// The unit's official letters: status chips and a search in memory; a
// card per letter with copy and, for drafts, delete.
class AdreseListScreen : public RecordListPage {
    Q_OBJECT
public:
    explicit AdreseListScreen(AppContext &context, QWidget *parent = nullptr);

    void load() override;
    // The letters on screen, in their order.
    QList<Adresa> shown() const;

protected:
    void openRecord(int source) override;
    void openNew() override;
    void duplicate(int source) override;
    void confirmDelete(int source) override;

private:
    // The record's detail page.
    void openDetail(const Adresa &adresa);
    // The form: a new record (none) or the record to edit.
    void openForm(std::optional<Adresa> adresa);

    QList<Adresa> m_records;
};

} // namespace zentrix::contracte
