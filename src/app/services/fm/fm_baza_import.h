#pragma once

#include "models/fm/fm_elev.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace zentrix::office {
class Worksheet;
}

namespace zentrix::fm {

// The own pupil base's import from the SIIIR report ("raport 400"): the
// first worksheet's rows checked on the client before one fm_baza_import.
//
// Layout: row 1 is the header, whatever it holds; columns A to L are CNP,
// NUME, INITIALA TATĂLUI, PRENUME1, PRENUME2, PRENUME3, the birth date, the
// place of birth, the nationality, and the register's volume, number and
// page. Cells are read as their texts trimmed (office::Worksheet::text).
// One accepted row is the own base's pupil as its form sends a new one: the
// CNP as a number, the other eleven cells as texts ("" for an empty cell).
using ElevDeImportat = BazaProprieCampuri;

// The rows as fm_baza_import sends them: one object per row, as the form
// sends a new pupil ("cnp" a JSON integer, the other eleven keys texts).
QJsonArray eleviDeTrimis(const QList<ElevDeImportat> &elevi);

struct BazaImportPlan {
    // The accepted rows, in file order.
    QList<ElevDeImportat> elevi;
    // "Rând N: CNP „…" — reason" or "Rând N (CNP …): NUME sau PRENUME1
    // lipsă", in file order.
    QStringList eroriLocale;
};

// The failures the import raises itself, raised as MessageError: they read
// "Exception: " + the text.
inline const QString kImportGol = QStringLiteral("Fișierul Excel e gol sau corupt.");
inline const QString kImportDoarAntet = QStringLiteral("Fișierul nu conține rânduri de date (doar antet).");
inline const QString kImportFaraRanduri = QStringLiteral("Nu există rânduri valide în fișier.");

// Checks the rows from the second on: a row with no non-empty cell is
// skipped; a CNP the validator refuses, or a missing NUME or PRENUME1, is a
// local error; the rest are accepted. Throws MessageError with
// kImportDoarAntet for a sheet of fewer than two rows and kImportFaraRanduri
// when no row is accepted and none is in error.
BazaImportPlan planBazaImport(const office::Worksheet &sheet);

// The server's answer to fm_baza_import (its data object).
struct BazaImportResult {
    struct Eroare {
        QString cnp;
        QString eroare;
    };
    int imported = 0;
    int skipped = 0;
    QList<Eroare> errors;

    // "imported" and "skipped" as integers or numeric texts (else 0);
    // "errors" a list of objects with "cnp" and "eroare".
    static BazaImportResult fromJson(const QJsonObject &data);
};

} // namespace zentrix::fm
