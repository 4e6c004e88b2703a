#include "widgets/forms/captioned_field.h"

#include "widgets/accessible_marks.h"
#include "widgets/theme/plain_label.h"
#include "widgets/theme/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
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
    // One full stop between them, never a fifth after a hint's "...".
    return joinSentences({description, QStringLiteral("Eroare: ") + error});
}

QString hintOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->placeholderText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->placeholderText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->placeholderText();
    return {};
}

void setFieldError(QWidget *field, const QString &error)
{
    if (!field)
        return;
    static const char *const kOwnDescription = "fieldOwnDescription";
    QVariant own = field->property(kOwnDescription);
    if (!own.isValid()) {
        own = field->accessibleDescription();
        field->setProperty(kOwnDescription, own);
    }
    // Without an error the field reads as it did; with one, its hint goes
    // first, as the field read it before.
    if (error.isEmpty()) {
        field->setAccessibleDescription(own.toString());
        return;
    }
    const QString described = own.toString().isEmpty() ? hintOf(field) : own.toString();
    field->setAccessibleDescription(withFieldError(described, error));
}

void showFieldError(QWidget *field, QLabel *note, const QString &error)
{
    if (note) {
        note->setText(error);
        note->setVisible(!error.isEmpty());
        setAccessibleHidden(note);
    }
    setFieldError(field, error);
}

} // namespace zentrix
