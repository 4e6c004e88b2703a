#pragma once

#include "screens/contracte/module_screen.h"

namespace zentrix::contracte {

// The library of text modules of letters ("Module adrese"): the contract
// module library over its own server script.
class ModuleAdresaScreen : public ModuleScreen {
    Q_OBJECT
public:
    explicit ModuleAdresaScreen(AppContext &context, QWidget *parent = nullptr);
};

} // namespace zentrix::contracte
