#pragma once

// The longest the window's event loop went without turning while it was
// watched: a timer ticks every 10 ms and the widest gap between two ticks
// (or since the last tick, when read) is the stall.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

namespace zentrix::testing {

class StallProbe {
public:
    StallProbe()
    {
        m_ticks.setInterval(10);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_since.restart()); });
        m_since.start();
        m_ticks.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_ticks;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace zentrix::testing
