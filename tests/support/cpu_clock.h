#pragma once

// Processor time, in milliseconds: work done, whatever a loaded machine
// does to the clock on the wall.

#include <ctime>

namespace zentrix::testing {

namespace detail {

inline double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

} // namespace detail

// The processor time of the calling thread.
inline double threadCpuMs()
{
    return detail::cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

// The processor time of the whole process (every thread).
inline double processCpuMs()
{
    return detail::cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

} // namespace zentrix::testing
