#include "models/class_room.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

ClassRoom ClassRoom::fromJson(const QJsonObject &json)
{
    ClassRoom c;
    c.idClase = whole(json, "id_clase");
    c.numeClasa = present(json, "nume_clasa") ? text(json, "nume_clasa") : text(json, "litera");
    c.siiir = textOrNone(json, "siiir");
    c.idUnitSc = wholeOrNone(json, "id_unit_sc");
    c.anull = wholeOrNone(json, "anull");
    c.judet = wholeOrNone(json, "judet");
    c.numarClasa = wholeOrNone(json, "numar_clasa");
    c.numarElevi = whole(json, "numar_elevi");
    return c;
}

} // namespace zentrix::cadre
