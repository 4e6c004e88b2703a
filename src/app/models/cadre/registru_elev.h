#pragma once

#include "models/cadre/nume_rand.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// A pupil's entry in the school register (the `registru` record); each value
// is none when missing.
struct RegistruMatricol {
    std::optional<QString> numar;
    std::optional<QString> volumul;
    std::optional<QString> pagina;
    // Whether the server sent at least one key.
    bool hasEntries = false;

    static RegistruMatricol fromJson(const QJsonObject &json);
};

// One pupil row of the register tab (diriginte_date.php, "registru").
struct RegistruElev {
    NumeRand nume;
    // Sent back with a save as it came.
    QJsonValue cnp;
    // Only the boolean true.
    bool areRegistru = false;
    // The record; a missing one, or one that is not a map, reads as empty.
    RegistruMatricol registru;

    static RegistruElev fromJson(const QJsonObject &json);
    // The saved body: `cnp` as it came, the number and page as whole numbers
    // (0 when the text is not one), the volume trimmed.
    QJsonObject corpSalvare(const QString &numar, const QString &volumul, const QString &pagina) const;
    // `are_registru` true, or a register record with at least one key.
    bool complete() const { return areRegistru || registru.hasEntries; }
};

} // namespace zentrix::cadre
