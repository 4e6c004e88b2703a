#include "services/word_editor.h"

#include "core/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentrix::scim {

namespace {

QString writableBundleFolder(Platform &platform)
{
    // Folders beside an application bundle exist only on macOS.
    if (!platform.isMacOS())
        return {};
    // Contents/MacOS -> Contents -> X.app -> the folder holding the bundle.
    const QString macOSFolder = QFileInfo(platform.executablePath()).absolutePath();
    const QString bundleParent = QDir::cleanPath(macOSFolder + QStringLiteral("/../../.."));
    const QString folder = bundleParent + QLatin1Char('/') + WordEditor::kTempFolderName;
    if (!QDir().mkpath(folder))
        return {};
    const QString probe = folder + QStringLiteral("/.write_test_")
        + QString::number(QDateTime::currentMSecsSinceEpoch());
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly) || file.write("ok") != 2)
        return {};
    file.close();
    QFile::remove(probe);
    return folder;
}

} // namespace

QString WordEditor::getTempDir(Platform &platform)
{
    const QString primary = writableBundleFolder(platform);
    if (!primary.isEmpty())
        return primary;
    const QString fallback = platform.documentsDir() + QLatin1Char('/') + kTempFolderName;
    QDir().mkpath(fallback);
    return fallback;
}

QCoro::Task<int> WordEditor::cleanupOldDocxFiles(Platform &platform)
{
    const QDir dir(getTempDir(platform));
    if (!dir.exists())
        co_return 0;
    int deleted = 0;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().toLower().endsWith(QLatin1String(".docx"))
            && QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    co_return deleted;
}

} // namespace zentrix::scim
