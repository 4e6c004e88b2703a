#include "services/platform/settings_preferences.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace zentrix {

namespace {

const QString kOrganisation = QStringLiteral("ZENTRIX SOFTWARE");
const QString kApplication = QStringLiteral("ZENTRIX III");

// A free name beside path for a file that cannot be read.
QString asideName(const QString &path)
{
    const QString base = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

// Whether what stands at path can be opened without waiting: nothing, or a
// regular file (at the settings file's name, a link to one counts as one;
// QSettings never makes a link at its lock's name). A FIFO opened to be
// read waits for a writer that never comes, and a folder, a device or a
// socket holds no settings.
bool openable(const QString &path, bool followLink)
{
    struct stat named {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &named) : ::lstat(name.constData(), &named)) != 0)
        return errno == ENOENT;
    return S_ISREG(named.st_mode);
}

} // namespace

QString SettingsPreferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kOrganisation
        + QLatin1Char('/') + kApplication + QStringLiteral(".conf");
}

SettingsPreferences::SettingsPreferences(const QString &filePath)
    : m_filePath(filePath), m_settings(open())
{
}

SettingsPreferences::~SettingsPreferences() = default;

QString SettingsPreferences::filePath() const
{
    return m_filePath.isEmpty() ? defaultFilePath() : m_filePath;
}

std::unique_ptr<QSettings> SettingsPreferences::open() const
{
    // Anything but a regular file at the name is never read: it counts as
    // unreadable, as damaged bytes do, and the first write sets it aside.
    // (Reading takes no lock: the lock's name matters to writes only.)
    if (!openable(filePath(), true))
        return nullptr;
    if (m_filePath.isEmpty())
        return std::make_unique<QSettings>(kOrganisation, kApplication);
    return std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
}

QString SettingsPreferences::lockPath() const
{
    // QSettings locks the file under this name while it writes it.
    return filePath() + QStringLiteral(".lock");
}

QVariant SettingsPreferences::value(const QString &key, const QVariant &fallback) const
{
    return m_settings ? m_settings->value(key, fallback) : fallback;
}

bool SettingsPreferences::contains(const QString &key) const
{
    return m_settings && m_settings->contains(key);
}

bool SettingsPreferences::setValue(const QString &key, const QVariant &value)
{
    return write([&key, &value](QSettings &settings) { settings.setValue(key, value); });
}

bool SettingsPreferences::remove(const QString &key)
{
    return write([&key](QSettings &settings) { settings.remove(key); });
}

bool SettingsPreferences::write(const std::function<void(QSettings &)> &change)
{
    // A file that could not be read fails the write only as long as it
    // stands there: once set aside, the change goes to the fresh file, and
    // fails only when that one cannot be written either.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!writable())
            return noteWrite(false);
        change(*m_settings);
        m_settings->sync();
        if (m_settings->status() == QSettings::NoError)
            return noteWrite(true);
        if (!setAsideUnread())
            break;
    }
    return noteWrite(false);
}

bool SettingsPreferences::writable()
{
    // QSettings opens the file and its lock to write, and reads the file
    // again when it changed: anything but a regular file there (from the
    // start, or put there while the program runs) is set aside unopened,
    // and the write goes to a fresh file in its place.
    const bool fileUsable = openable(filePath(), true);
    const bool lockUsable = openable(lockPath(), false);
    if (!fileUsable || !lockUsable) {
        // Set aside before QSettings closes, which writes what it still
        // holds.
        if (!fileUsable)
            moveAside(filePath());
        if (!lockUsable)
            moveAside(lockPath());
        m_settings.reset();
    }
    if (!m_settings)
        m_settings = open();
    // Still in the way when it could not be set aside: never opened.
    return m_settings != nullptr && openable(lockPath(), false);
}

bool SettingsPreferences::setAsideUnread()
{
    // QSettings keeps a failure for good: a file it could not parse fails
    // every later write to it. A full disk or a read-only folder leaves a
    // readable file, kept as it is.
    const QFileInfo file(filePath());
    const bool unreadable = m_settings->status() == QSettings::FormatError
        || (file.exists() && (!file.isFile() || !file.isReadable()));
    if (!unreadable)
        return false;
    // Closed first: its last attempt to write lands in the file set aside.
    m_settings.reset();
    const bool moved = moveAside(filePath());
    m_settings = open();
    return moved;
}

bool SettingsPreferences::moveAside(const QString &path)
{
    // Renamed where it stands: never copied, so never opened.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(asideName(path)).constData()) == 0)
        return true;
    qWarning("The unreadable settings file could not be set aside.");
    return false;
}

} // namespace zentrix
