#include "models/elev/elev_models.h"

#include "core/json.h"

namespace zentrix::elev {

namespace {

QString text(const QJsonObject &o, const char *key)
{
    return json::textOf(o.value(QLatin1String(key)));
}

std::optional<QString> textOrNone(const QJsonObject &o, const char *key)
{
    return json::optionalText(o.value(QLatin1String(key)));
}

// A whole decimal number, as a number or as text ("3.0", "abc" and "" do
// not parse); the default when missing, null or unparsable.
int whole(const QJsonObject &o, const char *key)
{
    return json::toInt(o.value(QLatin1String(key)), 0);
}

std::optional<int> wholeOrNone(const QJsonObject &o, const char *key)
{
    return json::toOptionalInt(o.value(QLatin1String(key)));
}

} // namespace

QString AnScolar::displayName() const
{
    return QString::number(anull) + QStringLiteral(" / ") + QString::number(anull + 1);
}

AnScolar AnScolar::fromJson(const QJsonObject &json)
{
    AnScolar an;
    an.idAnScolar = whole(json, "id_an_scolar");
    an.anull = whole(json, "anull");
    return an;
}

bool NotaCatalog::esteNota() const
{
    return nota && !nota->isEmpty();
}

NotaCatalog NotaCatalog::fromJson(const QJsonObject &json)
{
    NotaCatalog n;
    n.disciplina = text(json, "disciplina");
    n.data = text(json, "data");
    n.nota = textOrNone(json, "nota");
    n.tip = textOrNone(json, "tip");
    n.absenta = wholeOrNone(json, "absenta");
    n.motivata = wholeOrNone(json, "motivata");
    return n;
}

CarnetEntry CarnetEntry::fromJson(const QJsonObject &json)
{
    CarnetEntry e;
    e.disciplina = text(json, "discipline_notare");
    e.nota = text(json, "nota");
    // Only these counters count; `absente` and `absente_motivate` are not read.
    e.numarAbsente = whole(json, "numar_absente");
    e.numarAbsenteMotivate = whole(json, "numar_absente_motivate");
    e.mediaNote = text(json, "media_note");
    e.profesor = text(json, "profesor");
    return e;
}

QString DetaliiElev::numeComplet() const
{
    QString name = nume + QLatin1Char(' ');
    if (!initialaTata.isEmpty())
        name += initialaTata + QStringLiteral(". ");
    return name + prenume;
}

DetaliiElev DetaliiElev::fromJson(const QJsonObject &json)
{
    DetaliiElev d;
    d.nume = text(json, "nume");
    d.initialaTata = text(json, "initiala_tata");
    d.prenume = text(json, "prenume");
    d.cnpElev = text(json, "cnp_elev");
    d.dataNastere = text(json, "data_nastere");
    d.sex = text(json, "sex");
    d.nationalitate = text(json, "nationalitate");
    d.cetatenie = text(json, "cetatenie");
    d.clasa = text(json, "clasa");
    d.unitate = text(json, "unitate");
    return d;
}

} // namespace zentrix::elev
