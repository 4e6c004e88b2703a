#include "widgets/cards/filter_chip.h"
#include "widgets/cards/chip_clear.h"

#include "services/contrast.h"
#include "widgets/theme/look.h"

#include <QEvent>
#include <QLayout>
#include <QPushButton>

#include <algorithm>

namespace zentrix {

namespace {

// The room a chip keeps at its right end for a clear button inside it, and
// that button's distance from the end.
constexpr int kClearRoom = 24;
constexpr int kClearMargin = 4;
// The least saturation of a chosen chip's outline drawn from a pale fill.
constexpr int kOutlineSaturation = 160;

void applyChipLook(QAbstractButton *button, const ChipColors &colors, int trailingRoom)
{
    ButtonLook look;
    look.fill = AppTheme::surface;
    look.ink = colors.idleInk;
    look.border = colors.idleBorder;
    look.radius = colors.radius;
    look.checkedFill = colors.fill;
    look.checkedInk = colors.ink;
    // A pale fill alone hardly tells a chosen chip from the white ones
    // beside it: its outline, in the fill's hue made full and deepened until
    // it reads on the page, says it.
    if (contrastRatio(colors.fill, AppTheme::surface) < AppTheme::kIconContrast) {
        const QColor full = QColor::fromHsv(colors.fill.hsvHue(), std::max(colors.fill.hsvSaturation(), kOutlineSaturation),
                                            colors.fill.value());
        look.checkedBorder = deepenedToRead(AppTheme::background, full, AppTheme::kIconContrast);
    }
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

// Keeps the clear button over the chip's right end wherever the row puts
// the chip, and gives the chip its room while the button shows and takes it
// back while it is hidden.
class ChipClearWatch : public QObject {
public:
    ChipClearWatch(QAbstractButton *chip, QAbstractButton *clear, const ChipColors &colors)
        : QObject(clear), m_chip(chip), m_clear(clear), m_colors(colors)
    {
    }

    void place() const
    {
        const QSize size = m_clear->sizeHint();
        const QRect chip = m_chip->geometry();
        m_clear->setGeometry(chip.right() + 1 - kClearMargin - size.width(), chip.top() + (chip.height() - size.height()) / 2,
                             size.width(), size.height());
        // Over the chip, which the row laid out before it.
        m_clear->raise();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_clear && event->type() == QEvent::ShowToParent) {
            applyChipLook(m_chip, m_colors, kClearRoom);
            place();
        } else if (watched == m_clear && event->type() == QEvent::HideToParent) {
            applyChipLook(m_chip, m_colors, 0);
        } else if (watched == m_chip && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            place();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton *m_chip;
    QAbstractButton *m_clear;
    ChipColors m_colors;
};

} // namespace

void setChipLook(QAbstractButton *button, const ChipColors &colors)
{
    applyChipLook(button, colors, 0);
}

void putClearInChip(QPushButton *chip, QAbstractButton *clear, const ChipColors &colors)
{
    // A sibling drawn over the chip rather than a child of it: the tree reads
    // it as a button of the row, after the chip, and leaves it out while
    // hidden.
    clear->setParent(chip->parentWidget());
    QWidget::setTabOrder(chip, clear);
    auto *watch = new ChipClearWatch(chip, clear, colors);
    chip->installEventFilter(watch);
    clear->installEventFilter(watch);
    applyChipLook(chip, colors, clear->isVisibleTo(chip->parentWidget()) ? kClearRoom : 0);
    watch->place();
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

bool chipsComeBefore(const QLayout *row, QWidget *next)
{
    for (int i = row->count() - 1; i >= 0; --i)
        if (QWidget *last = row->itemAt(i)->widget()) {
            QWidget::setTabOrder(last, next);
            return true;
        }
    return false;
}

} // namespace zentrix
