#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <stdexcept>

namespace zentrix {

class Platform;
struct ProcessResult;

} // namespace zentrix

namespace zentrix::update {

// A step of the update that could not be done; what() is the Romanian
// reason shown to the user.
class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const QString &reason);
};

struct ImageCheck {
    bool ok = false;
    QString reason;
    // The checked application's folder name at the top of the image
    // ("ZENTRIX III.app"); the installer copies exactly this one.
    QString appName;
};

// The self-update's work on disk and with processes: the downloaded disk
// image and the installer script live in the private per-user folder; the
// application inside the image must pass codesign and Gatekeeper and carry
// the running application's signing team before the installer is started
// (with an argument list, detached).
class UpdateInstaller {
public:
    static inline const QString kScriptAsset = QStringLiteral(":/assets/scripts/install_update_macos.sh");
    static inline const QString kHdiutil = QStringLiteral("/usr/bin/hdiutil");
    static inline const QString kCodesign = QStringLiteral("/usr/bin/codesign");
    static inline const QString kSpctl = QStringLiteral("/usr/sbin/spctl");
    static inline const QString kOpen = QStringLiteral("/usr/bin/open");
    static inline const QString kChmod = QStringLiteral("/bin/chmod");
    static inline const QString kBash = QStringLiteral("/bin/bash");

    explicit UpdateInstaller(Platform &platform, QString scriptAsset = kScriptAsset);

    // "zentrix3_update_v23.dmg"
    static QString imageFileName(int versiuneServer);
    // Only a newer build replaces the running one.
    static bool isUpgrade(int versiuneServer);
    // The signing team (TeamIdentifier) in the output of "codesign -dv";
    // empty when there is none ("not set", ad-hoc or unsigned).
    static QString teamIdentifier(const ProcessResult &codesignDisplay);
    // The private folder the update files go to; throws when there is none.
    QString folder() const;
    // Writes the image (replacing an older one); answers its path.
    QString saveImage(const QByteArray &bytes, int versiuneServer) const;
    // Writes the installer script next to it; answers its path.
    QString writeInstallerScript() const;
    // The running application bundle: three levels above the executable.
    QString bundlePath() const;
    // The bundle path when it is an existing "*.app" folder; throws
    // UpdateError otherwise (the program then stays open).
    QString requireBundle() const;
    // Where the image is mounted for the check.
    QString mountPoint() const;

    // Reads the running bundle's signing team, mounts the image, checks the
    // application inside it with codesign (valid, same team) and spctl, and
    // unmounts it.
    QCoro::Task<ImageCheck> verifyImage(QString dmgPath);
    // Writes the script and starts it detached with the image, the bundle,
    // this process's id and the checked application's name. Throws
    // UpdateError when it cannot be started.
    QCoro::Task<> startInstaller(QString dmgPath, QString appName);
    // Mounts the image for the user (hdiutil attach), or opens it when that
    // fails.
    QCoro::Task<> openForManualInstall(QString dmgPath);

private:
    Platform &m_platform;
    QString m_scriptAsset;
};

} // namespace zentrix::update
