#pragma once

#include <QColor>

namespace zentrix {

// The colours of the satisfaction survey's exports, beside the theme's.
struct SurveyTheme {
    // The workbook ("Export Excel centralizator").
    static constexpr QColor excel{0x00, 0x96, 0x88};
    // The AI report ("Raport psihopedagogic AI").
    static constexpr QColor raport{0x67, 0x3A, 0xB7};
};

} // namespace zentrix
