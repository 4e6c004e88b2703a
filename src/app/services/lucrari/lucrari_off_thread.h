#pragma once

#include "services/off_thread.h"

namespace zentrix::lucrari {

// The works' builders run on a worker thread through the shared awaitable.
using zentrix::OffThread;

} // namespace zentrix::lucrari
