#pragma once

#include "router.h"

namespace zentrix {

// The program's 18 routes, in the order they are matched.
QList<RouteDef> appRoutes();

} // namespace zentrix
