#pragma once

// The keyboard's focus mark as drawn on a control: the pixels that change
// when the control takes the keyboard as by Tab, and whether they follow
// the control's outline.

#include "await.h"

#include "services/contrast.h"
#include "widgets/behaviour/focus_ring.h"

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zentrix::testing {

// The control as it shows in its window, without and with the keyboard on
// it (given as Tab gives it). The window must be shown.
struct DrawnMark {
    QImage plain;
    QImage marked;
};

inline DrawnMark drawnFocusMark(QWidget *control)
{
    QWidget *window = control->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // In sight, as Tab brings it.
    for (QWidget *above = control->parentWidget(); above; above = above->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(above))
            scroll->ensureWidgetVisible(control, 0, 0);
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    DrawnMark drawn;
    drawn.plain = window->grab(place).toImage();
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
    if (!waitUntil([control] { return control->hasFocus(); }))
        return {};
    drawn.marked = window->grab(place).toImage();
    return drawn;
}

// How far a pixel lies inside a rounded rectangle of w x h and corner
// radius r, from its outline.
inline double insideOutline(int x, int y, int w, int h, double r)
{
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = std::clamp(px, r, w - r);
    const double cy = std::clamp(py, r, h - r);
    if (cx != px && cy != py)
        return r - std::hypot(px - cx, py - cy);
    return std::min({px, py, w - px, h - py});
}

// What is wrong with a mark meant to run along the control's outline,
// rounded by radius: a changed pixel deeper inside than the mark's two
// bands (a pill drawn inside a square tile), a side the mark leaves out, a
// text's ink crossed.
inline QStringList markOffTheOutline(const DrawnMark &drawn, double radius)
{
    QStringList problems;
    if (drawn.plain.isNull() || drawn.marked.isNull())
        return {QStringLiteral("the control did not take the keyboard")};
    const int w = drawn.plain.width();
    const int h = drawn.plain.height();
    const double depth = 2 * FocusRing::band + 1.5;
    int deep = 0;
    QRect deepest;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (drawn.plain.pixel(x, y) != drawn.marked.pixel(x, y) && insideOutline(x, y, w, h, radius) > depth) {
                ++deep;
                deepest |= QRect(x, y, 1, 1);
            }
    if (deep > 0)
        problems << QStringLiteral("%1 pixels of the mark inside the outline (within %2,%3 %4x%5)")
                        .arg(deep).arg(deepest.x()).arg(deepest.y()).arg(deepest.width()).arg(deepest.height());
    // Each side's straight run, clear of the corners, is marked.
    const int r = int(std::ceil(radius)) + 2;
    const QList<std::pair<QString, QRect>> sides{{QStringLiteral("top"), QRect(r, 0, w - 2 * r, 2)},
                                                 {QStringLiteral("bottom"), QRect(r, h - 2, w - 2 * r, 2)},
                                                 {QStringLiteral("left"), QRect(0, r, 2, h - 2 * r)},
                                                 {QStringLiteral("right"), QRect(w - 2, r, 2, h - 2 * r)}};
    for (const auto &[side, strip] : sides) {
        int changed = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x)
                changed += drawn.plain.pixel(x, y) != drawn.marked.pixel(x, y) ? 1 : 0;
        if (changed < strip.width() * strip.height() * 9 / 10)
            problems << QStringLiteral("the %1 side is marked along %2 of %3 pixels")
                            .arg(side).arg(changed).arg(strip.width() * strip.height());
    }
    // The text and icon inside (what differs from the fill) keep every pixel.
    const QColor fill = drawn.plain.pixelColor(w / 2, depth + 1);
    QRect ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (insideOutline(x, y, w, h, radius) > depth && contrastRatio(drawn.plain.pixelColor(x, y), fill) >= 1.5)
                ink |= QRect(x, y, 1, 1);
    int crossed = 0;
    for (int y = ink.top(); ink.isValid() && y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            crossed += drawn.plain.pixel(x, y) != drawn.marked.pixel(x, y) ? 1 : 0;
    if (crossed > 0)
        problems << QStringLiteral("%1 pixels of the mark over the text").arg(crossed);
    return problems;
}

} // namespace zentrix::testing
