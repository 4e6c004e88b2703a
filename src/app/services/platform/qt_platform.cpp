#include "services/platform/qt_platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCoroProcess>
#include <QDesktopServices>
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

OpenResult QtPlatform::openFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {false, QStringLiteral("Fișierul nu există: %1").arg(path)};
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return {true, QStringLiteral("done")};
    return {false, QStringLiteral("Nu există o aplicație care să deschidă fișierul.")};
}

OpenResult QtPlatform::openUrl(const QUrl &url)
{
    if (!url.isValid())
        return {false, QStringLiteral("Adresă invalidă.")};
    if (QDesktopServices::openUrl(url))
        return {true, QStringLiteral("done")};
    return {false, QStringLiteral("Nu s-a putut deschide adresa.")};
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
