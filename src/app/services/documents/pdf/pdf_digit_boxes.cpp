#include "services/documents/pdf/pdf_digit_boxes.h"

#include "services/documents/pdf/pdf_text.h"

#include <QPainter>

namespace zentrix::pdf {

DigitBoxes::DigitBoxes(QString characters, int count, qreal boxSize, TextStyle style, Stroke border)
    : m_characters(std::move(characters))
    , m_count(std::max(0, count))
    , m_boxSize(boxSize)
    , m_style(style)
    , m_border(border)
{
}

QString DigitBoxes::boxText(int index) const
{
    if (index < 0 || index >= m_count || index >= m_characters.size())
        return {};
    return QString(m_characters.at(index)).trimmed();
}

QSizeF DigitBoxes::measure(qreal width) const
{
    return {std::min(width, m_boxSize * m_count), m_boxSize};
}

void DigitBoxes::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    QPen pen(m_border.color, m_border.width);
    for (int i = 0; i < m_count; ++i) {
        const QRectF boxRect(rect.left() + i * m_boxSize, rect.top(), m_boxSize, m_boxSize);
        const QString shown = boxText(i);
        if (!shown.isEmpty()) {
            const Node glyph = text(shown, m_style);
            const QSizeF size = glyph->measure(m_boxSize);
            glyph->paint(painter, QRectF(boxRect.center().x() - size.width() / 2,
                                         boxRect.center().y() - size.height() / 2, size.width(), size.height()));
        }
        if (m_border.visible()) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(boxRect);
        }
    }
    painter.restore();
}

Node digitBoxes(const QString &characters, int count, qreal boxSize, const TextStyle &style)
{
    return std::make_shared<DigitBoxes>(characters, count, boxSize, style);
}

} // namespace zentrix::pdf
