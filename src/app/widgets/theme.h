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

    // Containers and their "on" colours.
    static inline const QColor primaryContainer{0xD6, 0xE3, 0xFF};
    static inline const QColor onPrimaryContainer{0x00, 0x1B, 0x3E};
    static inline const QColor errorContainer{0xFF, 0xDA, 0xD6};
    static inline const QColor onErrorContainer{0xBA, 0x1A, 0x1A};
    static inline const QColor errorLight{0xFF, 0xCD, 0xD2};
    static inline const QColor successLight{0xC8, 0xE6, 0xC9};
    // The highest surface container: small chips on a card.
    static inline const QColor chip{0xE3, 0xE3, 0xE8};
    // Secondary blue (icons, averages from 7).
    static inline const QColor accent{0x21, 0x96, 0xF3};
    static inline const QColor errorText{0xD3, 0x2F, 0x2F};
    static inline const QColor errorSoft{0xE5, 0x73, 0x73};
    // The dot on an icon that something is set (a filter, for instance).
    static inline const QColor badgeDot{0xFF, 0x52, 0x52};

    // Texts and icons on light surfaces.
    static inline const QColor textSecondary{0x61, 0x61, 0x61};
    static inline const QColor textMuted{0x75, 0x75, 0x75};
    static inline const QColor textFaint{0xBD, 0xBD, 0xBD};
    static inline const QColor iconNeutral{0x42, 0x42, 0x42};

    // Card outline, and its colour under the mouse.
    static inline const QColor outline{0xE0, 0xE0, 0xE0};
    static inline const QColor outlineHover{0x90, 0xCA, 0xF9};

    // Font sizes, in pixels.
    static constexpr int fontCaption = 10;
    static constexpr int fontSmall = 12;
    static constexpr int fontBody = 13;
    static constexpr int fontLabel = 14;
    static constexpr int fontTitle = 15;
    static constexpr int fontLarge = 16;
    static constexpr int fontHeadline = 18;
    static constexpr int fontBadge = 20;

    // Palette, style sheet, default locale and font for the whole program.
    static void apply(QApplication &app);
    static QString styleSheet();
};

} // namespace zentrix
