#pragma once

#include "models/cadre/nume_rand.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace zentrix::cadre {

// One pupil row of the parent-contacts tab (diriginte_date.php, "contacte").
struct ContactElev {
    NumeRand nume;
    QString telefon;
    QString email;
    // On for true, 1 and "1"; anything else (0, missing) means no.
    bool primescEmail = false;
    // Sent back with a save as it came.
    QJsonValue idEleviSiiir;

    static ContactElev fromJson(const QJsonObject &json);
    // The saved body: the pupil's id as it came, the phone and email
    // trimmed, `primesc_email` 1 or 0.
    QJsonObject corpSalvare(const QString &telefonNou, const QString &emailNou, bool primesc) const;
    bool hasEmail() const { return !email.isEmpty(); }
};

} // namespace zentrix::cadre
