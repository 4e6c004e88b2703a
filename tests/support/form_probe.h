#pragma once

#include "screen_fixture.h"

#include "widgets/form_dialog.h"
#include "widgets/snack_bar.h"

#include <QPushButton>
#include <QString>

namespace zentrix::testing {

// Presses a form's confirm button and waits until its write ended: the form
// closed, or stays open and is no longer busy.
inline bool confirmForm(FormDialog *dialog)
{
    QPointer<FormDialog> form(dialog);
    form->confirmButton()->click();
    return waitUntil([form] { return !form || !form->isVisible() || !form->isBusy(); }, 5000);
}

// The red text over a form that stayed open after a refused write; empty
// when the form closed, is still busy or shows no red text.
inline QString refusalOver(FormDialog *dialog)
{
    if (!dialog || !dialog->isVisible() || dialog->isBusy())
        return {};
    waitUntil([dialog] { return SnackBar::current(dialog) != nullptr; });
    SnackBar *bar = SnackBar::current(dialog);
    return bar && bar->color() == SnackBar::red ? bar->text() : QString();
}

} // namespace zentrix::testing
