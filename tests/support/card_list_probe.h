#pragma once

// Reading and driving a CardListView in a test: rows through the model and
// the accessibility tree, clicks on a card or one of its buttons, keys.

#include "accessibility_walker.h"
#include "await.h"

#include "widgets/cards/card_delegate.h"
#include "widgets/cards/card_list_model.h"
#include "widgets/cards/card_list_view.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace zentrix::testing {

// The card list named name that shows on screen (null when none does).
inline CardListView *cardList(QWidget *screen, const QString &name)
{
    for (CardListView *view : screen->findChildren<CardListView *>(name))
        if (view->isVisibleTo(screen))
            return view;
    return nullptr;
}

inline int rowCount(CardListView *view)
{
    return view && view->model() ? view->model()->rowCount() : 0;
}

// One role of every row.
inline QStringList rowTexts(CardListView *view, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < rowCount(view); ++row)
        texts << view->model()->index(row, 0).data(role).toString();
    return texts;
}

inline QVariant rowData(CardListView *view, int row, int role)
{
    return view->model()->index(row, 0).data(role);
}

// The card of the contracts module's record numbered numar (its subtitle
// starts with the number and " •"); -1 when none shows.
inline int rowOfNumber(CardListView *view, const QString &numar)
{
    for (int row = 0; row < rowCount(view); ++row)
        if (rowData(view, row, CardListModel::SubtitleRole).toString().startsWith(numar + QStringLiteral(" •")))
            return row;
    return -1;
}

// The names of a list's rows the accessibility tree reads selected; a row
// it reads not selectable at all is listed as "<not selectable: name>".
inline QStringList selectedRows(QWidget *list)
{
    QStringList names;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; node && i < node->childCount(); ++i) {
        QAccessibleInterface *row = node->child(i);
        if (!row || !row->state().selectable)
            names << QStringLiteral("<not selectable: %1>").arg(row ? row->text(QAccessible::Name) : QString());
        else if (row->state().selected)
            names << row->text(QAccessible::Name);
    }
    return names;
}

// The accessible item of a card.
inline QAccessibleInterface *rowAccessible(CardListView *view, int row)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    return list ? list->child(row) : nullptr;
}

// The names of a card's accessible actions, as a screen reader reads them.
inline QStringList accessibleActions(CardListView *view, int row)
{
    QStringList names;
    QAccessibleInterface *item = rowAccessible(view, row);
    if (!item || !item->actionInterface())
        return names;
    for (const QString &action : item->actionInterface()->actionNames())
        names << item->actionInterface()->localizedActionName(action);
    return names;
}

inline void clickAction(CardListView *view, int row, const QString &actionId)
{
    view->scrollTo(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->actionRect(row, actionId).center());
}

// Makes row the current card and gives the list the focus.
inline void focusRow(CardListView *view, int row)
{
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, 0));
}

// The shown menu named name over parent; null when none shows in time.
inline QMenu *shownMenu(QWidget *parent, const QString &name)
{
    QMenu *found = nullptr;
    waitUntil([&] {
        for (QMenu *menu : parent->findChildren<QMenu *>(name))
            if (menu->isVisible())
                found = menu;
        return found != nullptr;
    }, kEventWaitMs);
    return found;
}

// The words of a menu's entries, in order (separators left out).
inline QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    if (menu)
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
    return texts;
}

// The keys a screen reader reads for the accessible action of a card
// whose words are words.
inline QStringList actionKeys(CardListView *view, int row, const QString &words)
{
    QAccessibleInterface *item = rowAccessible(view, row);
    if (!item || !item->actionInterface())
        return {};
    for (const QString &action : item->actionInterface()->actionNames())
        if (item->actionInterface()->localizedActionName(action) == words)
            return item->actionInterface()->keyBindingsForAction(action);
    return {};
}

// Runs the accessible action of a card whose words are words; false when
// the card offers none.
inline bool runAccessibleAction(CardListView *view, int row, const QString &words)
{
    QAccessibleInterface *item = rowAccessible(view, row);
    if (!item || !item->actionInterface())
        return false;
    for (const QString &action : item->actionInterface()->actionNames())
        if (item->actionInterface()->localizedActionName(action) == words) {
            item->actionInterface()->doAction(action);
            return true;
        }
    return false;
}

// The action named name of a menu.
inline QAction *menuAction(QMenu *menu, const QString &name)
{
    return menu ? menu->findChild<QAction *>(name) : nullptr;
}

} // namespace zentrix::testing
