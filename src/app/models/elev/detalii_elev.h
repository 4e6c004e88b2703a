#pragma once

#include <QJsonObject>
#include <QString>

namespace zentrix::elev {

// The pupil's personal data for a year; every field is text, empty when
// missing.
struct DetaliiElev {
    QString nume;
    // The father's initial, without a dot.
    QString initialaTata;
    QString prenume;
    QString cnpElev;
    QString dataNastere;
    // "M" or "F" (anything else kept as it comes).
    QString sex;
    QString nationalitate;
    QString cetatenie;
    QString clasa;
    QString unitate;

    // "Pop A. Dan", or "Pop Dan" without an initial.
    QString numeComplet() const;

    static DetaliiElev fromJson(const QJsonObject &json);
};

} // namespace zentrix::elev
