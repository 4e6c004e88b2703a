#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

// What the contracts services answer. Reads of a list answer the records
// together with a failure text, so a screen tells an empty list from a
// failed call; writes answer the server's reply envelope unchanged, never
// raising (a transport failure arrives as a reply whose `success` is false
// and whose message begins "Eroare rețea: ").
namespace zentrix::contracte {

// The reply envelope of a write (or of a read handed on as received).
struct Reply {
    QJsonObject envelope;

    // `success` is the boolean true.
    bool ok() const;
    // The server's message (cut to the length screens show); empty when
    // there is none.
    QString message() const;
    // The message, or fallback when there is none.
    QString messageOr(const QString &fallback) const;
    QJsonValue data() const { return envelope.value(QStringLiteral("data")); }
    // The new record's id: `data.id`, a number under `data`, or a top-level
    // `id`.
    std::optional<int> newId() const;
    // The status of a reply that was not JSON (`_raw_status`).
    std::optional<int> rawStatus() const;
};

// A list read: the records, or the failure that left it empty.
template <typename T>
struct ListResult {
    QList<T> items;
    // Empty when the list was read.
    QString failure;

    bool failed() const { return !failure.isEmpty(); }
    // The records, or ServiceError(failure).
    QList<T> orThrow() const;
};

// A read that may have nothing to give (saved text, a picture): the value
// when there is one; failure set when the call failed rather than found
// nothing.
template <typename T>
struct OptionalResult {
    std::optional<T> value;
    QString failure;

    bool failed() const { return !failure.isEmpty(); }
};

// The failure text of a reply that did not succeed.
QString failureOf(const Reply &reply, const QString &fallback);
// Raises ServiceError with the failure text.
[[noreturn]] void raiseFailure(const QString &text);

// A write whose refusal must raise (for FormDialog::setSubmit and
// PageWork::write): the reply when `success` is true, otherwise
// ServiceError with the server's message or fallback.
QCoro::Task<Reply> confirmed(QCoro::Task<Reply> write, QString fallback = QStringLiteral("Operația nu a reușit."));

// The records of a list read, or ServiceError with its failure (for
// PageWork::load, whose error view then shows it).
template <typename T>
QCoro::Task<QList<T>> itemsOrThrow(QCoro::Task<ListResult<T>> read)
{
    const ListResult<T> result = co_await std::move(read);
    co_return result.orThrow();
}

template <typename T>
QList<T> ListResult<T>::orThrow() const
{
    if (failed())
        raiseFailure(failure);
    return items;
}

} // namespace zentrix::contracte
