#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

namespace zentrix {

// Work done a slice at a time on the window's thread, behind a progress
// dialog with "Anulează": each turn of the event loop runs slices for
// about one frame, so the window keeps answering. The dialog shows once
// the work needs more than one turn. Ends with exactly one of finished,
// failed (the text of what the step threw) or cancelled, then deletes
// itself; the work's objects are the caller's.
class StepProgress : public QObject {
    Q_OBJECT
public:
    // step: one slice, true once the work is done (it may throw); percent:
    // how far it is, 0 to 100.
    StepProgress(QWidget *parent, const QString &label, std::function<bool()> step, std::function<int()> percent);
    ~StepProgress() override;

    void start();
    QProgressDialog *dialog() const { return m_dialog; }

    // The progress dialog of long work over parent: window-modal, 0 to 100,
    // with "Anulează", shown at once and kept open until the caller closes it.
    static QProgressDialog *makeDialog(QWidget *parent, const QString &label);

Q_SIGNALS:
    void finished();
    void failed(const QString &text);
    void cancelled();

private:
    void turn();
    void end();

    QWidget *m_parent;
    QString m_label;
    std::function<bool()> m_step;
    std::function<int()> m_percent;
    QTimer *m_timer;
    QPointer<QProgressDialog> m_dialog; // a child of the parent, which may go first
    bool m_ended = false;
    bool m_inTurn = false;
};

} // namespace zentrix
