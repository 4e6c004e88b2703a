#include "core/link_rules.h"

namespace zentrix {

namespace {

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}

bool hasHost(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty();
}

} // namespace

bool isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return hasHost(url) && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isServerOrHttps(const QUrl &url, const QUrl &server)
{
    if (!hasHost(url))
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (!hasHost(server) || scheme != server.scheme().toLower())
        return false;
    return url.host().compare(server.host(), Qt::CaseInsensitive) == 0
        && url.port(defaultPort(scheme)) == server.port(defaultPort(scheme));
}

} // namespace zentrix
