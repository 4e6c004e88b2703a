#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace zentrix {

struct DateElevSecretariat;

} // namespace zentrix

namespace zentrix::secretariat {

// What the certificate dialog asks for.
struct AdeverintaInputs {
    std::optional<int> nrInregistrare;
    std::optional<QDate> data;
    // Where the certificate serves; empty: a line to fill in by hand.
    QString scop;
    // The end of the attendance sentence; empty: a line to fill in.
    QString frecventa = QStringLiteral("fără întrerupere şi nu repetă anul şcolar");
    bool includeFrecventa = true;
};

// The certificate of enrolment ("A D E V E R I N Ț Ă"): one A4 page with
// the school's letterhead, number and date, the enrolment sentence, the
// purpose, the optional attendance sentence and the signatures.
class PdfSecretariatAdeverintaService {
public:
    static inline const QString kFilePrefix = QStringLiteral("ADEVERINTA_");

    // The PDF's bytes. Raises ServiceError when the pupil has no CNP or the
    // writer fails.
    static QByteArray genereaza(const DateElevSecretariat &data, const AdeverintaInputs &inputs);
    // The teaching level of a class name: "liceal", "gimnazial", "primar" or "zi".
    static QString detecteazaNivel(const QString &numeClasa);
};

} // namespace zentrix::secretariat
