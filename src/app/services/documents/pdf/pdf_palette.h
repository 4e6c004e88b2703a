#pragma once

#include <QColor>

// The one palette of the program's PDF documents (record books, progress
// sheet, answer key, results, satisfaction report, secretariat papers):
// Material colours by hue and shade. A document names its colours from
// here, never as numbers of its own.
namespace zentrix::pdf::palette {

inline constexpr QColor kBlack{0x00, 0x00, 0x00};
inline constexpr QColor kWhite{0xFF, 0xFF, 0xFF};
// A card's soft shadow (black at 13 %).
inline constexpr QColor kShadow{0x00, 0x00, 0x00, 33};

inline constexpr QColor kBlue900{0x0D, 0x47, 0xA1};
inline constexpr QColor kBlue800{0x15, 0x65, 0xC0};
inline constexpr QColor kBlue700{0x19, 0x76, 0xD2};
inline constexpr QColor kBlue500{0x21, 0x96, 0xF3};
inline constexpr QColor kBlue400{0x42, 0xA5, 0xF5};
inline constexpr QColor kBlue300{0x64, 0xB5, 0xF6};
inline constexpr QColor kBlue200{0x90, 0xCA, 0xF9};
inline constexpr QColor kBlue50{0xE3, 0xF2, 0xFD};

inline constexpr QColor kRed900{0xB7, 0x1C, 0x1C};
inline constexpr QColor kRed800{0xC6, 0x28, 0x28};
inline constexpr QColor kRed600{0xE5, 0x39, 0x35};
inline constexpr QColor kRed500{0xF4, 0x43, 0x36};
inline constexpr QColor kRed300{0xE5, 0x73, 0x73};
inline constexpr QColor kRed100{0xFF, 0xCD, 0xD2};
inline constexpr QColor kRed50{0xFF, 0xEB, 0xEE};

inline constexpr QColor kGreen800{0x2E, 0x7D, 0x32};
inline constexpr QColor kGreen700{0x38, 0x8E, 0x3C};
inline constexpr QColor kGreen600{0x43, 0xA0, 0x47};
inline constexpr QColor kGreen500{0x4C, 0xAF, 0x50};
inline constexpr QColor kGreen300{0x81, 0xC7, 0x84};
inline constexpr QColor kGreen200{0xA5, 0xD6, 0xA7};
inline constexpr QColor kGreen100{0xC8, 0xE6, 0xC9};
inline constexpr QColor kLightGreen100{0xDC, 0xED, 0xC8};

inline constexpr QColor kTeal900{0x00, 0x4D, 0x40};
inline constexpr QColor kTeal700{0x00, 0x79, 0x6B};
inline constexpr QColor kTeal100{0xB2, 0xDF, 0xDB};
inline constexpr QColor kTeal50{0xE0, 0xF2, 0xF1};

inline constexpr QColor kPurple800{0x6A, 0x1B, 0x9A};
inline constexpr QColor kPurple50{0xF3, 0xE5, 0xF5};

inline constexpr QColor kOrange500{0xFF, 0x98, 0x00};
inline constexpr QColor kOrange300{0xFF, 0xB7, 0x4D};
inline constexpr QColor kOrange100{0xFF, 0xE0, 0xB2};
inline constexpr QColor kAmber500{0xFF, 0xC1, 0x07};
inline constexpr QColor kAmber300{0xFF, 0xD5, 0x4F};
inline constexpr QColor kYellow100{0xFF, 0xF9, 0xC4};

inline constexpr QColor kGrey600{0x75, 0x75, 0x75};
// Secondary words on a light tint: the screens' secondary grey, deeper
// than the grey 600, so small words read at 4.5:1 on the blue 50 (the
// grey 600 reads at 4:1 there).
inline constexpr QColor kGreySecondary{0x66, 0x66, 0x66};
inline constexpr QColor kGrey400{0xBD, 0xBD, 0xBD};
inline constexpr QColor kGrey500{0x9E, 0x9E, 0x9E};
inline constexpr QColor kGrey300{0xE0, 0xE0, 0xE0};
inline constexpr QColor kGrey200{0xEE, 0xEE, 0xEE};
inline constexpr QColor kGrey100{0xF5, 0xF5, 0xF5};
inline constexpr QColor kGrey50{0xFA, 0xFA, 0xFA};
inline constexpr QColor kBlueGrey900{0x26, 0x32, 0x38};
inline constexpr QColor kBlueGrey700{0x45, 0x5A, 0x64};
inline constexpr QColor kBlueGrey600{0x54, 0x6E, 0x7A};
inline constexpr QColor kBlueGrey300{0x90, 0xA4, 0xAE};
inline constexpr QColor kBlueGrey50{0xEC, 0xEF, 0xF1};

} // namespace zentrix::pdf::palette
