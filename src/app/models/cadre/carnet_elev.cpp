#include "models/cadre/carnet_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

CarnetNota CarnetNota::fromJson(const QJsonObject &json)
{
    CarnetNota n;
    n.nota = text(json, "nota");
    n.data = firstText(json, {"data_format", "data"});
    return n;
}

CarnetAbsenta CarnetAbsenta::fromJson(const QJsonObject &json)
{
    CarnetAbsenta a;
    a.motivat = flag(json, "motivat");
    a.data = firstText(json, {"data_format", "data"});
    return a;
}

CarnetDisciplina CarnetDisciplina::fromJson(const QJsonObject &json)
{
    CarnetDisciplina d;
    d.disciplina = text(json, "disciplina");
    d.medie = firstValue(json, {"medie"});
    d.note = listOf<CarnetNota>(json, "note");
    d.absente = listOf<CarnetAbsenta>(json, "absente");
    return d;
}

std::optional<QString> CarnetDisciplina::medieText() const
{
    if (!medie)
        return std::nullopt;
    return json::textOf(*medie);
}

CarnetElev CarnetElev::fromJson(const QJsonObject &reply)
{
    CarnetElev c;
    c.numeElev = text(reply, "nume_elev");
    c.discipline = listOf<CarnetDisciplina>(reply, "discipline");
    c.disciplineJson = listAt(reply, "discipline");
    return c;
}

} // namespace zentrix::cadre
