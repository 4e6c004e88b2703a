#include "widgets/dialog_buttons.h"

#include <QPushButton>

namespace zentrix {

QPushButton *makeTextButton(const QString &text, QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("textButton", true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *makeFilledButton(const QString &text, QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setDefault(true);
    button->setMinimumWidth(120);
    return button;
}

} // namespace zentrix
