#include "services/update/update_installer.h"

#include "core/constants.h"
#include "core/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zentrix::update {

namespace {

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw UpdateError(QStringLiteral("Fișierul %1 nu poate fi scris (%2).")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw UpdateError(QStringLiteral("Fișierul %1 nu poate fi scris (%2).")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
    QFile::setPermissions(path, permissions);
}


// Argument lists are built outside the coroutines (brace lists inside a
// coroutine body miscompile with GCC 12).
QStringList verifyAttachArgs(const QString &mount, const QString &dmgPath)
{
    return {QStringLiteral("attach"), QStringLiteral("-nobrowse"), QStringLiteral("-readonly"),
            QStringLiteral("-noautoopen"), QStringLiteral("-mountpoint"), mount, dmgPath};
}

QStringList codesignArgs(const QString &app)
{
    return {QStringLiteral("--verify"), QStringLiteral("--deep"), QStringLiteral("--strict"), app};
}

QStringList codesignDisplayArgs(const QString &app)
{
    return {QStringLiteral("-dv"), QStringLiteral("--verbose=2"), app};
}

QStringList spctlArgs(const QString &app)
{
    return {QStringLiteral("--assess"), QStringLiteral("--type"), QStringLiteral("execute"), app};
}

QStringList detachArgs(const QString &mount)
{
    return {QStringLiteral("detach"), mount, QStringLiteral("-quiet")};
}

QStringList manualAttachArgs(const QString &dmgPath)
{
    return {QStringLiteral("attach"), dmgPath};
}

QStringList chmodArgs(const QString &script)
{
    return {QStringLiteral("+x"), script};
}

QStringList installerArgs(const QString &script, const QString &dmgPath, const QString &bundle, qint64 pid,
                          const QString &appName)
{
    return {script, dmgPath, bundle, QString::number(pid), appName};
}

// The first application bundle at the top of a mounted image.
QString findApp(const QString &mount)
{
    const QDir dir(mount);
    const QStringList apps = dir.entryList(QStringList() << QStringLiteral("*.app"),
                                           QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return apps.isEmpty() ? QString() : dir.filePath(apps.front());
}

ImageCheck refused(const QString &reason)
{
    ImageCheck check;
    check.ok = false;
    check.reason = reason;
    return check;
}

} // namespace

UpdateError::UpdateError(const QString &reason)
    : std::runtime_error(reason.toStdString())
{
}

UpdateInstaller::UpdateInstaller(Platform &platform, QString scriptAsset)
    : m_platform(platform), m_scriptAsset(std::move(scriptAsset))
{
}

QString UpdateInstaller::imageFileName(int versiuneServer)
{
    return QStringLiteral("zentrix3_update_v%1.dmg").arg(versiuneServer);
}

bool UpdateInstaller::isUpgrade(int versiuneServer)
{
    return versiuneServer > constants::kBuild;
}

QString UpdateInstaller::teamIdentifier(const ProcessResult &codesignDisplay)
{
    if (!codesignDisplay.ok())
        return {};
    // codesign writes its display to standard error.
    const QString text = QString::fromUtf8(codesignDisplay.standardError + '\n' + codesignDisplay.standardOutput);
    static const QLatin1String prefix("TeamIdentifier=");
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix))
            continue;
        const QString team = line.mid(prefix.size()).trimmed();
        if (team.isEmpty() || team == QLatin1String("not set"))
            return {};
        return team;
    }
    return {};
}

QString UpdateInstaller::folder() const
{
    const QString dir = m_platform.tempDir();
    if (dir.isEmpty())
        throw UpdateError(QStringLiteral("Nu există un dosar privat pentru actualizare."));
    return dir;
}

QString UpdateInstaller::saveImage(const QByteArray &bytes, int versiuneServer) const
{
    const QString path = QDir(folder()).filePath(imageFileName(versiuneServer));
    writeFile(path, bytes, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString UpdateInstaller::writeInstallerScript() const
{
    QFile asset(m_scriptAsset);
    if (!asset.open(QIODevice::ReadOnly))
        throw UpdateError(QStringLiteral("Scriptul de instalare lipsește (%1).").arg(asset.errorString()));
    const QByteArray text = asset.readAll();
    if (text.isEmpty())
        throw UpdateError(QStringLiteral("Scriptul de instalare este gol."));
    const QString path = QDir(folder()).filePath(
        QStringLiteral("zentrix3_install_%1.sh").arg(QDateTime::currentMSecsSinceEpoch()));
    writeFile(path, text, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QString UpdateInstaller::bundlePath() const
{
    // executable -> MacOS -> Contents -> the bundle
    const QString macOSFolder = QFileInfo(m_platform.executablePath()).absolutePath();
    const QString contents = QFileInfo(macOSFolder).absolutePath();
    return QDir::cleanPath(QFileInfo(contents).absolutePath());
}

QString UpdateInstaller::requireBundle() const
{
    const QString bundle = bundlePath();
    const QFileInfo info(bundle);
    if (!bundle.endsWith(QLatin1String(".app")) || !info.isDir())
        throw UpdateError(QStringLiteral("pachetul aplicației nu a fost găsit: ") + bundle);
    return bundle;
}

QString UpdateInstaller::mountPoint() const
{
    return QDir(folder()).filePath(QStringLiteral("zentrix3_update_mount"));
}

QCoro::Task<ImageCheck> UpdateInstaller::verifyImage(QString dmgPath)
{
    const QString mount = mountPoint();
    const QString bundle = bundlePath();
    const QStringList displayBundle = codesignDisplayArgs(bundle);
    const ProcessResult running = co_await m_platform.runProcess(kCodesign, displayBundle);
    const QString team = teamIdentifier(running);
    if (team.isEmpty())
        co_return refused(QStringLiteral("aplicația instalată nu are o semnătură de dezvoltator"));

    QDir().mkpath(mount);
    const QStringList attachArgs = verifyAttachArgs(mount, dmgPath);
    const ProcessResult attached = co_await m_platform.runProcess(kHdiutil, attachArgs);
    if (!attached.ok())
        co_return refused(QStringLiteral("imaginea nu a putut fi montată"));

    ImageCheck check;
    check.ok = true;
    const QString app = findApp(mount);
    if (app.isEmpty()) {
        check = refused(QStringLiteral("imaginea nu conține aplicația"));
    } else {
        const QStringList verifyArgs = codesignArgs(app);
        const ProcessResult signature = co_await m_platform.runProcess(kCodesign, verifyArgs);
        if (!signature.ok()) {
            check = refused(QStringLiteral("semnătura aplicației nu este validă"));
        } else {
            const QStringList displayApp = codesignDisplayArgs(app);
            const ProcessResult display = co_await m_platform.runProcess(kCodesign, displayApp);
            if (teamIdentifier(display) != team) {
                check = refused(QStringLiteral("aplicația este semnată de alt dezvoltator"));
            } else {
                const QStringList assessArgs = spctlArgs(app);
                const ProcessResult gatekeeper = co_await m_platform.runProcess(kSpctl, assessArgs);
                if (!gatekeeper.ok())
                    check = refused(QStringLiteral("aplicația nu este acceptată de sistem (Gatekeeper)"));
                else
                    check.appName = QFileInfo(app).fileName();
            }
        }
    }
    const QStringList detach = detachArgs(mount);
    const ProcessResult detached = co_await m_platform.runProcess(kHdiutil, detach);
    Q_UNUSED(detached);
    co_return check;
}

QCoro::Task<> UpdateInstaller::startInstaller(QString dmgPath, QString appName)
{
    const QString bundle = requireBundle();
    const QString script = writeInstallerScript();
    const QStringList chmodArguments = chmodArgs(script);
    const ProcessResult chmod = co_await m_platform.runProcess(kChmod, chmodArguments);
    Q_UNUSED(chmod);
    if (!m_platform.startDetached(kBash, installerArgs(script, dmgPath, bundle, m_platform.processId(), appName)))
        throw UpdateError(QStringLiteral("/bin/bash nu a putut fi pornit"));
}

QCoro::Task<> UpdateInstaller::openForManualInstall(QString dmgPath)
{
    const QStringList attachArgs = manualAttachArgs(dmgPath);
    const ProcessResult attached = co_await m_platform.runProcess(kHdiutil, attachArgs);
    if (attached.ok())
        co_return;
    const QStringList openArgs(dmgPath);
    const ProcessResult opened = co_await m_platform.runProcess(kOpen, openArgs);
    Q_UNUSED(opened);
}

} // namespace zentrix::update
