#pragma once

#include "core/errors.h"

#include <QCoroTask>
#include <QString>

namespace zentrix {

// What a failure raised with a message reads like on screen (its display
// form): "Exception: " followed by the message. Pages that show the
// message bare remove the prefix with withoutExceptionPrefix.
inline const QString kExceptionPrefix = QStringLiteral("Exception: ");

// A failure raised with a message (the server's refusal in its own words,
// or a fixed text of the program's): its text is the display form.
class MessageError : public ServiceError {
public:
    using ServiceError::ServiceError;
    QString text() const override { return kExceptionPrefix + message(); }
};

// text with its first "Exception: " removed.
inline QString withoutExceptionPrefix(QString text)
{
    const qsizetype at = text.indexOf(kExceptionPrefix);
    if (at >= 0)
        text.remove(at, kExceptionPrefix.size());
    return text;
}

// task, whose failure reads without its first "Exception: " (for a page
// that shows the message bare).
template <typename T>
QCoro::Task<T> failingWithoutExceptionPrefix(QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        throw ServiceError(withoutExceptionPrefix(currentExceptionText()));
    }
}

} // namespace zentrix
