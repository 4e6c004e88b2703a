#pragma once

#include <QColor>
#include <QString>

class QApplication;

namespace zentrix {

// The program's one look: Material-like, seeded with #1565C0, locale ro_RO.
// Every colour and text size a screen uses is one of the named tokens below.
class AppTheme {
public:
    // Brand and state colours.
    static constexpr QColor primary{0x15, 0x65, 0xC0};
    static constexpr QColor primaryDark{0x0D, 0x47, 0xA1};
    static constexpr QColor primaryLight{0x19, 0x76, 0xD2};
    static constexpr QColor accentBlue{0x21, 0x96, 0xF3};
    static constexpr QColor focusHalo{0x90, 0xCA, 0xF9};
    // The keyboard's mark (FocusRing): a dark band at a control's edge and a
    // white one inside it. Any colour reads at 3:1 against one of the two
    // (the dark one is deep enough for the blue bars and filled buttons), so
    // the mark reads on every fill and every ground.
    static constexpr QColor focusRingDark{0x0A, 0x10, 0x1C};
    static constexpr QColor focusRingLight{0xFF, 0xFF, 0xFF};
    static constexpr QColor background{0xF0, 0xF2, 0xF5};
    static constexpr QColor surface{0xFF, 0xFF, 0xFF};
    static constexpr QColor surfaceMuted{0xF5, 0xF5, 0xF5};
    static constexpr QColor surfaceSoft{0xFA, 0xFA, 0xFA};
    static constexpr QColor outline{0xE0, 0xE0, 0xE0};
    static constexpr QColor error{0xF4, 0x43, 0x36};
    static constexpr QColor errorHover{0xE5, 0x39, 0x35};
    static constexpr QColor errorStrong{0xD3, 0x2F, 0x2F};
    static constexpr QColor errorDark{0xB7, 0x1C, 0x1C};
    static constexpr QColor errorSoft{0xE5, 0x73, 0x73};
    static constexpr QColor errorSurface{0xFF, 0xEB, 0xEE};
    static constexpr QColor success{0x4C, 0xAF, 0x50};
    static constexpr QColor successStrong{0x38, 0x8E, 0x3C};
    // The green of words on white and on the green tint (4.5:1); the
    // green 700 above reads at 4.1:1 only.
    static constexpr QColor successDark{0x2E, 0x7D, 0x32};
    static constexpr QColor successSurface{0xE8, 0xF5, 0xE9};
    static constexpr QColor warning{0xFF, 0x98, 0x00};
    static constexpr QColor warningDark{0xF5, 0x7C, 0x00};
    static constexpr QColor warningSurface{0xFF, 0xF3, 0xE0};
    // The orange of a filled button under white words, deepened to 4.5:1
    // (white on the orange above reads at 2.9:1).
    static constexpr QColor warningFill{0xB5, 0x5C, 0x00};
    // A suspended contract's badge.
    static constexpr QColor amber{0xFF, 0xC1, 0x07};
    // The action of a message (its "OK"), on the message's dark background:
    // a light yellow that reads at 4.5:1 on every dark message colour.
    static constexpr QColor snackAction{0xFF, 0xFF, 0x8D};
    static constexpr QColor neutral{0x32, 0x32, 0x32};
    static constexpr QColor onPrimary{0xFF, 0xFF, 0xFF};
    static constexpr QColor shadow{0x00, 0x00, 0x00, 60};

    // Text colours, darkest first.
    static constexpr QColor textPrimary{0x21, 0x21, 0x21};
    static constexpr QColor textStrong{0x42, 0x42, 0x42};
    static constexpr QColor textLabel{0x61, 0x61, 0x61};
    // Secondary words read at 4.5:1 as drawn (small letters are drawn a
    // little lighter than their colour) on white, on the page and on the
    // light tints: deeper than the grey 600 (#757575), which reads at
    // 4.1:1 on the page.
    static constexpr QColor textSecondary{0x66, 0x66, 0x66};
    static constexpr QColor textMuted{0x9E, 0x9E, 0x9E};
    // The same grey for outlines and icons.
    static constexpr QColor grey = textMuted;

    // A dialog stands out from the page behind it: its own white surface
    // inside a frame that reads at least 3:1 against the page.
    // While a modal dialog shows, the window behind it lies under a dark
    // translucent layer, and the frame stays dark enough to read at 3:1
    // against the page dimmed so too.
    static constexpr QColor dialogSurface = surface;
    static constexpr QColor dialogFrame = textPrimary;
    static constexpr int dialogFrameWidth = 2;
    static constexpr QColor dialogScrim{0x00, 0x00, 0x00, 102};

    // Module colours: icon and card background.
    static constexpr QColor indigo{0x30, 0x3F, 0x9F};
    static constexpr QColor indigoSurface{0xE8, 0xEA, 0xF6};
    static constexpr QColor schoolAccount{0x3F, 0x51, 0xB5};
    static constexpr QColor purple{0x7B, 0x1F, 0xA2};
    static constexpr QColor purpleSurface{0xF3, 0xE5, 0xF5};
    static constexpr QColor aiBadge{0xCE, 0x93, 0xD8};
    // The badge's words read at 4.5:1 on it: the purple 900.
    static constexpr QColor aiBadgeText{0x4A, 0x14, 0x8C};
    static constexpr QColor teal{0x00, 0x79, 0x6B};
    static constexpr QColor tealDark{0x00, 0x69, 0x5C};
    // A notice that is neither a success nor an error (blue-grey).
    static constexpr QColor notice{0x60, 0x7D, 0x8B};
    // School levels of the record sheets: a light tint and a dark text of
    // green (primary school), blue (lower secondary), deep orange (upper
    // secondary) and grey (the combined document).
    static constexpr QColor levelPrimarSurface{0xE8, 0xF5, 0xE9};
    static constexpr QColor levelPrimarText{0x1B, 0x5E, 0x20};
    static constexpr QColor levelGimSurface{0xE3, 0xF2, 0xFD};
    static constexpr QColor levelGimText{0x0D, 0x47, 0xA1};
    static constexpr QColor levelLicSurface{0xFB, 0xE9, 0xE7};
    static constexpr QColor levelLicText{0xBF, 0x36, 0x0C};
    static constexpr QColor levelCombinatSurface{0xFA, 0xFA, 0xFA};
    static constexpr QColor levelCombinatText{0x21, 0x21, 0x21};
    static constexpr QColor tealSurface{0xE0, 0xF2, 0xF1};

    // Text sizes in pixels.
    static constexpr int fontBadge = 10;
    static constexpr int fontHint = 11;
    static constexpr int fontCaption = 12;
    static constexpr int fontBody = 13;
    static constexpr int fontBodyLarge = 14;
    static constexpr int fontTileTitle = 15;
    static constexpr int fontHeading = 16;
    static constexpr int fontAppBar = 17;
    static constexpr int fontDialogTitle = 18;
    static constexpr int fontTitle = 20;
    static constexpr int fontDisplaySmall = 22;
    static constexpr int fontDisplay = 24;
    static constexpr int fontDisplayLarge = 26;

    // A colour as a style-sheet value: "#rrggbb", or "rgba(r,g,b,a)" when
    // it is translucent.
    static QString css(const QColor &color);
    // color at alpha (0..1) as a style-sheet value.
    static QString css(const QColor &color, double alpha);
    // color at alpha (0..1).
    static QColor translucent(const QColor &color, double alpha);
    // "font-size: Npx;" with an optional colour and bold weight.
    static QString textStyle(int size, const QColor &color = QColor(), bool bold = false);

    // Containers and their "on" colours, and small chips on a card.
    static constexpr QColor primaryContainer{0xD6, 0xE3, 0xFF};
    static constexpr QColor onPrimaryContainer{0x00, 0x1B, 0x3E};
    static constexpr QColor errorContainer{0xFF, 0xDA, 0xD6};
    static constexpr QColor onErrorContainer{0xBA, 0x1A, 0x1A};
    static constexpr QColor errorLight{0xFF, 0xCD, 0xD2};
    static constexpr QColor successLight{0xC8, 0xE6, 0xC9};
    static constexpr QColor chip{0xE3, 0xE3, 0xE8};
    // The dot on an icon that something is set (a filter, for instance).
    static constexpr QColor badgeDot{0xFF, 0x52, 0x52};
    // Text on light surfaces that is there but out of the way ("—").
    static constexpr QColor textFaint{0xBD, 0xBD, 0xBD};
    // The main menu's tiles: the deep orange modules, and a tile that
    // cannot be clicked yet (background and its text).
    static constexpr QColor deepOrange{0xE6, 0x51, 0x00};
    static constexpr QColor deepOrangeAccent{0xFF, 0x57, 0x22};
    // The same deep orange deepened for words on white and the page, and
    // for white words on it.
    static constexpr QColor deepOrangeText{0xC1, 0x44, 0x00};
    // A blocked work's row in the works list.
    static constexpr QColor blockedRow{0x7B, 0x18, 0x18};
    static constexpr QColor tileDisabled{0xBD, 0xBD, 0xBD};
    // A switch's track while it is off: a control's part reads at 3:1 on
    // the white card and the page around it.
    static constexpr QColor switchTrackOff{0x85, 0x85, 0x85};
    // A day a calendar cannot give (before the first, after the last): a
    // lighter ink than the days it can, still legible (3:1 on the page).
    static constexpr QColor dayUnavailable{0x80, 0x80, 0x80};
    // A button's hover on the blue bar under its white words: a shade of
    // the bar, so the words keep reading at 4.5:1.
    static constexpr QColor barHoverShade{0x00, 0x00, 0x00, 38};
    static constexpr QColor onTileDisabled{0xEE, 0xEE, 0xEE};
    // The layer over a page while a long request runs (black at 35 %).
    static constexpr QColor scrim{0x00, 0x00, 0x00, 89};

    // The class master's tabs: header bands, progress bars and avatars.
    static constexpr QColor warningDeep{0xEF, 0x6C, 0x00};
    static constexpr QColor warningLight{0xFF, 0xE0, 0xB2};
    // Orange text that reads on white, the page and the orange tints.
    static constexpr QColor warningText{0xA8, 0x43, 0x00};
    static constexpr QColor errorDeep{0xC6, 0x28, 0x28};
    static constexpr QColor tealBar{0x00, 0x89, 0x7B};
    static constexpr QColor tealTrack{0xB2, 0xDF, 0xDB};
    static constexpr QColor brown{0x5D, 0x40, 0x37};
    static constexpr QColor brownSurface{0xEF, 0xEB, 0xE9};
    static constexpr QColor brownBar{0x8D, 0x6E, 0x63};
    static constexpr QColor brownTrack{0xD7, 0xCC, 0xC8};
    static constexpr QColor deepPurple{0x67, 0x3A, 0xB7};
    static constexpr QColor deepPurpleSurface{0xED, 0xE7, 0xF6};
    static constexpr QColor deepPurpleBorder{0xB3, 0x9D, 0xDB};
    static constexpr QColor deepPurpleStrong{0x51, 0x2D, 0xA8};
    static constexpr QColor deepPurpleDark{0x31, 0x1B, 0x92};
    static constexpr QColor successBorder{0xA5, 0xD6, 0xA7};
    static constexpr QColor successDeep{0x1B, 0x5E, 0x20};
    static constexpr QColor indigoLight{0xC5, 0xCA, 0xE9};
    static constexpr QColor indigoDeep{0x28, 0x35, 0x93};
    // An icon lit on a dark bar (a signature applied).
    static constexpr QColor greenAccent{0x69, 0xF0, 0xAE};

    // The square a menu draws under the icon of a chosen entry: a light
    // blue, so that the icon's mark stands out of it.
    static constexpr QColor menuChosen = primaryContainer;

    // Thin borders in a brand colour: blue at 30 % and 20 %, green at 50 %.
    static constexpr QColor primaryBorder{0x15, 0x65, 0xC0, 77};
    static constexpr QColor primaryBorderFaint{0x15, 0x65, 0xC0, 51};
    static constexpr QColor successBorderHalf{0x2E, 0x7D, 0x32, 128};
    // Translucent white on a coloured panel (the AI panel's choices).
    static constexpr QColor onPrimaryVeil{0xFF, 0xFF, 0xFF, 38};
    static constexpr QColor onPrimaryFaded{0xFF, 0xFF, 0xFF, 153};
    // Question types of the questionnaire editor, and the marks of its
    // options (a correct answer, a free-text answer).
    static constexpr QColor questionRadio{0x21, 0x96, 0xF3};
    static constexpr QColor questionCheckbox{0x9C, 0x27, 0xB0};
    static constexpr QColor questionRadioText{0x00, 0x96, 0x88};
    static constexpr QColor questionText{0xFF, 0x98, 0x00};
    static constexpr QColor questionNumeric{0x79, 0x55, 0x48};
    static constexpr QColor scoreLow{0xEF, 0x53, 0x50};
    static constexpr QColor scoreFair{0xFF, 0xA7, 0x26};
    static constexpr QColor scoreGood{0x7C, 0xB3, 0x42};
    static constexpr QColor scoreHigh{0x43, 0xA0, 0x47};
    static constexpr QColor optionCorrectBorder{0x66, 0xBB, 0x6A};
    static constexpr QColor optionIdle{0xEE, 0xEE, 0xEE};
    static constexpr QColor optionText{0x26, 0xA6, 0x9A};
    // The forum: the light blue of an open topic's mark and of the topic
    // card, and the amber notice of a new topic (background, border, icon,
    // and its text, darker than the amber 900 for contrast on the amber 50).
    static constexpr QColor blueLight{0xBB, 0xDE, 0xFB};
    static constexpr QColor blueSurface{0xE3, 0xF2, 0xFD};
    static constexpr QColor amberSurface{0xFF, 0xF8, 0xE1};
    static constexpr QColor amberBorder{0xFF, 0xE0, 0x82};
    static constexpr QColor amberIcon{0xFF, 0x8F, 0x00};
    static constexpr QColor amberText{0x8A, 0x4B, 0x00};

    // Material hues that tell kinds of documents apart (the SCIM
    // catalogue's document types), besides the brand and state colours.
    static constexpr QColor hueIndigo{0x3F, 0x51, 0xB5};
    static constexpr QColor huePink{0xE9, 0x1E, 0x63};
    static constexpr QColor hueCyan{0x00, 0xBC, 0xD4};
    static constexpr QColor hueAmber{0xFF, 0xC1, 0x07};
    static constexpr QColor hueBrown{0x79, 0x55, 0x48};
    static constexpr QColor huePurple{0x9C, 0x27, 0xB0};
    static constexpr QColor hueTeal{0x00, 0x96, 0x88};

    // How a message (a snack bar) is drawn: its background, its text and
    // its action's text, each text at a contrast of at least 4.5:1.
    struct MessageColors {
        QColor background;
        QColor ink;
        QColor action;
    };
    // The colours of a message that screens name by its meaning: red for
    // errors, green for successes, orange for warnings, dark grey for
    // news. A colour light text does not read on is drawn in a shade of it
    // that it reads on (the error red on errorStrong, the success green on
    // successDark, both with white text); a colour dark text reads on
    // (the orange) keeps it, with dark text and action.
    static MessageColors messageColors(const QColor &color);
    // The least contrast of a message's text on its background.
    static constexpr double kMessageContrast = 4.5;
    // The least contrast of an icon on what it is drawn on.
    static constexpr double kIconContrast = 3.0;

    // Text (or an icon) of colour ink on fill, as drawn: a translucent fill
    // is laid on `under` first. Where the pair reads at `least` it stays;
    // else the same hues are deepened until it does: light ink darkens the
    // fill (white on a status colour), dark ink darkens itself (a status
    // colour on its light tint or on white). The fill answered is opaque.
    struct InkOnFill {
        QColor fill;
        QColor ink;
    };
    static InkOnFill readable(const QColor &ink, const QColor &fill, double least = kMessageContrast,
                              const QColor &under = surface);
    // An opaque colour: color laid on under.
    static QColor laidOn(const QColor &color, const QColor &under);
    // A chip of white words on a state colour (the previews' "Ciornă" on
    // the orange, "Salvat" on the green), as drawn: the colour's own hue,
    // deepened until the words read at kMessageContrast.
    static InkOnFill stateChip(const QColor &state);

    // Palette, style sheet, default locale, Romanian texts of Qt's own
    // dialogs and font for the whole program: its look only. The program
    // starts its widgets with startWidgets (widgets/behaviour/start_up.h),
    // which gives this look among what it installs.
    static void applyLook(QApplication &app);
    // The Romanian texts of standard dialogs and buttons (Qt's catalogue
    // when the system has one, else the program's); installed once.
    static void installTranslations(QApplication &app);
    static QString styleSheet();
};

} // namespace zentrix
