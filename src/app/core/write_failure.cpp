#include "core/write_failure.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QStorageInfo>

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

bool noRoomLeft(const QString &path)
{
    const QStorageInfo disk(path);
    return disk.isValid() && disk.isReady() && disk.bytesAvailable() == 0;
}

QString writeFailureText(bool full, const QString &fileName)
{
    if (full)
        return QStringLiteral("Discul este plin: fișierul %1 nu a putut fi scris.").arg(fileName);
    return QStringLiteral("Fișierul nu a putut fi scris: ") + fileName;
}

QString writeFailureText(const QFileDevice &file, const QString &fileName)
{
    return writeFailureText(diskFull(file), fileName);
}

bool writeWhole(QIODevice &device, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QString linkAtNameRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return {};
    return QStringLiteral("Fișierul %1 nu poate fi scris: este o legătură către alt loc, nu un fișier (%2).")
        .arg(info.fileName(), QDir::toNativeSeparators(path));
}

} // namespace zentrix
