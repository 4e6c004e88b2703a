// Carried by the programs that test widgets (widgets, screens, shell): every
// TestEnv they make installs the program's accessibility tree and the
// Romanian texts of Qt's own widgets and actions, as the window has them
// from start; before anything else, the screen reader stand-in
// (screen_reader.h).

#include "screen_reader.h"
#include "test_env.h"

#include "widgets/accessible_marks.h"
#include "widgets/theme/theme.h"

#include <QApplication>

namespace {

void setUpGui()
{
    zentrix::installAccessibility();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        zentrix::AppTheme::installTranslations(*app);
}

[[maybe_unused]] const bool guiSetUpRegistered = [] {
    // Before the program's accessibility, whoever installs it first: the
    // stand-in hears what the program passes on to the platform.
    zentrix::testing::installScreenReaderStandIn();
    zentrix::testing::setGuiSetUp(&setUpGui);
    return true;
}();

} // namespace
