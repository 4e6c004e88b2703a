#include "widgets/action_menu.h"

#include "widgets/accessible_tree.h"
#include "widgets/glyph_icon.h"
#include "widgets/theme.h"

#include <QStyleOptionMenuItem>
#include <QVariant>

namespace zentrix {

namespace {

constexpr char kDangerProperty[] = "dangerAction";

} // namespace

ActionMenu::ActionMenu(QWidget *parent) : QMenu(parent)
{
    installAccessibility();
}

QAction *ActionMenu::addDangerAction(const QString &text)
{
    QAction *action = addAction(glyphIcon(glyphs::kDelete, AppTheme::errorStrong, 18), text);
    action->setProperty(kDangerProperty, true);
    return action;
}

bool ActionMenu::isDanger(const QAction *action)
{
    return action && action->property(kDangerProperty).toBool();
}

void ActionMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    if (!isDanger(action))
        return;
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        option->palette.setColor(role, AppTheme::errorStrong);
}

} // namespace zentrix
