#include "widgets/theme/text_style.h"

#include "widgets/theme/theme.h"
#include "widgets/theme/plain_label.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace zentrix {

void setTextStyle(QWidget *widget, int pixelSize, QFont::Weight weight, const QColor &color)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    widget->setFont(font);
    if (color.isValid())
        setTextColor(widget, color);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QLabel *mutedText(const QString &text, const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setTextStyle(label, AppTheme::fontBodyLarge, QFont::Normal, AppTheme::textLabel);
    return label;
}

} // namespace zentrix
