#include "screens/cadre/diriginte_rows.h"

#include "widgets/card_painter.h"
#include "widgets/glyph_icon.h"

#include <QPainter>

namespace zentrix::cadre {

namespace {

constexpr int kCircle = 40;
constexpr int kPadding = 12;
constexpr int kTitleHeight = 22;
constexpr int kLineHeight = 17;

} // namespace

CardDelegate::Metrics rowMetrics()
{
    CardDelegate::Metrics metrics;
    metrics.gap = 8;
    metrics.buttonSize = 36;
    metrics.iconSize = 20;
    return metrics;
}

QString RowLook::accessibleText() const
{
    QStringList parts{title};
    for (const RowLine &line : lines)
        parts << line.text;
    return parts.join(QStringLiteral(", "));
}

int RowLook::cardHeight() const
{
    return qMax(64, 2 * kPadding + kTitleHeight + int(lines.size()) * kLineHeight);
}

void RowLook::paint(QPainter *painter, const QRect &content, const QFont &base, const QColor &titleColor) const
{
    const QRectF circleRect(content.left() + 16, content.center().y() - kCircle / 2.0 + 1, kCircle, kCircle);
    if (badge.isEmpty()) {
        card::paintBadge(painter, circleRect, kCircle / 2.0, circle, QString(), base, mark);
        card::paintGlyph(painter, circleRect.toRect(), glyph, mark, 20);
    } else {
        card::paintBadge(painter, circleRect, kCircle / 2.0, circle, badge,
                         card::font(base, AppTheme::fontBody, QFont::Bold), mark);
    }
    const int left = int(circleRect.right()) + 16;
    const int width = content.right() - left - 8;
    const int textHeight = kTitleHeight + int(lines.size()) * kLineHeight;
    int top = content.top() + (content.height() - textHeight) / 2;
    card::paintLine(painter, QRect(left, top, width, kTitleHeight), title,
                    card::font(base, AppTheme::fontTileTitle, QFont::Medium), titleColor);
    top += kTitleHeight;
    for (const RowLine &line : lines) {
        card::paintLine(painter, QRect(left, top, width, kLineHeight), line.text,
                        card::font(base, line.size, line.bold ? QFont::Bold : QFont::Normal), line.color);
        top += kLineHeight;
    }
}

RowCardDelegate::RowCardDelegate(QObject *parent) : CardDelegate(rowMetrics(), parent)
{
    setActionLook(kEditAction, glyphs::kNotes, AppTheme::accentBlue);
    setActionLook(kDeleteAction, glyphs::kDelete, AppTheme::error);
}

int RowCardDelegate::cardHeight(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    return index.data(kLookRole).value<RowLook>().cardHeight();
}

void RowCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    index.data(kLookRole).value<RowLook>().paint(painter, content, option.font, option.palette.color(QPalette::Text));
}

} // namespace zentrix::cadre
