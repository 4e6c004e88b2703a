#include "widgets/card_delegate.h"

#include "widgets/theme.h"

#include <QAbstractItemView>
#include <QPainter>

namespace zentrix {

CardDelegate::CardDelegate(QObject *parent) : CardDelegate(Metrics{}, parent) {}

CardDelegate::CardDelegate(const Metrics &metrics, QObject *parent) : QStyledItemDelegate(parent), m_metrics(metrics)
{
}

void CardDelegate::setActionLook(const QString &actionId, const QString &glyph, const QColor &color)
{
    m_looks.insert(actionId, Look{glyph, color});
}

const CardListModel *CardDelegate::cardModel(const QModelIndex &index)
{
    return qobject_cast<const CardListModel *>(index.model());
}

int CardDelegate::cardWidth(const QStyleOptionViewItem &option) const
{
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    return width - 2 * m_metrics.inset;
}

QRect CardDelegate::cardRect(const QRect &rowRect) const
{
    return rowRect.adjusted(m_metrics.inset, 0, -m_metrics.inset, -m_metrics.gap);
}

int CardDelegate::trailingWidth(const QModelIndex &) const
{
    return 0;
}

void CardDelegate::paintTrailing(QPainter *, const QRect &, const QStyleOptionViewItem &, const QModelIndex &) const
{
}

QColor CardDelegate::cardBackground(const QModelIndex &) const
{
    return AppTheme::surface;
}

bool CardDelegate::hasFrame(const QModelIndex &) const
{
    return true;
}

QList<QRect> CardDelegate::actionRects(const QRect &rowRect, const QModelIndex &index) const
{
    QList<QRect> rects;
    const CardListModel *model = cardModel(index);
    if (!model)
        return rects;
    const QList<CardAction> actions = model->actions(index.row());
    if (actions.isEmpty())
        return rects;
    const QRect card = cardRect(rowRect);
    const int size = m_metrics.buttonSize;
    // The buttons end at the trailing strip, side by side.
    const int right = card.right() + 1 - m_metrics.trailing - trailingWidth(index);
    int left = right - int(actions.size()) * size;
    const int top = card.top() + (card.height() - size) / 2;
    for (qsizetype i = 0; i < actions.size(); ++i, left += size)
        rects << QRect(left, top, size, size);
    return rects;
}

QString CardDelegate::actionAt(const QRect &rowRect, const QModelIndex &index, const QPoint &pos) const
{
    const CardListModel *model = cardModel(index);
    if (!model)
        return {};
    const QList<QRect> rects = actionRects(rowRect, index);
    const QList<CardAction> actions = model->actions(index.row());
    for (qsizetype i = 0; i < rects.size() && i < actions.size(); ++i)
        if (rects.at(i).contains(pos))
            return actions.at(i).id;
    return {};
}

void CardDelegate::setHovered(const QModelIndex &index, const QString &actionId)
{
    m_hoveredIndex = index;
    m_hoveredAction = actionId;
}

void CardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const CardListModel *model = cardModel(index);
    const QRect card = cardRect(option.rect);
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    card::CardState state;
    state.clickable = model && model->isOpenable(index.row());
    state.hovered = option.state.testFlag(QStyle::State_MouseOver);
    state.focused = option.state.testFlag(QStyle::State_HasFocus) && view && view->hasFocus();
    painter->save();
    if (hasFrame(index))
        card::paintFrame(painter, card, state, cardBackground(index), m_metrics.radius);

    const QList<QRect> rects = actionRects(option.rect, index);
    int contentRight = card.right() - trailingWidth(index);
    if (!rects.isEmpty())
        contentRight = rects.first().left() - 1;
    paintCard(painter, QRect(QPoint(card.left(), card.top()), QPoint(contentRight, card.bottom())), option, index);
    if (const int trailing = trailingWidth(index); trailing > 0) {
        const int right = card.right() + 1 - m_metrics.trailing;
        paintTrailing(painter, QRect(right - trailing, card.top(), trailing, card.height()), option, index);
    }

    if (!model) {
        painter->restore();
        return;
    }
    const QList<CardAction> actions = model->actions(index.row());
    for (qsizetype i = 0; i < rects.size() && i < actions.size(); ++i) {
        const CardAction &action = actions.at(i);
        paintAction(painter, rects.at(i), action, index == m_hoveredIndex && action.id == m_hoveredAction, option,
                    index);
    }
    painter->restore();
}

void CardDelegate::paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                               const QStyleOptionViewItem &, const QModelIndex &) const
{
    if (hovered) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppTheme::outline);
        painter->drawEllipse(QRectF(rect).adjusted(2, 2, -2, -2));
        painter->restore();
    }
    const Look look = m_looks.value(action.id);
    card::paintGlyph(painter, rect, look.glyph, look.color, m_metrics.iconSize);
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(option.rect.width(), cardHeight(option, index) + m_metrics.gap);
}

} // namespace zentrix
