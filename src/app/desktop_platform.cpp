#include "desktop_platform.h"

#include <QFileDialog>

namespace zentrix {

QString DesktopPlatform::openFileDialog(QWidget *parent, const QString &title,
                                        const QString &directory, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, directory, filter);
}

QStringList DesktopPlatform::openFilesDialog(QWidget *parent, const QString &title,
                                             const QString &directory, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, title, directory, filter);
}

QString DesktopPlatform::saveFileDialog(QWidget *parent, const QString &title,
                                        const QString &suggestedPath, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
}

QString DesktopPlatform::directoryDialog(QWidget *parent, const QString &title,
                                         const QString &directory)
{
    return QFileDialog::getExistingDirectory(parent, title, directory);
}

} // namespace zentrix
