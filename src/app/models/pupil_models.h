#pragma once

// The pupil area's models in one include.
#include "models/an_scolar.h"
#include "models/carnet_entry.h"
#include "models/detalii_elev.h"
#include "models/nota_catalog.h"
