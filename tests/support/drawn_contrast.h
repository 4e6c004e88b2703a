#pragma once

#include "services/contrast.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <algorithm>

namespace zentrix::testing {

// How many pixels of a picture show each colour.
inline QHash<QRgb, int> drawnColours(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

// The colour most of a picture shows (its background).
inline QColor mostDrawn(const QHash<QRgb, int> &counts)
{
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    return QColor(background);
}

inline QColor mostDrawn(const QImage &image)
{
    return mostDrawn(drawnColours(image));
}

// How well text reads in a picture of it, as drawn: the contrast ratio of
// the colour most of the picture shows (its background) against the pixel
// that stands out most from it (the solid core of the letters).
inline double drawnContrast(const QImage &image)
{
    const QHash<QRgb, int> counts = drawnColours(image);
    const QColor background = mostDrawn(counts);
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(background, QColor(it.key())));
    return best;
}

} // namespace zentrix::testing
