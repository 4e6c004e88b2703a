#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::elev {

// The pupil's account profile (action "profile").
struct ProfilElev {
    // Empty when missing or not text.
    QString email;

    static ProfilElev fromJson(const QJsonObject &data);
};

} // namespace zentrix::elev
