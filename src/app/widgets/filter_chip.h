#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QString>

class QPushButton;

namespace zentrix {

// A checkable rounded chip of a filter row; checked, it takes fill and ink.
QPushButton *filterChip(const QString &text, const QString &objectName, bool selected = false,
                        const QColor &fill = AppTheme::primaryContainer,
                        const QColor &ink = AppTheme::onPrimaryContainer);

} // namespace zentrix
