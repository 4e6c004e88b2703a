#pragma once

#include "widgets/placeholder_page.h"

#include <functional>

namespace zentrix::cadre {

// The teacher's own subjects used at grading ("Gestionare discipline").
class DisciplineManagementScreen : public PlaceholderPage {
    Q_OBJECT
public:
    DisciplineManagementScreen(AppContext &context, std::function<void()> onChanged = {}, QWidget *parent = nullptr);

private:
    std::function<void()> m_onChanged;
};

} // namespace zentrix::cadre
