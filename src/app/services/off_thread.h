#pragma once

#include "core/errors.h"
#include "core/worker_priority.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace zentrix {

// Raised inside work on a worker thread that was called off
// (WorkProgress::cancel); the awaiting coroutine receives it.
class WorkCancelled : public ZentrixError {
public:
    QString text() const override { return QStringLiteral("Operația a fost anulată."); }
};

// How far a piece of work on a worker thread is, shared by the work (which
// reports and checks it) and the window (which shows it and may call the
// work off). Every member may be used from any thread.
class WorkProgress {
public:
    // 0 to 100.
    void setPercent(int percent) { m_percent.store(std::clamp(percent, 0, 100)); }
    int percent() const { return m_percent.load(); }

    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }
    // For the work: raises WorkCancelled once the work was called off.
    void check() const
    {
        if (isCancelled())
            throw WorkCancelled();
    }

    // Whether work runs on a worker thread for it now (OffThread counts).
    bool isRunning() const { return m_running.load() > 0; }
    // Set by whoever started the work once nothing more will run for it.
    void setFinished() { m_finished.store(true); }
    bool isFinished() const { return m_finished.load(); }

private:
    template <typename T>
    friend class OffThread;
    std::atomic<int> m_percent{0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_running{0};
    std::atomic<bool> m_finished{false};
};

// Awaitable: runs work on a thread of its own and resumes the awaiting
// coroutine on the application's thread with the result, or with the
// exception the work raised. The work must only read what it captured
// (shared copies), never a widget; what it captured is freed on the worker
// once it ends. The thread runs below the window's priority
// (lowerThisThread), so on a single free processor the window's repaint
// has the larger share; it runs this work alone and ends with it, so the
// lowered priority never reaches other work. With a progress, the progress counts
// the work as running while it runs.
template <typename T>
class OffThread {
public:
    explicit OffThread(std::function<T()> work, WorkProgress *progress = nullptr)
        : m_work(std::move(work)), m_progress(progress)
    {
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        QObject *home = QCoreApplication::instance();
        if (m_progress)
            ++m_progress->m_running;
        QThread *thread = QThread::create([this, awaiting, home] {
            lowerThisThread();
            try {
                m_result.emplace(m_work());
            } catch (...) {
                m_failure = std::current_exception();
            }
            // What the work captured (a save's snapshot of every row) goes
            // here, on the worker: the awaiting coroutine's frame is
            // destroyed on the window's thread, and a large capture freed
            // there would hold the window.
            m_work = nullptr;
            if (m_progress)
                --m_progress->m_running;
            QMetaObject::invokeMethod(home, [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
        });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    }
    T await_resume()
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
        return std::move(*m_result);
    }

private:
    std::function<T()> m_work;
    WorkProgress *m_progress;
    std::optional<T> m_result;
    std::exception_ptr m_failure;
};

} // namespace zentrix
