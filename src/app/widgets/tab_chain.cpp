#include "widgets/tab_chain.h"

#include <QWidget>

namespace zentrix {

namespace {

bool isStop(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

} // namespace

QList<QWidget *> tabStopsIn(QWidget *holder, QWidget *from)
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
        if (holder->isAncestorOf(w) && isStop(w) && !stops.contains(w))
            stops << w;
    }
    return stops;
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
