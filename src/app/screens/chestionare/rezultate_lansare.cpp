#include "screens/chestionare/rezultate_lansare.h"

#include "widgets/placeholder_page.h"

namespace zentrix::chestionare {

QWidget *createRezultateLansarePage(AppContext &context, std::shared_ptr<teste::ChestionareApiService>,
                                    const teste::Trimitere &trimitere)
{
    auto *page = new PlaceholderPage(context, trimitere.titluAfisat.isEmpty() ? trimitere.chestionarTitlu
                                                                               : trimitere.titluAfisat);
    page->setObjectName(QStringLiteral("rezultateLansareScreen"));
    return page;
}

} // namespace zentrix::chestionare
