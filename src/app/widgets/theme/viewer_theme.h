#pragma once

#include <QColor>

namespace zentrix {

// The colours of the picture viewer, beside the theme's: its black page,
// its bar (black at 87 %), the broken-picture mark (white at 54 %) and the
// white progress indicator of a load (on a track of white at 24 %).
struct ViewerTheme {
    static constexpr QColor background{0x00, 0x00, 0x00};
    static constexpr QColor indicator{0xFF, 0xFF, 0xFF};
    static constexpr QColor indicatorTrack{0xFF, 0xFF, 0xFF, 61};
    static constexpr QColor bar{0x00, 0x00, 0x00, 222};
    static constexpr QColor mark{0xFF, 0xFF, 0xFF, 138};
};

} // namespace zentrix
