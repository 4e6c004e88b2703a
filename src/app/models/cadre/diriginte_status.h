#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::cadre {

// Whether the teacher is a class master, and of which class (diriginte.php).
struct DiriginteStatus {
    // Only the boolean true.
    bool isDiriginte = false;
    QString clasaDenumire;

    static DiriginteStatus fromJson(const QJsonObject &reply);
};

} // namespace zentrix::cadre
