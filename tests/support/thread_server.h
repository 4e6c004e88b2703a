#pragma once

// A loopback HTTP server on a thread of its own, for transport tests that
// need a sender the event loop does not pace (a reply at full speed, one too
// large to hold): it takes one connection, reads the request's first bytes
// and calls `respond` with a send function, which answers false once the
// client has gone. Destroying it stops waiting for a connection.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

namespace zentrix::testing {

// A listening socket on 127.0.0.1 with a thread of its own that takes one
// connection and hands it to `serve` (-1 when none came), then closes it.
// Destroying it stops waiting for a connection and waits for `serve` to end.
// An owner whose `serve` uses its other members declares it last.
class LoopbackListener {
public:
    explicit LoopbackListener(std::function<void(int client)> serve) : m_serve(std::move(serve))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size);
        ::listen(m_listener, 1);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            const int client = ::accept(m_listener, nullptr, nullptr);
            m_serve(client);
            if (client >= 0)
                ::close(client);
        });
    }
    ~LoopbackListener()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    QUrl url(const QString &path = QString()) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }

private:
    std::function<void(int client)> m_serve;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

class ThreadServer {
public:
    using Send = std::function<bool(const QByteArray &)>;

    explicit ThreadServer(std::function<void(const Send &)> respond) : m_respond(std::move(respond)) {}
    ThreadServer(const ThreadServer &) = delete;
    ThreadServer &operator=(const ThreadServer &) = delete;

    QUrl url(const QString &path = QString()) const { return m_listener.url(path); }
    // Bytes sent so far, and whether the answer is over.
    qint64 sent() const { return m_sent.load(); }
    bool done() const { return m_done.load(); }

private:
    void serve(int client)
    {
        if (client >= 0) {
            char request[4096];
            (void)::recv(client, request, sizeof request, 0);
            m_respond([this, client](const QByteArray &bytes) {
                qsizetype done = 0;
                while (done < bytes.size()) {
                    const ssize_t n =
                        ::send(client, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
                    if (n <= 0)
                        return false;
                    done += n;
                    m_sent += n;
                }
                return true;
            });
        }
        m_done = true;
    }

    std::function<void(const Send &)> m_respond;
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_done{false};
    LoopbackListener m_listener{[this](int client) { serve(client); }};
};

} // namespace zentrix::testing
