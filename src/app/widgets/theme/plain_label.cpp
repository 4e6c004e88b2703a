#include "widgets/theme/plain_label.h"

#include "widgets/accessible_marks.h"

#include <QLabel>

namespace zentrix {

QLabel *plainLabel(const QString &text, QWidget *parent, const QString &style, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (const QString read = spokenWords(text); read != text && read != text.trimmed() && !read.isEmpty())
        label->setAccessibleName(read);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QLabel *captionedValueLabel(const QString &caption, const QString &value, QWidget *parent, const QString &objectName,
                            const QString &style)
{
    QLabel *label = plainLabel(value, parent, style, objectName);
    setCaptionedValue(label, caption, value);
    return label;
}

void markCaptionOfValue(QLabel *caption)
{
    setAccessibleHidden(caption);
}

void setCaptionedValue(QLabel *label, const QString &caption, const QString &value)
{
    label->setText(value);
    label->setAccessibleName(spokenWords(caption) + QStringLiteral(": ") + spokenWords(value));
}

} // namespace zentrix
