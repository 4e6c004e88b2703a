#include "models/cadre/absente_nemotivate.h"

#include "core/json.h"
#include "models/model_reading.h"

#include <cmath>

namespace zentrix::cadre {

using namespace reading;

AbsentaNemotivata AbsentaNemotivata::fromJson(const QJsonObject &json)
{
    AbsentaNemotivata a;
    if (const std::optional<QJsonValue> id = firstValue(json, {"id_absenta", "id", "id_note_catalog"}))
        a.id = json::toInt(*id);
    a.disciplina = text(json, "disciplina");
    a.data = firstText(json, {"data", "data_format"});
    return a;
}

GrupaAbsente GrupaAbsente::fromJson(const QJsonObject &json)
{
    GrupaAbsente g;
    g.disciplina = text(json, "disciplina");
    g.absente = listOf<AbsentaNemotivata>(json, "absente");
    return g;
}

ElevAbsente ElevAbsente::fromJson(const QJsonObject &json)
{
    ElevAbsente e;
    e.nume = firstText(json, {"nume", "nume_complet", "nume_prenume", "nume_elev"});
    e.totalAbsente = asItComes(json, "total_absente");
    e.discipline = listOf<GrupaAbsente>(json, "discipline");
    e.absente = listOf<AbsentaNemotivata>(json, "absente");
    return e;
}

AbsenteNemotivate AbsenteNemotivate::fromJson(const QJsonObject &reply)
{
    AbsenteNemotivate a;
    a.total = asItComes(reply, "total_absente_nemotivate");
    a.elevi = listOf<ElevAbsente>(reply, "elevi");
    return a;
}

QString ElevAbsente::totalAbsenteText() const
{
    return json::textOf(totalAbsente);
}

QString AbsenteNemotivate::totalText() const
{
    return json::textOf(total);
}

std::optional<int> AbsenteNemotivate::totalCount() const
{
    if (!total.isDouble())
        return std::nullopt;
    const double number = total.toDouble();
    if (number != std::floor(number) || std::abs(number) > 1e9)
        return std::nullopt;
    return int(number);
}

} // namespace zentrix::cadre
