#include "services/sign_in_work.h"

#include "core/app_context.h"
#include "core/async.h"
#include "core/providers/auth_provider.h"
#include "services/scim/word_editor.h"

namespace zentrix {

void registerSignInWork(AppContext &context)
{
    context.auth().onSignedIn([&context] {
        startTaskIgnoringResult(scim::WordEditor::cleanupOldDocxFiles(context.platform()));
    });
}

} // namespace zentrix
