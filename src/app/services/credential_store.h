#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zentrix {

// Secrets (the remembered password) live in the system's credential store.
// Every call answers a failure (empty / false) when no store is available.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

// The system keychain through QtKeychain (Secret Service on Linux).
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("ZENTRIX III"));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QString m_service;
};

} // namespace zentrix
