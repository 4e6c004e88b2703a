#include "services/preferences.h"

#include <QSettings>

namespace zentrix {

QString Preferences::text(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool Preferences::flag(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return fallback;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fallback;
}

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
