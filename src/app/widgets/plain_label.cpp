#include "widgets/plain_label.h"

#include "widgets/accessible_tree.h"

#include <QLabel>

namespace zentrix {

QLabel *plainLabel(const QString &text, QWidget *parent, const QString &style, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (const QString read = withoutDecorativeMarks(text); read != text.trimmed() && !read.isEmpty())
        label->setAccessibleName(read);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

} // namespace zentrix
