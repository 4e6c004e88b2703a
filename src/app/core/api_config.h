#pragma once

#include <QUrl>
#include <QtGlobal>

namespace zentrix {

// Where the back ends live and how long the transport waits. The server
// address is compiled in and may be overridden by ZENTRIX3_SERVER_URL
// (tests and the demo point it at 127.0.0.1).
struct ApiConfig {
    QUrl serverUrl;
    int connectTimeoutMs = 15000;
    // Idle time-out: the longest silence while a reply is awaited.
    int receiveTimeoutMs = 30000;
    // The longest a whole call may take, however slowly the server sends.
    int totalTimeoutMs = 120 * 1000;
    // Largest reply read into memory.
    qint64 maxReplyBytes = 8 * 1024 * 1024;
    int versionConnectTimeoutMs = 10000;
    int versionReceiveTimeoutMs = 10000;
    // The version check answers "no update" once this has passed.
    int versionTotalTimeoutMs = 10000;
    int updateConnectTimeoutMs = 15000;
    int updateReceiveTimeoutMs = 300000;
    int updateTotalTimeoutMs = 30 * 60 * 1000;
    // Largest update image saved.
    qint64 updateMaxBytes = qint64(512) * 1024 * 1024;

    // The compiled-in address, or the environment's override when it is a
    // valid https address, or an http address on the loopback interface.
    static ApiConfig fromEnvironment();
    static bool isAcceptableServerUrl(const QUrl &url);
};

} // namespace zentrix
