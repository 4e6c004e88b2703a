#include "widgets/behaviour/dialog_backdrop.h"

#include "widgets/accessible_marks.h"
#include "widgets/theme/theme.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace zentrix {

namespace {

// The layer over the window behind a modal dialog: it covers the window as
// it is resized and goes once the dialog hides or goes.
class Scrim : public QWidget {
public:
    Scrim(QWidget *behind, QDialog *dialog) : QWidget(behind), m_dialog(dialog)
    {
        setObjectName(QString::fromLatin1(DialogBackdrop::kScrimName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleHidden(this);
        setGeometry(behind->rect());
        behind->installEventFilter(this);
        dialog->installEventFilter(this);
        connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppTheme::dialogScrim);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // A widget laid over the window later (a message) stays under the
        // layer while the dialog shows.
        if (watched == parent() && event->type() == QEvent::ChildAdded)
            raise();
        if (watched == m_dialog && event->type() == QEvent::Hide) {
            hide();
            deleteLater();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Compared only, never followed: the dialog may be going (its events
    // come while it is destroyed).
    const QObject *m_dialog;
};

// The window a modal dialog stands over: its parent's, else the window
// that was active.
QWidget *windowBehind(QDialog *dialog)
{
    QWidget *behind = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    if (!behind || behind == dialog || !behind->isVisible() || behind->windowType() == Qt::Popup)
        return nullptr;
    return behind;
}

} // namespace

DialogBackdrop::DialogBackdrop(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("zentrixDialogBackdrop"));
}

void DialogBackdrop::install(QApplication &app)
{
    if (app.findChild<DialogBackdrop *>(QStringLiteral("zentrixDialogBackdrop"), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new DialogBackdrop(&app));
}

bool DialogBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
        return false;
    if (event->type() == QEvent::Hide) {
        // Looked up, not cast: the dialog may be going.
        if (const auto opened = m_opened.find(watched); opened != m_opened.end()) {
            const Opened was = opened.value();
            m_opened.erase(opened);
            // The program had the keyboard (in the dialog, or in the window
            // while the dialog's activation was still on its way).
            QWidget *active = QApplication::activeWindow();
            giveKeyboardBack(was, active && (active == watched || active == was.behind));
        }
        return false;
    }
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow() || dialog->windowModality() == Qt::NonModal)
        return false;
    if (QWidget *behind = windowBehind(dialog)) {
        new Scrim(behind, dialog);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != behind)
            focus = behind->focusWidget();
        m_opened.insert(dialog, Opened{behind, focus});
        connect(dialog, &QObject::destroyed, this, [this](QObject *gone) { m_opened.remove(gone); });
    }
    return false;
}

void DialogBackdrop::giveKeyboardBack(const Opened &opened, bool hadKeyboard)
{
    if (!hadKeyboard)
        return;
    // Once the dialog's own follow-up ran (another dialog it opened, a
    // field it chose to focus), and the platform said which window is
    // active now.
    QTimer::singleShot(0, this, [opened] {
        QWidget *behind = opened.behind;
        if (!behind || !behind->isVisible())
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != behind)
            return;
        // Without a window manager nothing activates the window again:
        // the keys would go nowhere.
        QWidget *active = QApplication::activeWindow();
        if (!active || !active->isVisible())
            behind->activateWindow();
        // The control that opened the dialog, if the window has lost track
        // of where its keyboard was.
        QWidget *back = opened.focus;
        if (back && !behind->focusWidget() && back->isVisible() && back->isEnabled())
            back->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace zentrix
