#pragma once

#include <QColor>

namespace zentrix {

// Colours of the contracts catalogue that the theme's palette does not hold
// (Material hues of the document categories, the catalogue's notice). Named
// here, beside the theme, so screens take them as tokens.
struct CatalogueHues {
    static constexpr QColor blueGrey{0x60, 0x7D, 0x8B};
    static constexpr QColor lime{0xCD, 0xDC, 0x39};
    static constexpr QColor lightBlue{0x03, 0xA9, 0xF4};
    static constexpr QColor redAccent{0xFF, 0x52, 0x52};
    // The notice: indigo 200 border, indigo 900 heading.
    static constexpr QColor indigoBorder{0x9F, 0xA8, 0xDA};
    static constexpr QColor indigoDarkest{0x1A, 0x23, 0x7E};
};

} // namespace zentrix
