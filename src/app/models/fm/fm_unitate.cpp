#include "models/fm/fm_unitate.h"

#include "core/json.h"

namespace zentrix::fm {

DateUnitate DateUnitate::fromJson(const QJsonObject &json)
{
    const auto field = [&json](const char *key) { return zentrix::json::textOf(json.value(QLatin1String(key))); };
    DateUnitate d;
    d.director = field("director");
    d.secretar = field("secretar");
    d.antet = field("antet");
    d.minister = field("minister");
    d.cif = field("cif");
    return d;
}

bool DateUnitate::gol() const
{
    return director.isEmpty() && secretar.isEmpty() && antet.isEmpty() && minister.isEmpty() && cif.isEmpty();
}

DateUnitateSalvate DateUnitateSalvate::fromJson(const QJsonObject &json)
{
    DateUnitateSalvate s;
    s.randNou = zentrix::json::textOf(json.value(QStringLiteral("mod"))) == QLatin1String("insert");
    return s;
}

} // namespace zentrix::fm
