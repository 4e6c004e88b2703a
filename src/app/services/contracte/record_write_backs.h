#pragma once

#include "models/contracte/record_labels.h"
#include "services/contracte/module_service_base.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <any>
#include <functional>
#include <optional>

namespace zentrix::contracte {

// The module's write-backs on their way: a preview's save writes its record
// back (a draft made final, the signature applied) and the server has not
// answered yet. They are kept by record (its kind and id) where the module
// keeps its state, its session (ContracteSession::writeBacks), not by the
// pages that started them, so they still count once the preview and the
// detail that opened it closed:
// - a page opened for a record waits for the record's write-backs
//   (whenSettled), then opens on the record as written: a detail, a form
//   or a preview never starts from the record a write-back replaces, and a
//   form never saves that record back over it;
// - a page that shows a record takes it as written once the server took it,
//   and a list reloads once the write-backs of a record of its kind settled
//   (follow);
// - a refused write-back opens nothing; it is said by the newest page that
//   speaks for the module (speakFor), unless the page that wrote it still
//   shows and said it itself. The record stays as the server holds it.
class RecordWriteBacks : public QObject {
    Q_OBJECT
public:
    explicit RecordWriteBacks(QObject *parent = nullptr);
    // Whatever still waits is let go without opening.
    ~RecordWriteBacks() override;

    bool isWriting(RecordKind kind, int id) const;

    // The write-back write of the record (kind, id), written being the record
    // as it is sent: on its way from now until it ends. A refusal is said
    // after warning unless writerSaid answers true then.
    QCoro::Task<Saved> track(RecordKind kind, int id, std::any written, QCoro::Task<Saved> write, QString warning,
                             std::function<bool()> writerSaid);

    // What a page does, while owner lives, for a record it shows (id) or
    // for every record of kind (no id).
    struct Follower {
        RecordKind kind = RecordKind::Contract;
        std::optional<int> id;
        // A write-back of the record was taken: the record as written.
        std::function<void(const std::any &written)> taken;
        // The record's write-backs all ended, one of them taken at least.
        std::function<void()> settled;
    };
    void follow(QObject *owner, Follower follower);

    // owner says a refused write-back (its warning, then the failure's
    // text), while it lives and no page that spoke up after it lives.
    void speakFor(QObject *owner, std::function<void(const QString &warning, const QString &failure)> say);

    // Runs open once no write-back of the record (kind, id) is on its way:
    // at once with nothing (the caller's record stands) when none is; else
    // once the last one ended, with the record as last written, busy(true)
    // until then and busy(false) before. A refusal ends the wait and opens
    // nothing. A later wait of the same owner takes the place of its
    // earlier one, which is let go.
    void whenSettled(RecordKind kind, int id, QObject *owner, std::function<void(const std::any *written)> open,
                     std::function<void(bool busy)> busy);

private:
    struct Pending {
        int writing = 0;
        bool taken = false;
        std::any written;
    };
    struct Watch {
        QPointer<QObject> owner;
        Follower follower;
    };
    struct Speaker {
        QPointer<QObject> owner;
        std::function<void(const QString &, const QString &)> say;
    };
    struct Waiter {
        quint64 key = 0;
        QPointer<QObject> owner;
        std::function<void(const std::any *)> open;
        std::function<void(bool)> busy;
    };

    static quint64 keyOf(RecordKind kind, int id);
    void ended(RecordKind kind, int id, const std::any *written, const QString &failure, const QString &warning,
               bool said);
    // The waiters which answers true for, then those of key, taken out of
    // the list.
    QList<Waiter> takeWaiters(const std::function<bool(const Waiter &)> &which);
    QList<Waiter> takeWaiters(quint64 key);
    // The live followers of the record, as they stand now.
    QList<Watch> followersOf(RecordKind kind, int id);
    void say(const QString &warning, const QString &failure);

    QHash<quint64, Pending> m_pending;
    QList<Watch> m_followers;
    QList<Speaker> m_speakers;
    QList<Waiter> m_waiters;
};

} // namespace zentrix::contracte
