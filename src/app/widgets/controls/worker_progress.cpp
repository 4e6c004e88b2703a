#include "widgets/controls/worker_progress.h"

#include "services/off_thread.h"
#include "widgets/controls/step_progress.h"

#include <QProgressDialog>
#include <QTimer>

namespace zentrix {

namespace {

constexpr int kLookMs = 50;

} // namespace

WorkerProgress *WorkerProgress::watch(QWidget *parent, const QString &label, std::shared_ptr<WorkProgress> progress)
{
    return new WorkerProgress(parent, label, std::move(progress));
}

WorkerProgress::WorkerProgress(QWidget *parent, const QString &label, std::shared_ptr<WorkProgress> progress)
    : QObject(parent), m_parent(parent), m_label(label), m_progress(std::move(progress)), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &WorkerProgress::look);
    m_timer->start(kLookMs);
}

void WorkerProgress::look()
{
    if (m_progress->isFinished()) {
        m_timer->stop();
        delete m_dialog;
        deleteLater();
        return;
    }
    if (!m_progress->isRunning() || m_progress->isCancelled()) {
        m_running.invalidate();
        if (m_dialog)
            m_dialog->hide();
        return;
    }
    if (!m_running.isValid())
        m_running.start();
    if (m_running.elapsed() < kShowAfterMs)
        return;
    if (!m_dialog) {
        m_dialog = StepProgress::makeDialog(m_parent, m_label);
        m_dialog->setObjectName(QStringLiteral("workerProgressDialog"));
        const std::shared_ptr<WorkProgress> progress = m_progress;
        connect(m_dialog, &QProgressDialog::canceled, this, [this, progress] {
            progress->cancel();
            if (m_dialog)
                m_dialog->hide();
        });
    }
    if (!m_dialog->isVisible())
        m_dialog->show();
    m_dialog->setValue(m_progress->percent());
}

} // namespace zentrix
