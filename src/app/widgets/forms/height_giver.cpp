#include "widgets/forms/height_giver.h"

#include "widgets/forms/snack_bar.h"

#include <QChildEvent>
#include <QDialog>
#include <QLayout>
#include <QPointer>

#include <algorithm>

namespace zentrix {

namespace {

class HeightGiver : public QObject {
public:
    HeightGiver(QDialog *dialog, QWidget *busyBar) : QObject(dialog), m_dialog(dialog), m_busyBar(busyBar)
    {
        dialog->installEventFilter(this);
        if (busyBar)
            busyBar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog) {
            // The height the dialog has without a message: as shown first,
            // or as the user or its page sized it.
            if (event->type() == QEvent::Resize && quiet())
                m_heightBefore = m_dialog->height();
            if (event->type() == QEvent::ChildAdded) {
                QObject *child = static_cast<QChildEvent *>(event)->child();
                if (child->isWidgetType())
                    child->installEventFilter(this);
            }
        } else if (event->type() == QEvent::Hide
                   && ((m_busyBar && watched == m_busyBar) || qobject_cast<SnackBar *>(watched))
                   && static_cast<QWidget *>(watched)->isHidden() && quiet()) {
            // Taken away itself, not hidden with the dialog.
            giveHeightBack();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Neither a message nor the busy bar shows.
    bool quiet() const
    {
        if (m_busyBar && !m_busyBar->isHidden())
            return false;
        for (const SnackBar *bar : m_dialog->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly))
            if (!bar->isHidden())
                return false;
        return true;
    }

    void giveHeightBack()
    {
        if (QLayout *top = m_dialog->layout()) {
            top->invalidate();
            top->activate();
        }
        const int needed = m_dialog->hasHeightForWidth() ? m_dialog->heightForWidth(m_dialog->width())
                                                         : m_dialog->sizeHint().height();
        const int height = std::max(needed, m_heightBefore);
        if (height < m_dialog->height())
            m_dialog->resize(m_dialog->width(), height);
    }

    QDialog *m_dialog;
    QPointer<QWidget> m_busyBar;
    int m_heightBefore = 0;
};

} // namespace

void giveHeightBackAfterMessages(QDialog *dialog, QWidget *busyBar)
{
    new HeightGiver(dialog, busyBar);
}

} // namespace zentrix
