#include "screens/elev/an_scolar_detail_screen.h"

namespace zentrix::elev {

AnScolarDetailScreen::AnScolarDetailScreen(AppContext &context, AnScolar anScolar, QWidget *parent)
    : PlaceholderPage(context, QStringLiteral("Anul ") + anScolar.displayName(), parent), m_anScolar(anScolar)
{
    setObjectName(QStringLiteral("anScolarDetailScreen"));
}

} // namespace zentrix::elev
