#pragma once

#include "core/credential_store.h"

namespace zentrix {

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
