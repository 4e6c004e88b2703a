#include "models/cadre/diriginte_status.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

DiriginteStatus DiriginteStatus::fromJson(const QJsonObject &reply)
{
    DiriginteStatus s;
    s.isDiriginte = json::isTrue(reply.value(QStringLiteral("is_diriginte")));
    s.clasaDenumire = reading::text(reply, "clasa_denumire");
    return s;
}

} // namespace zentrix::cadre
