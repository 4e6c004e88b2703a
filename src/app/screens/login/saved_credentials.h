#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zentrix {

class CredentialStore;
class Preferences;

} // namespace zentrix

namespace zentrix::login {

// The remembered sign-in form. User, county and account type live in the
// preferences; the password only in the system's credential store.
struct SavedLogin {
    QString user;
    QString parola;
    std::optional<QString> judet;
    std::optional<int> tipCont;
};

namespace savedcredentials {

// Key of the password in the credential store.
inline const QString kPasswordKey = QStringLiteral("saved_parola");

// The remembered form; none when no user is remembered. A password left in
// the preferences by an older version is moved to the credential store and
// removed from the preferences.
QCoro::Task<std::optional<SavedLogin>> read(Preferences *preferences, CredentialStore *store);
// Remembers the form. When the credential store cannot keep the password,
// only user, county and account type are remembered. Answers whether the
// password was kept.
QCoro::Task<bool> save(Preferences *preferences, CredentialStore *store, SavedLogin login);
// Forgets the form and the password.
QCoro::Task<> forget(Preferences *preferences, CredentialStore *store);

} // namespace savedcredentials

} // namespace zentrix::login
