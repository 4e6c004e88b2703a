#include "models/cadre/disciplina_catalog.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

DisciplinaCatalog DisciplinaCatalog::fromJson(const QJsonObject &json)
{
    DisciplinaCatalog d;
    d.id = whole(json, "id");
    d.denumire = text(json, "denumire");
    d.valid = json::isNumberOne(json.value(QStringLiteral("valid")));
    return d;
}

} // namespace zentrix::cadre
