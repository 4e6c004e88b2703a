#include "models/cadre/absence.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

Absence Absence::fromJson(const QJsonObject &json)
{
    Absence a;
    a.idAbsenta = whole(json, "id_absenta");
    a.cnpElev = textOrNone(json, "cnp_elev");
    a.idDisciplina = whole(json, "id_disciplina");
    a.disciplina = textOrNone(json, "disciplina");
    a.data = text(json, "data");
    a.dataFormat = textOrNone(json, "data_format");
    a.semestrul = whole(json, "semestrul", 1);
    a.motivat = flag(json, "motivat");
    a.idEleviSiiir = whole(json, "id_elevi_siiir");
    a.esteAzi = flag(json, "este_azi");
    return a;
}

} // namespace zentrix::cadre
