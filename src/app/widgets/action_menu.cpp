#include "widgets/action_menu.h"

#include "widgets/accessible_tree.h"
#include "widgets/glyph_icon.h"
#include "widgets/plain_label.h"
#include "widgets/text_style.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QLabel>
#include <QModelIndex>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidgetAction>
#include <QWindow>

namespace zentrix {

namespace {

constexpr char kDangerProperty[] = "dangerAction";
constexpr char kSubtitleProperty[] = "menuSubtitle";

// The menu an entry is shown in.
QMenu *menuOf(const QAction *action)
{
    for (QObject *object : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(object))
            return menu;
    return nullptr;
}

// An entry with a line under its text, as assistive technology sees it:
// Qt's own menu entry, with that line as its description.
class SubtitledEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit SubtitledEntryAccessible(QAction *action) : m_action(action) {}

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
        if (t == QAccessible::Name)
            return QString(m_action->text()).remove(QLatin1Char('&'));
        if (t == QAccessible::Description)
            return ActionMenu::subtitleOf(m_action);
        return {};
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
    void doAction(const QString &name) override
    {
        if (m_action && m_action->isEnabled() && name == pressAction())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QAction> m_action;
};

QAccessibleInterface *subtitledEntryFactory(const QString &, QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    if (action && action->property(kSubtitleProperty).isValid())
        return new SubtitledEntryAccessible(action);
    return nullptr;
}

} // namespace

QString rowMenuName(const QModelIndex &row)
{
    QString name = row.data(Qt::AccessibleTextRole).toString();
    if (name.isEmpty())
        name = row.data(Qt::DisplayRole).toString();
    return QStringLiteral("Acțiuni pentru ") + spokenWords(name.simplified());
}

ActionMenu::ActionMenu(const QString &forWhat, QWidget *parent) : QMenu(parent)
{
    setAccessibleName(spokenWords(forWhat));
    installAccessibility();
    static const bool entriesInstalled = [] {
        QAccessible::installFactory(subtitledEntryFactory);
        return true;
    }();
    Q_UNUSED(entriesInstalled);
}

QAction *ActionMenu::addDisabledAction(const QIcon &icon, const QString &text, const QString &subtitle)
{
    auto *action = new QWidgetAction(this);
    action->setText(text);
    action->setIcon(icon);
    action->setProperty(kSubtitleProperty, subtitle);
    // Drawn as the other entries are, with the line under the text.
    auto *entry = new QWidget(this);
    entry->setObjectName(QStringLiteral("menuEntryWithSubtitle"));
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(8, 4, 16, 4);
    row->setSpacing(8);
    auto *iconLabel = new QLabel(entry);
    iconLabel->setPixmap(icon.pixmap(18, 18));
    iconLabel->setFixedSize(18, 18);
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    QLabel *title = plainLabel(text, entry, {}, QStringLiteral("menuEntryTitle"));
    setTextStyle(title, AppTheme::fontBody, QFont::Normal, AppTheme::textMuted);
    QLabel *line = plainLabel(subtitle, entry, {}, QStringLiteral("menuEntrySubtitle"));
    setTextStyle(line, AppTheme::fontBadge, QFont::Normal, AppTheme::textMuted);
    texts->addWidget(title);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    action->setDefaultWidget(entry);
    action->setEnabled(false);
    addAction(action);
    return action;
}

QString ActionMenu::subtitleOf(const QAction *action)
{
    return action ? action->property(kSubtitleProperty).toString() : QString();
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
