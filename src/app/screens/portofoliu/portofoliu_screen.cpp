#include "screens/portofoliu/portofoliu_screen.h"

namespace zentrix::portofoliu {

PortofoliuScreen::PortofoliuScreen(AppContext &context, QWidget *parent)
    : PlaceholderPage(context, QStringLiteral("Portofoliu Cadru Didactic"), parent)
{
    setObjectName(QStringLiteral("portofoliuScreen"));
}

} // namespace zentrix::portofoliu
