#pragma once

#include "core/platform.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QTemporaryDir>

namespace zentrix::testing {

// A platform layer for tests: folders inside a temporary directory, every
// call recorded, dialogs and processes answered from scripted queues.
class RecordingPlatform : public Platform {
public:
    struct ProcessCall {
        QString program;
        QStringList arguments;
        bool detached = false;
    };

    RecordingPlatform();

    // What was asked, in order: "openFile <path>", "openUrl <url>",
    // "openFileDialog <title>", "saveFileDialog <title>", "quit", ...
    QStringList calls;
    QList<ProcessCall> processes;
    // Answers, in order; empty queues answer "cancelled" / success.
    QQueue<QString> dialogAnswers;
    // The path each save dialog suggested, in order.
    QStringList suggestedPaths;
    QQueue<QStringList> multiDialogAnswers;
    QQueue<ProcessResult> processAnswers;
    bool openSucceeds = true;
    bool detachedStarts = true;
    bool macOS = false;
    // Programs found on the PATH (answered as <root>/bin/<name>) and the
    // macOS applications installed.
    QStringList programsOnPath;
    QStringList macApplications;
    QString executable;
    qint64 pid = 4242;
    // false: the folders below are named but not made (a fresh account).
    bool foldersExist = true;
    QString clipboard;

    QString root() const { return m_root.path(); }

    QString documentsDir() const override;
    QString tempDir() const override;
    QString downloadsDir() const override;
    QString desktopDir() const override;
    QString homeDir() const override;

    // Answered at once from openSucceeds, as the system's opener's exit
    // status would be.
    QCoro::Task<OpenResult> openFile(QString path) override;
    QCoro::Task<OpenResult> openUrl(QUrl url) override;

    QString openFileDialog(QWidget *parent, const QString &title, const QString &directory,
                           const QString &filter) override;
    QStringList openFilesDialog(QWidget *parent, const QString &title, const QString &directory,
                                const QString &filter) override;
    QString saveFileDialog(QWidget *parent, const QString &title, const QString &suggestedPath,
                           const QString &filter) override;
    QString directoryDialog(QWidget *parent, const QString &title, const QString &directory) override;

    QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments,
                                          int timeoutMs = 120000) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    void quitApplication() override;
    QString findExecutable(const QString &name) const override;
    bool hasMacApplication(const QString &name) const override;

    QString executablePath() const override;
    qint64 processId() const override { return pid; }
    bool isMacOS() const override { return macOS; }

    void setClipboardText(const QString &text) override { clipboard = text; }
    QString clipboardText() const override { return clipboard; }

private:
    QString sub(const QString &name) const;
    QTemporaryDir m_root;
};

} // namespace zentrix::testing
