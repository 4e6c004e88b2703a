#include "widgets/glyph_icon.h"

#include "widgets/icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <optional>

namespace zentrix {

namespace {

// Shapes the shell already draws as line icons: the same drawing serves
// both, so the bars look alike everywhere.
std::optional<IconKind> lineIconFor(const QString &glyph)
{
    if (glyph == glyphs::kBack)
        return IconKind::arrowBack;
    if (glyph == glyphs::kLogout)
        return IconKind::logout;
    if (glyph == glyphs::kInfo)
        return IconKind::info;
    if (glyph == glyphs::kError)
        return IconKind::error;
    if (glyph == glyphs::kCross)
        return IconKind::close;
    return std::nullopt;
}

} // namespace

QIcon glyphIcon(const QString &glyph, const QColor &color, int size)
{
    if (const std::optional<IconKind> kind = lineIconFor(glyph))
        return makeIcon(*kind, color, size);
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(int(size * scale * 0.8));
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace zentrix
