#include "screens/cadre/discipline_management_screen.h"

#include <utility>

namespace zentrix::cadre {

DisciplineManagementScreen::DisciplineManagementScreen(AppContext &context, std::function<void()> onChanged,
                                                       QWidget *parent)
    : PlaceholderPage(context, QStringLiteral("Gestionare discipline"), parent), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("disciplineManagementScreen"));
}

} // namespace zentrix::cadre
