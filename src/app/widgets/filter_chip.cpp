#include "widgets/filter_chip.h"
#include "widgets/chip_clear.h"

#include "widgets/look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace zentrix {

namespace {

// The room a chip keeps at its right end for a clear button inside it, and
// that button's distance from the end.
constexpr int kClearRoom = 24;
constexpr int kClearMargin = 4;

void applyChipLook(QAbstractButton *button, const ChipColors &colors, int trailingRoom)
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
    look.padding = trailingRoom > 0 ? QStringLiteral("6px %1px 6px 12px").arg(12 + trailingRoom)
                                    : QStringLiteral("6px 12px");
    setButtonLook(button, look);
}

// Gives the chip its room while its clear button shows, and takes it back
// while it is hidden.
class ChipClearWatch : public QObject {
public:
    ChipClearWatch(QAbstractButton *chip, const ChipColors &colors, QObject *parent)
        : QObject(parent), m_chip(chip), m_colors(colors)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            applyChipLook(m_chip, m_colors, kClearRoom);
        else if (event->type() == QEvent::HideToParent)
            applyChipLook(m_chip, m_colors, 0);
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton *m_chip;
    ChipColors m_colors;
};

} // namespace

void setChipLook(QAbstractButton *button, const ChipColors &colors)
{
    applyChipLook(button, colors, 0);
}

void putClearInChip(QPushButton *chip, QAbstractButton *clear, const ChipColors &colors)
{
    clear->setParent(chip);
    auto *inside = new QHBoxLayout(chip);
    inside->setContentsMargins(0, 0, kClearMargin, 0);
    // At the right end, as wide as it is: the chip stays as wide as its
    // text and that room.
    clear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    inside->addWidget(clear, 0, Qt::AlignRight | Qt::AlignVCenter);
    clear->installEventFilter(new ChipClearWatch(chip, colors, clear));
    applyChipLook(chip, colors, clear->isVisibleTo(chip) ? kClearRoom : 0);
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
