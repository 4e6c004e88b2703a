#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoroTask>

class QWidget;

namespace zentrix {

struct OpenResult {
    bool ok = false;
    // A text for the user when the system could not open the target.
    QString message;
};

struct ProcessResult {
    bool started = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    bool ok() const { return started && exitCode == 0; }
};

// Everything the program takes from the operating system. Screens and
// services reach it through the application context; tests replace it
// with a recording fake. The Qt implementation is QtPlatform
// (services/qt_platform.h) with the file dialogs of DesktopPlatform
// (desktop_platform.h).
class Platform {
public:
    virtual ~Platform() = default;

    // Folders.
    virtual QString documentsDir() const = 0;
    // A private per-user folder (mode 0700) for temporary files.
    virtual QString tempDir() const = 0;
    virtual QString downloadsDir() const = 0;
    virtual QString desktopDir() const = 0;
    virtual QString homeDir() const = 0;

    // Opening with the system's default application: the system's opener
    // ("xdg-open", "open") is run and its exit status awaited, off the
    // window's thread and for a bounded time; ok only when it ended with
    // exit code 0 (or was still at work when the wait ended). A start that
    // failed or a non-zero exit answers ok false with a text for the user.
    virtual QCoro::Task<OpenResult> openFile(QString path) = 0;
    virtual QCoro::Task<OpenResult> openUrl(QUrl url) = 0;

    // Native dialogs; an empty answer means cancelled.
    virtual QString openFileDialog(QWidget *parent, const QString &title, const QString &directory,
                                   const QString &filter) = 0;
    virtual QStringList openFilesDialog(QWidget *parent, const QString &title,
                                        const QString &directory, const QString &filter) = 0;
    virtual QString saveFileDialog(QWidget *parent, const QString &title,
                                   const QString &suggestedPath, const QString &filter) = 0;
    virtual QString directoryDialog(QWidget *parent, const QString &title,
                                    const QString &directory) = 0;

    // Processes: argument lists, never a shell string.
    virtual QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments,
                                                  int timeoutMs = 120000) = 0;
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    virtual void quitApplication() = 0;

    // Installed programs: the full path of a program found on the PATH
    // (empty when none), and whether a macOS application bundle
    // ("/Applications/<name>.app") exists (false on other systems).
    virtual QString findExecutable(const QString &name) const = 0;
    virtual bool hasMacApplication(const QString &name) const = 0;

    // The running program.
    virtual QString executablePath() const = 0;
    virtual qint64 processId() const = 0;
    virtual bool isMacOS() const = 0;

    // Clipboard.
    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() const = 0;
};

} // namespace zentrix
