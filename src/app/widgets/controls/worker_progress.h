#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <memory>

class QTimer;
class QWidget;

namespace zentrix {

class WorkProgress;

// Shows work running on a worker thread (OffThread with a WorkProgress):
// once it has run for kShowAfterMs, a progress dialog over the parent with
// how far it is and "Anulează", which calls the work off. The dialog goes
// when the work stops running; the watch ends when the progress is
// finished or the parent goes. The window's thread only looks at the
// progress a few times a second.
class WorkerProgress : public QObject {
    Q_OBJECT
public:
    static constexpr int kShowAfterMs = 300;

    // Starts watching; the watch is the parent's child and deletes itself.
    static WorkerProgress *watch(QWidget *parent, const QString &label, std::shared_ptr<WorkProgress> progress);

    QProgressDialog *dialog() const { return m_dialog; }

private:
    WorkerProgress(QWidget *parent, const QString &label, std::shared_ptr<WorkProgress> progress);
    void look();

    QWidget *m_parent;
    QString m_label;
    std::shared_ptr<WorkProgress> m_progress;
    QTimer *m_timer;
    QElapsedTimer m_running; // invalid while the work does not run
    QPointer<QProgressDialog> m_dialog;
};

} // namespace zentrix
