#include "models/cadre/adresa_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

const QList<AdresaCamp> &adresaCampuri()
{
    static const QList<AdresaCamp> fields = {
        {"judet", QStringLiteral("Județ"), &AdresaDomiciliu::judet},
        {"localitate", QStringLiteral("Localitate"), &AdresaDomiciliu::localitate},
        {"mediu", QStringLiteral("Mediu (urban/rural)"), &AdresaDomiciliu::mediu},
        {"strada", QStringLiteral("Strada"), &AdresaDomiciliu::strada},
        {"numar", QStringLiteral("Număr"), &AdresaDomiciliu::numar},
        {"bloc", QStringLiteral("Bloc"), &AdresaDomiciliu::bloc},
        {"scara", QStringLiteral("Scara"), &AdresaDomiciliu::scara},
        {"etaj", QStringLiteral("Etaj"), &AdresaDomiciliu::etaj},
        {"apartament", QStringLiteral("Ap."), &AdresaDomiciliu::apartament},
        {"cod_postal", QStringLiteral("Cod Poștal"), &AdresaDomiciliu::codPostal},
        {"locul_nasterii", QStringLiteral("Locul Nașterii"), &AdresaDomiciliu::loculNasterii},
        {"judet_sector_nasterii", QStringLiteral("Județ/Sector Naștere"), &AdresaDomiciliu::judetSectorNasterii},
        {"mama", QStringLiteral("Prenume Mamă"), &AdresaDomiciliu::mama},
        {"nume_mama", QStringLiteral("Nume Mamă"), &AdresaDomiciliu::numeMama},
        {"tata", QStringLiteral("Prenume Tată"), &AdresaDomiciliu::tata},
        {"nume_tata", QStringLiteral("Nume Tată"), &AdresaDomiciliu::numeTata},
    };
    return fields;
}

AdresaDomiciliu AdresaDomiciliu::fromJson(const QJsonObject &json)
{
    AdresaDomiciliu a;
    for (const AdresaCamp &field : adresaCampuri())
        a.*(field.value) = text(json, field.key);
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

QJsonObject AdresaElev::corpSalvare(const QHash<QString, QString> &typed) const
{
    QJsonObject body;
    body.insert(QStringLiteral("cnp"), cnp);
    for (const AdresaCamp &field : adresaCampuri()) {
        const QString key = QLatin1String(field.key);
        body.insert(key, typed.value(key).trimmed());
    }
    return body;
}

} // namespace zentrix::cadre
