#pragma once

#include "models/teste_models.h"

#include <memory>

class QWidget;

namespace zentrix {
class AppContext;
}
namespace zentrix::teste {
class ChestionareApiService;
}

namespace zentrix::chestionare {

// The page of one launch's results, pushed by the launch list when a card
// is tapped; it gets the list's questionnaire client and the launch.
QWidget *createRezultateLansarePage(AppContext &context, std::shared_ptr<teste::ChestionareApiService> service,
                                    const teste::Trimitere &trimitere);

} // namespace zentrix::chestionare
