#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// A pupil of a class (action "students").
struct Student {
    // `nume_complet`, or built from `nume`, `initiala_tata` + "." and `prenume`.
    QString numeComplet;
    int idEleviSiiir = 0;
    QString cnp;
    QString nume;
    QString prenume;
    std::optional<QString> initialaTata;
    bool blocat = false;
    // 1: graded with qualifiers; anything else: graded with marks.
    int calificativ = 0;
    std::optional<QString> codUnitateFormatiune;
    std::optional<QString> codUnitatePj;
    int anull = 0;
    int idClasa = 0;
    int idJudet = 0;
    std::optional<int> idUnitSc;

    static Student fromJson(const QJsonObject &json);

    // The full name when it is not empty, else last name, a blank, first name.
    QString displayName() const;
    // Whether the pupil is graded with qualifiers instead of marks.
    bool usesQualifiers() const { return calificativ == 1; }
};

} // namespace zentrix::cadre
