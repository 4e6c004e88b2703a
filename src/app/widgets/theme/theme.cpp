#include "widgets/theme/theme.h"

#include "services/contrast.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

#include <utility>

namespace zentrix {

namespace {

// Qt's Fusion, but for the edge of a check box's box and of a radio
// button's circle (in a form, in a list's row, in a card): Fusion draws it
// in a faint grey taken from the window's colour (1.9:1 on white), the only
// sign of a box not ticked. Here it is the theme's grey, deepened in its hue
// until it reads at 3:1 on the window and on the box's own fill. A box that
// cannot be chosen keeps Fusion's faint edge, and one the keyboard is on its
// highlighted edge.
//
// Space runs a menu's entry as Return does (Fusion's menus take only
// Return): a tick in a menu answers Space as a check box does.
class ThemeStyle : public QProxyStyle {
public:
    ThemeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_SpaceActivatesItem)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
            return;
        const bool keyboard =
            option->state.testFlag(State_HasFocus) && option->state.testFlag(State_KeyboardFocusChange);
        if (!option->state.testFlag(State_Enabled) || keyboard)
            return;
        const QColor onWindow =
            AppTheme::readable(AppTheme::grey, option->palette.window().color(), AppTheme::kIconContrast).ink;
        const QColor edge = AppTheme::readable(onWindow, option->palette.base().color(), AppTheme::kIconContrast).ink;
        // Over Fusion's edge, in its place: the box's outermost pixels, the
        // circle's outline.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(edge, 1));
        const QRect rect = option->rect;
        if (element == PE_IndicatorCheckBox) {
            painter->translate(0.5, 0.5);
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        } else {
            const qreal radius = (rect.width() + (rect.width() + 1) % 2) / 2.0 - 1;
            painter->drawEllipse(QPointF(rect.center() + QPoint(1, 1)), radius, radius);
        }
        painter->restore();
    }
};

} // namespace

QString AppTheme::css(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name();
    return css(color, color.alphaF());
}

QString AppTheme::css(const QColor &color, double alpha)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(alpha, 'g', 3));
}

QColor AppTheme::translucent(const QColor &color, double alpha)
{
    QColor c = color;
    c.setAlphaF(float(alpha));
    return c;
}

QString AppTheme::textStyle(int size, const QColor &color, bool bold)
{
    QString style = QStringLiteral("font-size: %1px;").arg(size);
    if (color.isValid())
        style += QStringLiteral(" color: %1;").arg(css(color));
    if (bold)
        style += QStringLiteral(" font-weight: bold;");
    return style;
}

AppTheme::MessageColors AppTheme::messageColors(const QColor &color)
{
    // The state colours whose light text falls short, and the darker shade
    // of the same hue a message of theirs is drawn on.
    static constexpr std::pair<QColor, QColor> kReadableShades[] = {
        {error, errorStrong},
        {success, successDark},
    };
    QColor background = color.toRgb();
    background.setAlpha(255);
    for (const auto &[named, readable] : kReadableShades)
        if (background == named)
            background = readable;
    const auto reads = [](const QColor &ink, const QColor &on) { return contrastRatio(ink, on) >= kMessageContrast; };
    if (reads(onPrimary, background) && reads(snackAction, background))
        return {background, onPrimary, snackAction};
    if (reads(textPrimary, background))
        return {background, textPrimary, textPrimary};
    // Any other colour: its own hue, darkened until light text reads on it.
    while (!(reads(onPrimary, background) && reads(snackAction, background)))
        background = background.darker(110);
    return {background, onPrimary, snackAction};
}

QColor AppTheme::laidOn(const QColor &color, const QColor &under)
{
    const QColor top = color.toRgb();
    const QColor bottom = under.toRgb();
    const double a = top.alphaF();
    const auto mix = [a](double t, double b) { return t * a + b * (1.0 - a); };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())));
}

AppTheme::InkOnFill AppTheme::readable(const QColor &ink, const QColor &fill, double least, const QColor &under)
{
    InkOnFill pair{laidOn(fill, laidOn(under, surface)), laidOn(ink, laidOn(fill, laidOn(under, surface)))};
    const auto luminance = [](const QColor &c) { return contrastRatio(c, QColor(0, 0, 0)); };
    const bool lightInk = luminance(pair.ink) > luminance(pair.fill);
    // Each step takes a tenth of the light away; black on anything reads,
    // and white reads on any colour dark enough, so this ends. The aim is a
    // little above the least: a translucent fill is blended in 8-bit steps
    // when drawn, which may cost the pair a hundredth of its ratio.
    const double aim = least + 0.1;
    for (int step = 0; step < 64 && contrastRatio(pair.ink, pair.fill) < aim; ++step) {
        if (lightInk)
            pair.fill = pair.fill.darker(110);
        else
            pair.ink = pair.ink.darker(110);
    }
    return pair;
}

AppTheme::InkOnFill AppTheme::stateChip(const QColor &state)
{
    return readable(onPrimary, state);
}

QString AppTheme::styleSheet()
{
    // Buttons get their size from their padding, never from a min-height or
    // min-width (which would override what a screen asks for with
    // setFixedSize or setMinimumHeight); a dialog's filled button asks for
    // its 120 pixels itself (makeFilledButton).
    // Named looks are chosen with the dynamic property "variant"
    // (widgets/theme/look.h); each is written here once.
    QString sheet = QStringLiteral(R"(
QMainWindow { background: @background; }
QDialog { background: @dialogSurface; border: @dialogFrameWidthpx solid @dialogFrame; }
QDialog QScrollArea, QDialog QScrollArea > QWidget#qt_scrollarea_viewport,
QDialog QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }
QWidget#appBar { background: @primary; }
QWidget#appBar QLabel { color: @onPrimary; }
QLabel#appBarTitle { font-size: 17px; font-weight: bold; }
QPushButton {
  background: @primary; color: @onPrimary; border: none; border-radius: 6px;
  padding: 12px 14px; font-size: 13px; font-weight: bold;
}
QPushButton:hover { background: @primaryLight; }
QPushButton:pressed { background: @primaryDark; }
QPushButton:disabled { background: @tileDisabled; color: @surfaceMuted; }
QPushButton[flat="true"], QPushButton[textButton="true"] {
  background: transparent; color: @primary; padding: 7px 12px;
}
QPushButton[segment="true"] {
  background: @surface; color: @primary; border: 1px solid @grey; border-radius: 0;
  font-size: 16px;
}
QPushButton[segment="true"]:checked { background: @primaryContainer; color: @onPrimaryContainer; }
QPushButton[flat="true"]:hover, QPushButton[textButton="true"]:hover { background: @primaryHover; }
QPushButton[textButton="true"]:disabled { background: transparent; color: @textMuted; }

QPushButton[variant="outlined"] { background: @surface; color: @primary; border: 1px solid @primary; }
QPushButton[variant="outlined"]:hover { background: @primaryHover; }
QPushButton[variant="outlined"]:disabled { color: @textMuted; border-color: @outline; background: @surface; }
QToolButton[variant="outlined"] { background: @surface; color: @primary; border: 1px solid @primary; border-radius: 4px;
  padding: 2px 8px; }
QToolButton[variant="outlined"]:hover { background: @primaryHover; }
QToolButton[variant="outlined"]:disabled { color: @textMuted; border-color: @outline; }
QPushButton[variant="danger"] { background: @errorStrong; }
QPushButton[variant="danger"]:hover { background: @errorHover; }
QPushButton[variant="danger"]:pressed { background: @errorDark; }
QPushButton[variant="success"] { background: @successDark; }
QPushButton[variant="success"]:hover { background: @successStrong; }
QPushButton[variant="teal"] { background: @teal; }
QPushButton[variant="teal"]:hover { background: @tealDark; }
QPushButton[variant="warning"] { background: @warningDark; }
QPushButton[variant="warning"]:hover { background: @warning; }
/* A filled look of its own still greys out while the button cannot be pressed. */
QPushButton[variant="danger"]:disabled, QPushButton[variant="success"]:disabled, QPushButton[variant="teal"]:disabled,
QPushButton[variant="warning"]:disabled { background: @tileDisabled; color: @surfaceMuted; }
/* A busy button's words ("Se salvează..." beside its indicator) read on a grey deepened in its hue. */
QPushButton[zentrixButtonBusy="true"]:disabled { background: @busyDisabled; color: @surfaceMuted; }
QPushButton[variant="tonal"] { background: @primaryContainer; color: @onPrimaryContainer; }
QPushButton[variant="tonal"]:hover { background: @focusHalo; }
QPushButton[variant="fab"] { border-radius: 16px; padding: 16px 20px; }
QPushButton[variant="round"] { background: @accentBlue; border-radius: 18px; min-width: 36px; max-width: 36px; min-height: 36px; max-height: 36px; padding: 0; }
QPushButton[variant="link"] { background: transparent; color: @primary; text-decoration: underline; padding: 2px 0; text-align: left; font-weight: normal; }
QPushButton[variant="dangerText"] { background: transparent; color: @errorStrong; padding: 7px 12px; }
QPushButton[variant="dangerText"]:hover { background: @errorHoverSoft; }
QPushButton[variant="picker"] {
  background: @surface; color: @textPrimary; border: 1px solid @grey; border-radius: 6px;
  padding: 8px 12px; text-align: left; font-weight: normal; font-size: 14px;
}
QPushButton[variant="picker"][pickerEmpty="true"] { color: @textSecondary; }
QPushButton[variant="picker"]:focus { border: 2px solid @primary; }
QPushButton[variant="picker"]:disabled { color: @textMuted; background: @surfaceMuted; }
QToolButton[variant="icon"] { border: none; background: transparent; padding: 4px; border-radius: 16px; }
QToolButton[variant="icon"]:hover { background: @primaryHover; }
/* The keyboard's mark on buttons and tabs is the theme's ring (FocusRing), not Qt's dotted frame inside the label. */
QPushButton, QToolButton, QTabBar { outline: none; }

QFrame[variant="divider"] { color: @outline; background: @outline; border: none; max-height: 1px; }
QTabWidget[variant="pageTabs"]::tab-bar { left: 0; }
QTabWidget[variant="pageTabs"] QTabBar { background: @primary; }
QWidget[variant="titleBar"] { background: @primary; }
QWidget[variant="titleBar"] QLabel { color: @onPrimary; }
QLineEdit[variant="roundField"] { border-radius: 16px; padding: 6px 12px; }
QPlainTextEdit[variant="plainText"] { background: transparent; border: none; }
QLineEdit[variant="cellEditor"], QComboBox[variant="cellEditor"] { border: none; border-radius: 0; padding: 0 4px; background: @surface; }
QLineEdit[variant="cellEditor"]:focus, QComboBox[variant="cellEditor"]:focus { border: none; padding: 0 4px; }
QFrame[variant="aiPanel"] { border-radius: 12px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 @purple, stop:1 @indigo); }
QFrame[variant="aiPanel"] QLabel { color: @onPrimary; }

QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit {
  background: @surface; border: 1px solid @grey; border-radius: 6px; padding: 8px 12px;
}
/* The focus border is a pixel wider and the padding a pixel narrower: a field keeps its size as the keyboard comes
   and goes (a field given the keyboard as its form shows did not grow past its place). */
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus { border: 2px solid @primary; padding: 7px 11px; }
QLineEdit[variant="roundField"]:focus { padding: 5px 11px; }
/* The date picker's year is written in the bar above the days, as tall as its buttons: a field's padding would cut
   its digits and squash its arrows to a line. */
QCalendarWidget QSpinBox { padding: 0 2px; border-radius: 3px; min-height: 20px; }
QCalendarWidget QSpinBox::up-button, QCalendarWidget QSpinBox::down-button { width: 16px; border: none; }
QCalendarWidget QSpinBox::up-arrow { image: url(:/assets/icons/spin_up_arrow.svg); width: 10px; height: 6px; }
QCalendarWidget QSpinBox::down-arrow { image: url(:/assets/icons/combo_arrow.svg); width: 10px; height: 6px; }
/* The open list of every drop-down: its options on white, the highlighted one white on blue (the combo's own
   background would otherwise fill the highlighted row under the highlight's white text). */
QComboBox { selection-background-color: @primary; selection-color: @onPrimary; }
QComboBox QAbstractItemView { background: @surface; color: @textPrimary; selection-background-color: @primary;
  selection-color: @onPrimary; }
QFrame[card="true"] { background: @surface; border-radius: 8px; }
QHeaderView::section {
  background: @primaryDark; color: @onPrimary; font-size: 12px; font-weight: bold; padding: 6px 12px; border: none;
}
QTableView, QTableWidget { background: @surface; font-size: 12px; color: @ink87;
  selection-background-color: @selection; selection-color: @ink87; gridline-color: @outline; }
QComboBox::drop-down { border: none; width: 28px; subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox::down-arrow { image: url(:/assets/icons/combo_arrow.svg); width: 12px; height: 8px; }
QDateTimeEdit::drop-down { border: none; background: transparent; width: 28px; subcontrol-origin: padding; subcontrol-position: center right; }
QDateTimeEdit::down-arrow { image: url(:/assets/icons/combo_arrow.svg); width: 12px; height: 8px; }
/* A time field ("Ora") is a field like the others, its hour or minute stepped by two arrows at its right end drawn
   as the drop-downs' arrow (upward for the upper one) on the field, a light tint under the one pointed at. */
QTimeEdit { background: @surface; border: 1px solid @grey; border-radius: 6px; padding: 8px 28px 8px 12px; }
QTimeEdit:focus { border: 2px solid @primary; }
QTimeEdit::up-button, QTimeEdit::down-button { subcontrol-origin: border; width: 24px; border: none;
  background: transparent; margin-right: 2px; }
QTimeEdit::up-button { subcontrol-position: top right; margin-top: 2px; border-top-right-radius: 5px; }
QTimeEdit::down-button { subcontrol-position: bottom right; margin-bottom: 2px; border-bottom-right-radius: 5px; }
QTimeEdit::up-button:hover, QTimeEdit::down-button:hover { background: @primaryHover; }
QTimeEdit::up-arrow { image: url(:/assets/icons/spin_up_arrow.svg); width: 10px; height: 6px; }
QTimeEdit::down-arrow { image: url(:/assets/icons/combo_arrow.svg); width: 10px; height: 6px; }
/* At the end of its range (the hour at 23 or 0, the minute at the field's last or first moment) the arrow that would
   step past it is drawn off, in the disabled grey, with no tint under the pointer. */
QTimeEdit::up-arrow:off { image: url(:/assets/icons/spin_up_arrow_off.svg); }
QTimeEdit::down-arrow:off { image: url(:/assets/icons/spin_down_arrow_off.svg); }
QTimeEdit::up-button:off:hover, QTimeEdit::down-button:off:hover { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle:vertical, QScrollBar::handle:horizontal { background: @tileDisabled; border-radius: 5px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: @grey; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QTabBar::tab { background: @primary; color: @onPrimary90; padding: 10px 18px; border: none; }
QTabBar::tab:selected { color: @onPrimary; border-bottom: 2px solid @onPrimary; }
)");
    const std::pair<const char *, QString> tokens[] = {
        {"@background", css(background)},
        {"@dialogSurface", css(dialogSurface)},
        {"@dialogFrameWidth", QString::number(dialogFrameWidth)},
        {"@dialogFrame", css(dialogFrame)},
        {"@primaryContainer", css(primaryContainer)},
        {"@primaryLight", css(primaryLight)},
        {"@primaryDark", css(primaryDark)},
        {"@primaryHover", css(primary, 0.08)},
        {"@primary", css(primary)},
        {"@onPrimaryContainer", css(onPrimaryContainer)},
        {"@onPrimary90", css(onPrimary, 0.9)},
        {"@onPrimary", css(onPrimary)},
        {"@tileDisabled", css(tileDisabled)},
        {"@busyDisabled", css(readable(surfaceMuted, tileDisabled).fill)},
        {"@surfaceMuted", css(surfaceMuted)},
        {"@surface", css(surface)},
        {"@grey", css(grey)},
        {"@outline", css(outline)},
        {"@errorStrong", css(errorStrong)},
        {"@errorHoverSoft", css(errorStrong, 0.08)},
        {"@errorHover", css(errorHover)},
        {"@errorDark", css(errorDark)},
        {"@successDark", css(successDark)},
        {"@successStrong", css(successStrong)},
        {"@tealDark", css(tealDark)},
        {"@teal", css(teal)},
        {"@warningDark", css(warningDark)},
        {"@warning", css(warning)},
        {"@focusHalo", css(focusHalo)},
        {"@accentBlue", css(accentBlue)},
        {"@purple", css(purple)},
        {"@indigo", css(indigo)},
        {"@textPrimary", css(textPrimary)},
        {"@textMuted", css(textMuted)},
        {"@textSecondary", css(textSecondary)},
        {"@ink87", css(QColor(0, 0, 0), 0.87)},
        {"@selection", css(primary, 0.15)},
    };
    for (const auto &[name, value] : tokens)
        sheet.replace(QLatin1String(name), value);
    return sheet;
}

void AppTheme::installTranslations(QApplication &app)
{
    // Once per program: Qt's own Romanian catalogue when the system has one,
    // else the program's (built in), for the texts of standard dialogs,
    // buttons and edit menus.
    if (app.findChild<QTranslator *>(QStringLiteral("zentrixQtTranslator")))
        return;
    auto *translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("zentrixQtTranslator"));
    const QLocale romanian(QLocale::Romanian, QLocale::Romania);
    if (!translator->load(romanian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && !translator->load(QStringLiteral(":/translations/qt_ro.qm"))) {
        delete translator;
        return;
    }
    QApplication::installTranslator(translator);
}

void AppTheme::applyLook(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    installTranslations(app);
    app.setStyle(new ThemeStyle);
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, onPrimary);
    palette.setColor(QPalette::Button, primary);
    palette.setColor(QPalette::ButtonText, onPrimary);
    palette.setColor(QPalette::Link, primary);
    // A field's placeholder reads at 4.5:1 (Qt's own is the text at half
    // strength, 4.0:1).
    palette.setColor(QPalette::PlaceholderText, textSecondary);
    app.setPalette(palette);
    // A menu draws the dot of its chosen entry (a month of the calendar's
    // menu) in the button text's colour: the buttons' white would leave it
    // on the entry the keyboard highlights only.
    QPalette menus = palette;
    menus.setColor(QPalette::ButtonText, textPrimary);
    // A chosen entry's icon lies on a square of the button colour: the
    // light blue, not the buttons' deep blue, that its mark reads on.
    menus.setColor(QPalette::Button, menuChosen);
    app.setPalette(menus, "QMenu");
    app.setStyleSheet(styleSheet());
}

} // namespace zentrix
