#pragma once

// The teacher area's models in one include.
#include "models/absence.h"
#include "models/class_room.h"
#include "models/grade.h"
#include "models/grade_value.h"
#include "models/observatie.h"
#include "models/student.h"
#include "models/subject.h"
