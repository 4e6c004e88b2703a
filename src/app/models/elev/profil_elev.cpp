#include "models/elev/profil_elev.h"

#include <QJsonValue>

namespace zentrix::elev {

ProfilElev ProfilElev::fromJson(const QJsonObject &data)
{
    ProfilElev p;
    const QJsonValue email = data.value(QStringLiteral("email"));
    if (email.isString())
        p.email = email.toString();
    return p;
}

} // namespace zentrix::elev
