#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <coroutine>
#include <functional>
#include <utility>

namespace zentrix::lucrari {

// Awaitable: runs work on a thread of its own and resumes the awaiting
// coroutine on the application's thread with the result. The work must
// only read what it captured (shared copies), never a widget.
template <typename T>
class OffThread {
public:
    explicit OffThread(std::function<T()> work) : m_work(std::move(work)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        QObject *home = QCoreApplication::instance();
        QThread *thread = QThread::create([this, awaiting, home] {
            m_result = m_work();
            QMetaObject::invokeMethod(home, [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
        });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    }
    T await_resume() { return std::move(m_result); }

private:
    std::function<T()> m_work;
    T m_result{};
};

} // namespace zentrix::lucrari
