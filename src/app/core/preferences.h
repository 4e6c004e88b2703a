#pragma once

#include <QString>
#include <QVariant>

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

    // True only the first time it is called after a write failed: the user
    // is told once a run that the settings could not be saved, whichever
    // write it was.
    bool firstFailureNotice();

protected:
    // A store calls this with the outcome of each write; answers ok.
    bool noteWrite(bool ok);

private:
    bool m_writeFailed = false;
    bool m_failureNoticed = false;
};

} // namespace zentrix
