#include "core/writes_on_their_way.h"

namespace zentrix {

QCoro::Task<> WritesOnTheirWay::counted(QPointer<WritesOnTheirWay> writes, QCoro::Task<> task)
{
    const OnItsWay write(std::move(writes));
    co_await std::move(task);
}

QCoro::Task<> WritesOnTheirWay::changing(QPointer<WritesOnTheirWay> writes, QString kind, QCoro::Task<> task,
                                         std::function<bool()> told)
{
    co_await std::move(task);
    if (writes && (!told || told()))
        Q_EMIT writes->changed(kind);
}

WritesOnTheirWay::OnItsWay::OnItsWay(QPointer<WritesOnTheirWay> writes) : m_writes(std::move(writes))
{
    if (m_writes)
        ++m_writes->m_count;
}

WritesOnTheirWay::OnItsWay::~OnItsWay()
{
    if (!m_writes)
        return;
    if (--m_writes->m_count == 0)
        Q_EMIT m_writes->allEnded();
}

WritesOnTheirWay::Deleting::Deleting(QPointer<WritesOnTheirWay> writes, QString kind, QVariant record)
    : m_writes(std::move(writes)), m_kind(std::move(kind)), m_record(std::move(record))
{
    if (!m_writes)
        return;
    m_writes->m_deleting[m_kind] << m_record;
    Q_EMIT m_writes->deletionStarted(m_kind, m_record);
}

WritesOnTheirWay::Deleting::~Deleting()
{
    if (!m_writes)
        return;
    QList<QVariant> &records = m_writes->m_deleting[m_kind];
    records.removeOne(m_record);
    if (records.isEmpty())
        m_writes->m_deleting.remove(m_kind);
    Q_EMIT m_writes->deletionEnded(m_kind, m_record, deleted);
}

} // namespace zentrix
