#include "services/scim/scim_ghid.h"

#include "core/errors.h"
#include "core/platform.h"
#include "services/documents/output_folder.h"

#include <QDir>
#include <QFile>

namespace zentrix::scim {

QString writeScimGhid(Platform &platform)
{
    QFile guide(kScimGhidResource);
    if (!guide.open(QIODevice::ReadOnly))
        throw ServiceError(QStringLiteral("ghidul nu se află în program."));
    // A fresh account may have no documents folder yet: make it, as the
    // models' folder inside it is made.
    const QString folder = platform.documentsDir();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QString error;
    const QString path = writeDocument(folder, kScimGhidFileName, guide.readAll(), &error);
    if (path.isEmpty())
        throw ServiceError(error);
    return path;
}

} // namespace zentrix::scim
