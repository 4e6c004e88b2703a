#pragma once

#include "widgets/placeholder_page.h"

namespace zentrix::cadre {

// The class master's workplace.
class DiriginteScreen : public PlaceholderPage {
    Q_OBJECT
public:
    DiriginteScreen(AppContext &context, QWidget *parent = nullptr);

};

} // namespace zentrix::cadre
