#include "widgets/accessibility/menu_entry_accessible.h"

#include "widgets/accessible_marks.h"
#include "widgets/controls/action_menu.h"
#include "widgets/action_words.h"
#include "widgets/accessibility/inner_node_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>
#include <QWindow>

namespace zentrix {

namespace {

// The menu an entry is shown in.
QMenu *menuOf(const QAction *action)
{
    for (QObject *object : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(object))
            return menu;
    return nullptr;
}

// Whether an entry is one choice of several of which one only holds.
bool isExclusiveEntry(const QAction *action)
{
    const QActionGroup *group = action->actionGroup();
    return action->isCheckable() && group && group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None;
}

class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuEntryAccessible(QAction *action) : m_action(action) {}

    bool isValid() const override { return m_action && menuOf(m_action); }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        QMenu *menu = isValid() ? menuOf(m_action) : nullptr;
        return menu ? menu->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return isValid() ? QAccessible::queryAccessibleInterface(menuOf(m_action)) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_action)
            return {};
        switch (t) {
        case QAccessible::Name:
            return spokenWords(QString(m_action->text()).remove(QLatin1Char('&')));
        case QAccessible::Description:
            return spokenWords(ActionMenu::subtitleOf(m_action));
        case QAccessible::Accelerator:
            return m_action->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QMenu *menu = isValid() ? menuOf(m_action) : nullptr;
        if (!menu)
            return {};
        const QRect local = menu->actionGeometry(m_action);
        return QRect(menu->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QMenu *menu = isValid() ? menuOf(m_action) : nullptr;
        if (!menu) {
            state.invalid = true;
            return state;
        }
        if (!menu->isVisible() || !m_action->isVisible())
            state.invisible = true;
        state.focused = menu->activeAction() == m_action;
        state.disabled = !m_action->isEnabled();
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }
    QStringList actionNames() const override
    {
        return m_action && m_action->isEnabled() ? QStringList{pressAction()} : QStringList();
    }
    QString localizedActionDescription(const QString &name) const override
    {
        if (!m_action || name != pressAction())
            return QAccessibleActionInterface::localizedActionDescription(name);
        if (m_action->isCheckable())
            return toggleWords(isExclusiveEntry(m_action) ? ToggleKind::Choice : ToggleKind::Tick,
                               m_action->isChecked());
        const QString words = pressWords(m_action->toolTip(), QString(), text(QAccessible::Name));
        return words.isEmpty() ? QAccessibleActionInterface::localizedActionDescription(name) : words;
    }
    void doAction(const QString &name) override
    {
        if (m_action && m_action->isEnabled() && name == pressAction())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QAction> m_action;
};

QAccessibleInterface *menuEntryFactory(const QString &, QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    if (!action || action->isSeparator() || action->menu() || !menuOf(action))
        return nullptr;
    return new MenuEntryAccessible(action);
}

// A menu's own node: Qt's, but for the focus. While the keyboard is on one
// of its entries (an arrow key, or the entry it opens on), that entry
// alone holds the focus and is the menu's focused child: Qt's menu takes
// the keyboard itself as its entry changes, and its node then reported the
// focus beside its entry's, two focused nodes for one place.
class MenuAccessible : public InnerNodeAccessible {
public:
    MenuAccessible(QMenu *menu, QAccessible::Id inner) : InnerNodeAccessible(inner), m_menu(menu) {}
    ~MenuAccessible() override { deleteInner(); }

    bool isValid() const override { return m_menu && inner() && inner()->isValid(); }
    QObject *object() const override { return m_menu; }
    QAccessible::State state() const override
    {
        QAccessible::State state = InnerNodeAccessible::state();
        if (!state.invalid && activeEntry())
            state.focused = false;
        return state;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (QAction *entry = activeEntry())
            return QAccessible::queryAccessibleInterface(entry);
        return InnerNodeAccessible::focusChild();
    }

private:
    QAction *activeEntry() const
    {
        QAction *entry = m_menu && m_menu->isVisible() ? m_menu->activeAction() : nullptr;
        return entry && !entry->isSeparator() ? entry : nullptr;
    }

    QPointer<QMenu> m_menu;
};

bool g_buildingMenu = false;

QAccessibleInterface *menuFactory(const QString &className, QObject *object)
{
    // The menu's own class only: a subclass (ActionMenu) is asked under
    // its own name first, and is answered here under "QMenu".
    auto *menu = qobject_cast<QMenu *>(object);
    if (g_buildingMenu || !menu || className != QLatin1String("QMenu"))
        return nullptr;
    QAccessibleInterface *inner = qtOwnNode(menu, g_buildingMenu);
    if (!inner)
        return nullptr;
    return new MenuAccessible(menu, QAccessible::uniqueId(inner));
}

} // namespace

void installMenuEntryAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(menuEntryFactory);
        QAccessible::installFactory(menuFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zentrix
