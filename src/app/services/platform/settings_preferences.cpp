#include "services/platform/settings_preferences.h"

#include <QSettings>

namespace zentrix {

SettingsPreferences::SettingsPreferences(const QString &filePath)
    : m_settings(filePath.isEmpty()
                     ? std::make_unique<QSettings>(QStringLiteral("ZENTRIX SOFTWARE"),
                                                   QStringLiteral("ZENTRIX III"))
                     : std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

SettingsPreferences::~SettingsPreferences() = default;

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
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool SettingsPreferences::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace zentrix
