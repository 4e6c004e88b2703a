#include "screens/registers/register_screen_kit.h"

#include "widgets/glyph_icon.h"
#include "widgets/theme.h"

#include <QPushButton>

namespace zentrix::registers {

QString filledStyle(const QColor &color, int radius)
{
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                                         " padding: 8px 20px; font-weight: bold; }"
                                         " QPushButton:focus { border: 2px solid %4; }"
                                         " QPushButton:disabled { background: %5; color: %6; }")
                              .arg(AppTheme::css(color), AppTheme::css(AppTheme::onPrimary), QString::number(radius),
                                   AppTheme::css(AppTheme::focusHalo), AppTheme::css(AppTheme::outline),
                                   AppTheme::css(AppTheme::textMuted));
}

QPushButton *filledButton(const QString &text, const QColor &color, QWidget *parent, const QString &objectName,
                          int radius)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(filledStyle(color, radius));
    return button;
}

QPushButton *exitButton(const QString &text, QWidget *parent, const QString &objectName)
{
    QPushButton *button = filledButton(text, AppTheme::errorDark, parent, objectName);
    button->setIcon(glyphIcon(glyphs::kBack, AppTheme::onPrimary, 18));
    return button;
}

} // namespace zentrix::registers
