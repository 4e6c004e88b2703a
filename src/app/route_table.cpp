#include "route_table.h"

#include "screens/cadre/home_cadre_screen.h"
#include "screens/contracte/contracte_module_entry.h"
#include "screens/elev/home_elev_screen.h"
#include "screens/fm/baza_proprie_screen.h"
#include "screens/fm/foaie_matricola_editor_screen.h"
#include "screens/fm/foi_matricole_lista_screen.h"
#include "screens/fm/template_manager_screen.h"
#include "screens/forum/forum_screen.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "screens/teste/chestionare_screen.h"
#include "screens/login/login_screen.h"
#include "screens/lucrari/lucrare_detail_screen.h"
#include "screens/lucrari/lucrari_screen.h"
#include "screens/meniu/meniu_screen.h"
#include "screens/registers/cataloage_screen.h"
#include "screens/registers/condica_screen.h"
#include "screens/registers/incadrare_screen.h"
#include "screens/scim/scim_screen.h"
#include "screens/secretariat/portofoliu_elev_detalii_screen.h"
#include "screens/secretariat/portofoliu_elev_search_screen.h"
#include "screens/secretariat/secretariat_documente_screen.h"

namespace zentrix {

QList<RouteDef> appRoutes()
{
    using A = RouteAccess;
    return {
        {QStringLiteral("/login"), QStringLiteral("Autentificare"), A::anyone,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new login::LoginScreen(c); }},
        {QStringLiteral("/meniu"), QStringLiteral("Meniu principal"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new meniu::MeniuScreen(c); }},
        {QStringLiteral("/cataloage"), QStringLiteral("Print Catalog - VELMORA"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new registers::CataloageScreen(c); }},
        {QStringLiteral("/incadrare"), QStringLiteral("Încadrare"), A::school,
         [](AppContext &c, const RouteMatch &m) -> QWidget * {
             return new registers::IncadrareScreen(c, IncadrareArgs::from(m).tip);
         }},
        {QStringLiteral("/lucrari"), QStringLiteral("Lucrări"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new lucrari::LucrariScreen(c); }},
        {QStringLiteral("/lucrari/:id"), QStringLiteral("Lucrare"), A::school,
         [](AppContext &c, const RouteMatch &m) -> QWidget * {
             const LucrareDetailArgs args = LucrareDetailArgs::from(m);
             return new lucrari::LucrareDetailScreen(c, args.id, args.titlu, args.readonly);
         }},
        {QStringLiteral("/condica"), QStringLiteral("Condică de Prezență"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new registers::CondicaScreen(c); }},
        {QStringLiteral("/scim"), QStringLiteral("Modul SCIM"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new scim::ScimScreen(c); }},
        {QStringLiteral("/secretariat-documente"), QStringLiteral("Secretariat — Documente elev"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new secretariat::SecretariatDocumenteScreen(c); }},
        {QStringLiteral("/secretariat-portofoliu-elev"), QStringLiteral("Portofoliu digital al elevului"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new secretariat::PortofoliuElevSearchScreen(c); }},
        {QStringLiteral("/secretariat-portofoliu-elev/detalii"), QStringLiteral("Portofoliu elev"), A::school,
         [](AppContext &c, const RouteMatch &m) -> QWidget * {
             const PortofoliuElevDetaliiArgs args = PortofoliuElevDetaliiArgs::from(m);
             return new secretariat::PortofoliuElevDetaliiScreen(c, args.cnp, args.nume);
         }},
        {QStringLiteral("/contracte"), QStringLiteral("Modul Contracte"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new contracte::ContracteModuleEntry(c); }},
        {QStringLiteral("/foi-matricole"), QStringLiteral("Foi matricole / Adeverințe de studii"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new fm::FoiMatricoleListaScreen(c); }},
        {QStringLiteral("/foi-matricole/templates"), QStringLiteral("Manager templates discipline"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new fm::TemplateManagerScreen(c); }},
        {QStringLiteral("/foi-matricole/baza-proprie"), QStringLiteral("Baza proprie de elevi"), A::school,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new fm::BazaProprieScreen(c); }},
        {QStringLiteral("/foi-matricole/:id"), QStringLiteral("Editor foaie matricolă"), A::school,
         [](AppContext &c, const RouteMatch &m) -> QWidget * {
             const FoaieMatricolaArgs args = FoaieMatricolaArgs::from(m);
             return new fm::FoaieMatricolaEditorScreen(c, args.id, fm::nivelFromText(args.nivel), args.pdf);
         }},
        {QStringLiteral("/cadre"), QStringLiteral("Cadru didactic"), A::cadre,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new cadre::HomeCadreScreen(c); }},
        {QStringLiteral("/elev"), QStringLiteral("Catalog Elev VELMORA"), A::elev,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new elev::HomeElevScreen(c); }},
    };
}

QList<RouteDef> heldPages()
{
    using A = RouteAccess;
    return {
        {QStringLiteral("/cadre/forum"), QStringLiteral("Forum Discuții"), A::cadre,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new forum::ForumScreen(c, false, false); }},
        {QStringLiteral("/cadre/chestionare"), QStringLiteral("Chestionare"), A::cadre,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new teste::ChestionareScreen(c); }},
        {QStringLiteral("/cadre/portofoliu"), QStringLiteral("Portofoliu Cadru Didactic"), A::cadre,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new portofoliu::PortofoliuScreen(c); }},
        {QStringLiteral("/elev/forum"), QStringLiteral("Forum"), A::elev,
         [](AppContext &c, const RouteMatch &) -> QWidget * { return new forum::ForumScreen(c, true, true); }},
    };
}

} // namespace zentrix
