#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::elev {

// One subject of the pupil's record book for a year.
struct CarnetEntry {
    QString disciplina;
    // Every grade of the subject, one per line (blank lines may occur).
    QString nota;
    int numarAbsente = 0;
    int numarAbsenteMotivate = 0;
    // The average as the server writes it; never computed here.
    QString mediaNote;
    QString profesor;

    int absenteNemotivate() const { return numarAbsente - numarAbsenteMotivate; }

    static CarnetEntry fromJson(const QJsonObject &json);
};

} // namespace zentrix::elev
