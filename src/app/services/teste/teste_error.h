#pragma once

#include "core/errors.h"

#include <QCoroTask>
#include <QString>

namespace zentrix::teste {

// A failure the questionnaire and satisfaction clients raise from a server
// message (or a fixed text of their own). Its text carries the generic
// "Exception: " prefix; the screens that leave it out remove it with
// withoutExceptionPrefix.
class TesteError : public ServiceError {
public:
    using ServiceError::ServiceError;
    QString text() const override;
};

inline const QString kExceptionPrefix = QStringLiteral("Exception: ");

// text with its first "Exception: " removed.
QString withoutExceptionPrefix(QString text);

// task, whose failure reads without its first "Exception: " (for a page
// that shows the server's message bare).
template <typename T>
QCoro::Task<T> failingWithoutExceptionPrefix(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        throw ServiceError(withoutExceptionPrefix(currentExceptionText()));
    }
}

} // namespace zentrix::teste
