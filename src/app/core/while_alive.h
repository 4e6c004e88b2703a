#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace zentrix {

// What a task ended with: its value, or the failure it raised, kept so the
// caller can do something first (close a sheet, look whether its object
// lives) and only then answer the value or raise the failure as it came.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;

    // The value, or the failure raised again.
    T take()
    {
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
};

template <>
struct Outcome<void> {
    std::exception_ptr failure;

    void take() const
    {
        if (failure)
            std::rethrow_exception(failure);
    }
};

// Awaits task and answers what it ended with; never raises.
template <typename T>
QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<Outcome<void>> outcomeOf(QCoro::Task<> task)
{
    Outcome<void> outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

// For a coroutine that is a member of owner (or works on its members): a
// QCoro task runs on after its object is destroyed, so each call it awaits
// goes through this. It answers the call's value while owner lives; once
// owner was destroyed it answers nothing, whatever the call answered or
// raised, and the coroutine ends without touching freed memory:
//
//     QCoro::Task<QJsonArray> request = m_api.getAniScolari();
//     const std::optional<QJsonArray> list = co_await whileAlive(this, std::move(request));
//     if (!list)
//         co_return; // the object is gone
//
// A failure while owner lives is raised again as it came.
template <typename T>
QCoro::Task<std::optional<T>> whileAlive(const QObject *owner, QCoro::Task<T> task)
{
    const QPointer<const QObject> alive(owner);
    Outcome<T> outcome = co_await outcomeOf(std::move(task));
    if (!alive)
        co_return std::nullopt;
    co_return outcome.take();
}

// The same for a call without a value: answers whether owner still lives.
inline QCoro::Task<bool> whileAlive(const QObject *owner, QCoro::Task<> task)
{
    const QPointer<const QObject> alive(owner);
    const Outcome<void> outcome = co_await outcomeOf(std::move(task));
    if (!alive)
        co_return false;
    outcome.take();
    co_return true;
}

} // namespace zentrix
