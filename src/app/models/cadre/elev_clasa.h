#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::cadre {

// A pupil of the class master's class (elevi_clasa.php).
struct ElevClasa {
    // A number or text holding digits; 0 when missing or unreadable.
    int idEleviSiiir = 0;
    // `nume_complet`, else `nume_prenume`, else `nume`.
    QString nume;

    static ElevClasa fromJson(const QJsonObject &json);
};

} // namespace zentrix::cadre
