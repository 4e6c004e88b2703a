#pragma once

// The contrast of two colours, as screens measure it: the same rule as the
// documents' (services/contrast.h).
#include "services/contrast.h"
