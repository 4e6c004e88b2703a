#include "core/app_context.h"

#include "core/api_service.h"
#include "core/while_alive.h"
#include "core/credential_store.h"
#include "core/navigator.h"
#include "core/platform.h"
#include "core/preferences.h"
#include "core/providers/an_scolar_provider.h"
#include "core/providers/auth_provider.h"

#include "core/http_transport.h"
#include "core/refused_words.h"
#include "core/writes_on_their_way.h"

namespace zentrix {

AppContext::AppContext(AppContextParts parts, QObject *parent)
    : QObject(parent),
      m_platform(std::move(parts.platform)),
      m_preferences(std::move(parts.preferences)),
      m_credentials(std::move(parts.credentials)),
      m_network(std::make_unique<HttpTransport>()),
      m_api(std::make_unique<ApiService>(m_network.get(), parts.api)), m_writes(new WritesOnTheirWay(this)),
      m_refusedWords(new RefusedWords(this))
{
    m_auth = std::make_unique<AuthNotifier>(*m_api, *m_preferences);
    m_anScolar = std::make_unique<AnScolarNotifier>(*m_api);
    connect(m_auth.get(), &AuthNotifier::changed, this, &AppContext::resetServices);
    // Words typed by one user are never offered to the next.
    connect(m_auth.get(), &AuthNotifier::changed, m_refusedWords, [this] {
        if (!m_auth->session())
            m_refusedWords->clear();
    });
}

AppContext::~AppContext() = default;

QCoro::Task<> AppContext::signOut()
{
    QCoro::Task<> signingOut = m_auth->logout();
    const bool alive = co_await whileAlive(this, std::move(signingOut));
    if (alive && m_navigator && m_navigator->location() != QLatin1String("/login"))
        m_navigator->go(QStringLiteral("/login"));
}

void AppContext::resetServices()
{
    m_services.clear();
    Q_EMIT servicesReset();
}

QUrl AppContext::serverUrl() const
{
    return m_api->config().serverUrl;
}

void AppContext::go(const QString &location, const QVariantMap &extra)
{
    if (m_navigator)
        m_navigator->go(location, extra);
}

void AppContext::push(const QString &location, const QVariantMap &extra)
{
    if (m_navigator)
        m_navigator->push(location, extra);
}

bool AppContext::pushPage(QWidget *page)
{
    if (!m_navigator)
        return false;
    m_navigator->pushPage(page);
    return true;
}

void AppContext::pop()
{
    if (m_navigator)
        m_navigator->pop();
}

void AppContext::returnTo(const QString &location)
{
    if (m_navigator)
        m_navigator->returnTo(location);
}

QWidget *AppContext::page(const QString &location, const QVariantMap &extra)
{
    return m_navigator ? m_navigator->page(location, extra) : nullptr;
}

} // namespace zentrix
