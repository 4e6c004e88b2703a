#pragma once

#include "core/preferences.h"

#include <memory>

class QSettings;

namespace zentrix {

// Preferences kept in a QSettings file. A write that fails is reported
// (false, and Preferences::firstFailureNotice); when it failed because the
// file cannot be read (damaged bytes, a folder at its name), the file is set
// aside under another name ("<name>.unreadable-<UTC time>") and the next
// write starts a fresh one, so a damaged file never outlives the run.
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
    std::unique_ptr<QSettings> open() const;
    // Writes the change just made; answers whether the file took it.
    bool written();
    void setAside();

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace zentrix
