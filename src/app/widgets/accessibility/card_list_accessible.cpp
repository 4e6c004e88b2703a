#include "widgets/accessibility/card_list_accessible.h"

#include "widgets/behaviour/keyboard_keeper.h"

#include "widgets/accessible_factory.h"
#include "widgets/accessible_marks.h"
#include "widgets/action_words.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <optional>

namespace zentrix {

namespace {

const QString kOpenName = QStringLiteral("Deschide");

// One card of the list.
class CardRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CardRowAccessible(CardListView *view, int row) : m_view(view), m_row(row) {}

    CardListView *view() const { return m_view; }
    int row() const { return m_row; }

    bool isValid() const override
    {
        return m_view && m_view->cardModel() && m_row < m_view->cardModel()->rowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // What the card says, in words only: the marks it paints (a badge's
    // glyph, a status dot, the dots between a line's pieces) stay on screen.
    QString text(QAccessible::Text t) const override { return spokenWords(cardText(t)); }

    QString cardText(QAccessible::Text t) const
    {
        if (!isValid())
            return {};
        const QModelIndex index = m_view->cardModel()->index(m_row);
        if (t == QAccessible::Name) {
            const QString name = index.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
        }
        if (t == QAccessible::Description) {
            // The keys of the card's buttons follow what the card says.
            QStringList said{ownDescription(index)};
            for (const CardAction &action : m_view->cardModel()->actions(m_row))
                if (!action.keys.isEmpty())
                    said << action.keys.join(QStringLiteral(", ")) + QStringLiteral(": ") + action.keysSay;
            said.removeAll(QString());
            return said.join(QStringLiteral(". "));
        }
        return {};
    }

    QString ownDescription(const QModelIndex &index) const
    {
        // A model that answers a description of its own (even none: a
        // name that says everything) is read by it, unless its name says
        // it already. A card without one is described by its badge (a
        // position: "nr. 3") and the line under its title, each unless its
        // name already says it.
        const QString name = text(QAccessible::Name);
        if (const QVariant own = index.data(Qt::AccessibleDescriptionRole); own.isValid())
            return name.contains(spokenWords(own.toString())) ? QString() : own.toString();
        QStringList parts;
        QString badge = spokenWords(index.data(CardListModel::BadgeRole).toString()).trimmed();
        if (badge.endsWith(QLatin1Char('.')))
            badge.chop(1);
        if (!badge.isEmpty() && !name.contains(badge)) {
            bool number = false;
            badge.toInt(&number);
            parts << (number ? QStringLiteral("nr. ") + badge : badge);
        }
        const QString subtitle = index.data(CardListModel::SubtitleRole).toString();
        if (!subtitle.isEmpty() && !name.contains(subtitle) && !name.contains(spokenWords(subtitle)))
            parts << subtitle;
        return parts.join(QStringLiteral(", "));
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_view->visualRect(m_view->cardModel()->index(m_row));
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    // A card that is a switch or carries a tick is a check box: assistive
    // technology says it is checkable (and on or off) from its role.
    QAccessible::Role role() const override { return checkState() ? QAccessible::CheckBox : QAccessible::ListItem; }

    // Whether the card is on (its tick or its switch), when it has either.
    std::optional<bool> checkState() const
    {
        if (!isValid())
            return std::nullopt;
        const QModelIndex index = m_view->cardModel()->index(m_row);
        if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid())
            return check.value<Qt::CheckState>() == Qt::Checked;
        if (const CardDelegate *delegate = m_view->cardDelegate())
            return delegate->switchState(index);
        return std::nullopt;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        const QModelIndex index = m_view->cardModel()->index(m_row);
        state.focused = holdsKeyboard(m_view) && m_view->currentIndex() == index;
        // A card with a tick or a switch is on or off as it.
        if (const std::optional<bool> on = checkState()) {
            state.checkable = true;
            state.checked = *on;
        }
        state.busy = index.data(CardListModel::BusyRole).toBool();
        // The card chosen of its list.
        if (const QVariant chosen = index.data(CardListModel::SelectedRole); chosen.isValid()) {
            state.selectable = true;
            state.selected = chosen.toBool();
        }
        if (const QVariant open = index.data(CardListModel::ExpandedRole); open.isValid()) {
            state.expandable = true;
            state.expanded = open.toBool();
            state.collapsed = !open.toBool();
        }
        // A card of a list that does not show (on a page or tab behind
        // another) or out of the list's sight is not showing.
        const QRect local = m_view->visualRect(index);
        if (!m_view->isVisible() || !m_view->viewport()->rect().intersects(local)) {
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
        QStringList names;
        if (!isValid())
            return names;
        const CardListModel *model = m_view->cardModel();
        const QList<CardAction> actions = model->actions(m_row);
        // The button the keyboard stayed on runs by Return: it comes first.
        const QString kept = keptButton();
        for (const CardAction &action : actions)
            if (action.id == kept)
                names << spokenName(action);
        if (model->isOpenable(m_row))
            names << pressAction();
        // A button is named by its words (the same the pointer's tool tip
        // shows): a screen reader reads the name as well as its localized
        // form, so a code name never reaches the user. The main button, run
        // by Return, comes first (a "⋮" menu marked main as well); the
        // entries of the "⋮" menu that can be chosen now follow the buttons.
        const QString main = m_view->mainAction(m_row);
        const auto named = [](const CardAction &action) { return action.menu ? showMenuAction() : spokenName(action); };
        bool menuFirst = false;
        for (const CardAction &action : actions) {
            if (action.id == main && action.id != kept) {
                names << named(action);
                menuFirst = action.menu;
            }
        }
        for (const CardAction &action : actions)
            if (action.id != main && action.id != kept)
                names << named(action);
        for (const MenuEntry &entry : m_view->menuEntries(m_row))
            if (entry.unavailable.isEmpty() && entry.run && !names.contains(entry.text))
                names.insert(names.contains(showMenuAction()) && !menuFirst ? names.indexOf(showMenuAction())
                                                                            : names.size(),
                             entry.text);
        return names;
    }

    QString localizedActionName(const QString &name) const override
    {
        if (name == pressAction()) {
            if (!isValid())
                return kOpenName;
            const QModelIndex index = m_view->cardModel()->index(m_row);
            if (const QString own = index.data(CardListModel::PressNameRole).toString(); !own.isEmpty())
                return own;
            if (const QVariant open = index.data(CardListModel::ExpandedRole); open.isValid())
                return foldWords(open.toBool());
            return kOpenName;
        }
        if (const std::optional<CardAction> action = find(name))
            return action->name;
        if (const std::optional<MenuEntry> entry = findEntry(name))
            return entry->text;
        return QAccessibleActionInterface::localizedActionName(name);
    }

    // A switch's action says what it does to the card the name already
    // reads ("Dezactivează"), so the card's name is not read twice.
    QString localizedActionDescription(const QString &name) const override
    {
        const CardDelegate *delegate = isValid() ? m_view->cardDelegate() : nullptr;
        if (const std::optional<CardAction> action = find(name); action && delegate && delegate->isSwitch(action->id))
            if (const std::optional<bool> on = checkState())
                return toggleWords(ToggleKind::Switch, *on);
        return localizedActionName(name);
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        const QString kept = keptButton();
        if (name == pressAction())
            return kept.isEmpty() ? QStringList{QStringLiteral("Return")} : QStringList();
        if (name == showMenuAction()) {
            // Return opens a menu that is the main button of a card that
            // does not open.
            const std::optional<CardAction> menu = find(name);
            if (kept.isEmpty() && menu && menu->id == m_view->mainAction(m_row) && !m_view->cardModel()->isOpenable(m_row))
                return {QStringLiteral("Return"), QStringLiteral("Shift+F10")};
            return {QStringLiteral("Shift+F10")};
        }
        if (const std::optional<CardAction> action = find(name)) {
            QStringList keys = action->keys;
            if (!kept.isEmpty()) {
                if (action->id == kept)
                    keys.prepend(QStringLiteral("Return"));
                return keys;
            }
            // Space turns the card's switch; Return runs the main button
            // of a card that does not open (its switch, when it has no
            // other).
            if (isValid() && !action->menu && action->id == m_view->mainAction(m_row)
                && !m_view->cardModel()->isOpenable(m_row))
                keys.prepend(QStringLiteral("Return"));
            if (isValid() && !action->menu && action->id == m_view->switchAction(m_row))
                keys.prepend(QStringLiteral("Space"));
            return keys;
        }
        return {};
    }

    void doAction(const QString &name) override
    {
        if (!isValid())
            return;
        // The work it starts starts on this card: the keyboard comes back here.
        takeKeyboardForRowPress(m_view, m_view->cardModel()->index(m_row, 0));
        if (name == pressAction())
            m_view->openRow(m_row);
        else if (name == showMenuAction())
            m_view->showRowMenu(m_row);
        else if (const std::optional<CardAction> action = find(name))
            m_view->triggerAction(m_row, action->id);
        else if (const std::optional<MenuEntry> entry = findEntry(name))
            entry->run();
    }

private:
    static QString spokenName(const CardAction &action) { return action.name.isEmpty() ? action.id : action.name; }

    // The button of this card the keyboard stayed on, "" when none.
    QString keptButton() const
    {
        return isValid() && m_view->currentIndex().row() == m_row ? m_view->keyboardButton() : QString();
    }


    std::optional<CardAction> find(const QString &name) const
    {
        if (!isValid())
            return std::nullopt;
        for (const CardAction &action : m_view->cardModel()->actions(m_row))
            if ((action.menu && name == showMenuAction())
                || (!action.menu && (spokenName(action) == name || action.id == name)))
                return action;
        return std::nullopt;
    }

    // An entry of the card's "⋮" menu that can be chosen now.
    std::optional<MenuEntry> findEntry(const QString &name) const
    {
        if (!isValid())
            return std::nullopt;
        for (const MenuEntry &entry : m_view->menuEntries(m_row))
            if (entry.text == name && entry.unavailable.isEmpty() && entry.run)
                return entry;
        return std::nullopt;
    }

    QPointer<CardListView> m_view;
    int m_row;
};

// The list: its children are the cards, one per row of the model.
class CardListAccessible : public QAccessibleWidget {
public:
    explicit CardListAccessible(CardListView *view) : QAccessibleWidget(view, QAccessible::List) {}

    ~CardListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    CardListView *view() const { return static_cast<CardListView *>(widget()); }

    int childCount() const override
    {
        return view()->cardModel() ? view()->cardModel()->rowCount() : 0;
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto found = m_rows.constFind(index);
        if (found != m_rows.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto *row = new CardRowAccessible(view(), index);
        m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *row = dynamic_cast<const CardRowAccessible *>(child);
        return row && row->view() == view() ? row->row() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    // A screen reader follows one focused node: with the keyboard on a
    // card, the card reports the focus and the list around it does not; the
    // list reports it only while it holds the keyboard itself (not while a
    // card's menu takes the keys) and has no current card.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = state.focused && holdsKeyboard(view()) && !focusChild();
        // A list the keyboard waits for (off while its page works) reads
        // focused, its window not.
        readWaitingKeyboard(view(), state);
        return state;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        if (holdsKeyboard(view()) && current.isValid())
            return child(current.row());
        return nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_rows;
};

} // namespace

void installCardListAccessibility()
{
    installAccessibleFactoryFor<CardListView, CardListAccessible>();
}

} // namespace zentrix
