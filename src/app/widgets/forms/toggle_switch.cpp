#include "widgets/forms/toggle_switch.h"

#include "widgets/behaviour/focus_ring.h"

#include "widgets/cards/card_painter.h"
#include "widgets/accessible_marks.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace zentrix {

namespace {

constexpr int kTrackWidth = 44; // the 36-pixel track and room for its halo
constexpr int kGap = 10;
constexpr int kHeight = 32;

} // namespace

ToggleSwitch::ToggleSwitch(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ToggleSwitch::setOnColor(const QColor &color)
{
    m_onColor = color;
    update();
}

QSize ToggleSwitch::sizeHint() const
{
    const int textWidth = text().isEmpty() ? 0 : kGap + fontMetrics().horizontalAdvance(text());
    return QSize(kTrackWidth + textWidth, qMax(kHeight, fontMetrics().height()));
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

bool ToggleSwitch::event(QEvent *event)
{
    // Its captions are known by the time it shows.
    if (event->type() == QEvent::Show && parentWidget()) {
        const QAccessibleInterface *node = QAccessible::queryAccessibleInterface(this);
        const QString name = node ? node->text(QAccessible::Name) : accessibleName();
        for (QLabel *label : parentWidget()->findChildren<QLabel *>()) {
            const QString caption = label->text().remove(QLatin1Char('&')).trimmed();
            if (label->buddy() == this && !caption.isEmpty() && name.contains(caption))
                setAccessibleHidden(label);
        }
    }
    return QCheckBox::event(event);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect track(0, 0, kTrackWidth, height());
    card::paintSwitch(&painter, track, isChecked(), m_onColor, isEnabled());
    if (hasFocus()) {
        // The theme's mark around the 36 x 20 track, in the room kept for it.
        constexpr double kRing = 2 * FocusRing::band;
        const QRectF around((kTrackWidth - 36) / 2.0 - kRing, (height() - 20) / 2.0 - kRing, 36 + 2 * kRing,
                            20 + 2 * kRing);
        FocusRing::paint(&painter, around, around.height() / 2);
    }
    if (text().isEmpty())
        return;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    const QRect textRect(kTrackWidth + kGap, 0, width() - kTrackWidth - kGap, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace zentrix
