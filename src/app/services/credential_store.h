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

// The system keychain through QtKeychain (Secret Service on Linux, the
// Keychain on macOS). Never falls back to a file: without a reachable
// store every call fails. Tests pass a service name of their own.
class KeychainCredentialStore : public CredentialStore {
public:
    static inline const QString kService = QStringLiteral("ZENTRIX III");
    explicit KeychainCredentialStore(QString service = kService);
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QString m_service;
};

} // namespace zentrix
