#include "widgets/captioned_field.h"

#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace zentrix {

QLabel *fieldCaption(const QString &text, QWidget *field, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent, AppTheme::textStyle(AppTheme::fontCaption, AppTheme::textLabel));
    label->setBuddy(field);
    if (field && field->accessibleName().isEmpty())
        field->setAccessibleName(text);
    return label;
}

QWidget *captionedField(const QString &text, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(fieldCaption(text, field, box));
    column->addWidget(field);
    return box;
}

QString withFieldError(const QString &description, const QString &error)
{
    if (error.isEmpty())
        return description;
    const QString spoken = QStringLiteral("Eroare: ") + error;
    return description.isEmpty() ? spoken : description + QStringLiteral(". ") + spoken;
}

} // namespace zentrix
