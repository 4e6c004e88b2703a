#include "widgets/pages/register_screen_kit.h"

#include "widgets/theme/glyph_icon.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme.h"

#include <QPushButton>

namespace zentrix {

void setFilled(QPushButton *button, const QColor &color, int radius)
{
    ButtonLook look;
    look.fill = color;
    look.radius = radius;
    look.padding = QStringLiteral("8px 20px");
    setButtonLook(button, look);
}

QPushButton *filledButton(const QString &text, const QColor &color, QWidget *parent, const QString &objectName,
                          int radius)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    setFilled(button, color, radius);
    return button;
}

QPushButton *exitButton(const QString &text, QWidget *parent, const QString &objectName)
{
    QPushButton *button = filledButton(text, AppTheme::errorDark, parent, objectName);
    button->setIcon(glyphIcon(glyphs::kBack, AppTheme::onPrimary, 18));
    return button;
}

} // namespace zentrix
