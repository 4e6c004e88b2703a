#include "models/cadre/grade.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

Grade Grade::fromJson(const QJsonObject &json)
{
    Grade g;
    g.idNoteCatalog = whole(json, "id_note_catalog");
    g.cnpElev = textOrNone(json, "cnp_elev");
    g.idDisciplina = whole(json, "id_disciplina");
    g.disciplina = textOrNone(json, "disciplina");
    g.idNota = wholeOrNone(json, "id_nota");
    g.nota = textOrNone(json, "nota");
    g.data = text(json, "data");
    g.dataFormat = textOrNone(json, "data_format");
    g.semestrul = whole(json, "semestrul", 1);
    g.idEleviSiiir = whole(json, "id_elevi_siiir");
    g.esteAzi = flag(json, "este_azi");
    return g;
}

} // namespace zentrix::cadre
