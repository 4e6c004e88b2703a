#pragma once

#include "services/pdf/pdf_document.h"
#include "services/pdf/pdf_element.h"
#include "services/pdf/pdf_style.h"

#include <QColor>

// The look the pupil's record book and the progress sheet share: their
// palette, text set in one face for every weight, and the page footer.
namespace zentrix::pdf::report {

inline const QColor kDarkBlue{0x0D, 0x47, 0xA1};
inline const QColor kBlue{0x15, 0x65, 0xC0};
inline const QColor kLightBlue{0xE3, 0xF2, 0xFD};
inline const QColor kBlueBorder{0x90, 0xCA, 0xF9};
inline const QColor kDarkRed{0xB7, 0x1C, 0x1C};
inline const QColor kRed{0xC6, 0x28, 0x28};
inline const QColor kBrightRed{0xE5, 0x39, 0x35};
inline const QColor kGreen{0x38, 0x8E, 0x3C};
inline const QColor kDarkGreen{0x2E, 0x7D, 0x32};
inline const QColor kGreyText{0x75, 0x75, 0x75};
inline const QColor kPageGrey{0x9E, 0x9E, 0x9E};
inline const QColor kRule{0xE0, 0xE0, 0xE0};
inline const QColor kZebra{0xFA, 0xFA, 0xFA};
inline const QColor kTotal{0xEE, 0xEE, 0xEE};

// Text in the one face (bold drawn with the regular face).
TextStyle style(qreal size, bool bold = false, const QColor &color = Qt::black);
// "Pagina n / N", 8 pt grey, at the right, 8 pt under the body.
Node pageFooter(const PageInfo &info);
// The label over the count of a summary box.
Node summaryItem(const QString &label, int value, const QColor &color, qreal labelSize, qreal valueSize);

} // namespace zentrix::pdf::report
