#include "core/writes_on_their_way.h"

namespace zentrix {

QCoro::Task<> WritesOnTheirWay::counted(QPointer<WritesOnTheirWay> writes, QCoro::Task<> task)
{
    const OnItsWay write(std::move(writes));
    co_await std::move(task);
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

} // namespace zentrix
