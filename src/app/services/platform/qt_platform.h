#pragma once

#include "core/platform.h"

namespace zentrix {

// The Qt implementation for Linux and macOS of everything but the file
// dialogs, which need Qt Widgets: DesktopPlatform (desktop_platform.h)
// adds them.
class QtPlatform : public Platform {
public:
    QString documentsDir() const override;
    QString tempDir() const override;
    QString downloadsDir() const override;
    QString desktopDir() const override;
    QString homeDir() const override;

    // How long an opener is waited for; one still running then has
    // handed the target on and stays with it.
    static constexpr int kOpenerWaitMs = 15000;

    QCoro::Task<OpenResult> openFile(QString path) override;
    QCoro::Task<OpenResult> openUrl(QUrl url) override;

    QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments,
                                          int timeoutMs = 120000) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    void quitApplication() override;
    QString findExecutable(const QString &name) const override;
    bool hasMacApplication(const QString &name) const override;

    QString executablePath() const override;
    qint64 processId() const override;
    bool isMacOS() const override;

    void setClipboardText(const QString &text) override;
    QString clipboardText() const override;
};

// Creates (when missing) a private folder: mode 0700, owned by this user.
// Empty when it cannot be made safe.
QString ensurePrivateDir(const QString &path);

} // namespace zentrix
