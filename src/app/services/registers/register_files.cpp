#include "services/registers/register_files.h"

#include "core/errors.h"
#include "core/platform.h"
#include "core/safe_file_name.h"
#include "services/documents/copy_lock.h"
#include "services/platform/qt_platform.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace zentrix::registers {

bool isPdf(const QByteArray &body)
{
    return body.size() > 4 && body.startsWith("%PDF");
}

QString notPdfMessage(const QByteArray &body, const QString &fallback)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        if (const auto message = serverMessage(document.object()))
            return *message;
    }
    return fallback;
}

QString yearFileName(const QString &prefix, int startYear, const QString &county)
{
    return asciiFilePart(prefix) + QLatin1Char('_') + QString::number(startYear) + QLatin1Char('-')
        + QString::number(startYear + 1) + QLatin1Char('_') + asciiFilePart(county) + QStringLiteral(".pdf");
}

QString saveInPrivateTemp(Platform &platform, const QString &fileName, const QByteArray &bytes, QObject *holder)
{
    const QString folder = ensurePrivateDir(platform.tempDir());
    if (folder.isEmpty())
        throw ServiceError(QStringLiteral("Folderul temporar nu poate fi folosit."));
    QString error;
    const QString path =
        writeLockedCopy(folder, safeBaseName(fileName, QStringLiteral("document.pdf")), bytes, holder, &error);
    if (path.isEmpty())
        throw ServiceError(error);
    return path;
}

qint64 roundedKb(qint64 bytes)
{
    return std::llround(double(bytes) / 1024.0);
}

} // namespace zentrix::registers
