#pragma once

// The pupil area's models in one include.
#include "models/elev/an_scolar.h"
#include "models/elev/carnet_entry.h"
#include "models/elev/detalii_elev.h"
#include "models/elev/nota_catalog.h"
#include "models/elev/profil_elev.h"
