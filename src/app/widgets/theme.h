#pragma once

#include <QColor>
#include <QString>

class QApplication;

namespace zentrix {

// The program's one look: Material-like, seeded with #1565C0, locale ro_RO.
class AppTheme {
public:
    static inline const QColor primary{0x15, 0x65, 0xC0};
    static inline const QColor primaryDark{0x0D, 0x47, 0xA1};
    static inline const QColor background{0xF0, 0xF2, 0xF5};
    static inline const QColor surface{0xFF, 0xFF, 0xFF};
    static inline const QColor grey{0x9E, 0x9E, 0x9E};
    static inline const QColor error{0xF4, 0x43, 0x36};
    static inline const QColor success{0x4C, 0xAF, 0x50};
    static inline const QColor warning{0xFF, 0x98, 0x00};

    // Palette, style sheet, default locale and font for the whole program.
    static void apply(QApplication &app);
    static QString styleSheet();
};

} // namespace zentrix
