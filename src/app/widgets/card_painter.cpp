#include "widgets/card_painter.h"

#include "widgets/theme.h"
#include "widgets/glyph_icon.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace zentrix::card {

QFont font(const QFont &base, int pixelSize, QFont::Weight weight)
{
    QFont result = base;
    result.setPixelSize(pixelSize);
    result.setWeight(weight);
    return result;
}

QFont bold(const QFont &base)
{
    QFont result = base;
    result.setBold(true);
    return result;
}

QImage glyphImage(const QString &glyph, const QColor &color, int size, qreal devicePixelRatio)
{
    // Images, not pixmaps: the cache may outlive the application object.
    static QHash<QString, QImage> cache;
    const QString key = glyph + QLatin1Char('|') + QString::number(color.rgba(), 16) + QLatin1Char('|')
                        + QString::number(size) + QLatin1Char('|') + QString::number(devicePixelRatio);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const QImage image = glyphIcon(glyph, color, size).pixmap(QSize(size, size), devicePixelRatio).toImage();
    cache.insert(key, image);
    return image;
}

void paintGlyph(QPainter *painter, const QRect &rect, const QString &glyph, const QColor &color, int size)
{
    const QImage image = glyphImage(glyph, color, size, painter->device()->devicePixelRatioF());
    const QRect target(rect.x() + (rect.width() - size) / 2, rect.y() + (rect.height() - size) / 2, size, size);
    painter->drawImage(target, image);
}

void paintFrame(QPainter *painter, const QRect &rect, const CardState &state, const QColor &background, int radius)
{
    QColor border = AppTheme::outline;
    if (state.focused)
        border = AppTheme::primary;
    else if (state.hovered && state.clickable)
        border = AppTheme::outlineHover;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(border, 1));
    painter->setBrush(background);
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

void paintBadge(QPainter *painter, const QRectF &rect, qreal radius, const QColor &background, const QString &text,
                const QFont &font, const QColor &color)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawRoundedRect(rect, radius, radius);
    if (!text.isEmpty()) {
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(rect, Qt::AlignCenter, text);
    }
    painter->restore();
}

void paintLine(QPainter *painter, const QRect &rect, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment alignment, bool strikeOut)
{
    QFont used = font;
    used.setStrikeOut(strikeOut);
    painter->save();
    painter->setFont(used);
    painter->setPen(color);
    const QString shown = QFontMetrics(used).elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
    painter->restore();
}

} // namespace zentrix::card
