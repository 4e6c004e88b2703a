#include "models/cadre/elev_clasa.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

ElevClasa ElevClasa::fromJson(const QJsonObject &json)
{
    ElevClasa e;
    e.idEleviSiiir = whole(json, "id_elevi_siiir");
    e.nume = firstText(json, {"nume_complet", "nume_prenume", "nume"});
    return e;
}

} // namespace zentrix::cadre
