#include "screens/contracte/module_pv_screen.h"

#include "services/contracte/procese_verbale_service.h"

namespace zentrix::contracte {

namespace {

ModuleLibrary modulePvLibrary()
{
    ModuleLibrary library{QStringLiteral("modulePv"),
                          QStringLiteral("Module PV"),
                          QStringLiteral("Niciun modul PV"),
                          QStringLiteral("Modul PV nou"),
                          QStringLiteral("Editează modul PV"),
                          QStringLiteral("Șterge modul PV"),
                          {},
                          {},
                          {},
                          {}};
    library.callsOf<ProceseVerbaleService>();
    return library;
}

} // namespace

ModulePvScreen::ModulePvScreen(AppContext &context, QWidget *parent) : ModuleScreen(context, modulePvLibrary(), parent) {}

} // namespace zentrix::contracte
