#pragma once

#include "core/credential_store.h"
#include "core/preferences.h"

#include <QMap>
#include <memory>

namespace zentrix::testing {

// Preferences in memory; failWrites makes every write report failure.
// The data lives in a shared map so a test can "restart" a context with the
// same stored values.
class MemoryPreferences : public Preferences {
public:
    using Store = QMap<QString, QVariant>;
    explicit MemoryPreferences(std::shared_ptr<Store> store = std::make_shared<Store>());

    QVariant value(const QString &key, const QVariant &fallback = {}) const override;
    bool contains(const QString &key) const override;
    bool setValue(const QString &key, const QVariant &value) override;
    bool remove(const QString &key) override;

    std::shared_ptr<Store> store() const { return m_store; }
    bool failWrites = false;

private:
    std::shared_ptr<Store> m_store;
};

// A credential store in memory; available = false behaves like a machine
// without a keychain.
class MemoryCredentialStore : public CredentialStore {
public:
    using Store = QMap<QString, QString>;
    explicit MemoryCredentialStore(std::shared_ptr<Store> store = std::make_shared<Store>());

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    std::shared_ptr<Store> store() const { return m_store; }
    bool available = true;

private:
    std::shared_ptr<Store> m_store;
};

} // namespace zentrix::testing
