#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QString>

class QAbstractButton;
class QPushButton;

namespace zentrix {

// The colours of a chip: checked, it takes fill and ink; unchecked, it is
// white with idleInk text and an idleBorder outline.
struct ChipColors {
    QColor fill = AppTheme::primaryContainer;
    QColor ink = AppTheme::onPrimaryContainer;
    QColor idleInk = AppTheme::textStrong;
    QColor idleBorder = AppTheme::outline;
    int radius = 15;
    int fontSize = 0; // 0 keeps the theme's size

    // Checked: filled with fill, white text (a level or type chip).
    static ChipColors filled(const QColor &fill, int radius = 15)
    {
        ChipColors colors;
        colors.fill = fill;
        colors.ink = AppTheme::onPrimary;
        colors.radius = radius;
        return colors;
    }
};

// A checkable rounded chip of a filter row; checked, it takes fill and ink.
QPushButton *filterChip(const QString &text, const QString &objectName, bool selected = false,
                        const QColor &fill = AppTheme::primaryContainer,
                        const QColor &ink = AppTheme::onPrimaryContainer);
QPushButton *filterChip(const QString &text, const QString &objectName, bool selected, const ChipColors &colors);

// Gives a button (a chip that is also a hold button, for instance) the
// chip's look: its own height and width, never the filled button's.
void setChipLook(QAbstractButton *button, const ChipColors &colors = {});

} // namespace zentrix
