#pragma once

#include "router.h"

namespace zentrix {

// The program's 18 routes, in the order they are matched.
QList<RouteDef> appRoutes();
// The pages of an area that a page of another area holds (the homes' forum,
// questionnaires and portfolio), reached through Navigator::page only.
QList<RouteDef> heldPages();

} // namespace zentrix
