#pragma once

#include "screen_fixture.h"

#include "widgets/form_dialog.h"
#include "widgets/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTextEdit>

namespace zentrix::testing {

// Presses a form's confirm button and waits until its write ended: the form
// closed, or stays open and is no longer busy.
inline bool confirmForm(FormDialog *dialog)
{
    QPointer<FormDialog> form(dialog);
    form->confirmButton()->click();
    return waitUntil([form] { return !form || !form->isVisible() || !form->isBusy(); }, 20000);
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
