#pragma once

#include <QUrl>

namespace zentrix {

// Where the back ends live and how long the transport waits. The server
// address is compiled in and may be overridden by ZENTRIX3_SERVER_URL
// (tests and the demo point it at 127.0.0.1).
struct ApiConfig {
    QUrl serverUrl;
    int connectTimeoutMs = 15000;
    int receiveTimeoutMs = 30000;
    int versionConnectTimeoutMs = 10000;
    int versionReceiveTimeoutMs = 10000;
    int updateConnectTimeoutMs = 15000;
    int updateReceiveTimeoutMs = 300000;

    // The compiled-in address, or the environment's override when it is a
    // valid https address, or an http address on the loopback interface.
    static ApiConfig fromEnvironment();
    static bool isAcceptableServerUrl(const QUrl &url);
};

} // namespace zentrix
