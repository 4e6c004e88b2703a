#pragma once

#include <QUrl>

// Which addresses the program follows: documents open only on the web, and
// files are fetched only over https or from the configured server itself.
namespace zentrix {

// http or https with a host.
bool isWebLink(const QUrl &url);

// https with a host, or the configured server's own scheme, host and port
// (the demo back end on the loopback interface speaks plain http).
bool isServerOrHttps(const QUrl &url, const QUrl &server);

} // namespace zentrix
