#include "widgets/theme/glyph_icon.h"

#include "widgets/theme/icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include <functional>
#include <optional>

namespace zentrix {

namespace {

// Shapes the shell already draws as line icons: the same drawing serves
// both, so the bars look alike everywhere.
std::optional<IconKind> lineIconFor(const QString &glyph)
{
    if (glyph == glyphs::kBack)
        return IconKind::arrowBack;
    if (glyph == glyphs::kHome)
        return IconKind::home;
    if (glyph == glyphs::kLogout)
        return IconKind::logout;
    if (glyph == glyphs::kInfo)
        return IconKind::info;
    if (glyph == glyphs::kError)
        return IconKind::error;
    if (glyph == glyphs::kCross)
        return IconKind::close;
    if (glyph == glyphs::kPerson)
        return IconKind::person;
    if (glyph == glyphs::kBusiness)
        return IconKind::business;
    if (glyph == glyphs::kSearch)
        return IconKind::search;
    if (glyph == glyphs::kFolderOpen)
        return IconKind::folderOpen;
    if (glyph == glyphs::kDelete)
        return IconKind::deleteOutline;
    if (glyph == glyphs::kCopy)
        return IconKind::copy;
    if (glyph == glyphs::kBrokenImage)
        return IconKind::brokenImage;
    if (glyph == glyphs::kWeb)
        return IconKind::globe;
    if (glyph == glyphs::kNotes)
        return IconKind::edit;
    if (glyph == glyphs::kAttach)
        return IconKind::attach;
    return std::nullopt;
}

// An icon drawn on a 24-unit square by draw, in strokes of width (round
// caps and joins), at the size asked and at twice it.
QIcon drawnIcon(const QColor &color, int size, qreal width, const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size * scale / 24.0, size * scale / 24.0);
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The sign of a document to print or open (a PDF), U+2399: the font draws
// it in hairlines too faint to read on a card, so it is drawn as a page
// with its corner folded and two lines of text, its strokes a little wider
// than the line icons' (at 18 px in a card's button it still reaches its
// colour along its lines).
const QString kDocumentSign = QStringLiteral("\u2399");

QIcon documentIcon(const QColor &color, int size)
{
    return drawnIcon(color, size, 2.5, [](QPainter &painter) {
        painter.drawPolygon(QPolygonF({QPointF(5, 2.5), QPointF(14, 2.5), QPointF(19.5, 8), QPointF(19.5, 21.5),
                                       QPointF(5, 21.5)}));
        painter.drawPolyline(QPolygonF({QPointF(14, 2.5), QPointF(14, 8), QPointF(19.5, 8)}));
        painter.drawLine(QPointF(8.5, 13), QPointF(16, 13));
        painter.drawLine(QPointF(8.5, 17.5), QPointF(16, 17.5));
    });
}

// A padlock: the system font has no glyph for it.
QIcon lockIcon(const QColor &color, int size)
{
    return drawnIcon(color, size, 2.0, [&color](QPainter &painter) {
        painter.drawArc(QRectF(8, 3, 8, 10), 0, 180 * 16);
        painter.drawLine(QPointF(8, 8), QPointF(8, 11));
        painter.drawLine(QPointF(16, 8), QPointF(16, 11));
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
    });
}

// Signs the font draws in hairlines, which on a coloured bar or square
// read as a faint smudge whatever their colour: the writing hand (a
// signature) and the empty and ticked boxes. Drawn here with their strokes
// thickened by a pen of their own colour, so they read as marks.
bool drawnInHairlines(const QString &glyph)
{
    return glyph == QStringLiteral("\u270D") || glyph == QStringLiteral("\u2610") || glyph == QStringLiteral("\u2611");
}

// The glyph in the font's drawing, in color, centred in a square of size
// (and of twice its pixels for sharp screens).
QIcon textIcon(const QString &glyph, const QColor &color, int size)
{
    const bool thicken = drawnInHairlines(glyph);
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(int(size * scale * 0.8));
        if (thicken) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addText(0, 0, font, glyph);
            const QRectF box = path.boundingRect();
            path.translate(pixmap.width() / 2.0 - box.center().x(), pixmap.height() / 2.0 - box.center().y());
            painter.setPen(QPen(color, size * scale / 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(color);
            painter.drawPath(path);
        } else {
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
        }
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon glyphIcon(const QString &glyph, const QColor &color, const QColor &checkedColor, int size)
{
    const QIcon off = glyphIcon(glyph, color, size);
    const QIcon on = glyphIcon(glyph, checkedColor, size);
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(off.pixmap(QSize(size, size), ratio), QIcon::Normal, QIcon::Off);
        icon.addPixmap(on.pixmap(QSize(size, size), ratio), QIcon::Normal, QIcon::On);
    }
    return icon;
}

QIcon glyphIcon(const QString &glyph, const QColor &color, int size)
{
    if (const std::optional<IconKind> kind = lineIconFor(glyph))
        return makeIcon(*kind, color, size);
    if (glyph == glyphs::kLock)
        return lockIcon(color, size);
    if (glyph == kDocumentSign)
        return documentIcon(color, size);
    return textIcon(glyph, color, size);
}

QToolButton *glyphToolButton(const QString &objectName, const QString &glyph, const QString &tip,
                             const QColor &color, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(glyphIcon(glyph, color, 22));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace zentrix
