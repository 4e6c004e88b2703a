#include "core/app_context.h"

#include "core/api_service.h"
#include "core/async.h"
#include "core/navigator.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"
#include "services/credential_store.h"
#include "services/platform.h"
#include "services/preferences.h"
#include "services/word_editor.h"

#include <QNetworkAccessManager>

namespace zentrix {

AppContext::AppContext(AppContextParts parts, QObject *parent)
    : QObject(parent),
      m_platform(std::move(parts.platform)),
      m_preferences(std::move(parts.preferences)),
      m_credentials(std::move(parts.credentials)),
      m_network(std::make_unique<QNetworkAccessManager>()),
      m_api(std::make_unique<ApiService>(m_network.get(), parts.api))
{
    m_auth = std::make_unique<AuthNotifier>(*m_api, *m_preferences, [this] {
        startTaskIgnoringResult(scim::WordEditor::cleanupOldDocxFiles(*m_platform));
    });
    m_anScolar = std::make_unique<AnScolarNotifier>(*m_api);
    connect(m_auth.get(), &AuthNotifier::changed, this, &AppContext::resetServices);
}

AppContext::~AppContext() = default;

std::unique_ptr<AppContext> AppContext::createDefault()
{
    AppContextParts parts;
    parts.api = ApiConfig::fromEnvironment();
    parts.platform = std::make_unique<QtPlatform>();
    parts.preferences = std::make_unique<SettingsPreferences>();
    parts.credentials = std::make_unique<KeychainCredentialStore>();
    return std::make_unique<AppContext>(std::move(parts));
}

QCoro::Task<> AppContext::signOut()
{
    co_await m_auth->logout();
    if (m_navigator && m_navigator->location() != QLatin1String("/login"))
        m_navigator->go(QStringLiteral("/login"));
}

void AppContext::resetServices()
{
    m_services.clear();
    Q_EMIT servicesReset();
}

} // namespace zentrix
