#include "screens/fm/fm_tool_button.h"

#include "widgets/glyph_icon.h"

#include <QToolButton>

namespace zentrix::fm {

QToolButton *toolButton(const QString &objectName, const QString &glyph, const QString &tip, QWidget *parent,
                        const QColor &color)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(glyphIcon(glyph, color, 22));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace zentrix::fm
