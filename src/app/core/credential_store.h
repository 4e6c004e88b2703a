#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>
#include <utility>

namespace zentrix {

// Secrets (the remembered password) live in the system's credential store.
// Every call answers a failure (empty / false) when no store is available.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;

    // True only the first time it is called: lets a caller report a missing
    // store once per run instead of on every write.
    bool firstUnavailableNotice() { return !std::exchange(m_unavailableNoticed, true); }

private:
    bool m_unavailableNoticed = false;
};

} // namespace zentrix
