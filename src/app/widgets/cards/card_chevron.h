#pragma once

#include "widgets/cards/card_painter.h"
#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/theme.h"

#include <QPainter>
#include <QRect>

namespace zentrix {

// The width a card keeps at its right for a chevron of size and the space
// before it.
constexpr int chevronTrailingWidth(int size)
{
    return size + 12;
}

// Paints the chevron of an openable card at the right of trailing.
inline void paintTrailingChevron(QPainter *painter, const QRect &trailing, int size)
{
    const QRect chevron(trailing.right() + 1 - size, trailing.top(), size, trailing.height());
    card::paintGlyph(painter, chevron, glyphs::kChevron, AppTheme::textSecondary, size);
}

} // namespace zentrix
