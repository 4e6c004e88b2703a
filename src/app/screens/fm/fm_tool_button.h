#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

namespace zentrix::fm {

// An icon button of the record-sheet toolbars and paging bars: the glyph
// in colour, the tip as its tool tip and accessible name.
QToolButton *toolButton(const QString &objectName, const QString &glyph, const QString &tip, QWidget *parent,
                        const QColor &color = AppTheme::primary);

} // namespace zentrix::fm
