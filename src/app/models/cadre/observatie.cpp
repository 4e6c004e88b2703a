#include "models/cadre/observatie.h"

#include "core/errors.h"
#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

std::optional<Observatie> Observatie::tryFromJson(const QJsonObject &json)
{
    const std::optional<int> id = json::toOptionalInt(json.value(QStringLiteral("id")));
    if (!id)
        return std::nullopt;
    Observatie o;
    o.id = *id;
    o.titlu = text(json, "titlu");
    o.continut = text(json, "continut");
    o.creatLa = text(json, "creat_la");
    return o;
}

Observatie Observatie::fromJson(const QJsonObject &json)
{
    std::optional<Observatie> o = tryFromJson(json);
    if (!o)
        throw HttpError(HttpError::Kind::BadResponse, 200, QStringLiteral("observation without a valid id"));
    return *o;
}

QList<Observatie> Observatie::listFromJson(const QJsonArray &array)
{
    QList<Observatie> out;
    for (const QJsonValue &v : array) {
        if (!v.isObject())
            continue;
        if (std::optional<Observatie> o = tryFromJson(v.toObject()))
            out.append(*o);
    }
    return out;
}

} // namespace zentrix::cadre
