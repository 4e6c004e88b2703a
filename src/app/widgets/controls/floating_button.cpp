#include "widgets/controls/floating_button.h"

#include "widgets/theme/look.h"
#include "widgets/tab_chain.h"

#include <QEvent>

namespace zentrix {

FloatingButton::FloatingButton(const QIcon &icon, const QString &text, QWidget *parent, int margin)
    : QPushButton(icon, text, parent), m_margin(margin)
{
    setCursor(Qt::PointingHandCursor);
    setVariant(this, variant::kFab);
    if (parent)
        parent->installEventFilter(this);
}

void FloatingButton::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    adjustSize();
    move(host->width() - width() - m_margin, host->height() - height() - m_margin);
    raise();
}

bool FloatingButton::eventFilter(QObject *watched, QEvent *event)
{
    // The parent's new size, or a new text of the button (its size hint
    // changed: the parent is asked to lay out again).
    if (watched == parentWidget()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
        place();
    return QPushButton::eventFilter(watched, event);
}

void FloatingButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    place();
    if (!m_closedTabChain) {
        m_closedTabChain = true;
        closeTabChain();
    }
}

// The button is often made before the page's own controls (its search
// field, its refresh button), and Tab goes as widgets were made. Once it
// shows, it moves after the last stop of its page.
void FloatingButton::closeTabChain()
{
    QWidget *last = nullptr;
    for (QWidget *stop : tabStopsIn(parentWidget(), window()))
        if (stop != this)
            last = stop;
    if (last)
        QWidget::setTabOrder(last, this);
}

bool FloatingButton::event(QEvent *event)
{
    const bool handled = QPushButton::event(event);
    // A new text or font changes the size: the corner stays the same.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange)
        place();
    return handled;
}

} // namespace zentrix
