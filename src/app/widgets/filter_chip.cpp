#include "widgets/filter_chip.h"

#include <QPushButton>

namespace zentrix {

QPushButton *filterChip(const QString &text, const QString &objectName, bool selected, const QColor &fill,
                        const QColor &ink)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 15px;"
                                    " min-width: 0; min-height: 30px; padding: 0 12px; font-weight: normal; }"
                                    "QPushButton:checked { background: %4; color: %5; border-color: %4; }")
                         .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::textStrong),
                              AppTheme::css(AppTheme::outline), AppTheme::css(fill), AppTheme::css(ink)));
    return b;
}

} // namespace zentrix
