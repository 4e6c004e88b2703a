#pragma once

#include "widgets/theme.h"

#include <QColor>
#include <QString>

namespace zentrix {

class PageBar;

// An icon before a bar's title, 8 pixels from it, drawn in ink (the bar's
// white by default; a tinted bar passes its own ink): a dialog's bar that
// shows what it holds. An empty glyph takes the icon away. The icon only
// draws; the title says what the bar is, so the accessibility tree leaves
// it out.
void setLeadingIcon(PageBar *bar, const QString &glyph, const QColor &ink = AppTheme::onPrimary);

} // namespace zentrix
