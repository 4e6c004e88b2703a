#include "screens/login/saved_credentials.h"

#include "core/constants.h"
#include "core/credential_store.h"
#include "core/preferences.h"

namespace zentrix::login::savedcredentials {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

QCoro::Task<std::optional<SavedLogin>> read(Preferences *preferences, CredentialStore *store)
{
    std::optional<QString> parola;
    const QString legacyKey = key(prefkeys::kSavedParola);
    if (preferences->contains(legacyKey)) {
        const QString legacy = preferences->text(legacyKey);
        preferences->remove(legacyKey);
        const bool kept = co_await store->write(kPasswordKey, legacy);
        Q_UNUSED(kept);
        parola = legacy;
    }

    const QString user = preferences->text(key(prefkeys::kSavedUser));
    if (user.isEmpty())
        co_return std::nullopt;

    if (!parola)
        parola = co_await store->read(kPasswordKey);

    SavedLogin login;
    login.user = user;
    login.parola = parola.value_or(QString());
    if (preferences->contains(key(prefkeys::kSavedJudet)))
        login.judet = preferences->text(key(prefkeys::kSavedJudet));
    if (preferences->contains(key(prefkeys::kSavedTipCont))) {
        bool ok = false;
        const int index = preferences->value(key(prefkeys::kSavedTipCont)).toInt(&ok);
        if (ok)
            login.tipCont = index;
    }
    co_return login;
}

QCoro::Task<bool> save(Preferences *preferences, CredentialStore *store, SavedLogin login)
{
    preferences->setValue(key(prefkeys::kSavedUser), login.user);
    if (login.judet)
        preferences->setValue(key(prefkeys::kSavedJudet), *login.judet);
    if (login.tipCont)
        preferences->setValue(key(prefkeys::kSavedTipCont), *login.tipCont);
    preferences->remove(key(prefkeys::kSavedParola));
    const bool kept = co_await store->write(kPasswordKey, login.parola);
    if (!kept) {
        // No store: an older remembered password must not outlive this one.
        const bool removed = co_await store->remove(kPasswordKey);
        Q_UNUSED(removed);
    }
    co_return kept;
}

QCoro::Task<> forget(Preferences *preferences, CredentialStore *store)
{
    preferences->remove(key(prefkeys::kSavedUser));
    preferences->remove(key(prefkeys::kSavedParola));
    preferences->remove(key(prefkeys::kSavedJudet));
    preferences->remove(key(prefkeys::kSavedTipCont));
    const bool removed = co_await store->remove(kPasswordKey);
    Q_UNUSED(removed);
}

} // namespace zentrix::login::savedcredentials
