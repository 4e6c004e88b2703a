#include "models/secretariat.h"

#include "core/json.h"
#include "models/model_reading.h"

#include <QJsonArray>

namespace zentrix {

using namespace cadre::reading;

ClasaSecretariat ClasaSecretariat::fromJson(const QJsonObject &json)
{
    ClasaSecretariat c;
    c.idClasaSiiir = text(json, "id_clasa_siiir");
    c.denumire = textOrNone(json, "denumire_clasa");
    return c;
}

QList<ClasaSecretariat> ClasaSecretariat::listFromJson(const QJsonArray &list)
{
    return listOf<ClasaSecretariat>(list);
}

int ClasaSecretariat::idAsInt() const
{
    return json::parseIntText(idClasaSiiir, 0);
}

ElevSecretariat ElevSecretariat::fromJson(const QJsonObject &json)
{
    ElevSecretariat e;
    e.numePrenume = text(json, "nume_prenume");
    e.cnpElev = text(json, "cnp_elev");
    e.cnp = present(json, "cnp_elev") ? e.cnpElev : text(json, "cnp");
    return e;
}

QList<ElevSecretariat> ElevSecretariat::listFromJson(const QJsonArray &list)
{
    return listOf<ElevSecretariat>(list);
}

StructuraScolara StructuraScolara::fromJson(const QJsonObject &json)
{
    StructuraScolara s;
    s.idStructura = json::parseIntText(text(json, "id_structura"), 0);
    s.denumire = text(json, "denumire");
    return s;
}

QList<StructuraScolara> StructuraScolara::listFromJson(const QList<QJsonObject> &list)
{
    QList<StructuraScolara> out;
    out.reserve(list.size());
    for (const QJsonObject &o : list)
        out.append(fromJson(o));
    return out;
}

NivelInvatamant NivelInvatamant::fromJson(const QJsonObject &json)
{
    return NivelInvatamant{text(json, "nivel_inv")};
}

QList<NivelInvatamant> NivelInvatamant::listFromJson(const QList<QJsonObject> &list)
{
    QList<NivelInvatamant> out;
    out.reserve(list.size());
    for (const QJsonObject &o : list)
        out.append(fromJson(o));
    return out;
}

CatalogPdfState CatalogPdfState::fromJson(const QJsonObject &json)
{
    CatalogPdfState s;
    s.exists = json::isTrue(json.value(QStringLiteral("pdf_exists")));
    s.url = textOrNone(json, "pdf_url");
    s.date = textOrNone(json, "pdf_date");
    s.needsUpdate = json::isTrue(json.value(QStringLiteral("needs_update")));
    return s;
}

namespace {

bool excused(const QJsonValue &value)
{
    return json::isTrue(value) || json::isNumberOne(value);
}

DisciplinaSecretariat disciplinaFrom(const QJsonObject &o)
{
    DisciplinaSecretariat d;
    d.disciplina = text(o, "disciplina");
    for (const QJsonValue &v : listAt(o, "note")) {
        const QJsonObject n = v.toObject();
        if (v.isObject())
            d.note.append(NotaSecretariat{text(n, "nota"), text(n, "data")});
    }
    for (const QJsonValue &v : listAt(o, "absente")) {
        const QJsonObject a = v.toObject();
        if (v.isObject())
            d.absente.append(AbsentaSecretariat{text(a, "data"), excused(a.value(QStringLiteral("motivat")))});
    }
    return d;
}

} // namespace

DateElevSecretariat DateElevSecretariat::fromJson(const QJsonObject &data)
{
    const QJsonObject elev = json::objectOf(data.value(QStringLiteral("elev")));
    const QJsonObject unitate = json::objectOf(data.value(QStringLiteral("unitate")));
    DateElevSecretariat d;
    d.numePrenume = text(elev, "nume_prenume");
    d.cnp = present(elev, "cnp_formatat") ? text(elev, "cnp_formatat") : text(elev, "cnp");
    d.numeClasa = text(elev, "nume_clasa");
    d.unitatePj = text(elev, "unitate_pj");
    d.dataSiLoculNasterii = text(elev, "data_si_locul_nasterii");
    d.nationalitatea = text(elev, "nationalitatea");
    d.tata = text(elev, "tata");
    d.mama = text(elev, "mama");
    d.minister = text(unitate, "minister");
    d.antet = text(unitate, "antet");
    d.cif = text(unitate, "cif");
    d.director = text(unitate, "director");
    d.secretar = text(unitate, "secretar");
    d.anScolarLabel = text(data, "an_scolar_label");
    for (const QJsonValue &v : listAt(data, "discipline"))
        if (v.isObject())
            d.discipline.append(disciplinaFrom(v.toObject()));
    return d;
}

} // namespace zentrix
