#pragma once

#include <QDate>
#include <QPair>
#include <QPushButton>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zentrix {

// The program's date field: a date shown as a field (in its display format,
// "dd.MM.yyyy" unless set, or emptyText when none) that opens the program's
// calendar when pressed: one keyboard stop, Space or Enter opens it, and the
// wheel passes over it to the page. Assistive technology reads the date in
// words as the field's value. The calendar offers first..last, widened to
// hold the field's date; choosing replaces it, cancelling keeps it.
class DateBox : public QPushButton {
    Q_OBJECT
public:
    DateBox(const QString &objectName, const QString &emptyText, QDate first, QDate last, QWidget *parent = nullptr);

    void setDate(std::optional<QDate> date);
    std::optional<QDate> date() const { return m_date; }
    // How the date is written in the field ("dd/MM/yyyy" where a page writes
    // its dates so).
    void setDisplayFormat(const QString &format);
    QString displayFormat() const { return m_format; }
    // Where the calendar starts when the field holds no date (today if unset).
    void setStartWhenEmpty(std::function<QDate()> start) { m_startWhenEmpty = std::move(start); }
    // The calendar's range for the current date.
    QPair<QDate, QDate> pickerRange() const;
    // The calendar's title ("Alegeți data" unless set).
    void setPickerTitle(const QString &title) { m_pickerTitle = title; }
    // Opens the calendar (objectName "datePickerDialog").
    void openPicker();
    // The message shown under the field, read with its date; empty clears it.
    void setError(const QString &error);

Q_SIGNALS:
    // The date was set or chosen (also when it stayed the same).
    void dateChanged();

private:
    void refresh();

    QString m_emptyText;
    QString m_format = QStringLiteral("dd.MM.yyyy");
    QString m_pickerTitle = QStringLiteral("Alegeți data");
    QDate m_first;
    QDate m_last;
    std::optional<QDate> m_date;
    std::function<QDate()> m_startWhenEmpty;
    QString m_error;
};

} // namespace zentrix
