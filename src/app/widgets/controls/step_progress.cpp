#include "widgets/controls/step_progress.h"

#include "core/errors.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

namespace zentrix {

namespace {

constexpr int kTurnMs = 16;

} // namespace

StepProgress::StepProgress(QWidget *parent, const QString &label, std::function<bool()> step,
                           std::function<int()> percent)
    : QObject(parent), m_parent(parent), m_label(label), m_step(std::move(step)), m_percent(std::move(percent)),
      m_timer(new QTimer(this))
{
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &StepProgress::turn);
}

StepProgress::~StepProgress()
{
    delete m_dialog;
}

void StepProgress::start()
{
    m_timer->start();
}

void StepProgress::turn()
{
    // A window-modal dialog's setValue runs the event loop, which may
    // bring the timer back here.
    if (m_inTurn || m_ended)
        return;
    m_inTurn = true;
    const auto leave = qScopeGuard([this] { m_inTurn = false; });
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    try {
        do {
            done = m_step();
        } while (!done && clock.elapsed() < kTurnMs);
    } catch (...) {
        const QString text = currentExceptionText();
        end();
        Q_EMIT failed(text);
        return;
    }
    if (done) {
        end();
        Q_EMIT finished();
        return;
    }
    if (!m_dialog) {
        m_dialog = makeDialog(m_parent, m_label);
        m_dialog->setObjectName(QStringLiteral("stepProgressDialog"));
        connect(m_dialog, &QProgressDialog::canceled, this, [this] {
            if (m_ended)
                return;
            end();
            Q_EMIT cancelled();
        });
        m_dialog->show();
    }
    m_dialog->setValue(m_percent());
}

QProgressDialog *StepProgress::makeDialog(QWidget *parent, const QString &label)
{
    auto *dialog = new QProgressDialog(label, QStringLiteral("Anulează"), 0, 100, parent);
    dialog->setWindowTitle(label);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    return dialog;
}

void StepProgress::end()
{
    m_ended = true;
    m_timer->stop();
    if (m_dialog)
        m_dialog->hide();
    deleteLater();
}

} // namespace zentrix
