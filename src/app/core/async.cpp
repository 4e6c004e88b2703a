#include "core/async.h"

#include "core/errors.h"

#include <QDebug>
#include <QPointer>

namespace zentrix {

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QPointer<QObject> context, bool hadContext,
                      std::function<void(const QString &)> onError)
{
    try {
        co_await std::move(task);
    } catch (...) {
        const QString text = currentExceptionText();
        const bool alive = !hadContext || !context.isNull();
        if (alive && onError)
            onError(text);
        else
            qWarning().noquote() << "Background task failed:" << text;
    }
}

} // namespace

void throwPrefixed(const QString &prefix, const std::exception_ptr &failure)
{
    throw ServiceError(prefix + exceptionText(failure));
}

void startTask(QCoro::Task<> task, QObject *context, std::function<void(const QString &)> onError)
{
    // The returned task is dropped: QCoro lets the coroutine run to its end.
    auto running =
        guarded(std::move(task), QPointer<QObject>(context), context != nullptr, std::move(onError));
    Q_UNUSED(running);
}

} // namespace zentrix
