#include "services/pdf_report_style.h"

#include "services/pdf/pdf_layout.h"
#include "services/pdf/pdf_text.h"

namespace zentrix::pdf::report {

TextStyle style(qreal size, bool bold, const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.typeface = Typeface::RobotoOneFace;
    return s;
}

Node pageFooter(const PageInfo &info)
{
    return column({gap(8), text(pageLabel(info, QStringLiteral(" / ")), style(8, false, kPageGrey), Qt::AlignRight)});
}

Node summaryItem(const QString &label, int value, const QColor &color, qreal labelSize, qreal valueSize)
{
    return centredColumn({text(label, style(labelSize, false, kGreyText), Qt::AlignHCenter),
                          text(QString::number(value), style(valueSize, true, color), Qt::AlignHCenter)});
}

} // namespace zentrix::pdf::report
