#pragma once

// The teacher area's models in one include.
#include "models/absence.h"
#include "models/absente_nemotivate.h"
#include "models/all_grades.h"
#include "models/class_room.h"
#include "models/diriginte_status.h"
#include "models/disciplina_catalog.h"
#include "models/grade.h"
#include "models/grade_value.h"
#include "models/observatie.h"
#include "models/profil_cadru.h"
#include "models/progres_elev.h"
#include "models/statistici_clasa.h"
#include "models/student.h"
#include "models/subject.h"
