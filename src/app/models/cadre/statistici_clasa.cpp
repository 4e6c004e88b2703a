#include "models/cadre/statistici_clasa.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

StatisticaElev StatisticaElev::fromJson(const QJsonObject &json)
{
    StatisticaElev e;
    e.nume = text(json, "nume");
    e.note = textsOf(json, "note");
    e.nrNote = whole(json, "nr_note");
    e.media = json::toOptionalDouble(json.value(QStringLiteral("media")));
    e.absenteMotivate = whole(json, "absente_motivate");
    e.absenteNemotivate = whole(json, "absente_nemotivate");
    return e;
}

StatisticiClasa StatisticiClasa::fromJson(const QJsonObject &data)
{
    StatisticiClasa s;
    s.disciplina = text(data, "disciplina");
    const QJsonValue elevi = data.value(QStringLiteral("elevi"));
    if (elevi.isArray())
        s.elevi = listOf<StatisticaElev>(elevi.toArray());
    return s;
}

} // namespace zentrix::cadre
