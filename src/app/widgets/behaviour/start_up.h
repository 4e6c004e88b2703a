#pragma once

class QApplication;

namespace zentrix {

// Starts the program's widgets, before its first window, in this order:
// the accessibility tree (installAccessibility: the adapters of
// widgets/accessibility/), the look (AppTheme::applyLook: locale, Qt's
// Romanian texts, style, palette, style sheet), then what every widget
// answers by: the wheel rule of forms (WheelGuard), the keyboard's focus
// mark (FocusRing), arrows that stay among buttons (ButtonArrows), Return
// pressing a focused button outside a dialog (ReturnPress), the dark
// layer behind a modal dialog (DialogBackdrop) and where the keyboard
// waits and comes back when its control goes (installKeyboardKeeper). The one place that installs them; each installs once,
// so a later call changes nothing but the look given again.
void startWidgets(QApplication &app);

} // namespace zentrix
