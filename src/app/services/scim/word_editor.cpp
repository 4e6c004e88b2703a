#include "services/scim/word_editor.h"

#include "core/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentrix::scim {

namespace {

// The folder beside the application bundle (macOS only); empty elsewhere.
QString bundleFolder(Platform &platform)
{
    // Folders beside an application bundle exist only on macOS.
    if (!platform.isMacOS())
        return {};
    // Contents/MacOS -> Contents -> X.app -> the folder holding the bundle.
    const QString macOSFolder = QFileInfo(platform.executablePath()).absolutePath();
    const QString bundleParent = QDir::cleanPath(macOSFolder + QStringLiteral("/../../.."));
    return bundleParent + QLatin1Char('/') + WordEditor::kTempFolderName;
}

QString fallbackFolder(Platform &platform)
{
    return platform.documentsDir() + QLatin1Char('/') + WordEditor::kTempFolderName;
}

QString writableBundleFolder(Platform &platform)
{
    const QString folder = bundleFolder(platform);
    if (folder.isEmpty() || !QDir().mkpath(folder))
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

// The folder getTempDir would answer, when it already exists; never
// created here.
QString existingTempDir(Platform &platform)
{
    const QString primary = bundleFolder(platform);
    if (!primary.isEmpty()) {
        const QFileInfo info(primary);
        if (info.isDir() && info.isWritable())
            return primary;
    }
    const QString fallback = fallbackFolder(platform);
    return QFileInfo(fallback).isDir() ? fallback : QString();
}

} // namespace

QString WordEditor::getTempDir(Platform &platform)
{
    const QString primary = writableBundleFolder(platform);
    if (!primary.isEmpty())
        return primary;
    const QString fallback = fallbackFolder(platform);
    QDir().mkpath(fallback);
    return fallback;
}

QCoro::Task<int> WordEditor::cleanupOldDocxFiles(Platform &platform)
{
    const QString folder = existingTempDir(platform);
    if (folder.isEmpty())
        co_return 0;
    int deleted = 0;
    // Direct entries only; folders (even one named "x.docx") stay.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && entry.fileName().toLower().endsWith(QLatin1String(".docx"))
            && QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    co_return deleted;
}

} // namespace zentrix::scim
