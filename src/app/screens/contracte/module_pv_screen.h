#pragma once

#include "screens/contracte/module_screen.h"

namespace zentrix::contracte {

// The library of text modules of handover reports ("Module PV"): the contract
// module library over its own server script.
class ModulePvScreen : public ModuleScreen {
    Q_OBJECT
public:
    explicit ModulePvScreen(AppContext &context, QWidget *parent = nullptr);
};

} // namespace zentrix::contracte
