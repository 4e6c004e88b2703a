#include "models/cadre/progres_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

ProgresNota ProgresNota::fromJson(const QJsonObject &json)
{
    ProgresNota n;
    n.nota = textOrNone(json, "nota");
    n.dataFormat = text(json, "data_format");
    return n;
}

ProgresAbsenta ProgresAbsenta::fromJson(const QJsonObject &json)
{
    ProgresAbsenta a;
    a.dataFormat = text(json, "data_format");
    a.motivat = json::isNumberOne(json.value(QStringLiteral("motivat")));
    return a;
}

ProgresElev ProgresElev::fromJson(const QJsonObject &data)
{
    ProgresElev p;
    p.elev = textOrNone(data, "elev");
    p.clasa = textOrNone(data, "clasa");
    p.disciplina = textOrNone(data, "disciplina");
    p.note = listOf<ProgresNota>(data, "note");
    p.absente = listOf<ProgresAbsenta>(data, "absente");
    return p;
}

} // namespace zentrix::cadre
