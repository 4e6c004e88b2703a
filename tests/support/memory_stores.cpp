#include "memory_stores.h"

namespace zentrix::testing {

MemoryPreferences::MemoryPreferences(std::shared_ptr<Store> store)
    : m_store(std::move(store))
{
}

QVariant MemoryPreferences::value(const QString &key, const QVariant &fallback) const
{
    return m_store->value(key, fallback);
}

bool MemoryPreferences::contains(const QString &key) const
{
    return m_store->contains(key);
}

bool MemoryPreferences::setValue(const QString &key, const QVariant &value)
{
    if (failWrites)
        return noteWrite(false);
    m_store->insert(key, value);
    return true;
}

bool MemoryPreferences::remove(const QString &key)
{
    if (failWrites)
        return noteWrite(false);
    m_store->remove(key);
    return true;
}

MemoryCredentialStore::MemoryCredentialStore(std::shared_ptr<Store> store)
    : m_store(std::move(store))
{
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key)
{
    if (!available || !m_store->contains(key))
        co_return std::nullopt;
    co_return m_store->value(key);
}

QCoro::Task<bool> MemoryCredentialStore::write(QString key, QString value)
{
    if (!available)
        co_return false;
    m_store->insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemoryCredentialStore::remove(QString key)
{
    if (!available)
        co_return false;
    m_store->remove(key);
    co_return true;
}

} // namespace zentrix::testing
