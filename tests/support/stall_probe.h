#pragma once

// The longest the window's event loop went without turning while it was
// watched: a timer ticks every 10 ms and the widest gap between two ticks
// (or since the last tick, when read) is the stall. The same gap is
// counted three ways: by the clock; in the processor time of the window's
// thread (busyMs), which leaves out the time the thread only waited for a
// processor; and in the heap blocks that thread allocated and freed, which
// no load moves (a loaded virtual machine can charge a thread's processor
// time with the time its host took the processor away). Work that belongs
// on a worker (building or freeing a large copy) shows as hundreds of
// thousands of blocks in one gap, a turn of the loop as a handful; one large
// block freed there (a save's body of 15 MB, whose pages go back to the
// system) shows as the largest block the thread freed. The heap is counted through
// AddressSanitizer's hooks; without the sanitizer heapCounted() is false and
// the counts stay 0.

#include "cpu_clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's hooks (its interface header is not installed). They
// run for every allocation and free of every thread and cannot be taken
// away once installed: they count only on a thread a probe watches.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                                         void (*freeHook)(const volatile void *));
// The size of a block the sanitizer's allocator holds (still held while the
// free hook runs).
extern "C" int __sanitizer_get_ownership(const volatile void *block);
extern "C" size_t __sanitizer_get_allocated_size(const volatile void *block);
#endif

namespace zentrix::testing {

namespace detail {

struct HeapCounts {
    qint64 allocated = 0;
    qint64 freed = 0;
    qint64 largestFreed = 0;
};

// The probes watching this thread, and its counts since the last tick.
inline thread_local int heapWatchers = 0;
inline thread_local HeapCounts heapCounts;

#if defined(__SANITIZE_ADDRESS__)
inline void countAllocation(const volatile void *, size_t)
{
    if (heapWatchers > 0)
        ++heapCounts.allocated;
}

inline void countFree(const volatile void *block)
{
    if (heapWatchers == 0)
        return;
    ++heapCounts.freed;
    if (__sanitizer_get_ownership(block))
        heapCounts.largestFreed = std::max(heapCounts.largestFreed, qint64(__sanitizer_get_allocated_size(block)));
}

inline bool installHeapHooks()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(countAllocation, countFree) != 0;
    return installed;
}
#else
inline bool installHeapHooks()
{
    return false;
}
#endif

} // namespace detail

class StallProbe {
public:
    StallProbe() : m_heapCounted(detail::installHeapHooks())
    {
        ++detail::heapWatchers;
        detail::heapCounts = {};
        m_ticks.setInterval(10);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.restart());
            const double now = threadCpuMs();
            m_longestBusy = std::max(m_longestBusy, now - m_busySince);
            m_busySince = now;
            const detail::HeapCounts gap = std::exchange(detail::heapCounts, {});
            m_mostHeap.allocated = std::max(m_mostHeap.allocated, gap.allocated);
            m_mostHeap.freed = std::max(m_mostHeap.freed, gap.freed);
            m_mostHeap.largestFreed = std::max(m_mostHeap.largestFreed, gap.largestFreed);
        });
        m_since.start();
        m_busySince = threadCpuMs();
        m_ticks.start();
    }
    ~StallProbe() { --detail::heapWatchers; }
    StallProbe(const StallProbe &) = delete;
    StallProbe &operator=(const StallProbe &) = delete;

    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }
    // The most processor time the window's thread spent between two turns
    // of its loop (or since the last, when read), in milliseconds.
    double longestBusyMs() const { return std::max(m_longestBusy, threadCpuMs() - m_busySince); }
    // False in a build without AddressSanitizer: the heap's counts stay 0.
    bool heapCounted() const { return m_heapCounted; }
    // The most heap blocks the window's thread allocated, and freed,
    // between two turns of its loop (or since the last, when read).
    qint64 mostAllocated() const { return std::max(m_mostHeap.allocated, detail::heapCounts.allocated); }
    qint64 mostFreed() const { return std::max(m_mostHeap.freed, detail::heapCounts.freed); }
    // The largest block the window's thread freed while watched, in bytes.
    qint64 largestFreed() const { return std::max(m_mostHeap.largestFreed, detail::heapCounts.largestFreed); }

    // A turn of the loop allocates and frees under a thousand blocks; work
    // of the program's own done there (reading a picture, building or
    // freeing a copy of many rows) hundreds of thousands.
    static constexpr qint64 kWorkBlocks = 10000;
    bool workInATurn() const { return mostAllocated() >= kWorkBlocks || mostFreed() >= kWorkBlocks; }
    // What the probe saw, for a test's message.
    QString seen() const
    {
        return QStringLiteral("%1 ms of processor time at most between two turns, %2 ms by the clock; at most %3 "
                              "blocks allocated and %4 freed in one turn")
            .arg(longestBusyMs(), 0, 'f', 1)
            .arg(longestMs())
            .arg(mostAllocated())
            .arg(mostFreed());
    }

private:
    // Its processor times are the thread's it was made on (it ticks there,
    // and is read there).
    bool m_heapCounted;
    QTimer m_ticks;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    double m_busySince = 0;
    double m_longestBusy = 0;
    detail::HeapCounts m_mostHeap;
};

} // namespace zentrix::testing
