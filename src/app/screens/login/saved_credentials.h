#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zentrix {

class AppContext;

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

// Each works on the context's preferences and credential store. When the
// context is destroyed while the credential store answers (the window
// closed meanwhile), each stops there without touching it and answers
// nothing (no form, false).

// The remembered form; none when no user is remembered. A password left in
// the preferences by an older version is moved to the credential store; it
// leaves the preferences only once the store has taken it (a store that
// refuses it leaves it there, and the form still shows it).
QCoro::Task<std::optional<SavedLogin>> read(AppContext *context);
// Remembers the form. When the credential store cannot keep the password,
// only user, county and account type are remembered. Either way a password
// an older version left in the preferences goes: this one replaces it.
// Answers whether the password was kept.
QCoro::Task<bool> save(AppContext *context, SavedLogin login);
// Forgets the form and the password.
QCoro::Task<> forget(AppContext *context);

} // namespace savedcredentials

} // namespace zentrix::login
