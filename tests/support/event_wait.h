#pragma once

// A wait for something that does happen returns as soon as it does; a long
// limit only keeps a slow, busy machine (sanitizers on two shared cores, or
// twice as many tests as processors side by side, the workers below the
// window's priority) from failing a test that would pass. Every QTRY_ wait
// and the support helpers' waits use this limit.
namespace zentrix::testing {
inline constexpr int kEventWaitMs = 60000;
}
