#pragma once

// The longest the window's event loop went without turning while it was
// watched: a timer ticks every 10 ms and the widest gap between two ticks
// (or since the last tick, when read) is the stall. The same gap counted in
// the processor time of the window's thread (busyMs) leaves out the time
// the thread only waited for a processor, so it holds on a loaded machine.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace zentrix::testing {

class StallProbe {
public:
    StallProbe()
    {
        m_ticks.setInterval(10);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.restart());
            const double now = threadCpuMs();
            m_longestBusy = std::max(m_longestBusy, now - m_busySince);
            m_busySince = now;
        });
        m_since.start();
        m_busySince = threadCpuMs();
        m_ticks.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }
    // The most processor time the window's thread spent between two turns
    // of its loop (or since the last, when read), in milliseconds.
    double longestBusyMs() const { return std::max(m_longestBusy, threadCpuMs() - m_busySince); }

private:
    // The processor time of the thread the probe was made on (it ticks
    // there, and is read there).
    static double threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
    }

    QTimer m_ticks;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    double m_busySince = 0;
    double m_longestBusy = 0;
};

} // namespace zentrix::testing
