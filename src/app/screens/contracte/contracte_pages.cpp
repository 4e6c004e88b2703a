#include "screens/contracte/contracte_pages.h"

#include "screens/contracte/adrese_list_screen.h"
#include "screens/contracte/biblioteca_mea_screen.h"
#include "screens/contracte/categorii_screen.h"
#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/contracte_list_screen.h"
#include "screens/contracte/documente_mele_screen.h"
#include "screens/contracte/module_adresa_screen.h"
#include "screens/contracte/module_pv_screen.h"
#include "screens/contracte/module_screen.h"
#include "screens/contracte/procese_verbale_list_screen.h"
#include "screens/contracte/servicii_screen.h"
#include "screens/contracte/template_library_screen.h"
#include "widgets/pages/placeholder_page.h"

namespace zentrix::contracte {

const QList<ContractePageItem> &contractePageItems()
{
    static const QList<ContractePageItem> items{
        {QStringLiteral("Contracte"), QStringLiteral("\u2637")},
        {QStringLiteral("Procese verbale"), QStringLiteral("\u2611")},
        {QStringLiteral("Adrese"), QStringLiteral("\u2709")},
        {QStringLiteral("Clienți"), QStringLiteral("\u263A")},
        {QStringLiteral("Categorii"), QStringLiteral("\u25A6")},
        {QStringLiteral("Servicii"), QStringLiteral("\u2692")},
        {QStringLiteral("Module contracte"), QStringLiteral("\u2630")},
        {QStringLiteral("Module PV"), QStringLiteral("\u2261")},
        {QStringLiteral("Module adrese"), QStringLiteral("\u2263")},
        {QStringLiteral("Bibliotecă"), QStringLiteral("\u25A3")},
        {QStringLiteral("Biblioteca mea"), QStringLiteral("\u2605")},
        {QStringLiteral("Documentele mele"), QStringLiteral("\u25A4")},
    };
    return items;
}

QList<ContractePageGroup> contractePageGroups(bool school)
{
    const QString libraryGlyph = QStringLiteral("\u25A3");
    if (school)
        return {
            {QStringLiteral("CADRE"), QStringLiteral("\u263A"), {3}},
            {QStringLiteral("BIBLIOTECĂ"), libraryGlyph, {9, 10, 11}},
        };
    return {
        {QStringLiteral("CONTRACTE"), QStringLiteral("\u2637"), {0, 1, 2}},
        {QStringLiteral("DATE BAZĂ"), QStringLiteral("\u25A6"), {3, 4, 5}},
        {QStringLiteral("BLOCURI TEXT"), QStringLiteral("\u2630"), {6, 7, 8}},
        {QStringLiteral("BIBLIOTECĂ"), libraryGlyph, {9, 10, 11}},
    };
}

QList<int> contracteVisiblePages(bool school)
{
    QList<int> visible;
    for (const ContractePageGroup &group : contractePageGroups(school))
        visible << group.items;
    return visible;
}

QWidget *makeContractePage(AppContext &context, ContractePage page, QWidget *parent)
{
    const QString label = contractePageItems().value(int(page)).label;
    // Each item of the dashboard has its page.
    switch (page) {
    case ContractePage::Contracte:
        return new ContracteListScreen(context, parent);
    case ContractePage::ProceseVerbale:
        return new ProceseVerbaleListScreen(context, parent);
    case ContractePage::Adrese:
        return new AdreseListScreen(context, parent);
    case ContractePage::Clienti:
        return new ClientiScreen(context, parent);
    case ContractePage::Categorii:
        return new CategoriiScreen(context, parent);
    case ContractePage::Servicii:
        return new ServiciiScreen(context, parent);
    case ContractePage::ModuleContracte:
        return new ModuleScreen(context, parent);
    case ContractePage::ModulePv:
        return new ModulePvScreen(context, parent);
    case ContractePage::ModuleAdrese:
        return new ModuleAdresaScreen(context, parent);
    case ContractePage::Biblioteca:
        return new TemplateLibraryScreen(context, parent);
    case ContractePage::BibliotecaMea:
        return new BibliotecaMeaScreen(context, parent);
    case ContractePage::DocumenteleMele:
        return new DocumenteMeleScreen(context, parent);
    }
    QWidget *shown = comingSoonBody(label, parent);
    shown->setObjectName(QStringLiteral("contractePlaceholder"));
    return shown;
}

} // namespace zentrix::contracte
