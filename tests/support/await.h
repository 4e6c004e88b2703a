#pragma once

#include "core/errors.h"
#include "event_wait.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <exception>
#include <optional>
#include <type_traits>

namespace zentrix::testing {

namespace detail {

template <typename T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error,
                      bool &done, QEventLoop &loop)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> runVoid(QCoro::Task<> task, std::exception_ptr &error, bool &done, QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline void spin(QEventLoop &loop, const bool &done, int timeoutMs)
{
    if (done)
        return;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(timeoutMs);
    loop.exec();
    if (!done)
        qFatal("A task did not finish within %d ms", timeoutMs);
}

} // namespace detail

// Runs the event loop until task ends; answers its value or rethrows its
// failure. (QCoro::waitFor hangs when a task throws.) A task that does not
// end within timeoutMs aborts the test program with a message.
template <typename T>
T await(QCoro::Task<T> task, int timeoutMs = kEventWaitMs)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto running = detail::runInto(std::move(task), result, error, done, loop);
    detail::spin(loop, done, timeoutMs);
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void await(QCoro::Task<> task, int timeoutMs = kEventWaitMs)
{
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    auto running = detail::runVoid(std::move(task), error, done, loop);
    detail::spin(loop, done, timeoutMs);
    if (error)
        std::rethrow_exception(error);
}

// What failureText answers for a task that succeeded.
inline const QString kNoFailure = QStringLiteral("(no failure)");

// Runs task to its end; answers the text of its failure, or kNoFailure.
template <typename T>
QString failureText(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return currentExceptionText();
    }
    return kNoFailure;
}

// Processes events until pred() holds or timeoutMs passes; answers pred().
template <typename Pred>
bool waitUntil(Pred pred, int timeoutMs = kEventWaitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return pred();
}

} // namespace zentrix::testing
