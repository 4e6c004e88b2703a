#pragma once

#include "core/platform.h"
#include "models/fm/fm_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The record sheet ("FOAIE MATRICOLĂ") and the study certificate
// ("ADEVERINȚĂ DE STUDII") as a two-page A4 PDF, the combined I-VIII
// document built from a pupil's primary and lower-secondary documents, and
// the check of a document's class averages against the archived ones.
// Stateless: every operation works on the values it is given. Showing the
// file and the warning dialog belong to screens/fm/foaie_matricola_print.h.
namespace zentrix::fm {

// One class whose average differs from the archived one.
struct DiferentaMedie {
    QString clasa;         // the class in Roman numerals ("V")
    double calculata = 0;  // computed from the document, rounded to hundredths
    double arhiva = 0;     // the archived reference average
    QString status;        // the archived status text
};

// Where a written document went and what the viewer said.
struct FoaieMatricolaScrisa {
    QString path;
    OpenResult deschis;
};

class FoaieMatricolaPdfService {
public:
    static inline const QString kFolderName = QStringLiteral("zentrix3_foi_matricole");

    // The PDF's bytes. Raises ServiceError when the fonts are missing or
    // the writer fails.
    static QByteArray genereaza(const DocumentComplet &doc);

    // Writes the PDF into the output folder: its path. Raises ServiceError
    // when it cannot be built or written.
    static QString scrie(Platform &platform, const DocumentComplet &doc,
                         const QDateTime &now = QDateTime::currentDateTime());
    // scrie(), then opens the file with the system viewer, its opener's
    // exit status awaited. Raises as scrie(); an open that fails is
    // reported in the answer (the file stays written).
    static QCoro::Task<FoaieMatricolaScrisa> scrieSiDeschide(Platform &platform, DocumentComplet doc,
                                                             QDateTime now = QDateTime::currentDateTime());

    // The output folder "zentrix3_foi_matricole" (outputFolder rules).
    // Raises ServiceError when it cannot be made.
    static QString folderIesire(Platform &platform);

    // kind_name_yyyyMMdd_HHmmss.pdf: kind is adeve_matrico ("Document"
    // when missing), name the pupil's name (the CNP when missing), runs of
    // characters other than letters, digits, "_" and "-" made one "_".
    static QString numeFisier(const DocumentComplet &doc, const QDateTime &now);

    // The combined I-VIII document from the data of fm_obtine_combinat
    // (master, pag1_prim, pag1_gim, disc_prim, disc_gim, medii_ref).
    // Raises ServiceError when a list holds something other than objects.
    static DocumentComplet construiesteCombinat(const QJsonObject &data);

    // The classes 5-13 of the document's level whose computed average
    // (rounded to hundredths) differs from the archived one by more than
    // 0.01; empty when nothing differs or there is nothing to compare.
    static QList<DiferentaMedie> verificaDiferenteMedii(const DocumentComplet &doc);

    // Helpers of the layout, public for the screens and the tests.
    // Two decimals, halves away from zero, decimal comma (9.5 -> "9,50").
    static QString formatRO(double value);
    // yyyy-MM-dd or yyyy-MM-dd HH:mm:ss -> dd.MM.yyyy; "-" for none,
    // "null", a zero date or unreadable text.
    static QString formatDate(const std::optional<QString> &value);
    // A class cell as printed: "-" for none, a number with formatRO, any
    // other text (a qualifier) trimmed.
    static QString valoareCelula(const std::optional<QString> &value);
    // The fiscal code's digits, left-padded with spaces to at least 8
    // characters; a longer code keeps all its digits.
    static QString cifText(const std::optional<QString> &cif);
};

} // namespace zentrix::fm
