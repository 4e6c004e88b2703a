#include "models/cadre/subject.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

Subject Subject::fromJson(const QJsonObject &json)
{
    Subject s;
    s.idDisciplina = whole(json, "id_disciplina");
    s.numeDisciplina = text(json, "nume_disciplina");
    s.ordine = wholeOrNone(json, "ordine");
    return s;
}

} // namespace zentrix::cadre
