#include "models/cadre/student.h"

#include "models/model_reading.h"

#include <QStringList>

namespace zentrix::cadre {

using namespace reading;

namespace {

QString builtName(const QJsonObject &json)
{
    QStringList parts;
    if (present(json, "nume"))
        parts << text(json, "nume");
    const QString initial = text(json, "initiala_tata");
    if (!initial.isEmpty())
        parts << initial + QLatin1Char('.');
    if (present(json, "prenume"))
        parts << text(json, "prenume");
    return parts.join(QLatin1Char(' '));
}

} // namespace

Student Student::fromJson(const QJsonObject &json)
{
    Student s;
    s.numeComplet = text(json, "nume_complet");
    if (s.numeComplet.isEmpty())
        s.numeComplet = builtName(json);
    s.idEleviSiiir = whole(json, "id_elevi_siiir");
    s.cnp = text(json, "cnp");
    s.nume = text(json, "nume");
    s.prenume = text(json, "prenume");
    s.initialaTata = textOrNone(json, "initiala_tata");
    s.blocat = flag(json, "blocat");
    s.calificativ = whole(json, "calificativ");
    s.codUnitateFormatiune = textOrNone(json, "COD_UNITATE_FORMATIUNE");
    s.codUnitatePj = textOrNone(json, "COD_UNITATE_PJ");
    s.anull = whole(json, "anull");
    s.idClasa = whole(json, "id_clasa");
    s.idJudet = whole(json, "id_judet");
    s.idUnitSc = wholeOrNone(json, "id_unit_sc");
    return s;
}

QString Student::displayName() const
{
    if (!numeComplet.isEmpty())
        return numeComplet;
    return nume + QLatin1Char(' ') + prenume;
}

} // namespace zentrix::cadre
