#pragma once

#include "models/elev/carnet_entry.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::elev {

// The pupil's record book of one school year as a PDF ("CARNET ELEV"):
// the header on every page (pupil, class, time of generation), a summary
// box, the grades (or qualifiers) per subject, the absences per subject
// with a total line, and "Pagina n / N" at the foot of every page.
class PdfCarnetElevService {
public:
    // The document's bytes; raises ServiceError when the PDF cannot be
    // written.
    static QByteArray genereazaCarnet(const QString &clasa, const QList<CarnetEntry> &entries,
                                      const QString &numeElev, const QDateTime &generated = QDateTime::currentDateTime());

    // Graded with qualifiers: the first grade line that is a qualifier code
    // (FB, B, S, I, Ins, exactly) or a decimal number decides.
    static bool detectCalificativ(const QList<CarnetEntry> &entries);
    // The grade text's lines, trimmed, without the blank ones.
    static QStringList gradeLines(const CarnetEntry &entry);
};

} // namespace zentrix::elev
