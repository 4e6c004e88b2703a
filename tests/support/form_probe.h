#pragma once

#include "screen_fixture.h"
#include "screenshot.h"

#include "widgets/forms/date_box.h"
#include "widgets/forms/form_dialog.h"
#include "widgets/forms/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace zentrix::testing {

// Chooses a day as a keyboard and screen reader user does: dateButton's
// press through the tree opens the program's date picker (a FormDialog
// named pickerName over scope); the picker is checked to be that one (its
// calendar named title, its days read by their Romanian date, the year
// field "Anul", the month menu "Alege luna", "Alege" and "Anulează"), then
// on start the Right arrow goes a day on and Return takes it, closing the
// picker. One line per problem; empty when all went so.
inline QStringList dayChosenByKeyboard(QWidget *scope, QAbstractButton *dateButton, const QString &pickerName,
                                       const QString &title, const QDate &start)
{
    QStringList problems;
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(dateButton);
    if (!button || !button->actionInterface())
        return {QStringLiteral("the date button has no action")};
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QPointer<FormDialog> picker = shownDialog<FormDialog>(scope, pickerName);
    if (!picker)
        return {QStringLiteral("no date picker ") + pickerName + QStringLiteral(" showed")};
    auto *calendar = picker->findChild<QCalendarWidget *>();
    if (!calendar)
        return {QStringLiteral("the picker holds no calendar")};
    if (const QString name = QAccessible::queryAccessibleInterface(calendar)->text(QAccessible::Name); name != title)
        problems << QStringLiteral("the calendar is named \"%1\", not \"%2\"").arg(name, title);
    auto *year = calendar->findChild<QAbstractSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
    if (!year || QAccessible::queryAccessibleInterface(year)->text(QAccessible::Name) != QStringLiteral("Anul"))
        problems << QStringLiteral("no year field \"Anul\"");
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    if (!month || QAccessible::queryAccessibleInterface(month)->text(QAccessible::Description) != QStringLiteral("Alege luna"))
        problems << QStringLiteral("no month menu \"Alege luna\"");
    if (picker->confirmButton()->text() != QStringLiteral("Alege"))
        problems << QStringLiteral("its confirm button reads \"%1\"").arg(picker->confirmButton()->text());
    auto *cancel = picker->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    if (!cancel || cancel->text() != QStringLiteral("Anulează"))
        problems << QStringLiteral("no \"Anulează\"");
    calendar->setSelectedDate(start);
    saveScreenshot(picker, pickerName);
    auto *days = calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    if (!days)
        return problems << QStringLiteral("no days");
    // The day after start, read by its whole date in Romanian.
    const QString next = QLocale(QLocale::Romanian, QLocale::Romania).toString(start.addDays(1),
                                                                               QStringLiteral("dddd, d MMMM yyyy"));
    bool named = false;
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(days);
    for (int i = 0; grid && i < grid->childCount(); ++i)
        named = named || (grid->child(i) && grid->child(i)->text(QAccessible::Name) == next);
    if (!named)
        problems << QStringLiteral("no day read \"%1\"").arg(next);
    picker->activateWindow();
    days->setFocus(Qt::TabFocusReason);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    if (!waitUntil([&] { return !picker || !picker->isVisible(); }, 4000)) {
        problems << QStringLiteral("Return on a day left the picker open");
        picker->reject();
    }
    return problems;
}

// Chooses date in the program's date field box as a keyboard user does:
// the field takes the focus, Space opens its calendar (the picker
// "datePickerDialog"), the calendar goes to the day and Return takes it.
// True when the picker closed and the field holds the day.
inline bool chooseDateByKeyboard(DateBox *box, const QDate &date)
{
    if (!box)
        return false;
    box->window()->activateWindow();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QPointer<FormDialog> picker = shownDialog<FormDialog>(box->window(), QStringLiteral("datePickerDialog"));
    if (!picker)
        return false;
    auto *calendar = picker->findChild<QCalendarWidget *>();
    auto *days = calendar ? calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")) : nullptr;
    if (!days)
        return false;
    calendar->setSelectedDate(date);
    picker->activateWindow();
    days->setFocus(Qt::TabFocusReason);
    QTest::keyClick(days, Qt::Key_Return);
    if (!waitUntil([&] { return !picker || !picker->isVisible(); }, 4000))
        return false;
    return box->date() == date;
}

// Presses a form's confirm button and waits until its write ended: the form
// closed, or stays open and is no longer busy.
inline bool confirmForm(FormDialog *dialog)
{
    QPointer<FormDialog> form(dialog);
    form->confirmButton()->click();
    return waitUntil([form] { return !form || !form->isVisible() || !form->isBusy(); }, kEventWaitMs);
}

// The part of widget that shows inside top: its rectangle in top's
// coordinates, cut by every parent between (a field scrolled out of sight
// shows nothing).
inline QRect shownPart(QWidget *widget, QWidget *top)
{
    QRect shown(widget->mapTo(top, QPoint(0, 0)), widget->size());
    for (QWidget *up = widget->parentWidget(); up && up != top; up = up->parentWidget())
        shown &= QRect(up->mapTo(top, QPoint(0, 0)), up->size());
    return shown;
}

// What the message shown on page covers: the shown rows of lists (by their
// text) and the shown buttons (by text, else object name); "<not whole>"
// when the message does not show whole inside page. Empty when it lies
// clear of them all.
inline QStringList coveredByMessage(SnackBar *bar, QWidget *page, const QList<QAbstractItemView *> &lists)
{
    QStringList covered;
    const QRect message = shownPart(bar, page);
    if (message.isEmpty() || !page->rect().contains(message) || message.size() != bar->size())
        covered << QStringLiteral("<not whole>");
    for (QAbstractItemView *list : lists) {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            QRect shown = list->visualRect(index) & list->viewport()->rect();
            if (shown.isEmpty())
                continue;
            shown.moveTopLeft(list->viewport()->mapTo(page, shown.topLeft()));
            if (shown.intersects(message))
                covered << index.data().toString();
        }
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        if (button->isVisible() && !bar->isAncestorOf(button) && shownPart(button, page).intersects(message))
            covered << (button->text().isEmpty() ? button->objectName() : button->text());
    return covered;
}

// Whether w is a label that shows a picture (a stamp, a signature).
inline bool showsContent(QWidget *w)
{
    auto *label = qobject_cast<QLabel *>(w);
    return label && !label->pixmap().isNull();
}

// What is wrong with where the message shown in dialog sits: the fields,
// buttons, lists and pictures it covers (by object name, or class), or
// that it lies outside the dialog, is hidden or shows no text. Empty when
// it is whole and clear of every control, list and picture, or when there
// is no message.
inline QStringList messageProblems(QWidget *dialog)
{
    SnackBar *bar = SnackBar::current(dialog);
    if (!bar)
        return {};
    QStringList problems;
    const QRect message(bar->mapTo(dialog, QPoint(0, 0)), bar->size());
    if (!bar->isVisible())
        problems << QStringLiteral("<hidden>");
    if (!dialog->rect().contains(message))
        problems << QStringLiteral("<outside the dialog>");
    auto *label = bar->findChild<QLabel *>();
    if (!label || label->text().isEmpty() || label->height() < label->heightForWidth(label->width()))
        problems << QStringLiteral("<text cut or missing>");
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (w == bar || bar->isAncestorOf(w) || !w->isVisible() || w->window() != dialog->window())
            continue;
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w)
            && !qobject_cast<QAbstractSpinBox *>(w) && !qobject_cast<QPlainTextEdit *>(w)
            && !qobject_cast<QTextEdit *>(w) && !qobject_cast<QAbstractItemView *>(w) && !showsContent(w))
            continue;
        if (shownPart(w, dialog).intersects(message))
            problems << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return problems;
}

// The red text shown in a form that stayed open after a refused write;
// empty when the form closed, is still busy or shows no red text. A text
// that covers a field or is cut is answered with what is wrong.
inline QString refusalOver(FormDialog *dialog)
{
    if (!dialog || !dialog->isVisible() || dialog->isBusy())
        return {};
    waitUntil([dialog] { return SnackBar::current(dialog) != nullptr; });
    SnackBar *bar = SnackBar::current(dialog);
    if (!bar || bar->color() != SnackBar::red)
        return {};
    const QStringList problems = messageProblems(dialog);
    if (!problems.isEmpty())
        return QStringLiteral("<covers or cuts: %1> ").arg(problems.join(QStringLiteral(", "))) + bar->text();
    return bar->text();
}

} // namespace zentrix::testing
