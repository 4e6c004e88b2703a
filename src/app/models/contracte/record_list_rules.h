#pragma once

#include "models/contracte/contracte_documents.h"
#include "models/contracte/contracte_records.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The rules the lists of contracts, letters and handover reports share:
// reading and showing the server's dates, the real status of a contract,
// the newest-first order with its number tie-break, the next number a copy
// is proposed with, and what a duplicate of each record holds.
namespace zentrix::contracte {

// --- dates ----------------------------------------------------------------------------------

// A server date ("yyyy-MM-dd", also with a time after it); none when it
// cannot be read.
std::optional<QDate> readServerDate(const QString &text);
// The moment a server date names: a bare date is the first moment of that
// local day; none when it cannot be read.
std::optional<QDateTime> readServerMoment(const QString &text);
// "dd/MM/yyyy"; a text that is not a date shows as stored.
QString shownDate(const QString &text);
// The same day one month later; a day past the new month's end becomes its
// last day (31 January gives 28 or 29 February).
QDate nextMonth(const QDate &date);
// "Ianuarie 2026"; empty for an invalid date.
QString monthAndYear(const QDate &date);

// --- order ----------------------------------------------------------------------------------

// A whole number as the numbers of records are compared: decimal digits
// with an optional sign, blanks around ignored, "0x" for hexadecimal.
std::optional<qint64> readWholeNumber(const QString &text);
// Negative when a comes before b in a list newest first: the larger whole
// number first when both are numbers, otherwise the larger text first.
int compareNumar(const QString &a, const QString &b);
// Whether the record with date key aKey and number aNumar is listed before
// the one with bKey / bNumar: later date texts first, then compareNumar.
bool listedBefore(const QString &aKey, const QString &aNumar, const QString &bKey, const QString &bNumar);

// The number proposed for a copy: the final run of digits plus one ("CTR-099"
// gives "CTR-100", "007" gives "8"); without final digits, or when they do
// not fit a 64-bit integer, the number followed by "-copie".
QString sugestNumarUrmator(const QString &numar);

// --- contracts ------------------------------------------------------------------------------

// The status a contract is shown and filtered by: an active contract whose
// end lies before now counts as expired; otherwise the stored status.
QString statusReal(const Contract &contract, const QDateTime &now);
// The label of a real status ("Ciornă", "Activ", …); another status as
// stored.
QString contractStatusLabel(const QString &status);
bool esteLunar(const Contract &contract);

// What the duplicate dialog of a contract proposes.
struct ContractDuplicatePlan {
    QString numar;
    QDate inregistrare;
    QDate inceput;
    std::optional<QDate> sfarsit;
    QString titlu;
    // Set when a date the copy needs cannot be read: nothing is proposed.
    QString problem;
};

// Monthly contracts move start and end one month on; others start today and
// keep their end.
ContractDuplicatePlan planContractDuplicate(const Contract &source, const QDate &today);
// The new draft: the copied fields, the number trimmed and the dialog's
// dates; the regeneration month and year are the start's.
Contract buildContractDuplicate(const Contract &source, const QString &numar, const QDate &inregistrare,
                                const QDate &inceput, const std::optional<QDate> &sfarsit);
// "Contract duplicat pentru Ianuarie 2026".
QString contractDuplicatText(const QDate &inceput);

// --- letters --------------------------------------------------------------------------------

QString adresaStatusLabel(const QString &status);
Adresa buildAdresaDuplicate(const Adresa &source, const QString &numar, const QDate &data);

// --- handover reports -----------------------------------------------------------------------

QString pvStatusLabel(const QString &status);

// What the duplicate dialog of a report proposes.
struct PvDuplicatePlan {
    QString numar;
    QDate data;
    std::optional<int> luna;
    std::optional<int> an;
    // Whether the reference period moved on (both its values were set).
    bool rolled = false;
};

// With both reference values the period moves one month on (12 becomes 1 of
// the next year) and the date takes the source's day in that month (the
// month's last day at most); a month outside 1..12 is only counted on and
// the date is today. Without both values nothing moves and the date is
// today.
PvDuplicatePlan planPvDuplicate(const ProcesVerbal &source, const QDate &today);
// "Perioadă referință: luna 1 / 2026 (auto-incrementat)"; empty unless the
// period moved.
QString pvPeriodLine(const PvDuplicatePlan &plan);
ProcesVerbal buildPvDuplicate(const ProcesVerbal &source, const QString &numar, const QDate &data,
                              std::optional<int> luna, std::optional<int> an);

} // namespace zentrix::contracte
