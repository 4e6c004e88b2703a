#include "widgets/cards/card_delegate.h"

#include "widgets/behaviour/focus_ring.h"
#include "widgets/theme/theme.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace zentrix {

CardDelegate::CardDelegate(QObject *parent) : CardDelegate(Metrics{}, parent) {}

CardDelegate::CardDelegate(const Metrics &metrics, QObject *parent) : QStyledItemDelegate(parent), m_metrics(metrics)
{
}

namespace {

QFont labelFont()
{
    return card::font(QGuiApplication::font(), AppTheme::fontCaption, QFont::DemiBold);
}

constexpr int kSwitchWidth = 48;
constexpr int kLabelPadding = 10;
constexpr int kLabelGap = 4;

// Last, over the card's edge: the row holding the keyboard shows the
// theme's mark whatever its card is filled with, and a heading without a
// frame shows it too.
void paintFocus(QPainter *painter, const QRect &card, const card::CardState &state, int radius)
{
    if (state.focused)
        FocusRing::paint(painter, QRectF(card), radius);
}

} // namespace

void CardDelegate::setActionLook(const QString &actionId, const QString &glyph, const QColor &color,
                                 const QString &label)
{
    m_looks.insert(actionId, Look{glyph, color, label, Look::Kind::Glyph});
}

void CardDelegate::setActionSwitch(const QString &actionId, bool on, const QColor &onColor)
{
    m_looks.insert(actionId, Look{{}, onColor, {}, on ? Look::Kind::SwitchOn : Look::Kind::SwitchOff});
}

std::optional<bool> CardDelegate::switchState(const QModelIndex &index) const
{
    const CardListModel *model = cardModel(index);
    if (!model)
        return std::nullopt;
    for (const CardAction &action : model->actions(index.row())) {
        const auto look = m_looks.constFind(action.id);
        if (look != m_looks.constEnd() && look->kind != Look::Kind::Glyph)
            return look->kind == Look::Kind::SwitchOn;
    }
    return std::nullopt;
}

bool CardDelegate::isSwitch(const QString &actionId) const
{
    const auto look = m_looks.constFind(actionId);
    return look != m_looks.constEnd() && look->kind != Look::Kind::Glyph;
}

int CardDelegate::actionWidth(const QString &actionId) const
{
    const auto look = m_looks.constFind(actionId);
    if (look == m_looks.constEnd())
        return m_metrics.buttonSize;
    if (look->kind != Look::Kind::Glyph)
        return kSwitchWidth;
    if (look->label.isEmpty())
        return m_metrics.buttonSize;
    const int iconSize = qMin(m_metrics.iconSize, 18);
    return kLabelPadding * 2 + iconSize + kLabelGap + QFontMetrics(labelFont()).horizontalAdvance(look->label);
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

QString CardDelegate::trailingToolTip(const QModelIndex &) const
{
    return {};
}

QRect CardDelegate::trailingRect(const QRect &rowRect, const QModelIndex &index) const
{
    const int trailing = trailingWidth(index);
    if (trailing <= 0)
        return {};
    const QRect card = cardRect(rowRect);
    const int right = card.right() + 1 - m_metrics.trailing;
    return QRect(right - trailing, card.top(), trailing, card.height());
}

QString CardDelegate::toolTipAt(const QRect &rowRect, const QModelIndex &index, const QPoint &pos) const
{
    if (const QString id = actionAt(rowRect, index, pos); !id.isEmpty()) {
        if (const CardListModel *model = cardModel(index))
            for (const CardAction &action : model->actions(index.row()))
                if (action.id == id)
                    return action.toolTip.isEmpty() ? action.name : action.toolTip;
        return {};
    }
    return trailingRect(rowRect, index).contains(pos) ? trailingToolTip(index) : QString();
}

QRect CardDelegate::toolTipRect(const QRect &rowRect, const QModelIndex &index, const QPoint &pos) const
{
    const QList<QRect> rects = actionRects(rowRect, index);
    for (const QRect &rect : rects)
        if (rect.contains(pos))
            return rect;
    return trailingRect(rowRect, index);
}

QColor CardDelegate::cardBackground(const QModelIndex &) const
{
    return AppTheme::surface;
}

bool CardDelegate::hasFrame(const QModelIndex &) const
{
    return true;
}

bool CardDelegate::buttonsBesideContent(const QModelIndex &) const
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
    // The buttons end at the trailing strip, side by side (labelled ones a
    // little apart).
    const int right = card.right() + 1 - m_metrics.trailing - trailingWidth(index);
    int total = 0;
    for (const CardAction &action : actions)
        total += actionWidth(action.id);
    int left = right - total;
    const int top = card.top() + (card.height() - size) / 2;
    for (const CardAction &action : actions) {
        const int width = actionWidth(action.id);
        rects << QRect(left, top, width, size);
        left += width;
    }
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

void CardDelegate::setKeyboardButton(const QVariant &record, const QModelIndex &index, const QString &actionId)
{
    m_keyRecord = record;
    m_keyIndex = index;
    m_keyAction = actionId;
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
    if (!rects.isEmpty() && buttonsBesideContent(index))
        contentRight = rects.first().left() - 1;
    paintCard(painter, QRect(QPoint(card.left(), card.top()), QPoint(contentRight, card.bottom())), option, index);
    if (const int trailing = trailingWidth(index); trailing > 0) {
        const int right = card.right() + 1 - m_metrics.trailing;
        paintTrailing(painter, QRect(right - trailing, card.top(), trailing, card.height()), option, index);
    }

    if (!model) {
        paintFocus(painter, card, state, m_metrics.radius);
        painter->restore();
        return;
    }
    const QList<CardAction> actions = model->actions(index.row());
    // The button the keyboard stayed on shows as the mouse's would.
    const bool keyboardCard = state.focused && !m_keyAction.isEmpty()
                              && (m_keyRecord.isValid() ? index.data(CardListModel::RecordRole) == m_keyRecord
                                                        : QModelIndex(m_keyIndex) == index);
    for (qsizetype i = 0; i < rects.size() && i < actions.size(); ++i) {
        const CardAction &action = actions.at(i);
        const bool hovered = (index == m_hoveredIndex && action.id == m_hoveredAction)
                             || (keyboardCard && action.id == m_keyAction);
        paintAction(painter, rects.at(i), action, hovered, option, index);
    }
    paintFocus(painter, card, state, m_metrics.radius);
    painter->restore();
}

void CardDelegate::paintAction(QPainter *painter, const QRect &rect, const CardAction &action, bool hovered,
                               const QStyleOptionViewItem &, const QModelIndex &) const
{
    const Look look = m_looks.value(action.id);
    if (look.kind != Look::Kind::Glyph) {
        card::paintSwitch(painter, rect, look.kind == Look::Kind::SwitchOn, look.color, true, hovered);
        return;
    }
    if (!look.label.isEmpty()) {
        // An outlined button: glyph and label in the action's colour (a
        // deeper shade of it where the light one would not read).
        const QColor ink = AppTheme::readable(look.color, AppTheme::surface).ink;
        const QRectF frame = QRectF(rect).adjusted(2, 4, -2, -4);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ink, 1));
        painter->setBrush(hovered ? AppTheme::translucent(ink, 0.08) : AppTheme::surface);
        painter->drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter->restore();
        const int iconSize = qMin(m_metrics.iconSize, 18);
        const int iconLeft = rect.left() + kLabelPadding;
        card::paintGlyph(painter, QRect(iconLeft, rect.top(), iconSize, rect.height()), look.glyph, ink, iconSize);
        const int textLeft = iconLeft + iconSize + kLabelGap;
        card::paintLine(painter, QRect(textLeft, rect.top(), rect.right() - textLeft, rect.height()), look.label,
                        labelFont(), ink);
        return;
    }
    if (hovered) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppTheme::outline);
        painter->drawEllipse(QRectF(rect).adjusted(2, 2, -2, -2));
        painter->restore();
    }
    card::paintGlyph(painter, rect, look.glyph,
                     AppTheme::readable(look.color, hovered ? AppTheme::outline : AppTheme::surface,
                                        AppTheme::kIconContrast)
                         .ink,
                     m_metrics.iconSize);
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(option.rect.width(), cardHeight(option, index) + m_metrics.gap);
}

} // namespace zentrix
