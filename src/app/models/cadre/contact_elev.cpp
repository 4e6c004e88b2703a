#include "models/cadre/contact_elev.h"

#include "core/json.h"
#include "models/model_reading.h"

namespace zentrix::cadre {

using namespace reading;

ContactElev ContactElev::fromJson(const QJsonObject &json)
{
    ContactElev c;
    c.nume = NumeRand::fromJson(json);
    c.telefon = text(json, "telefon");
    c.email = text(json, "email");
    const QJsonValue primesc = json.value(QStringLiteral("primesc_email"));
    // On for true, 1 and "1".
    c.primescEmail = json::isTrue(primesc) || (!primesc.isBool() && json::toInt(primesc) == 1);
    c.idEleviSiiir = json.value(QStringLiteral("id_elevi_siiir"));
    return c;
}

QJsonObject ContactElev::corpSalvare(const QString &telefonNou, const QString &emailNou, bool primesc) const
{
    QJsonObject body;
    body.insert(QStringLiteral("id_elevi_siiir"), idEleviSiiir);
    body.insert(QStringLiteral("telefon"), telefonNou.trimmed());
    body.insert(QStringLiteral("email"), emailNou.trimmed());
    body.insert(QStringLiteral("primesc_email"), primesc ? 1 : 0);
    return body;
}

} // namespace zentrix::cadre
