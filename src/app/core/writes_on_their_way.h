#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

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

Q_SIGNALS:
    // The last write on its way ended.
    void allEnded();

private:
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
};

} // namespace zentrix
