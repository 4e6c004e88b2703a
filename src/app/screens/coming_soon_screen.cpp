#include "screens/coming_soon_screen.h"

#include "widgets/placeholder_page.h"
#include "widgets/zentrix_app_bar.h"

#include <QVBoxLayout>

namespace zentrix {

ComingSoonScreen::ComingSoonScreen(AppContext &context, const QString &title, const QVariantMap &arguments,
                                   QWidget *parent)
    : QWidget(parent), m_title(title), m_arguments(arguments)
{
    setObjectName(QStringLiteral("comingSoon"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ZentrixAppBar(context, title, this));
    column->addWidget(comingSoonBody(title, this), 1);
}

} // namespace zentrix
