#pragma once

#include "widgets/placeholder_page.h"

namespace zentrix::portofoliu {

// The teacher's portfolio documents.
class PortofoliuScreen : public PlaceholderPage {
    Q_OBJECT
public:
    PortofoliuScreen(AppContext &context, QWidget *parent = nullptr);

};

} // namespace zentrix::portofoliu
