#pragma once

// The most heap blocks the window's thread allocated, and freed, between
// two turns of its event loop while watched: a timer ticks every 10 ms and
// the busiest span between two ticks (or since the last tick, when read)
// counts. Work that belongs on a worker (building or freeing a large copy)
// shows as hundreds of thousands of blocks in one span, a turn of the loop
// as a handful. The counts come from AddressSanitizer's heap hooks, so they
// do not move with the machine's load the way time does (a loaded virtual
// machine can charge a thread's processor time with the time its processor
// was taken away). Without the sanitizer nothing is counted: available()
// says so.

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's hooks (its interface header is not installed). They
// run for every allocation and free of every thread, and cannot be taken
// away once installed: they count only while a probe watches, and only on
// its thread.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                                         void (*freeHook)(const volatile void *));
#endif

namespace zentrix::testing {

namespace detail {

struct HeapCounts {
    qint64 allocated = 0;
    qint64 freed = 0;
};

// The counts of the thread a probe watches; the hooks touch nothing else.
inline thread_local bool heapWatched = false;
inline thread_local HeapCounts heapCounts;

#if defined(__SANITIZE_ADDRESS__)
inline void countAllocation(const volatile void *, size_t)
{
    if (heapWatched)
        ++heapCounts.allocated;
}

inline void countFree(const volatile void *)
{
    if (heapWatched)
        ++heapCounts.freed;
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

class HeapTurns {
public:
    HeapTurns() : m_available(detail::installHeapHooks())
    {
        detail::heapCounts = {};
        detail::heapWatched = true;
        m_ticks.setInterval(10);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const detail::HeapCounts span = detail::heapCounts;
            detail::heapCounts = {};
            m_most.allocated = std::max(m_most.allocated, span.allocated);
            m_most.freed = std::max(m_most.freed, span.freed);
        });
        m_ticks.start();
    }
    ~HeapTurns() { detail::heapWatched = false; }
    HeapTurns(const HeapTurns &) = delete;
    HeapTurns &operator=(const HeapTurns &) = delete;

    // False in a build without AddressSanitizer: the counts stay 0.
    bool available() const { return m_available; }
    // The most blocks allocated, and freed, in one span.
    qint64 mostAllocated() const { return std::max(m_most.allocated, detail::heapCounts.allocated); }
    qint64 mostFreed() const { return std::max(m_most.freed, detail::heapCounts.freed); }

private:
    bool m_available;
    QTimer m_ticks;
    detail::HeapCounts m_most;
};

} // namespace zentrix::testing
