#pragma once

#include "services/platform/qt_platform.h"

namespace zentrix {

// The program's platform: QtPlatform with the native file dialogs (Qt's
// own where the system has none, in Romanian through the theme's
// catalogue, its dates in Romanian and its column headings whole).
class DesktopPlatform final : public QtPlatform {
public:
    // Where a file dialog opens for the folder or file asked: that path; a
    // bare name goes in the documents folder, and without a path the dialog
    // opens in the documents folder (the home folder when there is none),
    // never in the program's working folder.
    // A file asked in a folder that does not exist goes in that folder
    // (documents, else home) under its own name.
    QString startPath(const QString &asked) const;
    // Where a dialog that opens files or chooses a folder opens for the
    // folder asked: that folder (a bare name in the documents folder) when
    // it exists, else the documents folder, else the home folder; never a
    // folder that does not exist, whose name the dialog would write in its
    // name field.
    QString startFolder(const QString &asked) const;

    QString openFileDialog(QWidget *parent, const QString &title, const QString &directory,
                           const QString &filter) override;
    QStringList openFilesDialog(QWidget *parent, const QString &title, const QString &directory,
                                const QString &filter) override;
    QString saveFileDialog(QWidget *parent, const QString &title, const QString &suggestedPath,
                           const QString &filter) override;
    QString directoryDialog(QWidget *parent, const QString &title, const QString &directory) override;
};

} // namespace zentrix
