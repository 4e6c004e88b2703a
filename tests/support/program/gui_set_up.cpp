// Carried by the programs that test widgets (widgets, screens, shell): every
// TestEnv they make installs the program's accessibility tree, as the
// window has it from start.

#include "test_env.h"

#include "widgets/accessible_tree.h"

namespace {

[[maybe_unused]] const bool guiSetUpRegistered = [] {
    zentrix::testing::setGuiSetUp(&zentrix::installAccessibility);
    return true;
}();

} // namespace
