#include "recording_platform.h"

#include <QDir>

namespace zentrix::testing {

RecordingPlatform::RecordingPlatform()
{
    executable = m_root.path() + QStringLiteral("/app/zentrix3");
}

QString RecordingPlatform::sub(const QString &name) const
{
    const QString path = m_root.path() + QLatin1Char('/') + name;
    if (foldersExist)
        QDir().mkpath(path);
    return path;
}

QString RecordingPlatform::documentsDir() const { return sub(QStringLiteral("Documents")); }
QString RecordingPlatform::tempDir() const { return sub(QStringLiteral("tmp")); }
QString RecordingPlatform::downloadsDir() const { return sub(QStringLiteral("Downloads")); }
QString RecordingPlatform::desktopDir() const { return sub(QStringLiteral("Desktop")); }
QString RecordingPlatform::homeDir() const { return sub(QStringLiteral("home")); }

QCoro::Task<OpenResult> RecordingPlatform::openFile(QString path)
{
    calls << QStringLiteral("openFile ") + path;
    co_return openSucceeds ? OpenResult{true, QStringLiteral("done")}
                           : OpenResult{false, QStringLiteral("Nu există o aplicație care să deschidă fișierul.")};
}

QCoro::Task<OpenResult> RecordingPlatform::openUrl(QUrl url)
{
    calls << QStringLiteral("openUrl ") + url.toString();
    co_return openSucceeds ? OpenResult{true, QStringLiteral("done")}
                           : OpenResult{false, QStringLiteral("Nu s-a putut deschide adresa.")};
}

QString RecordingPlatform::openFileDialog(QWidget *, const QString &title, const QString &,
                                          const QString &)
{
    calls << QStringLiteral("openFileDialog ") + title;
    return dialogAnswers.isEmpty() ? QString() : dialogAnswers.dequeue();
}

QStringList RecordingPlatform::openFilesDialog(QWidget *, const QString &title, const QString &,
                                               const QString &)
{
    calls << QStringLiteral("openFilesDialog ") + title;
    return multiDialogAnswers.isEmpty() ? QStringList() : multiDialogAnswers.dequeue();
}

QString RecordingPlatform::saveFileDialog(QWidget *, const QString &title, const QString &suggestedPath,
                                          const QString &)
{
    calls << QStringLiteral("saveFileDialog ") + title;
    suggestedPaths << suggestedPath;
    return dialogAnswers.isEmpty() ? QString() : dialogAnswers.dequeue();
}

QString RecordingPlatform::directoryDialog(QWidget *, const QString &title, const QString &)
{
    calls << QStringLiteral("directoryDialog ") + title;
    return dialogAnswers.isEmpty() ? QString() : dialogAnswers.dequeue();
}

QCoro::Task<ProcessResult> RecordingPlatform::runProcess(QString program, QStringList arguments, int)
{
    processes << ProcessCall{program, arguments, false};
    calls << QStringLiteral("run ") + program;
    if (processAnswers.isEmpty())
        co_return ProcessResult{true, 0, {}, {}};
    co_return processAnswers.dequeue();
}

bool RecordingPlatform::startDetached(const QString &program, const QStringList &arguments)
{
    processes << ProcessCall{program, arguments, true};
    calls << QStringLiteral("detached ") + program;
    return detachedStarts;
}

void RecordingPlatform::quitApplication()
{
    calls << QStringLiteral("quit");
}

QString RecordingPlatform::findExecutable(const QString &name) const
{
    return programsOnPath.contains(name) ? m_root.path() + QStringLiteral("/bin/") + name : QString();
}

bool RecordingPlatform::hasMacApplication(const QString &name) const
{
    return macOS && macApplications.contains(name);
}

QString RecordingPlatform::executablePath() const
{
    return executable;
}

} // namespace zentrix::testing
