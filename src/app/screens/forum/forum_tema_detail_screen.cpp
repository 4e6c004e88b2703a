#include "screens/forum/forum_tema_detail_screen.h"

namespace zentrix::forum {

ForumTemaDetailScreen::ForumTemaDetailScreen(AppContext &context, int idTema, bool esteElev, QWidget *parent)
    : PlaceholderPage(context, QStringLiteral("Temă"), parent), m_idTema(idTema), m_esteElev(esteElev)
{
    setObjectName(QStringLiteral("forumTemaDetailScreen"));
}

} // namespace zentrix::forum
