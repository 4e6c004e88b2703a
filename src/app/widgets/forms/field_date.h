#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QPushButton;

namespace zentrix {

// Shows a date in a field drawn as a picker (variant::kPicker): text, the
// date as the page writes it, or emptyText in grey while there is none.
// Assistive technology reads, beside the field's name, the date in words
// ("3 februarie 2001"), text as it stands when it is not one, or, without
// a date, what the field shows (emptyText; "Nicio dată aleasă" when that is
// empty).
void showFieldDate(QPushButton *field, const QString &text, std::optional<QDate> date, const QString &emptyText);

} // namespace zentrix
