#pragma once

namespace zentrix {

// How far below the window's thread a worker thread runs, in nice steps.
// A worker that builds or frees a large body beside the window took the
// processor from the window's repaint at the same priority on a machine
// with one processor free; ten steps below, the scheduler gives the
// window's thread about nine times the worker's share when both want it,
// and the worker still runs beside other busy programs.
inline constexpr int kWorkerNiceSteps = 10;

// Puts the calling thread kWorkerNiceSteps below the priority it started
// with (at most nice 19); a second call on the same thread changes nothing.
// On Linux QThread's priorities below normal do nothing for the ordinary
// policy (SCHED_OTHER has a single static priority; only IdlePriority acts,
// switching to SCHED_IDLE, where the work would barely run beside any other
// busy program): the thread's own nice value is raised instead through
// setpriority() on its thread id, which Linux keeps per thread. A thread
// without privileges cannot come back up, so call it only on a thread that
// runs nothing but such work (a thread of its own, or a pool kept for it).
void lowerThisThread();

} // namespace zentrix
