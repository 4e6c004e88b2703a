#include "demo_scenario.h"

namespace zentrix::testing {

void installDemoScenario(FakeBackend &backend, const DemoOptions &options)
{
    installShellScenario(backend, options);
    installCadreScenario(backend, options);
}

} // namespace zentrix::testing
