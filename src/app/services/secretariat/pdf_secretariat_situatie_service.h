#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zentrix {

struct AbsentaSecretariat;
struct DateElevSecretariat;
struct NotaSecretariat;

} // namespace zentrix

namespace zentrix::secretariat {

// What the school-situation dialog asks for.
struct SituatieInputs {
    std::optional<int> nrInregistrare;
    std::optional<QDate> data;
    QString mentiuni;
};

// The school situation ("Situație școlară") of a pupil for a school year:
// letterhead, number and date, identity (CNP in boxes, birth, nationality,
// parents), every subject with its grades and absences, remarks,
// certification and signatures. Flows onto further A4 pages when long.
class PdfSecretariatSituatieService {
public:
    static inline const QString kFilePrefix = QStringLiteral("SITUATIE_SCOLARA_");

    // The PDF's bytes. Raises ServiceError when the pupil has no CNP or the
    // writer fails.
    static QByteArray genereaza(const DateElevSecretariat &data, const SituatieInputs &inputs);

    // "9/05-XI, 10/": each grade with its day and month; empty grades skipped.
    static QString formatNote(const QList<NotaSecretariat> &note);
    // "03-X, (04-X)": each absence's day and month, excused ones in brackets.
    static QString formatAbsente(const QList<AbsentaSecretariat> &absente);
    // An ISO 8601 date or date-time as "05-XI"; other text unchanged.
    static QString formatDdMm(const QString &date);
};

} // namespace zentrix::secretariat
