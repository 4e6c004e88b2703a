#pragma once

#include <memory>

namespace zentrix {

class AppContext;

// The program's context: the real platform, settings file, system keychain
// and server address, with the features' sign-in work registered.
std::unique_ptr<AppContext> createDefaultContext();

} // namespace zentrix
