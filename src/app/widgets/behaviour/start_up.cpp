#include "widgets/behaviour/start_up.h"

#include "widgets/accessible_marks.h"
#include "widgets/behaviour/button_arrows.h"
#include "widgets/behaviour/dialog_backdrop.h"
#include "widgets/behaviour/focus_ring.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/behaviour/return_press.h"
#include "widgets/behaviour/wheel_guard.h"
#include "widgets/theme/theme.h"

#include <QApplication>

namespace zentrix {

void startWidgets(QApplication &app)
{
    installAccessibility();
    AppTheme::applyLook(app);
    WheelGuard::install(app);
    FocusRing::install(app);
    ButtonArrows::install(app);
    ReturnPress::install(app);
    DialogBackdrop::install(app);
    installKeyboardKeeper(app);
}

} // namespace zentrix
