#pragma once

#include "services/documents/pdf/pdf_element.h"
#include "services/documents/pdf/pdf_style.h"

#include <QString>

namespace zentrix::pdf {

// A row of `count` square boxes side by side (the CNP and C.I.F. rows):
// box i shows character i of the text, with spaces trimmed, or nothing when
// the text is shorter; characters past `count` are not shown.
class DigitBoxes : public Element {
public:
    DigitBoxes(QString characters, int count, qreal boxSize, TextStyle style, Stroke border = {0.5, Qt::black});

    QSizeF measure(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    // What box i shows.
    QString boxText(int index) const;
    int count() const { return m_count; }

private:
    QString m_characters;
    int m_count;
    qreal m_boxSize;
    TextStyle m_style;
    Stroke m_border;
};

Node digitBoxes(const QString &characters, int count, qreal boxSize, const TextStyle &style);

} // namespace zentrix::pdf
