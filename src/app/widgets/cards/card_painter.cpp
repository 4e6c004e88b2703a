#include "widgets/cards/card_painter.h"

#include "widgets/theme/theme.h"
#include "widgets/theme/glyph_icon.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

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

namespace {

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

// Rounded shapes drawn once per size, colours and pixel ratio, then copied:
// antialiased outlines are the costly part of painting a card.
QImage shape(const QSizeF &size, qreal radius, const QColor &fill, const QColor &border, qreal devicePixelRatio)
{
    static QHash<QString, QImage> cache;
    const QString key = QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height())
                        + QLatin1Char('|') + QString::number(radius) + QLatin1Char('|')
                        + QString::number(fill.rgba(), 16) + QLatin1Char('|') + QString::number(border.rgba(), 16)
                        + QLatin1Char('|') + QString::number(devicePixelRatio);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    // Sizes change with the window: keep the cache small.
    if (cache.size() > 64)
        cache.clear();
    QImage image((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (border.isValid()) {
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    }
    painter.end();
    cache.insert(key, image);
    return image;
}

} // namespace

void paintGlyph(QPainter *painter, const QRect &rect, const QString &glyph, const QColor &color, int size)
{
    const QImage image = glyphImage(glyph, color, size, painter->device()->devicePixelRatioF());
    const QRect target(rect.x() + (rect.width() - size) / 2, rect.y() + (rect.height() - size) / 2, size, size);
    painter->drawImage(target, image);
}

void paintSwitch(QPainter *painter, const QRect &rect, bool on, const QColor &onColor, bool enabled, bool focused)
{
    constexpr qreal kWidth = 36;
    constexpr qreal kHeight = 20;
    const QRectF track(rect.x() + (rect.width() - kWidth) / 2, rect.y() + (rect.height() - kHeight) / 2, kWidth,
                       kHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (focused) {
        painter->setPen(QPen(AppTheme::focusHalo, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(track.adjusted(-3, -3, 3, 3), kHeight / 2 + 3, kHeight / 2 + 3);
    }
    QColor fill = on ? onColor : AppTheme::switchTrackOff;
    if (!enabled)
        fill = AppTheme::outline;
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(track, kHeight / 2, kHeight / 2);
    const qreal knob = kHeight - 4;
    const qreal x = on ? track.right() - 2 - knob : track.left() + 2;
    painter->setBrush(AppTheme::surface);
    painter->drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    painter->restore();
}

void paintFrame(QPainter *painter, const QRect &rect, const CardState &state, const QColor &background, int radius)
{
    QColor border = AppTheme::outline;
    if (state.focused)
        border = AppTheme::primary;
    else if (state.hovered && state.clickable)
        border = AppTheme::focusHalo;
    painter->drawImage(rect.topLeft(), shape(rect.size(), radius, background, border,
                                             painter->device()->devicePixelRatioF()));
}

void paintBadge(QPainter *painter, const QRectF &rect, qreal radius, const QColor &background, const QString &text,
                const QFont &font, const QColor &color)
{
    // A badge's words read on it whatever colours its card names: the
    // same hues, deepened where they would not.
    if (text.isEmpty()) {
        painter->drawImage(rect.topLeft(),
                           shape(rect.size(), radius, background, QColor(), painter->device()->devicePixelRatioF()));
        return;
    }
    const AppTheme::InkOnFill shown = AppTheme::readable(color, background);
    painter->drawImage(rect.topLeft(),
                       shape(rect.size(), radius, shown.fill, QColor(), painter->device()->devicePixelRatioF()));
    paintLine(painter, rect.toRect(), text, font, shown.ink, Qt::AlignCenter);
}

void paintLine(QPainter *painter, const QRect &rect, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment alignment, bool strikeOut)
{
    if (text.isEmpty())
        return;
    QFont used = font;
    if (strikeOut)
        used.setStrikeOut(true);
    const QFontMetrics metrics(used);
    QString shown = text;
    int width = metrics.horizontalAdvance(text);
    if (width > rect.width()) {
        shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
        width = metrics.horizontalAdvance(shown);
    }
    int x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.right() + 1 - width;
    const int y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter->setFont(used);
    painter->setPen(color);
    painter->drawText(QPoint(x, y), shown);
}

QStringList firstTwoLines(const QString &text, const QFont &font, int width)
{
    return firstLines(text, font, width, 2);
}

QStringList firstLines(const QString &text, const QFont &font, int width, int most, bool anywhere)
{
    QStringList lines;
    QTextLayout layout(text, font);
    if (anywhere) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
    }
    layout.beginLayout();
    int start = 0;
    while (lines.size() < most) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        start = line.textStart();
        lines << text.mid(start, line.textLength());
    }
    layout.endLayout();
    if (!lines.isEmpty() && lines.size() == most && start + lines.last().size() < text.size())
        lines.last() = QFontMetrics(font).elidedText(text.mid(start), Qt::ElideRight, width);
    for (QString &l : lines)
        l = l.trimmed();
    return lines;
}

} // namespace zentrix::card
