#include "screens/cadre/diriginte_screen.h"

namespace zentrix::cadre {

DiriginteScreen::DiriginteScreen(AppContext &context, QWidget *parent)
    : PlaceholderPage(context, QStringLiteral("Diriginte"), parent)
{
    setObjectName(QStringLiteral("diriginteScreen"));
}

} // namespace zentrix::cadre
