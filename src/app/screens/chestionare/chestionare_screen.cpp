#include "screens/chestionare/chestionare_screen.h"

namespace zentrix::chestionare {

ChestionareScreen::ChestionareScreen(AppContext &context, QWidget *parent)
    : PlaceholderPage(context, QStringLiteral("Chestionare"), parent)
{
    setObjectName(QStringLiteral("chestionareScreen"));
}

} // namespace zentrix::chestionare
