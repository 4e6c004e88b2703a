#pragma once

#include "widgets/theme/theme.h"

#include <QColor>
#include <QVariant>

class QAbstractButton;
class QFrame;
class QProgressBar;
class QRect;
class QTabWidget;
class QWidget;

namespace zentrix {

// The named looks of the program's style sheet (AppTheme::styleSheet). A
// widget takes one through its dynamic property "variant"; the look itself
// is written once, in the theme. Screens never write a style sheet.
namespace variant {
// Buttons.
inline constexpr char kOutlined[] = "outlined";   // white, blue text and border
inline constexpr char kDanger[] = "danger";       // filled red
inline constexpr char kSuccess[] = "success";     // filled green
inline constexpr char kTeal[] = "teal";           // filled teal (the staff synchronisation)
inline constexpr char kWarning[] = "warning";     // filled orange
inline constexpr char kTonal[] = "tonal";         // light blue container, dark blue text
inline constexpr char kFab[] = "fab";             // the floating "add" button: taller, rounder
inline constexpr char kRound[] = "round";         // a round icon button (send)
inline constexpr char kLink[] = "link";           // underlined blue text, no frame
inline constexpr char kDangerText[] = "dangerText"; // red text, no frame ("Șterge")
inline constexpr char kPicker[] = "picker";       // a date or value shown as a field, text to the left
inline constexpr char kIcon[] = "icon";           // a frameless tool button
// Frames and other widgets.
inline constexpr char kDivider[] = "divider";     // a thin grey line (QFrame::HLine/VLine)
inline constexpr char kPageTabs[] = "pageTabs";   // a blue tab band across the page (QTabWidget)
inline constexpr char kTitleBar[] = "titleBar";   // a coloured band with white text (title rows)
inline constexpr char kRoundField[] = "roundField"; // a rounded text field (chat input)
inline constexpr char kPlainText[] = "plainText"; // a read-only text box without a frame
inline constexpr char kCellEditor[] = "cellEditor"; // the editor inside a grid cell: no frame, the cell draws it
inline constexpr char kAiPanel[] = "aiPanel";     // purple to indigo panel, white labels
} // namespace variant

// Gives widget the named look (and polishes it again when it is shown).
void setVariant(QWidget *widget, const char *name);

// Sets a property the theme's looks select on, and polishes widget again
// when it is shown so its look follows.
void setLookProperty(QWidget *widget, const char *name, const QVariant &value);

// Places the editor an item view opens over a row or cell at rect, never
// lower than its text needs (its size hint): a row lower than that keeps
// the editor centred on it, so letters' tails and diacritics below the
// line ("ș", "ț", "g") show whole.
void placeCellEditor(QWidget *editor, const QRect &rect);

// Whether a picker (variant::kPicker) shows its placeholder, drawn in grey
// ("Alege data"), rather than a chosen value.
void setPickerEmpty(QWidget *picker, bool empty);

// A filled area of one colour: background, an optional border all round
// (or only on top, for footers and input bars), corner radius and inner
// padding. Only the widget itself takes it, never its children.
struct Surface {
    QColor fill;
    QColor border = {};
    int radius = 0;
    int padding = 0;
    bool borderTopOnly = false;
    QColor ink = {}; // the text colour of a label; invalid leaves it alone
};
void setSurface(QWidget *widget, const Surface &surface);
// A small chip of white words on a state colour (AppTheme::stateChip: the
// colour's hue, deep enough for the words to read), with the corner radius
// and padding given.
void setStateChip(QWidget *chip, const QColor &state, int radius, int padding);

// A button drawn in colours of the theme: fill, ink (text), an optional
// border, corner radius; while checked (a chip, a segment) checkedFill,
// checkedInk and checkedBorder; while disabled disabledFill and disabledInk. fontSize 0
// keeps the theme's size; minHeight 0 keeps the theme's height.
struct ButtonLook {
    QColor fill;
    QColor ink = AppTheme::onPrimary;
    QColor border = {};
    int radius = 6;
    QColor checkedFill = {};
    QColor checkedInk = {};
    QColor disabledFill = AppTheme::outline;
    QColor disabledInk = AppTheme::textMuted;
    int fontSize = 0;
    bool bold = true;
    int minHeight = 0;
    int minWidth = -1; // -1 keeps the theme's minimum width
    QString padding = {}; // e.g. "6px 14px"; empty keeps the theme's
    bool alignLeft = false; // text at the left (a value shown as a field)
    bool underline = false; // a link
    QColor checkedBorder = {}; // invalid: the checked fill
};
void setButtonLook(QAbstractButton *button, const ButtonLook &look);

// The property a busy button carries (setButtonBusy): its look's disabled
// grey is deepened under its words while it is set.
inline constexpr char kBusyProperty[] = "zentrixButtonBusy";

// A filled button in one of the theme's colours (a module's tile, a
// register's action): fill, white text (or ink, on a light fill), lighter
// under the mouse, grey while disabled.
void setButtonFill(QAbstractButton *button, const QColor &fill, int radius = 6,
                   const QColor &ink = AppTheme::onPrimary);

// The look of a filled button that shows its work (setButtonBusy): white
// words on fill, and while disabled white words on the faint grey, which is
// deepened under them while it is busy.
ButtonLook workingButtonLook(const QColor &fill);

// An outlined button in one colour: white background, text and border in
// ink, faint while disabled.
void setButtonOutline(QAbstractButton *button, const QColor &ink, int radius = 6);

// A thin progress bar: track and chunk colours, rounded.
void setBarColors(QProgressBar *bar, const QColor &track, const QColor &chunk, int radius = 3);

// The tab band of a page in one colour (white icons and text on it).
void setTabBand(QTabWidget *tabs, const QColor &band = AppTheme::primary);

// A horizontal rule in the outline grey.
QFrame *makeDivider(QWidget *parent);

} // namespace zentrix
