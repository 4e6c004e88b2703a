#include "widgets/behaviour/page_start.h"

#include "widgets/behaviour/keyboard_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zentrix {

namespace {

constexpr char kFollowerName[] = "zentrixPageStart";

// A control the keyboard stops on by Tab, inside page, as the user sees it.
bool isPageStop(const QWidget *w, const QWidget *page)
{
    return w && w != page && isKeyboardStop(w, page);
}

// The control of page's window that has, or will have once the window
// is active, the keyboard.
QWidget *pageKeyboard(const QWidget *page)
{
    return page->window()->focusWidget();
}

// Whether the keyboard is on a control of page's own, below its bar.
bool onPageOwnControl(const QWidget *page)
{
    const QWidget *focus = pageKeyboard(page);
    return focus && page->isAncestorOf(focus) && !inTitleBar(focus, page);
}

// Keeps the keyboard on the page's first control while the page fills in,
// until the user acts: a key, a press or a focus move not its own. One per
// page; watches the program's events only while it follows.
class StartFollower : public QObject {
public:
    explicit StartFollower(QWidget *page) : QObject(page), m_page(page)
    {
        setObjectName(QLatin1String(kFollowerName));
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (m_moving || m_stopped || !now || now == m_given)
                return;
            // Held by the page itself or one of its holders while it loads,
            // waiting on the window for a control the page hid or disabled
            // (the keeper holds it there), or moved on by Qt: the start
            // follows. On a control of its own, or anywhere else, it was put
            // there on purpose.
            const bool held = now == m_page || now == m_page->window()
                              || (m_page->isAncestorOf(now) && !isPageStop(now, m_page));
            const bool movedOn = m_given && !isPageStop(m_given, m_page) && m_page->isAncestorOf(now);
            if (held || movedOn)
                schedule();
            else
                stop();
        });
    }

    void place()
    {
        if (!m_page->isVisible())
            return;
        QWidget *now = pageKeyboard(m_page);
        if (m_given) {
            // Waiting on the window for the control it was given, which
            // went off or out of sight as the page filled in: the page's
            // first control takes it, when there is one.
            if (now == m_page->window()) {
                // It waits for another control (a write of the page).
                if (QWidget *waited = keyboardWaitingFor(now); waited && waited != m_given)
                    return;
            } else if (now && now != m_given && isPageStop(now, m_page) && isPageStop(m_given, m_page)) {
                // Put on another control while the one it was given stays.
                stop();
                return;
            }
        } else if (onPageOwnControl(m_page) && isPageStop(pageKeyboard(m_page), m_page)) {
            // Kept by the page itself (a form's first field).
            stop();
            return;
        }
        QWidget *first = pageFirstControl(m_page);
        if (!first)
            return;
        if (first == now) {
            // Qt put it there itself (the control before it went).
            m_given = first;
            return;
        }
        m_moving = true;
        m_given = first;
        first->setFocus(Qt::TabFocusReason);
        m_moving = false;
    }

    void stop()
    {
        qApp->removeEventFilter(this);
        deleteLater();
        m_stopped = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_stopped)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_page->window())
                stop();
            break;
        case QEvent::Show:
        case QEvent::EnabledChange:
        case QEvent::WindowActivate:
            if (watched == m_page || watched == m_page->window()
                || (watched->isWidgetType() && m_page->isAncestorOf(static_cast<QWidget *>(watched))))
                schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            if (!m_stopped)
                place();
        });
    }

    QWidget *m_page;
    QPointer<QWidget> m_given;
    bool m_moving = false;
    bool m_pending = false;
    bool m_stopped = false;
};

} // namespace

QWidget *pageFirstControl(QWidget *page)
{
    if (!page)
        return nullptr;
    QWidget *barStop = nullptr;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!isPageStop(w, page) || isWayOut(w))
            continue;
        if (!inTitleBar(w, page))
            return w;
        if (!barStop)
            barStop = w;
    }
    return barStop;
}

void startPageKeyboard(QWidget *page)
{
    if (!page)
        return;
    markKeyboardPage(page);
    if (auto *old = page->findChild<QObject *>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly))
        delete old;
    auto *follower = new StartFollower(page);
    follower->place();
}

void returnPageKeyboard(QWidget *page, QWidget *widget)
{
    if (!page)
        return;
    if (widget && isPageStop(widget, page)) {
        widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Out of sight or off while the page reads again (it reloads as it
    // comes back): the keyboard waits for it until the page has read.
    if (widget && page->isAncestorOf(widget) && waitForWorkOf(widget))
        return;
    // In sight but still off once the work ended (a report's button, off
    // until the saved file's dialog that follows its preview is closed):
    // the keyboard waits for it, as for a control work left off.
    if (widget && page->isAncestorOf(widget) && waitForControlOff(widget))
        return;
    startPageKeyboard(page);
}

} // namespace zentrix
