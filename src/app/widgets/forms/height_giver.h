#pragma once

class QDialog;
class QWidget;

namespace zentrix {

// A message in a dialog's reserved place (SnackBar::reservePlace), and the
// busy bar of a write, make the dialog grow to show them whole; once they go
// (the input changed, a new attempt started, the server answered) the
// dialog shrinks back to the height it had without them, or to what it
// needs now, what it shows where it was. busyBar may be null (a dialog
// without one).
void giveHeightBackAfterMessages(QDialog *dialog, QWidget *busyBar = nullptr);

} // namespace zentrix
