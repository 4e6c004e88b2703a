#include "screens/login/saved_credentials.h"

#include "core/app_context.h"
#include "core/constants.h"
#include "core/credential_store.h"
#include "core/preferences.h"
#include "core/while_alive.h"

namespace zentrix::login::savedcredentials {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

std::optional<SavedLogin> remembered(AppContext *context)
{
    const Preferences &preferences = context->preferences();
    const QString user = preferences.text(key(prefkeys::kSavedUser));
    if (user.isEmpty())
        return std::nullopt;
    SavedLogin login;
    login.user = user;
    login.parola = preferences.text(key(prefkeys::kSavedParola));
    if (preferences.contains(key(prefkeys::kSavedJudet)))
        login.judet = preferences.text(key(prefkeys::kSavedJudet));
    if (preferences.contains(key(prefkeys::kSavedTipCont))) {
        bool ok = false;
        const int index = preferences.value(key(prefkeys::kSavedTipCont)).toInt(&ok);
        if (ok)
            login.tipCont = index;
    }
    return login;
}

QCoro::Task<std::optional<QString>> storedPassword(AppContext *context)
{
    Preferences *preferences = &context->preferences();
    CredentialStore *store = &context->credentials();
    const QString legacyKey = key(prefkeys::kSavedParola);
    if (preferences->contains(legacyKey)) {
        const QString legacy = preferences->text(legacyKey);
        QCoro::Task<bool> moving = store->write(kPasswordKey, legacy);
        const std::optional<bool> moved = co_await whileAlive(context, std::move(moving));
        if (!moved)
            co_return std::nullopt;
        // It leaves the preferences once the store has it: a store that
        // refuses it (its prompt turned down, none reachable) leaves it
        // where it was, for the next start to move.
        if (*moved)
            preferences->remove(legacyKey);
        co_return legacy;
    }
    if (preferences->text(key(prefkeys::kSavedUser)).isEmpty())
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> reading = store->read(kPasswordKey);
    std::optional<std::optional<QString>> stored = co_await whileAlive(context, std::move(reading));
    if (!stored)
        co_return std::nullopt;
    co_return std::move(*stored);
}

QCoro::Task<bool> save(AppContext *context, SavedLogin login)
{
    Preferences *preferences = &context->preferences();
    CredentialStore *store = &context->credentials();
    preferences->setValue(key(prefkeys::kSavedUser), login.user);
    if (login.judet)
        preferences->setValue(key(prefkeys::kSavedJudet), *login.judet);
    if (login.tipCont)
        preferences->setValue(key(prefkeys::kSavedTipCont), *login.tipCont);
    preferences->remove(key(prefkeys::kSavedParola));
    QCoro::Task<bool> writing = store->write(kPasswordKey, login.parola);
    const std::optional<bool> kept = co_await whileAlive(context, std::move(writing));
    if (!kept)
        co_return false;
    if (!*kept) {
        // No store: an older remembered password must not outlive this one.
        QCoro::Task<bool> removing = store->remove(kPasswordKey);
        co_await whileAlive(context, std::move(removing));
    }
    co_return *kept;
}

QCoro::Task<> forget(AppContext *context)
{
    Preferences *preferences = &context->preferences();
    preferences->remove(key(prefkeys::kSavedUser));
    preferences->remove(key(prefkeys::kSavedParola));
    preferences->remove(key(prefkeys::kSavedJudet));
    preferences->remove(key(prefkeys::kSavedTipCont));
    QCoro::Task<bool> removing = context->credentials().remove(kPasswordKey);
    co_await whileAlive(context, std::move(removing));
}

} // namespace zentrix::login::savedcredentials
