#include "widgets/forms/field_date.h"

#include "widgets/theme/look.h"

#include <QLocale>
#include <QPushButton>

namespace zentrix {

void showFieldDate(QPushButton *field, const QString &text, std::optional<QDate> date, const QString &emptyText)
{
    const bool chosen = !text.isEmpty();
    field->setText(chosen ? text : emptyText);
    setPickerEmpty(field, !chosen);
    // What pressing the field does, for the pointer and for the tree.
    if (field->toolTip().isEmpty())
        field->setToolTip(QStringLiteral("Alege data"));
    // The caption names the field; the date it holds is read with it.
    if (date && date->isValid())
        field->setAccessibleDescription(
            QLocale(QLocale::Romanian, QLocale::Romania).toString(*date, QStringLiteral("d MMMM yyyy")));
    else
        // A field without a date reads what it shows ("Alege data").
        field->setAccessibleDescription(chosen || !emptyText.isEmpty() ? field->text()
                                                                        : QStringLiteral("Nicio dată aleasă"));
}

} // namespace zentrix
