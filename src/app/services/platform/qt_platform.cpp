#include "services/platform/qt_platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCoroProcess>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace zentrix {

namespace {

QString location(QStandardPaths::StandardLocation type)
{
    QString path = QStandardPaths::writableLocation(type);
    if (path.isEmpty())
        path = QDir::homePath();
    return path;
}

} // namespace

QString ensurePrivateDir(const QString &path)
{
    QDir dir(path);
    if (!dir.exists()) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return {};
        if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return {};
    }
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid())
        return {};
    const auto groupOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    if ((QFile::permissions(path) & groupOther)
        && !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                            | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        return {};
    return info.absoluteFilePath();
}

QString QtPlatform::documentsDir() const
{
    return location(QStandardPaths::DocumentsLocation);
}

QString QtPlatform::tempDir() const
{
    const QString shared = location(QStandardPaths::TempLocation);
    QString dir = ensurePrivateDir(shared + QStringLiteral("/zentrix3-") + QString::number(::getuid()));
    if (dir.isEmpty())
        dir = ensurePrivateDir(location(QStandardPaths::CacheLocation) + QStringLiteral("/tmp"));
    return dir;
}

QString QtPlatform::downloadsDir() const
{
    return location(QStandardPaths::DownloadLocation);
}

QString QtPlatform::desktopDir() const
{
    return location(QStandardPaths::DesktopLocation);
}

QString QtPlatform::homeDir() const
{
    return QDir::homePath();
}

namespace {

// Runs the system's opener on target (an absolute path or a full address,
// never taken for an option) and awaits its exit status for at most
// waitMs. A start that failed or an exit other than 0 is a failure; an
// opener still running when the wait ends has handed the target on, and is
// left to finish on its own.
QCoro::Task<bool> qtPlatformRunOpener(QString program, QString target, int waitMs)
{
    // A missing opener fails at once (a start that fails is only seen when
    // the wait for its start ends).
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        co_return false;
    auto *process = new QProcess;
    process->setProgram(executable);
    process->setArguments(QStringList{target});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto coro = qCoro(*process);
    const bool started = co_await coro.start(QIODevice::ReadOnly, std::chrono::milliseconds(waitMs));
    if (!started) {
        process->deleteLater();
        co_return false;
    }
    const bool finished = co_await coro.waitForFinished(std::chrono::milliseconds(waitMs));
    if (!finished) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        co_return true;
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    process->deleteLater();
    co_return ok;
}

QString qtPlatformOpener(bool macOS)
{
    return macOS ? QStringLiteral("open") : QStringLiteral("xdg-open");
}

} // namespace

QCoro::Task<OpenResult> QtPlatform::openFile(QString path)
{
    const QFileInfo info(path);
    if (!info.exists())
        co_return OpenResult{false, QStringLiteral("Fișierul nu există: %1").arg(path)};
    const QString program = qtPlatformOpener(isMacOS());
    const QString target = info.absoluteFilePath();
    const bool opened = co_await qtPlatformRunOpener(program, target, kOpenerWaitMs);
    if (opened)
        co_return OpenResult{true, QStringLiteral("done")};
    co_return OpenResult{false, QStringLiteral("Nu există o aplicație care să deschidă fișierul.")};
}

QCoro::Task<OpenResult> QtPlatform::openUrl(QUrl url)
{
    const QString target = url.toString(QUrl::FullyEncoded);
    // An address is handed on whole, with its scheme: never as an option.
    if (!url.isValid() || url.scheme().isEmpty() || target.startsWith(QLatin1Char('-')))
        co_return OpenResult{false, QStringLiteral("Adresă invalidă.")};
    const QString program = qtPlatformOpener(isMacOS());
    const bool opened = co_await qtPlatformRunOpener(program, target, kOpenerWaitMs);
    if (opened)
        co_return OpenResult{true, QStringLiteral("done")};
    co_return OpenResult{false, QStringLiteral("Nu s-a putut deschide adresa.")};
}

QCoro::Task<ProcessResult> QtPlatform::runProcess(QString program, QStringList arguments,
                                                  int timeoutMs)
{
    QProcess process;
    ProcessResult result;
    process.setProgram(program);
    process.setArguments(arguments);
    auto coro = qCoro(process);
    result.started = co_await coro.start(QIODevice::ReadWrite, std::chrono::milliseconds(timeoutMs));
    if (!result.started)
        co_return result;
    const bool finished = co_await coro.waitForFinished(std::chrono::milliseconds(timeoutMs));
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
        result.exitCode = -1;
    } else {
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    co_return result;
}

bool QtPlatform::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void QtPlatform::quitApplication()
{
    QCoreApplication::quit();
}

QString QtPlatform::findExecutable(const QString &name) const
{
    return QStandardPaths::findExecutable(name);
}

bool QtPlatform::hasMacApplication(const QString &name) const
{
    if (!isMacOS())
        return false;
    return QFileInfo(QStringLiteral("/Applications/") + name + QStringLiteral(".app")).isDir();
}

QString QtPlatform::executablePath() const
{
    return QCoreApplication::applicationFilePath();
}

qint64 QtPlatform::processId() const
{
    return QCoreApplication::applicationPid();
}

bool QtPlatform::isMacOS() const
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

void QtPlatform::setClipboardText(const QString &text)
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString QtPlatform::clipboardText() const
{
    if (auto *clipboard = QGuiApplication::clipboard())
        return clipboard->text();
    return {};
}

} // namespace zentrix
