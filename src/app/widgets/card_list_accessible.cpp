#include "widgets/card_list_accessible.h"

#include "widgets/accessible_factory.h"
#include "widgets/card_delegate.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"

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

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QModelIndex index = m_view->cardModel()->index(m_row);
        if (t == QAccessible::Name) {
            const QString name = index.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
        }
        if (t == QAccessible::Description) {
            // A card without a description of its own is described by its
            // badge (a position: "nr. 3") and the line under its title,
            // each unless its name already says it.
            const QString own = index.data(Qt::AccessibleDescriptionRole).toString();
            if (!own.isEmpty())
                return own;
            const QString name = text(QAccessible::Name);
            QStringList parts;
            QString badge = index.data(CardListModel::BadgeRole).toString().trimmed();
            if (badge.endsWith(QLatin1Char('.')))
                badge.chop(1);
            if (!badge.isEmpty() && !name.contains(badge)) {
                bool number = false;
                badge.toInt(&number);
                parts << (number ? QStringLiteral("nr. ") + badge : badge);
            }
            const QString subtitle = index.data(CardListModel::SubtitleRole).toString();
            if (!subtitle.isEmpty() && !name.contains(subtitle))
                parts << subtitle;
            return parts.join(QStringLiteral(", "));
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_view->visualRect(m_view->cardModel()->index(m_row));
        return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        const QModelIndex index = m_view->cardModel()->index(m_row);
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index;
        if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid()) {
            state.checkable = true;
            state.checked = check.value<Qt::CheckState>() == Qt::Checked;
        } else if (const CardDelegate *delegate = m_view->cardDelegate()) {
            // A card with a switch is on or off as its switch.
            if (const std::optional<bool> on = delegate->switchState(index)) {
                state.checkable = true;
                state.checked = *on;
            }
        }
        state.busy = index.data(CardListModel::BusyRole).toBool();
        const QRect local = m_view->visualRect(index);
        if (!m_view->viewport()->rect().intersects(local)) {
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
        if (model->isOpenable(m_row))
            names << pressAction();
        // A button is named by its words (the same the pointer's tool tip
        // shows): a screen reader reads the name as well as its localized
        // form, so a code name never reaches the user.
        for (const CardAction &action : model->actions(m_row))
            names << (action.menu ? showMenuAction() : spokenName(action));
        return names;
    }

    QString localizedActionName(const QString &name) const override
    {
        if (name == pressAction()) {
            const QString own = isValid()
                ? m_view->cardModel()->index(m_row).data(CardListModel::PressNameRole).toString()
                : QString();
            return own.isEmpty() ? kOpenName : own;
        }
        if (const std::optional<CardAction> action = find(name))
            return action->name;
        return QAccessibleActionInterface::localizedActionName(name);
    }

    QString localizedActionDescription(const QString &name) const override { return localizedActionName(name); }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Return")};
        if (name == showMenuAction())
            return {QStringLiteral("Shift+F10")};
        return {};
    }

    void doAction(const QString &name) override
    {
        if (!isValid())
            return;
        if (name == pressAction())
            m_view->openRow(m_row);
        else if (name == showMenuAction())
            m_view->showRowMenu(m_row);
        else if (const std::optional<CardAction> action = find(name))
            m_view->triggerAction(m_row, action->id);
    }

private:
    static QString spokenName(const CardAction &action) { return action.name.isEmpty() ? action.id : action.name; }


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

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        if (view()->hasFocus() && current.isValid())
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
