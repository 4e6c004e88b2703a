#include "demo_scenario.h"

namespace zentrix::testing {

std::shared_ptr<DemoSchool> installDemoScenario(FakeBackend &backend, const DemoOptions &options)
{
    std::shared_ptr<DemoSchool> school = makeDemoSchool();
    installDemoScenario(backend, school, options);
    return school;
}

void installDemoScenario(FakeBackend &backend, const std::shared_ptr<DemoSchool> &school, const DemoOptions &options)
{
    installShellScenario(backend, school, options);
    installCadreScenario(backend, school);
    installTesteScenario(backend, school);
    installSecretariatScenario(backend, school);
    installElevScenario(backend, school);
    installContactScenario(backend, school);
    installFmScenario(backend, school);
    installContracteScenario(backend, school);
    installScimScenario(backend, school);
    installForumScenario(backend, school);
    installPortofoliuScenario(backend, school);
    installLucrariScenario(backend, school);
}

} // namespace zentrix::testing
