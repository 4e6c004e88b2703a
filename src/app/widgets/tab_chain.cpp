#include "widgets/tab_chain.h"

#include <QWidget>

namespace zentrix {

namespace {

bool isStop(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// A widget that hands the keyboard to a part of its own (a tab widget to
// its bar): Tab going forward lands on it where it stands in the chain,
// ahead of that part, and goes on into the part.
bool entersThroughProxy(const QWidget *w)
{
    const QWidget *proxy = w->focusProxy();
    while (proxy && proxy->focusProxy())
        proxy = proxy->focusProxy();
    return proxy && w->isAncestorOf(proxy) && proxy->isEnabled() && (proxy->focusPolicy() & Qt::TabFocus);
}

QList<QWidget *> widgetsIn(QWidget *holder, QWidget *from, bool withEntries)
{
    QList<QWidget *> stops;
    if (!holder)
        return stops;
    if (!from && isStop(holder))
        stops << holder;
    QWidget *start = from ? from : holder;
    QWidget *w = start;
    for (int steps = 0; steps < 10000; ++steps) {
        w = w->nextInFocusChain();
        if (!w || w == start)
            break;
        if (holder->isAncestorOf(w) && (isStop(w) || (withEntries && entersThroughProxy(w))) && !stops.contains(w))
            stops << w;
    }
    return stops;
}

} // namespace

QList<QWidget *> tabStopsIn(QWidget *holder, QWidget *from)
{
    return widgetsIn(holder, from, false);
}

QList<QWidget *> tabEntriesIn(QWidget *holder, QWidget *from)
{
    return widgetsIn(holder, from, true);
}

void chainTabStops(const QList<QWidget *> &stops)
{
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

void reachBefore(QWidget *group, QWidget *next)
{
    if (!group || !next || group == next || group->isAncestorOf(next))
        return;
    reachBefore(tabStopsIn(group), next);
}

void reachBefore(const QList<QWidget *> &stops, QWidget *next)
{
    if (!next || stops.isEmpty() || stops.contains(next))
        return;
    // The group's stops after next, then next after them: next keeps
    // whatever led to it, the group now leading to it.
    QWidget *previous = next;
    for (QWidget *stop : stops) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    QWidget::setTabOrder(previous, next);
}

} // namespace zentrix
