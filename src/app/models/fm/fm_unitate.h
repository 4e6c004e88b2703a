#pragma once

#include <QJsonObject>
#include <QString>

// The unit's data printed on every record sheet and study certificate
// (fm_date_suplimentare_get / _save).
namespace zentrix::fm {

struct DateUnitate {
    QString director;
    QString secretar;
    QString antet;
    QString minister;
    QString cif;

    // Each field as text (a number printed), empty when missing or null.
    static DateUnitate fromJson(const QJsonObject &json);
    // Nothing stored yet.
    bool gol() const;
};

// What a save of the unit's data did: a new row (mod "insert") or an update.
struct DateUnitateSalvate {
    bool randNou = false;

    static DateUnitateSalvate fromJson(const QJsonObject &json);
};

} // namespace zentrix::fm
