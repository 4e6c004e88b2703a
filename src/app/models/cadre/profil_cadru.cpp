#include "models/cadre/profil_cadru.h"

#include "models/model_reading.h"

namespace zentrix::cadre {

ProfilCadru ProfilCadru::fromJson(const QJsonObject &data)
{
    ProfilCadru p;
    p.email = reading::text(data, "email");
    return p;
}

} // namespace zentrix::cadre
