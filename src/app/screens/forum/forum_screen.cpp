#include "screens/forum/forum_screen.h"

#include "widgets/page_bar.h"

namespace zentrix::forum {

ForumScreen::ForumScreen(AppContext &context, bool pupilMode, bool embedded, QWidget *parent)
    : PlaceholderPage(context, QStringLiteral("Forum Discuții"), parent), m_pupilMode(pupilMode),
      m_embedded(embedded)
{
    setObjectName(QStringLiteral("forumScreen"));
    // Embedded in another page: no frame of its own.
    m_bar->setVisible(!embedded);
}

} // namespace zentrix::forum
