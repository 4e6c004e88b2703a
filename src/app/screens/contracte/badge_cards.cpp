#include "screens/contracte/badge_cards.h"

#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_painter.h"
#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace zentrix::contracte {

namespace {

// Room around the card's texts and badge, and between the badge and the
// title.
constexpr int kPadding = 10;
constexpr int kBadgeGap = 14;
constexpr int kLineGap = 3;

CardDelegate::Metrics badgeMetrics()
{
    CardDelegate::Metrics m;
    m.inset = 6;
    m.gap = 3;
    m.radius = 8;
    return m;
}

QFont titleFont(const QFont &base)
{
    return card::font(base, AppTheme::fontBodyLarge, QFont::Bold);
}

QFont lineFont(const QFont &base)
{
    return card::font(base, AppTheme::fontCaption);
}

// The signs on a square of 24 units.
QPainterPath categoryPath()
{
    QPainterPath path;
    path.moveTo(12, 2);
    path.lineTo(17.5, 11);
    path.lineTo(6.5, 11);
    path.closeSubpath();
    path.addEllipse(QPointF(17.5, 17.5), 4.5, 4.5);
    path.addRect(QRectF(3, 13.5, 8, 8));
    return path;
}

QPainterPath wrenchPath()
{
    // Laid out from left (the head, its jaw open) to right (the handle),
    // then turned so the head sits at the top left.
    QPainterPath head;
    head.addEllipse(QPointF(6, 12), 5.5, 5.5);
    QPainterPath handle;
    handle.addRoundedRect(QRectF(8, 10, 15, 4), 2, 2);
    QPainterPath jaw;
    jaw.addRect(QRectF(-1, 9.9, 6.5, 4.2));
    const QPainterPath flat = head.united(handle).subtracted(jaw);
    QTransform turn;
    turn.translate(12, 12);
    turn.rotate(45);
    turn.translate(-12, -12);
    return turn.map(flat);
}

} // namespace

QColor badgeFill()
{
    return AppTheme::primaryContainer;
}

QColor badgeInk()
{
    return AppTheme::onPrimaryContainer;
}

void paintBadgeSign(QPainter *painter, const QRectF &box, BadgeSign sign, const QColor &ink)
{
    if (sign == BadgeSign::Text)
        return;
    static const QPainterPath category = categoryPath();
    static const QPainterPath wrench = wrenchPath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(box.topLeft());
    painter->scale(box.width() / 24.0, box.height() / 24.0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    painter->drawPath(sign == BadgeSign::Category ? category : wrench);
    painter->restore();
}

BadgeCardDelegate::BadgeCardDelegate(BadgeSign sign, int diameter, QObject *parent)
    : CardDelegate(badgeMetrics(), parent), m_sign(sign), m_diameter(diameter)
{
}

QRectF BadgeCardDelegate::badgeRect(const QRect &content) const
{
    const qreal top = content.top() + (content.height() - m_diameter) / 2.0;
    return QRectF(content.left() + kPadding + 2, top, m_diameter, m_diameter);
}

int BadgeCardDelegate::cardHeight(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The title and the line under it, empty or not.
    const int texts = QFontMetrics(titleFont(option.font)).height() + kLineGap
                      + QFontMetrics(lineFont(option.font)).height();
    return std::max(texts, m_diameter) + 2 * kPadding;
}

void BadgeCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QRectF badge = badgeRect(content);
    if (m_sign == BadgeSign::Text) {
        card::paintBadge(painter, badge, m_diameter / 2.0, badgeFill(),
                         index.data(CardListModel::BadgeRole).toString(),
                         card::font(option.font, AppTheme::fontCaption, QFont::Bold), badgeInk());
    } else {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(badgeFill());
        painter->drawEllipse(badge);
        painter->restore();
        // The sign takes three fifths of the disc, as an icon in a round
        // avatar does.
        const qreal side = m_diameter * 0.6;
        paintBadgeSign(painter, QRectF(badge.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), m_sign,
                       badgeInk());
    }

    const QFont title = titleFont(option.font);
    const QFont line = lineFont(option.font);
    const int titleHeight = QFontMetrics(title).height();
    const int lineHeight = QFontMetrics(line).height();
    const int left = int(badge.right()) + kBadgeGap;
    const int width = content.right() - 8 - left;
    const int top = content.top() + (content.height() - titleHeight - kLineGap - lineHeight) / 2;
    card::paintLine(painter, QRect(left, top, width, titleHeight), index.data(Qt::DisplayRole).toString(), title,
                    AppTheme::textPrimary);
    card::paintLine(painter, QRect(left, top + titleHeight + kLineGap, width, lineHeight),
                    index.data(CardListModel::SubtitleRole).toString(), line, AppTheme::textLabel);
}

} // namespace zentrix::contracte
