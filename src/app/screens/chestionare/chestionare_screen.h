#pragma once

#include "widgets/placeholder_page.h"

namespace zentrix::chestionare {

// The teacher's questionnaire area (creation, library, launches).
class ChestionareScreen : public PlaceholderPage {
    Q_OBJECT
public:
    ChestionareScreen(AppContext &context, QWidget *parent = nullptr);

};

} // namespace zentrix::chestionare
