#include "screens/contracte/contracte_pages.h"

#include "screens/contracte/clienti_screen.h"
#include "screens/contracte/template_library_screen.h"
#include "widgets/placeholder_page.h"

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
    // The module's pages join here as they are built, one line each.
    switch (page) {
    case ContractePage::Clienti:
        return new ClientiScreen(context, parent);
    case ContractePage::Biblioteca:
        return new TemplateLibraryScreen(context, parent);
    case ContractePage::Contracte:
    case ContractePage::ProceseVerbale:
    case ContractePage::Adrese:
    case ContractePage::Categorii:
    case ContractePage::Servicii:
    case ContractePage::ModuleContracte:
    case ContractePage::ModulePv:
    case ContractePage::ModuleAdrese:
    case ContractePage::BibliotecaMea:
    case ContractePage::DocumenteleMele:
        break;
    }
    QWidget *shown = comingSoonBody(label, parent);
    shown->setObjectName(QStringLiteral("contractePlaceholder"));
    return shown;
}

} // namespace zentrix::contracte
