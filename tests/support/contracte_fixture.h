#pragma once

// Screen tests of the contracts module: the platform account signed in,
// and the module signed in to its own server as the module's entry does.

#include "await.h"
#include "screen_fixture.h"

#include "core/providers/auth_provider.h"
#include "scenario/demo_contracte.h"
#include "services/contracte/contracte_admin_service.h"
#include "services/contracte/contracte_service.h"

#include <QString>

#include <memory>

namespace zentrix::testing {

// The module's scripts on its own server, as the fake back end records the
// requests sent to them.
inline const QString kContracteScript = QStringLiteral("/contracte_admin/api/contracte.php");
inline const QString kClientiScript = QStringLiteral("/contracte_admin/api/clienti.php");
inline const QString kDocumenteScript = QStringLiteral("/contracte_admin/api/documente.php");
inline const QString kCategoriiScript = QStringLiteral("/contracte_admin/api/categorii.php");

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

// The demo company's unit, whose records the back end answers.
inline DemoContracteUnit &companyUnit(ScreenFixture &f)
{
    return *f.school->contracte.unitFor(demo::kCompanyUser);
}

// The contract numbered numar as the contracts list reads it; an empty
// one when there is none.
inline contracte::Contract demoContract(ScreenFixture &f, const QString &numar)
{
    for (const contracte::Contract &c : await(f.context().service<contracte::ContracteService>()->getContracte()))
        if (c.numarContract == numar)
            return c;
    return {};
}

} // namespace zentrix::testing
