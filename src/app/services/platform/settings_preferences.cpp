#include "services/platform/settings_preferences.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zentrix {

namespace {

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

} // namespace

SettingsPreferences::SettingsPreferences(const QString &filePath)
    : m_filePath(filePath), m_settings(open())
{
}

SettingsPreferences::~SettingsPreferences() = default;

std::unique_ptr<QSettings> SettingsPreferences::open() const
{
    if (m_filePath.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("ZENTRIX SOFTWARE"), QStringLiteral("ZENTRIX III"));
    return std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
}

QVariant SettingsPreferences::value(const QString &key, const QVariant &fallback) const
{
    return m_settings->value(key, fallback);
}

bool SettingsPreferences::contains(const QString &key) const
{
    return m_settings->contains(key);
}

bool SettingsPreferences::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    return written();
}

bool SettingsPreferences::remove(const QString &key)
{
    m_settings->remove(key);
    return written();
}

bool SettingsPreferences::written()
{
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::NoError)
        return noteWrite(true);
    // QSettings keeps a failure for good: a file it could not parse fails
    // every later write of the run, and so does a folder at the file's name.
    // A full disk or a read-only folder leaves a readable file, kept as it is.
    const QFileInfo file(m_settings->fileName());
    const bool unreadable = status == QSettings::FormatError
        || (file.exists() && (!file.isFile() || !file.isReadable()));
    if (unreadable)
        setAside();
    return noteWrite(false);
}

void SettingsPreferences::setAside()
{
    const QString path = m_settings->fileName();
    // Closed first: its last attempt to write lands in the file set aside.
    m_settings.reset();
    const QString aside = asideName(path);
    if (!QFile::rename(path, aside))
        qWarning("The unreadable settings file could not be set aside.");
    m_settings = open();
}

} // namespace zentrix
