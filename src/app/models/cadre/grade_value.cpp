#include "models/cadre/grade_value.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

GradeValue GradeValue::fromJson(const QJsonObject &json)
{
    GradeValue g;
    g.idNota = whole(json, "id_nota");
    g.nota = text(json, "nota");
    g.valoare = wholeOrNone(json, "valoare");
    g.ordine = wholeOrNone(json, "ordine");
    return g;
}

QList<GradeValue> gradeValuesFor(const QList<GradeValue> &values, bool usesQualifiers)
{
    QList<GradeValue> out;
    for (const GradeValue &v : values)
        if (usesQualifiers ? v.isQualifier() : v.isMark())
            out.append(v);
    return out;
}

} // namespace zentrix::cadre
