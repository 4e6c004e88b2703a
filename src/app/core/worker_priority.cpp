#include "core/worker_priority.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#else
#include <QThread>
#endif

namespace zentrix {

void lowerThisThread()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
#if defined(Q_OS_LINUX)
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (nice == -1 && errno != 0)
        return;
    setpriority(PRIO_PROCESS, self, std::min(19, nice + kWorkerNiceSteps));
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

} // namespace zentrix
