#include "models/cadre/all_grades.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

AllGrades AllGrades::fromJson(const QJsonObject &data)
{
    AllGrades a;
    a.notare = reading::text(data, "notare");
    return a;
}

} // namespace zentrix::cadre
