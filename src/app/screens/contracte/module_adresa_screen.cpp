#include "screens/contracte/module_adresa_screen.h"

#include "services/contracte/adrese_service.h"

namespace zentrix::contracte {

namespace {

ModuleLibrary moduleAdresaLibrary()
{
    ModuleLibrary library{QStringLiteral("moduleAdresa"),
                          QStringLiteral("Module adrese"),
                          QStringLiteral("Niciun modul adresă"),
                          QStringLiteral("Modul adresă nou"),
                          QStringLiteral("Editează modul adresă"),
                          QStringLiteral("Șterge modul adresă"),
                          {},
                          {},
                          {},
                          {}};
    library.callsOf<AdreseService>();
    return library;
}

} // namespace

ModuleAdresaScreen::ModuleAdresaScreen(AppContext &context, QWidget *parent) : ModuleScreen(context, moduleAdresaLibrary(), parent) {}

} // namespace zentrix::contracte
