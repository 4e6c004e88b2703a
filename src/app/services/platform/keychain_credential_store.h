#pragma once

#include "core/credential_store.h"

namespace zentrix {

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
