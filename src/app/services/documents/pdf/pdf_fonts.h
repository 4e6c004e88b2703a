#pragma once

#include "services/documents/pdf/pdf_style.h"

#include <QFont>

class QPaintDevice;

namespace zentrix::pdf {

// The fonts of every document: Roboto and Noto Sans, regular and bold, and
// the marks of Noto Sans Symbols 2, from the program's resources (nothing is fetched or taken from the
// system). Registered with the font database on first use.
class Fonts {
public:
    // Whether all five faces were loaded from the resources.
    static bool available();
    // The font of a style for measureDevice(), where one pixel is one
    // point, as on the PDF writer's pages. Text laid out with it
    // (QTextLayout) paints at that size on any device.
    static QFont font(const TextStyle &style);
    static QPaintDevice *measureDevice();

    // The face's own vertical metrics (its "hhea" table) for a style, in
    // points: a line of text is ascent + descent high, its baseline ascent
    // below its top.
    struct LineMetrics {
        qreal ascent = 0;
        qreal descent = 0;
        qreal height() const { return ascent + descent; }
    };
    static LineMetrics lineMetrics(const TextStyle &style);
};

} // namespace zentrix::pdf
