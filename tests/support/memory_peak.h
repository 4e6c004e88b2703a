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

} // namespace zentrix::testing
