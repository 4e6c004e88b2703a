#pragma once

// The process's resident memory as the kernel counts it, for tests that
// bound what a step may take: reset the peak, run the step, read the peak.
//
// Under AddressSanitizer freed memory waits in a quarantine (256 MB by
// default) before it is reused, so streaming a large body through small
// buffers looks like holding it whole. The test files that bound their peak
// run with a small quarantine (ASAN_OPTIONS in tests/CMakeLists.txt, by the
// files' names); they mark themselves with ZENTRIX_SMALL_SANITIZER_QUARANTINE
// so the list can be found (the test programs link many files together, so
// the option cannot be set in code).
#define ZENTRIX_SMALL_SANITIZER_QUARANTINE

#include <QByteArray>
#include <QFile>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count (its interface header is not installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#else
#include <malloc.h>
#endif

namespace zentrix::testing {

namespace detail {

// A "Vm...:  <n> kB" line of /proc/self/status, in bytes; -1 when absent.
inline qint64 statusBytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith(key + ':'))
            continue;
        return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace detail

inline qint64 residentBytes()
{
    return detail::statusBytes("VmRSS");
}

inline qint64 peakResidentBytes()
{
    return detail::statusBytes("VmHWM");
}

// Makes the peak the present size; false when the kernel does not allow it.
inline bool resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// How far the resident size rose above its size at construction.
class PeakGrowth {
public:
    PeakGrowth() : m_reset(resetPeakResident()), m_start(residentBytes()) {}
    qint64 bytes() const { return peakResidentBytes() - m_start; }
    qint64 megabytes() const { return bytes() / (1024 * 1024); }
    bool exact() const { return m_reset; }

private:
    bool m_reset;
    qint64 m_start;
};

// The bytes the program holds allocated now, every thread's (freed memory
// waiting in AddressSanitizer's quarantine not counted).
inline qint64 heapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

// How far the heap rose above its size at construction, sampled by a
// thread of its own every tenth of a millisecond until it is destroyed or
// stop() is called: the network thread's buffers count as the window
// thread's do.
class HeapPeak {
public:
    HeapPeak() : m_start(heapBytes()), m_peak(m_start)
    {
        m_sampler = std::thread([this] {
            while (!m_stop.load()) {
                const qint64 now = heapBytes();
                if (now > m_peak.load())
                    m_peak.store(now);
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
    }
    ~HeapPeak() { stop(); }
    HeapPeak(const HeapPeak &) = delete;
    HeapPeak &operator=(const HeapPeak &) = delete;

    void stop()
    {
        m_stop.store(true);
        if (m_sampler.joinable())
            m_sampler.join();
    }
    qint64 bytes() const { return m_peak.load() - m_start; }
    qint64 megabytes() const { return bytes() / (1024 * 1024); }

private:
    qint64 m_start;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

} // namespace zentrix::testing
