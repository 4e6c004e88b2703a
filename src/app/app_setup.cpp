#include "app_setup.h"

#include "core/app_context.h"
#include "desktop_platform.h"
#include "services/platform/keychain_credential_store.h"
#include "services/documents/output_folder.h"
#include "services/platform/settings_preferences.h"
#include "services/sign_in_work.h"

namespace zentrix {

std::unique_ptr<AppContext> createDefaultContext()
{
    AppContextParts parts;
    parts.api = ApiConfig::fromEnvironment();
    parts.platform = std::make_unique<DesktopPlatform>();
    parts.preferences = std::make_unique<SettingsPreferences>();
    parts.credentials = std::make_unique<KeychainCredentialStore>();
    auto context = std::make_unique<AppContext>(std::move(parts));
    // Copies an earlier run showed and could not remove.
    removePreviewCopies(context->platform());
    registerSignInWork(*context);
    return context;
}

} // namespace zentrix
