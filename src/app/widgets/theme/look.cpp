#include "widgets/theme/look.h"

#include "services/contrast.h"

#include <QAbstractButton>
#include <QFrame>
#include <QProgressBar>
#include <QRect>
#include <QStyle>
#include <QTabWidget>
#include <QVariant>

namespace zentrix {

namespace {

// The selector of a widget's own rules: only the widget holding the
// property matches, never its children.
constexpr char kOwnerProperty[] = "lookOwner";
const QString kOwner = QStringLiteral("*[lookOwner=\"true\"]");
// The width of the ring a focused button draws as its border.
constexpr int kFocusRing = 2;

void setOwnSheet(QWidget *widget, const QString &sheet)
{
    widget->setProperty(kOwnerProperty, true);
    widget->setStyleSheet(sheet);
}

} // namespace

void setLookProperty(QWidget *widget, const char *name, const QVariant &value)
{
    widget->setProperty(name, value);
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

void setVariant(QWidget *widget, const char *name)
{
    if (qstrcmp(name, variant::kTitleBar) == 0 || qstrcmp(name, variant::kPageTabs) == 0)
        widget->setAttribute(Qt::WA_StyledBackground, true);
    setLookProperty(widget, "variant", QString::fromLatin1(name));
}

void placeCellEditor(QWidget *editor, const QRect &rect)
{
    QRect placed = rect;
    const int needed = editor->sizeHint().height();
    if (placed.height() < needed) {
        placed.setTop(rect.center().y() - needed / 2);
        placed.setHeight(needed);
    }
    editor->setGeometry(placed);
}

void setPickerEmpty(QWidget *picker, bool empty)
{
    if (picker->property("pickerEmpty").toBool() == empty && picker->property("pickerEmpty").isValid())
        return;
    setLookProperty(picker, "pickerEmpty", empty);
}

void setSurface(QWidget *widget, const Surface &surface)
{
    widget->setAttribute(Qt::WA_StyledBackground, true);
    const QString fill = surface.fill.isValid() ? AppTheme::css(surface.fill) : QStringLiteral("transparent");
    QString border = QStringLiteral("none");
    if (surface.border.isValid())
        border = QStringLiteral("1px solid %1").arg(AppTheme::css(surface.border));
    QString rule = QStringLiteral("background: %1; border-radius: %2px; padding: %3px;")
                       .arg(fill)
                       .arg(surface.radius)
                       .arg(surface.padding);
    if (surface.borderTopOnly)
        rule += QStringLiteral(" border: none; border-top: %1;").arg(border);
    else
        rule += QStringLiteral(" border: %1;").arg(border);
    if (surface.ink.isValid())
        rule += QStringLiteral(" color: %1;").arg(AppTheme::css(surface.ink));
    setOwnSheet(widget, QStringLiteral("%1 { %2 }").arg(kOwner, rule));
}

void setStateChip(QWidget *chip, const QColor &state, int radius, int padding)
{
    const AppTheme::InkOnFill shown = AppTheme::stateChip(state);
    setSurface(chip, Surface{shown.fill, {}, radius, padding, false, shown.ink});
}

void setButtonLook(QAbstractButton *button, const ButtonLook &given)
{
    // Light words on a fill they would not read on (white on the light
    // blue): the fill is deepened in its own hue, as a badge's is.
    ButtonLook look = given;
    const bool opaqueFill = look.fill.isValid() && look.fill.alpha() == 255;
    if (opaqueFill && contrastRatio(look.ink, Qt::black) > contrastRatio(look.fill, Qt::black))
        look.fill = AppTheme::readable(look.ink, look.fill).fill;
    // Under the mouse a little lighter, or darker where lighter would not
    // read.
    QColor hover = look.fill.lighter(108);
    if (opaqueFill && contrastRatio(look.ink, hover) < contrastRatio(look.ink, look.fill)
        && contrastRatio(look.ink, hover) < AppTheme::kMessageContrast)
        hover = look.fill.darker(108);
    // A focused button draws a ring as its border. A button without a
    // border of its own has a clear one as wide as the ring, so the ring
    // never narrows the label the button was measured for.
    const bool bordered = look.border.isValid();
    const QString border = bordered ? QStringLiteral("1px solid %1").arg(AppTheme::css(look.border))
                                    : QStringLiteral("%1px solid transparent").arg(kFocusRing);
    QString base = QStringLiteral("background: %1; color: %2; border: %3; border-radius: %4px; font-weight: %5;")
                       .arg(look.fill.isValid() ? AppTheme::css(look.fill) : QStringLiteral("transparent"),
                            AppTheme::css(look.ink), border, QString::number(look.radius),
                            look.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (look.fontSize > 0)
        base += QStringLiteral(" font-size: %1px;").arg(look.fontSize);
    if (look.minHeight > 0)
        base += QStringLiteral(" min-height: %1px;").arg(look.minHeight);
    if (look.minWidth >= 0)
        base += QStringLiteral(" min-width: %1px;").arg(look.minWidth);
    if (!look.padding.isEmpty())
        base += QStringLiteral(" padding: %1;").arg(look.padding);
    if (look.alignLeft)
        base += QStringLiteral(" text-align: left;");
    if (look.underline)
        base += QStringLiteral(" text-decoration: underline;");
    QString sheet = QStringLiteral("%1 { %2 }").arg(kOwner, base);
    if (look.fill.isValid() && look.fill.alpha() == 255)
        sheet += QStringLiteral(" %1:hover { background: %2; } %1:pressed { background: %3; }")
                     .arg(kOwner, AppTheme::css(hover), AppTheme::css(look.fill.darker(112)));
    else
        sheet += QStringLiteral(" %1:hover { background: %2; }").arg(kOwner, AppTheme::css(look.ink, 0.08));
    if (look.checkedFill.isValid() || look.checkedInk.isValid()) {
        const QColor checkedFill = look.checkedFill.isValid() ? look.checkedFill : look.fill;
        const QColor checkedInk = look.checkedInk.isValid() ? look.checkedInk : look.ink;
        const QColor checkedBorder = look.checkedBorder.isValid() ? look.checkedBorder : checkedFill;
        sheet += QStringLiteral(" %1:checked { background: %2; color: %3; border-color: %4; }")
                     .arg(kOwner, AppTheme::css(checkedFill), AppTheme::css(checkedInk), AppTheme::css(checkedBorder));
    }
    sheet += QStringLiteral(" %1:focus { border: %2px solid %3; }")
                 .arg(kOwner, QString::number(kFocusRing), AppTheme::css(AppTheme::focusHalo));
    sheet += QStringLiteral(" %1:disabled { background: %2; color: %3; border-color: %4; }")
                 .arg(kOwner,
                      look.disabledFill.isValid() ? AppTheme::css(look.disabledFill) : QStringLiteral("transparent"),
                      AppTheme::css(look.disabledInk),
                      bordered ? AppTheme::css(look.disabledInk) : QStringLiteral("transparent"));
    // A busy button's words ("Se lansează..." beside its indicator) read:
    // its grey is deepened in its hue under light words, as the fill is,
    // and dark words are deepened on it; a translucent grey is laid on the
    // surface first. Its indicator takes the words' colour (a disabled
    // button's text colour while it is busy).
    if (look.disabledFill.isValid() && look.disabledFill.alpha() > 0) {
        const AppTheme::InkOnFill busy = AppTheme::readable(look.disabledInk, look.disabledFill);
        sheet += QStringLiteral(" %1[%2=\"true\"]:disabled { background: %3; color: %4; }")
                     .arg(kOwner, QLatin1String(kBusyProperty), AppTheme::css(busy.fill), AppTheme::css(busy.ink));
    }
    setOwnSheet(button, sheet);
    // The keyboard's mark follows the shape the look draws (a square tile,
    // a rail's button), not a pill inside it.
    if ((bordered || (look.fill.isValid() && look.fill.alpha() > 0)) && !button->inherits("QCheckBox")
        && !button->inherits("QRadioButton"))
        button->setProperty("focusRingRadius", look.radius);
}

void setButtonFill(QAbstractButton *button, const QColor &fill, int radius, const QColor &ink)
{
    ButtonLook look;
    look.fill = fill;
    look.ink = ink;
    look.radius = radius;
    setButtonLook(button, look);
}

ButtonLook workingButtonLook(const QColor &fill)
{
    ButtonLook look;
    look.fill = fill;
    look.disabledFill = AppTheme::textFaint;
    look.disabledInk = AppTheme::onPrimary;
    return look;
}

void setButtonOutline(QAbstractButton *button, const QColor &ink, int radius)
{
    ButtonLook look;
    look.fill = AppTheme::surface;
    look.ink = ink;
    look.border = ink;
    look.radius = radius;
    look.disabledFill = AppTheme::surface;
    look.disabledInk = AppTheme::textFaint;
    setButtonLook(button, look);
}

void setBarColors(QProgressBar *bar, const QColor &track, const QColor &chunk, int radius)
{
    setOwnSheet(bar, QStringLiteral("%1 { background: %2; border: none; border-radius: %4px; }"
                                    " %1::chunk { background: %3; border-radius: %4px; }")
                         .arg(kOwner, AppTheme::css(track), AppTheme::css(chunk), QString::number(radius)));
}

void setTabBand(QTabWidget *tabs, const QColor &band)
{
    setVariant(tabs, variant::kPageTabs);
    if (band != AppTheme::primary)
        setOwnSheet(tabs, QStringLiteral("QTabBar { background: %1; } QTabBar::tab { background: %1; }")
                              .arg(AppTheme::css(band)));
}

QFrame *makeDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    setVariant(line, variant::kDivider);
    return line;
}

} // namespace zentrix
