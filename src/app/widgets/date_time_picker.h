#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace zentrix {

// Chooses a day: a month calendar from first to last, opened on initial
// (brought into the range); "Alege" or a double click takes the day and
// runs chosen, "Anulează" changes nothing. The picker is a dialog of parent
// named objectName, titled title.
void pickDate(QWidget *parent, const QString &title, const QDate &initial, const QDate &first, const QDate &last,
              std::function<void(const QDate &)> chosen, const QString &objectName = QStringLiteral("datePicker"));

// Chooses a moment as two pickers, one after the other: a month calendar
// (from first to last; "Alege" or a double click takes the day), then, once
// a day was chosen, the hour and minute. chosen runs with that day at that
// hour and minute (seconds zero) when both were chosen; leaving either
// picker changes nothing. The pickers are dialogs of parent, named
// "datePicker" and "timePicker", titled title.
void pickDateTime(QWidget *parent, const QString &title, const QDateTime &initial, const QDate &first,
                  const QDate &last, std::function<void(const QDateTime &)> chosen);

} // namespace zentrix
