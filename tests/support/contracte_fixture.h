#pragma once

// Screen tests of the contracts module: the platform account signed in,
// and the module signed in to its own server as the module's entry does.

#include "await.h"
#include "screen_fixture.h"

#include "core/providers/auth_provider.h"
#include "services/contracte/contracte_admin_service.h"

#include <memory>

namespace zentrix::testing {

// user: the demo school (demo::kSchoolUser) or the company
// (demo::kCompanyUser); receiveTimeoutMs: how long a request waits for
// the server (longer for a test whose server answers late on purpose).
inline std::unique_ptr<ScreenFixture> contracteSignedIn(const QString &user,
                                                         int receiveTimeoutMs = ScreenFixture::Options{}.receiveTimeoutMs)
{
    ScreenFixture::Options options;
    options.receiveTimeoutMs = receiveTimeoutMs;
    options.account = UserType::zentrix3;
    options.login = user;
    auto f = std::make_unique<ScreenFixture>(options);
    await(f->context().service<contracte::ContracteAdminService>()->ensureLoggedIn());
    return f;
}

} // namespace zentrix::testing
