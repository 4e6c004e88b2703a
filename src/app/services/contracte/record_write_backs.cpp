#include "services/contracte/record_write_backs.h"

#include "core/async.h"

#include <utility>

namespace zentrix::contracte {

namespace {

template <typename Entry>
void dropGone(QList<Entry> &entries)
{
    entries.removeIf([](const Entry &e) { return e.owner.isNull(); });
}

} // namespace

RecordWriteBacks::RecordWriteBacks(QObject *parent) : QObject(parent) {}

RecordWriteBacks::~RecordWriteBacks()
{
    // The module's session is dropped (a sign-in change): nothing is on its
    // way for the pages any longer, and no pressed button stays busy.
    const QList<Waiter> waiters = std::exchange(m_waiters, {});
    for (const Waiter &w : waiters)
        if (w.owner && w.busy)
            w.busy(false);
}

quint64 RecordWriteBacks::keyOf(RecordKind kind, int id)
{
    return (quint64(quint32(kind)) << 32) | quint32(id);
}

bool RecordWriteBacks::isWriting(RecordKind kind, int id) const
{
    return m_pending.value(keyOf(kind, id)).writing > 0;
}

QCoro::Task<Saved> RecordWriteBacks::track(RecordKind kind, int id, std::any written, QCoro::Task<Saved> write,
                                           QString warning, std::function<bool()> writerSaid)
{
    ++m_pending[keyOf(kind, id)].writing;
    // Told only while this object lives: a session dropped meanwhile has
    // no pages left to tell.
    return tellingWhenSettled<Saved>(
        std::move(write), this,
        [this, kind, id, written = std::move(written), warning = std::move(warning),
         writerSaid = std::move(writerSaid)](bool succeeded, const QString &failure) {
            ended(kind, id, succeeded ? &written : nullptr, failure, warning, writerSaid && writerSaid());
        });
}

void RecordWriteBacks::follow(QObject *owner, Follower follower)
{
    dropGone(m_followers);
    if (owner)
        m_followers.append({owner, std::move(follower)});
}

void RecordWriteBacks::speakFor(QObject *owner, std::function<void(const QString &, const QString &)> say)
{
    dropGone(m_speakers);
    if (owner)
        m_speakers.append({owner, std::move(say)});
}

void RecordWriteBacks::whenSettled(RecordKind kind, int id, QObject *owner,
                                   std::function<void(const std::any *)> open, std::function<void(bool)> busy)
{
    if (!isWriting(kind, id)) {
        if (open)
            open(nullptr);
        return;
    }
    dropGone(m_waiters);
    const QList<Waiter> replaced = takeWaiters([owner](const Waiter &w) { return w.owner == owner; });
    m_waiters.append({keyOf(kind, id), owner, std::move(open), busy});
    for (const Waiter &w : replaced)
        if (w.owner && w.busy)
            w.busy(false);
    if (busy)
        busy(true);
}

QList<RecordWriteBacks::Waiter> RecordWriteBacks::takeWaiters(const std::function<bool(const Waiter &)> &which)
{
    QList<Waiter> taken;
    m_waiters.removeIf([&](const Waiter &w) {
        if (!which(w))
            return false;
        taken << w;
        return true;
    });
    return taken;
}

QList<RecordWriteBacks::Waiter> RecordWriteBacks::takeWaiters(quint64 key)
{
    return takeWaiters([key](const Waiter &w) { return w.key == key; });
}

QList<RecordWriteBacks::Watch> RecordWriteBacks::followersOf(RecordKind kind, int id)
{
    dropGone(m_followers);
    QList<Watch> out;
    for (const Watch &w : std::as_const(m_followers))
        if (w.follower.kind == kind && (!w.follower.id || *w.follower.id == id))
            out << w;
    return out;
}

void RecordWriteBacks::say(const QString &warning, const QString &failure)
{
    dropGone(m_speakers);
    if (m_speakers.isEmpty())
        return;
    const Speaker speaker = m_speakers.constLast();
    if (speaker.say)
        speaker.say(warning, failure);
}

void RecordWriteBacks::ended(RecordKind kind, int id, const std::any *written, const QString &failure,
                             const QString &warning, bool said)
{
    const quint64 key = keyOf(kind, id);
    auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    --it->writing;
    if (written) {
        it->written = *written;
        it->taken = true;
    }
    // The pages are told once the count is right: what they open or read
    // now sees no write-back that has ended.
    const bool last = it->writing <= 0;
    Pending done;
    if (last)
        done = m_pending.take(key);

    if (written) {
        // Each is asked while its page lives: an earlier one may close it.
        for (const Watch &w : followersOf(kind, id))
            if (w.owner && w.follower.taken)
                w.follower.taken(*written);
    } else {
        // Nothing opens over the warning: the record stays as the server
        // holds it, and the user chooses again.
        for (const Waiter &w : takeWaiters(key))
            if (w.owner && w.busy)
                w.busy(false);
        if (!said)
            say(warning, failure);
    }
    if (!last)
        return;
    for (const Waiter &w : takeWaiters(key)) {
        if (!w.owner)
            continue;
        if (w.busy)
            w.busy(false);
        if (w.open)
            w.open(&done.written);
    }
    if (done.taken)
        for (const Watch &w : followersOf(kind, id))
            if (w.owner && w.follower.settled)
                w.follower.settled();
}

} // namespace zentrix::contracte
