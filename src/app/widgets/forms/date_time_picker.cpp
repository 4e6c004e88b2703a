#include "widgets/forms/date_time_picker.h"

#include "widgets/forms/form_dialog.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zentrix {

namespace {

FormDialog *pickerDialog(QWidget *parent, const QString &objectName, const QString &title,
                         const DatePickerNames &names = {})
{
    FormDialog::Options options;
    options.objectName = objectName;
    options.title = title;
    options.confirmText = QStringLiteral("Alege");
    options.confirmName = names.confirm;
    options.cancelName = names.cancel;
    auto *dialog = new FormDialog(options, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void pickTime(QWidget *parent, const QString &title, const QDate &day, const QTime &initial,
              std::function<void(const QDateTime &)> chosen)
{
    FormDialog *dialog = pickerDialog(parent, QStringLiteral("timePicker"), title);
    auto *time = new QTimeEdit(QTime(initial.hour(), initial.minute()), dialog);
    time->setObjectName(QStringLiteral("timeEdit"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    dialog->addField(QStringLiteral("Ora"), time);
    QObject::connect(dialog, &QDialog::accepted, dialog, [day, time, chosen = std::move(chosen)] {
        const QTime at = time->time();
        chosen(QDateTime(day, QTime(at.hour(), at.minute())));
    });
    dialog->open();
    time->setFocus();
}

// Draws the days of the page: the days of the neighbouring months that the
// calendar cannot give in the same lighter ink as those of the shown month
// (Qt writes every day of another month in one ink of its own, over the
// day's format); the chosen day filled in the primary colour under white;
// today ringed in the primary colour (and, when it is the chosen day, with
// a white ring inside its fill).
class DayCellDelegate : public QStyledItemDelegate {
public:
    explicit DayCellDelegate(QCalendarWidget *calendar)
        : QStyledItemDelegate(calendar)
        , m_calendar(calendar)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QDate day = dayOf(index);
        const bool chosen = day.isValid() && day == m_calendar->selectedDate();
        const bool today = day.isValid() && day == QDate::currentDate();
        if (!chosen && !today) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QRectF mark = markRect(option.rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (chosen) {
            painter->fillRect(option.rect, AppTheme::surface);
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppTheme::primary);
            painter->drawRoundedRect(mark, kRadius, kRadius);
            if (today) {
                // On the middles of whole pixels, so the thin ring is as
                // white as drawn whatever the cell's width (a line on the
                // pixels' edges is smeared over two, a pale blue).
                const QRectF inside = mark.adjusted(2, 2, -2, -2);
                const QRectF ring(std::floor(inside.left()) + 0.5, std::floor(inside.top()) + 0.5,
                                  std::round(inside.width()), std::round(inside.height()));
                painter->setPen(QPen(AppTheme::onPrimary, 1.2));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(ring, kRadius - 2, kRadius - 2);
            }
            painter->setFont(cell.font);
            painter->setPen(AppTheme::onPrimary);
            painter->drawText(option.rect, Qt::AlignCenter, cell.text);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
            painter->setPen(QPen(AppTheme::primary, 2.0));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(mark, kRadius, kRadius);
        }
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QDate day = dayOf(index);
        if (day.isValid() && (day < m_calendar->minimumDate() || day > m_calendar->maximumDate()))
            option->palette.setColor(QPalette::Text, AppTheme::dayUnavailable);
    }

private:
    // The day a cell shows: of the shown month, or, in the first two weeks
    // of the page a late number and in its last weeks an early one, of the
    // month before or after it.
    QDate dayOf(const QModelIndex &index) const
    {
        bool isDay = false;
        const int number = index.data(Qt::DisplayRole).toInt(&isDay);
        const int headerRows = m_calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
        const bool weekColumn =
            m_calendar->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader && index.column() == 0;
        const int week = index.row() - headerRows;
        if (!isDay || week < 0 || weekColumn)
            return {};
        const QDate month(m_calendar->yearShown(), m_calendar->monthShown(), 1);
        if (week <= 1 && number > 20)
            return month.addMonths(-1).addDays(number - 1);
        if (week >= 4 && number < 15)
            return month.addMonths(1).addDays(number - 1);
        return month.addDays(number - 1);
    }

    // The mark of a day: a rounded box inside its cell, a little wider
    // than high so its number has room, clear of the cell's edges.
    static QRectF markRect(const QRect &cell)
    {
        const qreal height = std::max(qreal(10), cell.height() - 2.0);
        const qreal width = std::max(height, std::min(cell.width() - 4.0, height + 12.0));
        QRectF mark(0, 0, width, height);
        mark.moveCenter(QRectF(cell).center());
        return mark;
    }

    static constexpr qreal kRadius = 5;

    QCalendarWidget *m_calendar;
};

} // namespace

FormDialog *pickDate(QWidget *parent, const QString &title, const QDate &initial, const QDate &first,
                     const QDate &last, std::function<void(const QDate &)> chosen, const QString &objectName)
{
    DatePickerNames names;
    names.dialog = objectName;
    return pickDate(parent, title, initial, first, last, std::move(chosen), names);
}

FormDialog *pickDate(QWidget *parent, const QString &title, const QDate &initial, const QDate &first,
                     const QDate &last, std::function<void(const QDate &)> chosen, const DatePickerNames &names)
{
    FormDialog *dialog = pickerDialog(parent, names.dialog, title, names);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(names.calendar);
    calendar->setAccessibleName(title);
    calendar->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(std::clamp(initial.isValid() ? initial : QDate::currentDate(), first, last));
    // Weekends in a red that reads at 4.5:1 on the days' white and on the
    // grey row of the weekdays' names (Qt's own pure red reads at 4:1).
    QTextCharFormat weekend;
    weekend.setForeground(AppTheme::errorDeep);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(day, weekend);
    if (auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview")))
        days->setItemDelegate(new DayCellDelegate(calendar));
    // The month's drop-down sign in the white of the month's name: Fusion
    // draws it in the window's text colour, 2.65:1 on the bar's blue.
    if (auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))) {
        QPalette palette = month->palette();
        palette.setColor(QPalette::WindowText, AppTheme::onPrimary);
        month->setPalette(palette);
    }
    dialog->body()->addWidget(calendar);
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [calendar, chosen = std::move(chosen)] { chosen(calendar->selectedDate()); });
    dialog->open();
    // The keyboard starts on the chosen day.
    if (auto *days = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")))
        days->setFocus();
    else
        calendar->setFocus();
    return dialog;
}

void pickDateTime(QWidget *parent, const QString &title, const QDateTime &initial, const QDate &first,
                  const QDate &last, std::function<void(const QDateTime &)> chosen)
{
    // The time picker follows as the parent's own dialog.
    pickDate(parent, title, initial.date(), first, last,
             [parent, title, time = initial.time(), chosen = std::move(chosen)](const QDate &day) {
                 pickTime(parent, title, day, time, chosen);
             });
}

DateTimeButton::DateTimeButton(const QString &caption, const QString &format, const QString &pickerTitle,
                               QWidget *parent)
    : QPushButton(parent), m_caption(caption), m_format(format), m_pickerTitle(pickerTitle)
{
    setVariant(this, variant::kOutlined);
    connect(this, &QPushButton::clicked, this, &DateTimeButton::pick);
    render();
}

void DateTimeButton::setValue(const QDateTime &value)
{
    m_value = value;
    render();
}

void DateTimeButton::setDayRange(int firstDays, int lastDays)
{
    m_firstDays = firstDays;
    m_lastDays = lastDays;
}

void DateTimeButton::pick()
{
    const QDate today = QDate::currentDate();
    pickDateTime(this, m_pickerTitle, m_value, today.addDays(m_firstDays), today.addDays(m_lastDays),
                 [this](const QDateTime &chosen) {
                     setValue(chosen);
                     Q_EMIT changed(chosen);
                 });
}

void DateTimeButton::render()
{
    const QString shown = m_value.toString(m_format);
    setText(m_caption + shown);
    // Read on one line, whatever the caption's break.
    setAccessibleName(m_caption.simplified() + QLatin1Char(' ') + shown);
}

} // namespace zentrix
