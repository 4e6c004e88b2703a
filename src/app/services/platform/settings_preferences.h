#pragma once

#include "core/preferences.h"

#include <functional>
#include <memory>

class QSettings;

namespace zentrix {

// Preferences kept in a QSettings file. A write that fails is reported
// (false, and Preferences::firstFailureNotice). A file that cannot be read
// (damaged bytes, anything but a regular file at its name: a folder, a FIFO,
// a device) is set aside under another name ("<name>.unreadable-<UTC
// time>") by the first write, which goes to a fresh file in its place: a
// damaged file never outlives the run, and counts as a failed write only
// when it could not be set aside or the fresh file could not be written
// either. Anything but a regular file at the file's name or its lock's is
// never opened (a FIFO would hold the program for good): until the first
// write sets it aside the preferences read as empty.
class SettingsPreferences : public Preferences {
public:
    // An empty path uses the platform's default settings location.
    explicit SettingsPreferences(const QString &filePath = {});
    ~SettingsPreferences() override;

    // The file of the default location: what QSettings keeps for the
    // program's organisation and name on Linux.
    static QString defaultFilePath();

    QVariant value(const QString &key, const QVariant &fallback = {}) const override;
    bool contains(const QString &key) const override;
    bool setValue(const QString &key, const QVariant &value) override;
    bool remove(const QString &key) override;

private:
    QString filePath() const;
    QString lockPath() const;
    // None when anything but a regular file stands at the file's name.
    std::unique_ptr<QSettings> open() const;
    // Makes change and writes it; answers whether the file took it.
    bool write(const std::function<void(QSettings &)> &change);
    // Whether a write may go to the file; sets aside what stands in its way.
    bool writable();
    // After a failed write: sets aside the file when it could not be read;
    // answers whether it did (a write may then go to a fresh one).
    bool setAsideUnread();
    // Answers whether path was renamed.
    static bool moveAside(const QString &path);

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace zentrix
