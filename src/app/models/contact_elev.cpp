#include "models/contact_elev.h"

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
    c.primescEmail = json::isNumberOne(json.value(QStringLiteral("primesc_email")));
    c.idEleviSiiir = json.value(QStringLiteral("id_elevi_siiir"));
    return c;
}

} // namespace zentrix::cadre
