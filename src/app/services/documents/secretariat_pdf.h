#pragma once

#include "services/documents/pdf/pdf_element.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zentrix::pdf {
class Document;
}

namespace zentrix {

class Platform;
struct DateElevSecretariat;

// What the certificate and the school situation share: the letterhead, the
// C.I.F. and CNP digit boxes, and where and under which name the files go.
namespace documents {

inline const QString kFolderName = QStringLiteral("zentrix3_secretariat");
inline const QString kDefaultMinistry = QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII");

// The CNP as printed: left-padded with "0" to 13 characters.
QString cnpText(const QString &cnp);
// The C.I.F. as printed: its digits only, left-padded with spaces to 8.
QString cifText(const QString &cif);

// The row "C.I.F. " and its 8 boxes (16 pt, one character each).
pdf::Node cifBoxes(const QString &cif);
// The 13 CNP boxes (18 pt).
pdf::Node cnpBoxes(const QString &cnp);
// "ROMÂNIA", the ministry, the school, "(unitatea de învățământ)", the
// C.I.F. row and the extra letterhead text, centred.
pdf::Node letterhead(const DateElevSecretariat &data);

// prefix + the pupil's name (runs of characters other than letters,
// digits, "_" and "-" made one "_"; "elev" when it has none) + "_" + the
// time as yyyyMMdd_HHmmss + ".pdf".
QString fileName(const QString &prefix, const QString &pupilName, const QDateTime &now);

// Writes the document into the secretariat output folder under fileName
// (replacing a file of that name) and answers its path. Raises
// ServiceError when the folder cannot be made or the file written.
QString save(Platform &platform, const QString &fileName, const QByteArray &pdf);

// The finished document's bytes; raises ServiceError when the writer fails.
QByteArray render(const pdf::Document &document);

} // namespace documents
} // namespace zentrix
