#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace zentrix {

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

} // namespace zentrix
