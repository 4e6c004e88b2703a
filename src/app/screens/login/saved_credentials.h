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
// nothing (no password, false).

// The remembered form as the preferences hold it, read at once without the
// credential store: user, county, account type, and a password an older
// version left in the preferences (empty otherwise). None when no user is
// remembered.
std::optional<SavedLogin> remembered(AppContext *context);
// The remembered password. A password an older version left in the
// preferences is moved to the credential store and answered as it stands;
// it leaves the preferences only once the store has taken it (a store that
// refuses it leaves it there, for the next start to move). Otherwise the
// store's password, when a user is remembered; the store is not asked when
// none is.
QCoro::Task<std::optional<QString>> storedPassword(AppContext *context);
// Remembers the form. When the credential store cannot keep the password,
// only user, county and account type are remembered. Either way a password
// an older version left in the preferences goes: this one replaces it.
// Answers whether the password was kept.
QCoro::Task<bool> save(AppContext *context, SavedLogin login);
// Forgets the form and the password.
QCoro::Task<> forget(AppContext *context);

} // namespace savedcredentials

} // namespace zentrix::login
