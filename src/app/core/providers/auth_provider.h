#pragma once

#include "core/constants.h"
#include "core/user_session.h"

#include <QObject>
#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace zentrix {

class ApiService;
class Preferences;

struct AuthState {
    std::optional<UserSession> session;
    bool isLoading = false;
    std::optional<QString> error;

    bool isSignedIn() const { return session.has_value(); }
    // session kept; isLoading given; error replaced (cleared when not given).
    AuthState copyWith(bool loading, std::optional<QString> newError = std::nullopt) const
    {
        return AuthState{session, loading, std::move(newError)};
    }
};

// Signs users in and out and holds who is signed in. Every change of the
// state emits changed().
class AuthNotifier : public QObject {
    Q_OBJECT
public:
    static inline const QString kWrongCredentials = QStringLiteral("Utilizator sau parolă incorectă!");
    static inline const QString kCheckConnection = QStringLiteral("Verificați conexiunea la internet.");
    static inline const QString kBadReply =
        QStringLiteral("Răspuns neașteptat de la server. Încercați din nou.");

    AuthNotifier(ApiService &api, Preferences &preferences, QObject *parent = nullptr);

    // Work a feature wants started after every successful sign-in (the
    // clean-up of temporary documents, for one); it runs in the order
    // registered, before the new state is announced, and is not awaited.
    void onSignedIn(std::function<void()> work);

    const AuthState &state() const { return m_state; }
    const std::optional<UserSession> &session() const { return m_state.session; }

    QCoro::Task<bool> loginDirect(QString utilizator, QString parola, QString judet, UserType tip);
    QCoro::Task<> logout();

Q_SIGNALS:
    void changed();

private:
    void setState(AuthState state);

    ApiService &m_api;
    Preferences &m_preferences;
    std::vector<std::function<void()>> m_afterSignIn;
    AuthState m_state;
};

} // namespace zentrix
