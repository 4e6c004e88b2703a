#include "services/scim/scim_ghid.h"

#include "core/errors.h"
#include "core/platform.h"
#include "services/documents/output_folder.h"

#include <QFile>

namespace zentrix::scim {

QString writeScimGhid(Platform &platform)
{
    QFile guide(kScimGhidResource);
    if (!guide.open(QIODevice::ReadOnly))
        throw ServiceError(QStringLiteral("ghidul nu se află în program."));
    QString error;
    const QString path = writeDocument(platform.documentsDir(), kScimGhidFileName, guide.readAll(), &error);
    if (path.isEmpty())
        throw ServiceError(error);
    return path;
}

} // namespace zentrix::scim
