#include "screens/cadre/diriginte_rows.h"

#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"

#include <QFontMetrics>
#include <QFontMetricsF>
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

QString RowLine::spoken() const
{
    if (pieces.isEmpty())
        return text;
    QString said;
    for (const RowPiece &piece : pieces)
        said += piece.text;
    return said.simplified();
}

QString RowLook::accessibleText() const
{
    QStringList parts{title};
    if (!glyphSays.isEmpty())
        parts << glyphSays;
    for (int i = 0; i < lines.size(); ++i) {
        parts << lines.at(i).spoken();
        // The pill reads after the line of counts it sits beside.
        if (i == 0 && !pill.isEmpty())
            parts << pill;
    }
    if (lines.isEmpty() && !pill.isEmpty())
        parts << pill;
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
        // The sign in the circle's hue, deepened until it stands out of
        // the circle as a mark does.
        card::paintGlyph(painter, circleRect.toRect(), glyph,
                         AppTheme::readable(mark, circle, AppTheme::kIconContrast).ink, 20);
    } else {
        card::paintBadge(painter, circleRect, kCircle / 2.0, circle, badge,
                         card::font(base, AppTheme::fontBody, QFont::Bold), mark);
    }
    const int left = int(circleRect.right()) + 16;
    int width = content.right() - left - 8;
    const int textHeight = kTitleHeight + int(lines.size()) * kLineHeight;
    int top = content.top() + (content.height() - textHeight) / 2;
    if (!pill.isEmpty()) {
        const QFont pillFont = card::font(base, AppTheme::fontCaption, QFont::Bold);
        const qreal pillWidth = QFontMetricsF(pillFont).horizontalAdvance(pill) + 20;
        const QRectF pillRect(content.right() - 8 - pillWidth, top + 1, pillWidth, kTitleHeight);
        card::paintBadge(painter, pillRect, kTitleHeight / 2.0, pillFill, pill, pillFont, pillInk);
        width -= int(pillWidth) + 8;
    }
    card::paintLine(painter, QRect(left, top, width, kTitleHeight), title,
                    card::font(base, AppTheme::fontTileTitle, QFont::Medium), titleColor);
    top += kTitleHeight;
    const int right = content.right() - 8;
    for (const RowLine &line : lines) {
        const QFont font = card::font(base, line.size, line.bold ? QFont::Bold : QFont::Normal);
        if (line.pieces.isEmpty()) {
            card::paintLine(painter, QRect(left, top, right - left, kLineHeight), line.text, font, line.color);
        } else {
            const QFontMetrics metrics(font);
            int x = left;
            for (const RowPiece &piece : line.pieces) {
                if (x >= right)
                    break;
                if (!piece.glyph.isEmpty()) {
                    card::paintGlyph(painter, QRect(x, top + (kLineHeight - 14) / 2, 14, 14), piece.glyph,
                                     piece.color, 14);
                    x += 18;
                }
                const int advance = metrics.horizontalAdvance(piece.text);
                if (piece.chip.isValid()) {
                    const QRectF chipRect(x, top + 1, advance + 12, kLineHeight - 2);
                    card::paintBadge(painter, chipRect, (kLineHeight - 2) / 2.0, piece.chip, piece.text, font,
                                     piece.color);
                    x += advance + 12 + 8;
                } else {
                    card::paintLine(painter, QRect(x, top, right - x, kLineHeight), piece.text, font, piece.color);
                    x += advance;
                }
            }
        }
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

QColor RowCardDelegate::cardBackground(const QModelIndex &index) const
{
    const QColor fill = index.data(kLookRole).value<RowLook>().fill;
    return fill.isValid() ? fill : CardDelegate::cardBackground(index);
}

void RowCardDelegate::paintCard(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    index.data(kLookRole).value<RowLook>().paint(painter, content, option.font, option.palette.color(QPalette::Text));
}

} // namespace zentrix::cadre
