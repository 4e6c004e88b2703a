#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace zentrix {

// The contrast ratio of two opaque colours (1 to 21), as the WCAG measures
// it from their relative luminance.
inline double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &color) {
        const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// color darkened in its own hue, a tenth of its light at a time, until it
// reads against other at least at `least`: a fill under white words (a
// badge, a chip, a disc), or coloured words on a light ground, deepened
// where the named colour falls short, on screen and in documents alike.
inline QColor deepenedToRead(const QColor &other, QColor color, double least)
{
    for (int step = 0; step < 64 && contrastRatio(other, color) < least; ++step)
        color = color.darker(110);
    return color;
}

} // namespace zentrix
