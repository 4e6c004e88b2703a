#include "core/write_failure.h"

#include <QFileDevice>

#include <cerrno>

namespace zentrix {

bool diskFull(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return false;
    // Qt keeps the system's words for the failure (and marks a write with
    // no space left as a resource error, as it marks other things).
    const QString said = file.errorString();
    return said == qt_error_string(ENOSPC) || said == qt_error_string(EDQUOT);
}

QString writeFailureText(const QFileDevice &file, const QString &fileName)
{
    if (diskFull(file))
        return QStringLiteral("Discul este plin: fișierul %1 nu a putut fi scris.").arg(fileName);
    return QStringLiteral("Fișierul nu a putut fi scris: ") + fileName;
}

} // namespace zentrix
