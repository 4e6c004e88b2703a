#include "models/cadre/nume_rand.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

NumeRand NumeRand::fromJson(const QJsonObject &json)
{
    NumeRand n;
    n.lista = reading::firstText(json, {"nume_complet", "nume_prenume", "nume"});
    n.editor = reading::firstText(json, {"nume", "nume_complet"});
    return n;
}

} // namespace zentrix::cadre
