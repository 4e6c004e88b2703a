#pragma once

namespace zentrix {

// How far below the window's thread every lowered thread runs (the
// workers, the transport's release thread), in nice steps. A worker that
// builds or frees a large body beside the window took the processor from
// the window's repaint at the same priority on a machine with one processor
// free. But a nice value is a weight against every thread of the system,
// not only the window (about 1.25 times less a step): ten steps below
// (110 against 1024) left the workers a tenth of a processor beside any
// busy program of ordinary priority, and an export took five times as
// long. The window and such a program both run at nice 0, so a worker's
// share beside the one is its share beside the other, whatever the step or
// the class (SCHED_BATCH and longer slices share alike): no step keeps both
// the window's holds of ten steps and the user's wait. Two steps keep the
// wait beside a busy program within 1.5 times its time at the window's
// priority (three did not); the window's longest holds during a save on
// one processor grow by about a half (docs/performance.md, measured side
// by side in one run by lucrari_bench, LUCRARI_BENCH_PRIORITY=1).
inline constexpr int kWorkerNiceSteps = 2;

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
