#pragma once

#include "core/preferences.h"

#include <memory>

class QSettings;

namespace zentrix {

// Preferences kept in a QSettings file.
class SettingsPreferences : public Preferences {
public:
    // An empty path uses the platform's default settings location.
    explicit SettingsPreferences(const QString &filePath = {});
    ~SettingsPreferences() override;

    QVariant value(const QString &key, const QVariant &fallback = {}) const override;
    bool contains(const QString &key) const override;
    bool setValue(const QString &key, const QVariant &value) override;
    bool remove(const QString &key) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace zentrix
