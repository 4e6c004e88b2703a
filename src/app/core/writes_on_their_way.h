#pragma once

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <utility>

namespace zentrix {

// The writes the program sent and the server has not answered yet, wherever
// they were started. A page's write goes on when its page closes
// (PageWork::writer); the window waits for the writes on their way before
// it closes, as a page's own exits wait for its save.
class WritesOnTheirWay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int count() const { return m_count; }

    // task, counted on its way until it ends: answered, refused or failed.
    template <typename T>
    static QCoro::Task<T> counted(QPointer<WritesOnTheirWay> writes, QCoro::Task<T> task)
    {
        const OnItsWay write(std::move(writes));
        co_return co_await std::move(task);
    }
    static QCoro::Task<> counted(QPointer<WritesOnTheirWay> writes, QCoro::Task<> task);

    // The records of kind (a list's name) whose deletion runs: kept here,
    // not by the list that asked, so that a list made anew meanwhile shows
    // them busy too (CardItemsModel::followDeletions).
    QList<QVariant> deleting(const QString &kind) const { return m_deleting.value(kind); }
    // task, the deletion of record of kind, marked running until it ends.
    template <typename T>
    static QCoro::Task<T> deletion(QPointer<WritesOnTheirWay> writes, QString kind, QVariant record,
                                   QCoro::Task<T> task)
    {
        Deleting deleting(std::move(writes), std::move(kind), std::move(record));
        T result = co_await std::move(task);
        deleting.deleted = true;
        co_return result;
    }

    // task, a write that changes what the lists of kind show (a topic's
    // replies counted, a topic added, a record's title): once the server
    // took it, changed(kind) tells a list of kind to read again, however
    // often the list was made anew meanwhile (PageWork::followChanges).
    // told, when given, answers then whether it is still to be told (the
    // page that wrote it, whose own follow-up reads its list again, was
    // left).
    template <typename T>
    static QCoro::Task<T> changing(QPointer<WritesOnTheirWay> writes, QString kind, QCoro::Task<T> task,
                                   std::function<bool()> told = {})
    {
        T result = co_await std::move(task);
        if (writes && (!told || told()))
            Q_EMIT writes->changed(kind);
        co_return result;
    }
    static QCoro::Task<> changing(QPointer<WritesOnTheirWay> writes, QString kind, QCoro::Task<> task,
                                  std::function<bool()> told = {});

Q_SIGNALS:
    // A write that changes what the lists of kind show ended, taken by the
    // server.
    void changed(const QString &kind);
    // The last write on its way ended.
    void allEnded();
    // The deletion of record of kind started; it ended, deleted when the
    // server said so.
    void deletionStarted(const QString &kind, const QVariant &record);
    void deletionEnded(const QString &kind, const QVariant &record, bool deleted);

private:
    // One deletion running for as long as it lives.
    class Deleting {
    public:
        Deleting(QPointer<WritesOnTheirWay> writes, QString kind, QVariant record);
        ~Deleting();
        Deleting(const Deleting &) = delete;
        Deleting &operator=(const Deleting &) = delete;
        bool deleted = false;

    private:
        QPointer<WritesOnTheirWay> m_writes;
        QString m_kind;
        QVariant m_record;
    };

    // One write on its way for as long as it lives.
    class OnItsWay {
    public:
        explicit OnItsWay(QPointer<WritesOnTheirWay> writes);
        ~OnItsWay();
        OnItsWay(const OnItsWay &) = delete;
        OnItsWay &operator=(const OnItsWay &) = delete;

    private:
        QPointer<WritesOnTheirWay> m_writes;
    };

    int m_count = 0;
    QHash<QString, QList<QVariant>> m_deleting;
};

} // namespace zentrix
