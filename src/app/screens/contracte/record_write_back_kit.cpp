#include "screens/contracte/record_write_back_kit.h"

#include "core/app_context.h"
#include "services/contracte/contracte_session.h"
#include "services/contracte/record_write_backs.h"
#include "widgets/forms/busy_button.h"
#include "widgets/forms/page_work.h"
#include "widgets/forms/snack_bar.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace zentrix::contracte {

namespace {

// The busy mark of the button pressed to open a page.
std::function<void(bool)> pressedBusy(QAbstractButton *pressed)
{
    return [pressed = QPointer<QAbstractButton>(pressed)](bool busy) {
        if (pressed)
            setButtonBusy(pressed, busy);
    };
}

} // namespace

RecordWriteBacks *moduleWriteBacks(AppContext &context)
{
    return context.service<ContracteSession>()->writeBacks();
}

QString recordChanges(RecordKind kind)
{
    return QStringLiteral("contracte.records.%1").arg(int(kind));
}

void speakForWriteBacks(AppContext &context, PageWork *work)
{
    moduleWriteBacks(context)->speakFor(work, [work](const QString &warning, const QString &failure) {
        work->showFailure(warning + QStringLiteral(": "), {}, 0, SnackBar::orange)(failure);
    });
}

std::function<bool()> pageShows(PageWork *work)
{
    return [work = QPointer<PageWork>(work)] { return work && work->page() && work->page()->isVisible(); };
}

void followWrittenRecord(AppContext &context, RecordKind kind, std::optional<int> id, QObject *page,
                         std::function<void(const std::any &)> take)
{
    RecordWriteBacks::Follower follower;
    follower.kind = kind;
    follower.id = id.value_or(0);
    follower.taken = std::move(take);
    moduleWriteBacks(context)->follow(page, std::move(follower));
}

void reloadAfterWriteBacks(AppContext &context, RecordKind kind, QObject *page, std::function<void()> reload)
{
    RecordWriteBacks::Follower follower;
    follower.kind = kind;
    follower.settled = std::move(reload);
    moduleWriteBacks(context)->follow(page, std::move(follower));
}

void openWhenSettled(AppContext &context, RecordKind kind, int id, QObject *owner, std::function<void(bool)> busy,
                     std::function<void(const std::any *)> open)
{
    moduleWriteBacks(context)->whenSettled(kind, id, owner, std::move(open), std::move(busy));
}

void afterWriteBacks(AppContext &context, RecordKind kind, std::optional<int> id, QObject *owner,
                     QAbstractButton *pressed, std::function<void()> open)
{
    openWhenSettled(context, kind, id.value_or(0), owner, pressedBusy(pressed),
                    [open = std::move(open)](const std::any *) {
                        if (open)
                            open();
                    });
}

} // namespace zentrix::contracte
