#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace zentrix {
class AppContext;
} // namespace zentrix

namespace zentrix::contracte {

// The twelve pages of the module's dashboard, in the rail's order; an
// item's index is its identity.
enum class ContractePage {
    Contracte = 0,
    ProceseVerbale,
    Adrese,
    Clienti,
    Categorii,
    Servicii,
    ModuleContracte,
    ModulePv,
    ModuleAdrese,
    Biblioteca,
    BibliotecaMea,
    DocumenteleMele,
};

inline constexpr int kContractePageCount = 12;

struct ContractePageItem {
    QString label;
    QString glyph;
};

// Label and icon of each page, by index.
const QList<ContractePageItem> &contractePageItems();

// A group of the rail: its title, icon and the indices of its items.
struct ContractePageGroup {
    QString title;
    QString glyph;
    QList<int> items;
};

// The rail's groups: a school unit sees its staff clients and the three
// libraries; any other unit sees all twelve pages in four groups.
QList<ContractePageGroup> contractePageGroups(bool school);
// The items shown (rail order, also the narrow layout's bottom bar).
QList<int> contracteVisiblePages(bool school);

// The page shown for an item: the module's own page where it exists,
// otherwise a page that names the item and says it is not available yet.
// Each entry is built fresh, so a page loads again every time it is chosen.
QWidget *makeContractePage(AppContext &context, ContractePage page, QWidget *parent);

} // namespace zentrix::contracte
