#include "core/providers/auth_provider.h"

#include "core/api_service.h"
#include "core/while_alive.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/preferences.h"

namespace zentrix {

namespace {

bool isCredentialRefusal(int status)
{
    return status == 400 || status == 401 || status == 403;
}

} // namespace

AuthNotifier::AuthNotifier(ApiService &api, Preferences &preferences, QObject *parent)
    : QObject(parent), m_api(api), m_preferences(preferences)
{
}

void AuthNotifier::onSignedIn(std::function<void()> work)
{
    m_afterSignIn.push_back(std::move(work));
}

void AuthNotifier::setState(AuthState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

QCoro::Task<bool> AuthNotifier::loginDirect(QString utilizator, QString parola, QString judet,
                                            UserType tip)
{
    setState(m_state.copyWith(true));
    QString error;
    try {
        QCoro::Task<QJsonObject> request = [&] {
            switch (tip) {
            case UserType::cadre:
                return m_api.loginCadre(utilizator, parola, judet);
            case UserType::elev:
                return m_api.loginElev(utilizator, parola, judet);
            case UserType::zentrix3:
                break;
            }
            return m_api.loginZentrix3(utilizator, parola, judet);
        }();
        // The context that owns this notifier may be gone by the answer.
        const std::optional<QJsonObject> answer = co_await whileAlive(this, std::move(request));
        if (!answer)
            co_return false;
        const QJsonObject &reply = *answer;
        if (!json::isTrue(reply.value(QStringLiteral("success")))) {
            setState(m_state.copyWith(false, kWrongCredentials));
            co_return false;
        }
        const std::optional<UserSession> user =
            UserSession::fromReplyData(tip, reply.value(QStringLiteral("data")), judet);
        if (!user) {
            setState(m_state.copyWith(false, kBadReply));
            co_return false;
        }
        m_api.setAuth(user->token, judet, tip);
        // The token stays in memory only; an older settings file may still
        // hold one. The session needs none of these keys: when the settings
        // cannot be written (a full disk, a read-only folder) the
        // preferences keep the failure for the user to be told, and the
        // sign-in goes on. Each key is tried: one that fails leaves the
        // others to try.
        const bool tokenGone = m_preferences.remove(QString::fromLatin1(prefkeys::kToken));
        const bool judetKept = m_preferences.setValue(QString::fromLatin1(prefkeys::kJudetCod), judet);
        const bool typeKept = m_preferences.setValue(QString::fromLatin1(prefkeys::kUserType), userTypeName(tip));
        if (!(tokenGone && judetKept && typeKept))
            qWarning("The sign-in keys could not be written to the preferences.");
        for (const auto &work : m_afterSignIn)
            work();
        setState(AuthState{user, false, std::nullopt});
        co_return true;
    } catch (const HttpError &e) {
        error = (e.kind() == HttpError::Kind::Status && isCredentialRefusal(e.status()))
            ? kWrongCredentials
            : kCheckConnection;
    } catch (const std::exception &) {
        error = kCheckConnection;
    }
    setState(m_state.copyWith(false, error));
    co_return false;
}

QCoro::Task<> AuthNotifier::logout()
{
    m_api.clearAuth();
    m_preferences.remove(QString::fromLatin1(prefkeys::kToken));
    m_preferences.remove(QString::fromLatin1(prefkeys::kJudetCod));
    m_preferences.remove(QString::fromLatin1(prefkeys::kUserType));
    setState(AuthState{});
    co_return;
}

} // namespace zentrix
