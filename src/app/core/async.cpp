#include "core/async.h"

#include "core/errors.h"

#include <QDebug>
#include <QPointer>

namespace zentrix {

namespace {

// A failed request said after a caller's prefix: still the same kind of
// HttpError, with the same status, so a caller that tells a failed request
// from a refusal still can.
class PrefixedHttpError : public HttpError {
public:
    PrefixedHttpError(const HttpError &failure, QString prefix)
        : HttpError(failure), m_prefix(std::move(prefix))
    {
    }
    QString text() const override { return failureAfter(m_prefix, HttpError::text()); }

private:
    QString m_prefix;
};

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
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &e) {
        // Said after the prefix, still a request that failed on the way.
        throw PrefixedHttpError(e, prefix);
    } catch (const RefusalError &e) {
        throw RefusalError(failureAfter(prefix, e.text()));
    } catch (...) {
        throw ServiceError(failureAfter(prefix, currentExceptionText()));
    }
}

void startTask(QCoro::Task<> task, QObject *context, std::function<void(const QString &)> onError)
{
    // The returned task is dropped: QCoro lets the coroutine run to its end.
    auto running =
        guarded(std::move(task), QPointer<QObject>(context), context != nullptr, std::move(onError));
    Q_UNUSED(running);
}

} // namespace zentrix
