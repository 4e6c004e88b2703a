#pragma once

namespace zentrix {

class AppContext;

// Registers the work the features want started after every sign-in (the
// clean-up of old temporary documents).
void registerSignInWork(AppContext &context);

} // namespace zentrix
