#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::cadre {

// The two names of a pupil row of the class master's registers.
struct NumeRand {
    // Shown in the list: `nume_complet`, else `nume_prenume`, else `nume`.
    QString lista;
    // Shown in the editor's title: `nume`, else `nume_complet`.
    QString editor;

    static NumeRand fromJson(const QJsonObject &json);
};

} // namespace zentrix::cadre
