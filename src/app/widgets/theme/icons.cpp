#include "widgets/theme/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zentrix {

namespace {

// Draws on a 24 x 24 grid.
void draw(QPainter &p, IconKind kind, const QColor &color)
{
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case IconKind::arrowBack:
        p.drawLine(QPointF(19, 12), QPointF(5, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
        break;
    case IconKind::home:
        p.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(12, 4), QPointF(21, 12)}));
        p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(6, 20), QPointF(18, 20), QPointF(18, 10)}));
        p.drawRect(QRectF(10, 14, 4, 6));
        break;
    case IconKind::logout:
        p.drawPolyline(QPolygonF({QPointF(10, 4), QPointF(4, 4), QPointF(4, 20), QPointF(10, 20)}));
        p.drawLine(QPointF(9, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(16, 8), QPointF(20, 12), QPointF(16, 16)}));
        break;
    case IconKind::login:
        p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(20, 4), QPointF(20, 20), QPointF(14, 20)}));
        p.drawLine(QPointF(4, 12), QPointF(15, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 8), QPointF(15, 12), QPointF(11, 16)}));
        break;
    case IconKind::help:
    case IconKind::info:
    case IconKind::error: {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        if (kind == IconKind::help) {
            QPainterPath path;
            path.moveTo(9.2, 9.5);
            path.cubicTo(9.2, 6.2, 14.8, 6.2, 14.8, 9.5);
            path.cubicTo(14.8, 11.8, 12, 11.8, 12, 14);
            p.drawPath(path);
            p.drawPoint(QPointF(12, 17.2));
        } else if (kind == IconKind::info) {
            p.drawLine(QPointF(12, 11), QPointF(12, 17));
            p.drawPoint(QPointF(12, 7.5));
        } else {
            p.drawLine(QPointF(12, 7), QPointF(12, 13));
            p.drawPoint(QPointF(12, 16.5));
        }
        break;
    }
    case IconKind::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case IconKind::eye:
    case IconKind::eyeOff: {
        QPainterPath path;
        path.moveTo(2, 12);
        path.quadTo(12, 2, 22, 12);
        path.quadTo(12, 22, 2, 12);
        p.drawPath(path);
        p.drawEllipse(QRectF(9, 9, 6, 6));
        if (kind == IconKind::eyeOff)
            p.drawLine(QPointF(4, 4), QPointF(20, 20));
        break;
    }
    case IconKind::download:
        p.drawLine(QPointF(12, 3), QPointF(12, 15));
        p.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(12, 15), QPointF(17, 10)}));
        p.drawLine(QPointF(5, 20), QPointF(19, 20));
        break;
    case IconKind::update: {
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(19, 4), QPointF(19, 9), QPointF(14, 9)}));
        break;
    }
    case IconKind::school:
        p.drawPolyline(QPolygonF({QPointF(2, 9), QPointF(12, 4), QPointF(22, 9), QPointF(12, 14), QPointF(2, 9)}));
        p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(6, 16), QPointF(12, 19), QPointF(18, 16), QPointF(18, 11)}));
        break;
    case IconKind::teacher:
        p.drawEllipse(QRectF(8, 3, 8, 8));
        p.drawArc(QRectF(4, 13, 16, 14), 0, 180 * 16);
        p.drawLine(QPointF(17, 8), QPointF(22, 8));
        break;
    case IconKind::pupil:
        p.drawEllipse(QRectF(8, 4, 8, 8));
        p.drawArc(QRectF(4, 14, 16, 14), 0, 180 * 16);
        break;
    case IconKind::person: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(8, 3, 8, 8));
        QPainterPath body;
        body.moveTo(4, 21);
        body.cubicTo(4, 13.5, 20, 13.5, 20, 21);
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case IconKind::business:
        p.drawRect(QRectF(4, 4, 9, 17));
        p.drawRect(QRectF(13, 10, 7, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (const QPointF &at : {QPointF(6.5, 7), QPointF(6.5, 11), QPointF(6.5, 15), QPointF(15.5, 13),
                                  QPointF(15.5, 16.5)})
            p.drawRect(QRectF(at, QSizeF(2, 2)));
        break;
    case IconKind::globe:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawEllipse(QRectF(8, 3, 8, 18));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        break;
    case IconKind::search:
        p.drawEllipse(QRectF(4, 4, 12, 12));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case IconKind::folderOpen: {
        // The folder's back with its tab, and its front leaning open.
        p.drawPolyline(QPolygonF({QPointF(3, 18.5), QPointF(3, 5), QPointF(9, 5), QPointF(11, 7), QPointF(19, 7),
                                  QPointF(19, 10)}));
        QPainterPath front;
        front.moveTo(3, 18.5);
        front.lineTo(6, 10.5);
        front.lineTo(22, 10.5);
        front.lineTo(19, 18.5);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case IconKind::deleteOutline:
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawPolyline(QPolygonF({QPointF(9, 6.5), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20.5), QPointF(17, 20.5), QPointF(18, 6.5)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case IconKind::copy:
        p.drawRoundedRect(QRectF(9, 7, 11, 14), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(5, 3.5), QPointF(15.5, 3.5)}));
        break;
    case IconKind::brokenImage:
        // The frame's two halves, apart along the crack.
        p.drawPolyline(QPolygonF({QPointF(11, 3.5), QPointF(3.5, 3.5), QPointF(3.5, 20.5), QPointF(10, 20.5)}));
        p.drawPolyline(QPolygonF({QPointF(14, 3.5), QPointF(20.5, 3.5), QPointF(20.5, 20.5), QPointF(13, 20.5)}));
        // The crack, zigzag from top to bottom.
        p.drawPolyline(QPolygonF({QPointF(12.5, 2), QPointF(10.5, 8), QPointF(13.5, 12), QPointF(11, 17), QPointF(11.5, 22)}));
        // A hill on the left half, the sun on the right one.
        p.drawPolyline(QPolygonF({QPointF(3.5, 17), QPointF(7, 12.5), QPointF(10, 15.5)}));
        p.drawEllipse(QPointF(16.5, 8), 1.5, 1.5);
        break;
    case IconKind::edit:
        // The body with its point at the lower left, and the cap apart. Its
        // long slanted strokes are a little wider than the other icons'
        // lines: at 20 px a thinner one reaches its colour only in a few
        // pixels and the rest of it is a smudge.
        pen.setWidthF(2.5);
        p.setPen(pen);
        p.drawPolygon(QPolygonF({QPointF(3.5, 20.5), QPointF(3.5, 16.5), QPointF(14.5, 5.5), QPointF(18.5, 9.5),
                                 QPointF(7.5, 20.5)}));
        p.drawPolygon(QPolygonF({QPointF(16.5, 3.5), QPointF(17.5, 2.5), QPointF(21.5, 6.5), QPointF(20.5, 7.5)}));
        break;
    case IconKind::attach: {
        // Drawn upright, then turned a quarter of the way right: the long
        // outer loop, and the inner leg back inside it.
        p.translate(12, 12);
        p.rotate(45);
        p.translate(-12, -12);
        QPainterPath clip;
        clip.moveTo(16.5, 7);
        clip.lineTo(16.5, 16);
        clip.arcTo(QRectF(7.5, 11.5, 9, 9), 0, -180);
        clip.lineTo(7.5, 6);
        clip.arcTo(QRectF(7.5, 3.25, 5.5, 5.5), 180, -180);
        clip.lineTo(13, 15.5);
        p.drawPath(clip);
        break;
    }
    }
}

} // namespace

QPixmap makeIconPixmap(IconKind kind, const QColor &color, int size, qreal dpr)
{
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p, kind, color);
    return pixmap;
}

QIcon makeIcon(IconKind kind, const QColor &color, int size)
{
    QIcon icon;
    icon.addPixmap(makeIconPixmap(kind, color, size, 1.0));
    icon.addPixmap(makeIconPixmap(kind, color, size, 2.0));
    return icon;
}

QIcon progressCircleIcon(const QColor &color, int size, int step)
{
    QIcon icon;
    for (const qreal dpr : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap));
        const QRectF ring(1.5, 1.5, size - 3.0, size - 3.0);
        p.drawArc(ring, (90 - 45 * (step % 8)) * 16, -270 * 16);
        p.end();
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Disabled);
    }
    return icon;
}

} // namespace zentrix
