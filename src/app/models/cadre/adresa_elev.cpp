#include "models/cadre/adresa_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

AdresaDomiciliu AdresaDomiciliu::fromJson(const QJsonObject &json)
{
    AdresaDomiciliu a;
    a.judet = text(json, "judet");
    a.localitate = text(json, "localitate");
    a.mediu = text(json, "mediu");
    a.strada = text(json, "strada");
    a.numar = text(json, "numar");
    a.bloc = text(json, "bloc");
    a.scara = text(json, "scara");
    a.etaj = text(json, "etaj");
    a.apartament = text(json, "apartament");
    a.codPostal = text(json, "cod_postal");
    a.loculNasterii = text(json, "locul_nasterii");
    a.judetSectorNasterii = text(json, "judet_sector_nasterii");
    a.mama = text(json, "mama");
    a.numeMama = text(json, "nume_mama");
    a.tata = text(json, "tata");
    a.numeTata = text(json, "nume_tata");
    a.hasEntries = !json.isEmpty();
    return a;
}

AdresaElev AdresaElev::fromJson(const QJsonObject &json)
{
    AdresaElev r;
    r.nume = NumeRand::fromJson(json);
    r.cnp = json.value(QStringLiteral("cnp"));
    r.areAdresa = json::isTrue(json.value(QStringLiteral("are_adresa")));
    const QJsonValue adresa = json.value(QStringLiteral("adresa"));
    if (adresa.isObject())
        r.adresa = AdresaDomiciliu::fromJson(adresa.toObject());
    else
        r.adresaText = json::textOf(adresa);
    r.localitate = text(json, "localitate");
    return r;
}

} // namespace zentrix::cadre
