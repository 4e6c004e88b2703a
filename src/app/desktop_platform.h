#pragma once

#include "services/platform/qt_platform.h"

namespace zentrix {

// The program's platform: QtPlatform with the native file dialogs.
class DesktopPlatform final : public QtPlatform {
public:
    QString openFileDialog(QWidget *parent, const QString &title, const QString &directory,
                           const QString &filter) override;
    QStringList openFilesDialog(QWidget *parent, const QString &title, const QString &directory,
                                const QString &filter) override;
    QString saveFileDialog(QWidget *parent, const QString &title, const QString &suggestedPath,
                           const QString &filter) override;
    QString directoryDialog(QWidget *parent, const QString &title, const QString &directory) override;
};

} // namespace zentrix
