#pragma once

#include "models/cadre/progres_elev.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix::cadre {

// What the progress sheet is built from.
struct FisaProgres {
    QString numeElev;
    QString clasa;
    QString disciplina;
    bool calificative = false;
    QList<ProgresNota> note;
    QList<ProgresAbsenta> absente;
    QString profesor;
};

// A pupil's progress sheet for one subject ("FIȘA DE PROGRES"): the header
// on every page (pupil, class, subject, teacher), a summary of counts, a
// bar chart of the grades (two or more), the grades in the server's order
// and the absences with their status, "Pagina n / N" on every page.
class PdfProgresService {
public:
    // The document's bytes; raises ServiceError when the PDF cannot be
    // written.
    static QByteArray genereazaFisaProgres(const FisaProgres &fisa);

    // A bar's value: qualifiers by the table FB 5, B 4, S 3, I 2, Ins 1
    // (anything else 3); marks as a decimal number (unreadable: 5).
    static double chartValue(const std::optional<QString> &nota, bool calificative);
    // max(value / scale × 100, 8) points, the scale 5 or 10.
    static double barHeight(double value, bool calificative);
    // Good from 4 (qualifiers) or 5 (marks) up.
    static bool isGood(double value, bool calificative);
};

} // namespace zentrix::cadre
