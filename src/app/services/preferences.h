#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace zentrix {

// The program's small persisted settings (sign-in keys, the remembered
// sign-in form, the teacher home's switches).
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual QVariant value(const QString &key, const QVariant &fallback = {}) const = 0;
    virtual bool contains(const QString &key) const = 0;
    // false when the value could not be written.
    virtual bool setValue(const QString &key, const QVariant &value) = 0;
    virtual bool remove(const QString &key) = 0;

    QString text(const QString &key, const QString &fallback = {}) const;
    bool flag(const QString &key, bool fallback) const;
};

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
