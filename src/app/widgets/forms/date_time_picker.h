#pragma once

#include <QDate>
#include <QDateTime>
#include <QPushButton>
#include <QString>

#include <functional>

class QWidget;

namespace zentrix {

class FormDialog;

// The object names of a date picker's parts.
struct DatePickerNames {
    QString dialog = QStringLiteral("datePicker");
    QString calendar = QStringLiteral("calendar");
    QString confirm = QStringLiteral("confirmButton");
    QString cancel = QStringLiteral("cancelButton");
};

// Chooses a day: a month calendar from first to last, opened on initial
// (brought into the range; today when it is not a date); "Alege" or a
// double click takes the day and runs chosen, "Anulează" changes nothing.
// The picker is a window-modal dialog of parent, titled title, that deletes
// itself once closed; it is open when this returns.
FormDialog *pickDate(QWidget *parent, const QString &title, const QDate &initial, const QDate &first,
                     const QDate &last, std::function<void(const QDate &)> chosen, const DatePickerNames &names);
FormDialog *pickDate(QWidget *parent, const QString &title, const QDate &initial, const QDate &first,
                     const QDate &last, std::function<void(const QDate &)> chosen,
                     const QString &objectName = QStringLiteral("datePicker"));

// Chooses a moment as two pickers, one after the other: a month calendar
// (from first to last; "Alege" or a double click takes the day), then, once
// a day was chosen, the hour and minute. chosen runs with that day at that
// hour and minute (seconds zero) when both were chosen; leaving either
// picker changes nothing. The pickers are dialogs of parent, named
// "datePicker" and "timePicker", titled title.
void pickDateTime(QWidget *parent, const QString &title, const QDateTime &initial, const QDate &first,
                  const QDate &last, std::function<void(const QDateTime &)> chosen);

// A moment shown on an outlined button after its caption ("Început: " and
// the moment in format); pressing it opens pickDateTime on the moment, its
// days from firstDays to lastDays after today (counted when pressed), and
// a moment chosen there becomes the button's and is told by changed.
// Leaving either picker changes nothing.
class DateTimeButton : public QPushButton {
    Q_OBJECT
public:
    DateTimeButton(const QString &caption, const QString &format, const QString &pickerTitle,
                   QWidget *parent = nullptr);

    QDateTime value() const { return m_value; }
    void setValue(const QDateTime &value);
    void setDayRange(int firstDays, int lastDays);

Q_SIGNALS:
    void changed(const QDateTime &value);

private:
    void pick();
    void render();

    QString m_caption;
    QString m_format;
    QString m_pickerTitle;
    QDateTime m_value;
    int m_firstDays = 0;
    int m_lastDays = 365;
};

} // namespace zentrix
