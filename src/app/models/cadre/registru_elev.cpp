#include "models/cadre/registru_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

RegistruMatricol RegistruMatricol::fromJson(const QJsonObject &json)
{
    RegistruMatricol r;
    r.numar = textOrNone(json, "numar");
    r.volumul = textOrNone(json, "volumul");
    r.pagina = textOrNone(json, "pagina");
    r.hasEntries = !json.isEmpty();
    return r;
}

RegistruElev RegistruElev::fromJson(const QJsonObject &json)
{
    RegistruElev r;
    r.nume = NumeRand::fromJson(json);
    r.cnp = json.value(QStringLiteral("cnp"));
    r.areRegistru = json::isTrue(json.value(QStringLiteral("are_registru")));
    r.registru = RegistruMatricol::fromJson(json::objectOf(json.value(QStringLiteral("registru"))));
    return r;
}

} // namespace zentrix::cadre
