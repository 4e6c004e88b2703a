#pragma once

#include "models/contracte/record_labels.h"

#include <QObject>

#include <any>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace zentrix {
class AppContext;
class PageWork;
} // namespace zentrix

namespace zentrix::contracte {

class RecordWriteBacks;

// How the pages of contracts, letters and reports take part in the module's
// write-backs (services/contracte/record_write_backs.h), which the module's
// session keeps: a preview's save writes its record back, the pages opened
// for that record wait for it and open on the record as written, the pages
// that show it take it as written, and a refusal is said where the user is.

// The write-backs of the module's session.
RecordWriteBacks *moduleWriteBacks(AppContext &context);

// The kind of change a form's save of a record of kind makes to the lists
// of kind (PageWork::changing, PageWork::followChanges).
QString recordChanges(RecordKind kind);

// work's page says a refused write-back on itself, in orange, while no page
// that spoke up after it lives.
void speakForWriteBacks(AppContext &context, PageWork *work);

// Whether work's page lives and shows.
std::function<bool()> pageShows(PageWork *work);

// A page that shows the record id of kind: take gets the record as written
// once the server took a write-back of it, while page lives.
void followWrittenRecord(AppContext &context, RecordKind kind, std::optional<int> id, QObject *page,
                         std::function<void(const std::any &)> take);

// Follows the record id of kind as written (above), for a page that holds
// it as Record.
template <typename Record>
void followWrittenRecord(AppContext &context, RecordKind kind, std::optional<int> id, QObject *page,
                         std::function<void(const Record &)> take)
{
    followWrittenRecord(context, kind, id, page, [take = std::move(take)](const std::any &written) {
        if (const Record *record = std::any_cast<Record>(&written); record && take)
            take(*record);
    });
}

// Runs open once no write-back of the record id of kind is on its way
// (RecordWriteBacks::whenSettled), for owner, the page that opens.
void openWhenSettled(AppContext &context, RecordKind kind, int id, QObject *owner, std::function<void(bool)> busy,
                     std::function<void(const std::any *)> open);

// A list of kind's records: reload runs once the write-backs of one of them
// settled (one taken at least), while page lives, so the list shows what
// the server holds after them, also when its detail was left before.
void reloadAfterWriteBacks(AppContext &context, RecordKind kind, QObject *page, std::function<void()> reload);

// Runs open once no write-back of the record id of kind is on its way, at
// once when none is, pressed busy meanwhile; a refusal runs nothing. For a
// page that follows the record (followWrittenRecord): it opens on the
// record as written.
void afterWriteBacks(AppContext &context, RecordKind kind, std::optional<int> id, QObject *owner,
                     QAbstractButton *pressed, std::function<void()> open);

// Opens a page for record through open: at once when no write-back of the
// record is on its way, else once the last one was taken, on the record as
// written, busy meanwhile (a refusal opens nothing). owner: the page that
// opens it.
template <typename Record>
void openOnceWritten(AppContext &context, RecordKind kind, const Record &record, QObject *owner,
                     std::function<void(bool)> busy, std::function<void(const Record &)> open)
{
    openWhenSettled(context, kind, record.id.value_or(0), owner, std::move(busy),
                    [record, open = std::move(open)](const std::any *written) {
                        const Record *taken = written ? std::any_cast<Record>(written) : nullptr;
                        if (open)
                            open(taken ? *taken : record);
                    });
}

} // namespace zentrix::contracte
