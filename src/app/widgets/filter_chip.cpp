#include "widgets/filter_chip.h"

#include "widgets/look.h"

#include <QPushButton>

namespace zentrix {

void setChipLook(QAbstractButton *button, const ChipColors &colors)
{
    ButtonLook look;
    look.fill = AppTheme::surface;
    look.ink = colors.idleInk;
    look.border = colors.idleBorder;
    look.radius = colors.radius;
    look.checkedFill = colors.fill;
    look.checkedInk = colors.ink;
    look.disabledFill = AppTheme::surface;
    look.disabledInk = AppTheme::textFaint;
    look.fontSize = colors.fontSize;
    look.bold = false;
    // 2 × radius high: padding 6 and a 1-pixel border above and below.
    look.minHeight = 2 * colors.radius - 14;
    look.minWidth = 0;
    look.padding = QStringLiteral("6px 12px");
    setButtonLook(button, look);
}

QPushButton *filterChip(const QString &text, const QString &objectName, bool selected, const ChipColors &colors)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setCursor(Qt::PointingHandCursor);
    setChipLook(b, colors);
    return b;
}

QPushButton *filterChip(const QString &text, const QString &objectName, bool selected, const QColor &fill,
                        const QColor &ink)
{
    ChipColors colors;
    colors.fill = fill;
    colors.ink = ink;
    return filterChip(text, objectName, selected, colors);
}

} // namespace zentrix
