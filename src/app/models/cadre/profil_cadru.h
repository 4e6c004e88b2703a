#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::cadre {

// The teacher's own account (action "profile").
struct ProfilCadru {
    QString email;

    static ProfilCadru fromJson(const QJsonObject &data);
};

} // namespace zentrix::cadre
