#include "core/api_config.h"

#include "core/constants.h"

#include <QHostAddress>
#include <QtGlobal>

namespace zentrix {

bool ApiConfig::isAcceptableServerUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    // Plain http only for a server on this machine (the demo back end).
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

ApiConfig ApiConfig::fromEnvironment()
{
    ApiConfig config;
    config.serverUrl = QUrl(QStringLiteral(ZENTRIX_DEFAULT_SERVER_URL));
    const QString override = qEnvironmentVariable(constants::kServerUrlEnv).trimmed();
    if (!override.isEmpty()) {
        const QUrl url(override);
        if (isAcceptableServerUrl(url))
            config.serverUrl = url;
        else
            qWarning("ZENTRIX3_SERVER_URL ignored: only https, or http on the loopback interface");
    }
    return config;
}

} // namespace zentrix
