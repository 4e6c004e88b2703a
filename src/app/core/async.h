#pragma once

#include "core/errors.h"
#include "core/while_alive.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace zentrix {

// Raises a ServiceError reading prefix + the text of failure.
[[noreturn]] void throwPrefixed(const QString &prefix, const std::exception_ptr &failure);

// Starts a coroutine from a slot or a button without awaiting it. Anything
// it throws is caught: onError receives the error's text while context is
// alive; otherwise the failure is only written to the debug output.
void startTask(QCoro::Task<> task, QObject *context = nullptr,
               std::function<void(const QString &)> onError = {});

// Starts a task and drops its result (failures as above).
template <typename T>
void startTaskIgnoringResult(QCoro::Task<T> task, QObject *context = nullptr,
                             std::function<void(const QString &)> onError = {})
{
    struct Drop {
        static QCoro::Task<> run(QCoro::Task<T> inner)
        {
            co_await std::move(inner);
        }
    };
    startTask(Drop::run(std::move(task)), context, std::move(onError));
}

// Awaits tasks that were started together, one after the other, so that no
// failure goes unobserved: each result lands in its place, the first failure
// is kept, and rethrowIfFailed() raises it once every task has been awaited.
//
//     FirstFailure failures;
//     co_await failures.take(std::move(students), data.students);
//     co_await failures.take(std::move(subjects), data.subjects);
//     failures.rethrowIfFailed();
class FirstFailure {
public:
    template <typename T>
    QCoro::Task<> take(QCoro::Task<T> task, T &result)
    {
        try {
            result = co_await std::move(task);
        } catch (...) {
            if (!m_failure)
                m_failure = std::current_exception();
        }
    }

    void rethrowIfFailed() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    std::exception_ptr m_failure;
};

// The result of task; a failure is raised again with its text after prefix
// (failureAfter: "Eroare" said once), of the same kind: a failed request
// stays an HttpError of its kind and status, a refusal a RefusalError,
// anything else a ServiceError.
template <typename T>
QCoro::Task<T> withFailurePrefix(QCoro::Task<T> task, QString prefix)
{
    std::exception_ptr failure;
    try {
        co_return co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    throwPrefixed(prefix, failure);
}

// The task's value, as it comes (a failure raised again); once the task
// ended, settled runs too, while context lives: with true, or with false
// and the failure's text. The task runs on when the page that started it
// closes, so a page that follows another's write (a detail keeping the
// record its preview wrote back) hears of its end even then.
template <typename T>
QCoro::Task<T> tellingWhenSettled(QCoro::Task<T> task, QObject *context,
                                  std::function<void(bool succeeded, const QString &failure)> settled)
{
    const QPointer<QObject> listener(context);
    Outcome<T> outcome = co_await outcomeOf(std::move(task));
    if (listener && settled)
        settled(!outcome.failure, outcome.failure ? exceptionText(outcome.failure) : QString());
    co_return outcome.take();
}

} // namespace zentrix
