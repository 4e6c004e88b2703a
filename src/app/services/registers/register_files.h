#pragma once

#include <QByteArray>
#include <QString>

class QObject;

namespace zentrix {

class Platform;

// The registers the server renders as PDF (grade book, attendance register,
// staffing sheets): what counts as a PDF and where the files go.
namespace registers {

// More than four bytes, beginning with "%PDF".
bool isPdf(const QByteArray &body);

// What to tell the user about a body that is not a PDF: the server's
// message when the body is a JSON object carrying one, else fallback.
QString notPdfMessage(const QByteArray &body, const QString &fallback);

// "<prefix>_<Y>-<Y+1>_<county>.pdf" with prefix made of ASCII letters,
// digits, "_" and "-" only (every other character becomes "_").
QString yearFileName(const QString &prefix, int startYear, const QString &county);

// Writes bytes atomically into the private per-user temporary folder under
// fileName (reduced to a safe base name), replacing an earlier file, as
// writeDocument writes (0600, a link at the name refused), under the copy's
// lock, held until holder goes (the program's context: the system's viewer
// may show it as long as the program runs), so that another instance's
// start leaves it; answers the full path. Raises ServiceError when the
// folder or the file cannot be written.
QString saveInPrivateTemp(Platform &platform, const QString &fileName, const QByteArray &bytes, QObject *holder);

// Size in KiB rounded to a whole number, as the messages show it.
qint64 roundedKb(qint64 bytes);

} // namespace registers
} // namespace zentrix
