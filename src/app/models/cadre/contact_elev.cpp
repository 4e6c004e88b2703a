#include "models/cadre/contact_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

ContactElev ContactElev::fromJson(const QJsonObject &json)
{
    ContactElev c;
    c.nume = NumeRand::fromJson(json);
    c.telefon = text(json, "telefon");
    c.email = text(json, "email");
    const QJsonValue primesc = json.value(QStringLiteral("primesc_email"));
    // On for true, 1 and "1".
    c.primescEmail = json::isTrue(primesc) || (!primesc.isBool() && json::toInt(primesc) == 1);
    c.idEleviSiiir = json.value(QStringLiteral("id_elevi_siiir"));
    return c;
}

} // namespace zentrix::cadre
