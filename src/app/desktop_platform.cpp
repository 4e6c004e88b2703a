#include "desktop_platform.h"

#include <QDir>
#include <QFileDialog>

namespace zentrix {

QString DesktopPlatform::startPath(const QString &asked) const
{
    QString base = documentsDir();
    if (base.isEmpty() || !QDir(base).exists())
        base = homeDir();
    if (asked.isEmpty())
        return base;
    if (QDir::isRelativePath(asked))
        return QDir(base).filePath(asked);
    return asked;
}

QString DesktopPlatform::openFileDialog(QWidget *parent, const QString &title,
                                        const QString &directory, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, startPath(directory), filter);
}

QStringList DesktopPlatform::openFilesDialog(QWidget *parent, const QString &title,
                                             const QString &directory, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, title, startPath(directory), filter);
}

QString DesktopPlatform::saveFileDialog(QWidget *parent, const QString &title,
                                        const QString &suggestedPath, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, startPath(suggestedPath), filter);
}

QString DesktopPlatform::directoryDialog(QWidget *parent, const QString &title,
                                         const QString &directory)
{
    return QFileDialog::getExistingDirectory(parent, title, startPath(directory));
}

} // namespace zentrix
