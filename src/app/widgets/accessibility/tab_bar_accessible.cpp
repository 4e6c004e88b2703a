#include "widgets/accessibility/tab_bar_accessible.h"

#include "widgets/accessible_marks.h"
#include "widgets/action_words.h"
#include "widgets/accessibility/inner_node_accessible.h"

#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QWindow>

namespace zentrix {

namespace {

// One tab of a bar.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar *bar, int index) : m_bar(bar), m_index(index) {}

    QTabBar *bar() const { return m_bar; }
    int index() const { return m_index; }

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString own = m_bar->accessibleTabName(m_index);
            return spokenWords(own.isEmpty() ? QString(m_bar->tabText(m_index)).remove(QLatin1Char('&')) : own);
        }
        case QAccessible::Description:
            return spokenWords(m_bar->tabToolTip(m_index));
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        state.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        const bool shown = m_bar->currentIndex() == m_index;
        setPageTabState(state, shown, shown && holdsKeyboard(m_bar));
        if (!m_bar->isVisible() || !m_bar->isTabVisible(m_index) || !m_bar->rect().intersects(m_bar->tabRect(m_index))) {
            state.invisible = true;
            state.offscreen = true;
        }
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
        return isValid() && m_bar->isEnabled() && m_bar->isTabEnabled(m_index) ? QStringList{pressAction()}
                                                                               : QStringList();
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return name == pressAction() ? toggleWords(ToggleKind::Tab, false)
                                     : QAccessibleActionInterface::localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid() && m_bar->isEnabled() && m_bar->isTabEnabled(m_index))
            m_bar->setCurrentIndex(m_index);
    }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// The bar: Qt's node, its tabs handed out as TabAccessible (its scroll
// arrows stay Qt's, after the tabs).
class TabBarAccessible : public InnerNodeAccessible {
public:
    TabBarAccessible(QTabBar *bar, QAccessible::Id inner) : InnerNodeAccessible(inner), m_bar(bar) {}
    ~TabBarAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
        deleteInner();
    }

    bool isValid() const override { return m_bar && inner() && inner()->isValid(); }
    QObject *object() const override { return m_bar; }
    QString text(QAccessible::Text t) const override { return spokenText(t); }
    int tabs() const { return m_bar ? m_bar->count() : 0; }

    QAccessibleInterface *tab(int index) const
    {
        if (auto found = m_tabs.constFind(index); found != m_tabs.constEnd())
            if (QAccessibleInterface *node = QAccessible::accessibleInterface(*found); node && node->isValid())
                return node;
        auto *node = new TabAccessible(m_bar, index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(node));
        return node;
    }

    int childCount() const override { return inner() ? inner()->childCount() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || !inner())
            return nullptr;
        if (index < tabs())
            return tab(index);
        return inner()->child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *node = dynamic_cast<const TabAccessible *>(child))
            return node->bar() == m_bar ? node->index() : -1;
        // The scroll arrows, which Qt's node finds by their widgets.
        return child && child->object() && inner() ? inner()->indexOfChild(child) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!m_bar)
            return nullptr;
        const int index = m_bar->tabAt(m_bar->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? tab(index) : (inner() ? inner()->childAt(x, y) : nullptr);
    }
    QAccessibleInterface *focusChild() const override
    {
        return m_bar && holdsKeyboard(m_bar) && m_bar->currentIndex() >= 0 ? tab(m_bar->currentIndex()) : nullptr;
    }
    // The tab shown reports the focus while the bar holds the keyboard,
    // and the bar around it does not: a screen reader follows one node.
    QAccessible::State state() const override
    {
        QAccessible::State state = InnerNodeAccessible::state();
        state.focused = state.focused && !focusChild();
        return state;
    }

private:
    QPointer<QTabBar> m_bar;
    mutable QHash<int, QAccessible::Id> m_tabs;
};

bool g_buildingTabBar = false;

QAccessibleInterface *tabBarFactory(const QString &className, QObject *object)
{
    auto *bar = qobject_cast<QTabBar *>(object);
    if (g_buildingTabBar || !bar || className != QLatin1String("QTabBar"))
        return nullptr;
    QAccessibleInterface *inner = qtOwnNode(bar, g_buildingTabBar);
    if (!inner)
        return nullptr;
    return new TabBarAccessible(bar, QAccessible::uniqueId(inner));
}

} // namespace

void setPageTabState(QAccessible::State &state, bool shown, bool holdsKeyboard)
{
    state.selectable = true;
    state.selected = shown;
    state.focused = holdsKeyboard;
    state.checkable = false;
    state.checked = false;
}

void installTabBarAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(tabBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zentrix
