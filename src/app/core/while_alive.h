#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace zentrix {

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
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return std::nullopt;
    if (failure)
        std::rethrow_exception(failure);
    co_return value;
}

// The same for a call without a value: answers whether owner still lives.
inline QCoro::Task<bool> whileAlive(const QObject *owner, QCoro::Task<> task)
{
    const QPointer<const QObject> alive(owner);
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return false;
    if (failure)
        std::rethrow_exception(failure);
    co_return true;
}

} // namespace zentrix
