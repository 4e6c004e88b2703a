#pragma once

#include "widgets/controls/action_menu.h"

#include <QList>
#include <QListView>
#include <QString>

#include <functional>

namespace zentrix {

class CardDelegate;
class CardListModel;

// A scrolling list of painted cards (a CardListModel drawn by a
// CardDelegate): no widget per row, smooth scrolling, the page background
// between the cards.
//
// A click or Enter on an openable card emits opened(); Enter on a card that
// does not open runs its main button (CardAction::main, else the card's
// switch); Space turns a card's switch, else does what Enter does; a click
// on one of a card's buttons emits actionTriggered(). The menu key or
// Shift+F10 (and a right click) open the card's menu: every button of the
// card and, for a card with a "⋮" button whose entries the screen lists
// (setMenuEntries), those entries after them (without that list, the
// screen's own "⋮" menu).
// A card whose work runs (CardListModel::BusyRole: a deletion, a write
// of its record) does none of this: it neither opens nor runs a button or
// its menu, by key, click or the tree, until its work ended; it reads busy.
// The accessibility tree shows every card as a list item named by its
// text, with its buttons and those entries as actions.
class CardListView : public QListView {
    Q_OBJECT
public:
    explicit CardListView(const QString &objectName, QWidget *parent = nullptr);

    // Sets the model and the delegate (neither is taken over unless parented
    // to the view). uniformHeights: every card has the same height.
    void setCards(CardListModel *model, CardDelegate *delegate, bool uniformHeights);
    CardListModel *cardModel() const { return m_model; }
    CardDelegate *cardDelegate() const { return m_delegate; }

    // Space above the first and below the last card.
    void setEndMargins(int top, int bottom);

    // As tall as its cards (up to its maximum height, scrolling beyond it):
    // for a short result list, or a list that scrolls together with what
    // lies above it.
    void setFitsRows(bool fits);
    QSize sizeHint() const override;

    // Runs what a click on the row would run: opens it when it is openable.
    void openRow(int row);
    // Whether row's work runs now (its BusyRole): it takes no action.
    bool isRowBusy(int row) const;
    // Runs a card button, as a click on it would.
    void triggerAction(int row, const QString &actionId);
    // Whether the keyboard stays on a card's button that ran (a click, the
    // card's menu, the tree): once the button's work is over (its dialog
    // closed) Enter, Return and Space on the card run that button again,
    // not the card's opening, until the user moves the keyboard (another
    // key, a click elsewhere, another card). For a list whose buttons open
    // a dialog over a card that opens a page of its own: a Return meant for
    // the dialog that comes once it closed opens nothing.
    void setKeyboardStaysOnButtons(bool stays);
    // The button of the current card the keyboard is on, "" for the card
    // itself.
    QString keyboardButton() const;
    // Opens the card's menu, as the menu key does.
    void showRowMenu(int row);
    // The entries of a card's "⋮" menu, listed by the screen: the card's
    // keyboard menu and its accessible actions offer them beside its
    // buttons, and popupEntries shows them alone for the "⋮" button.
    using MenuEntries = std::function<QList<MenuEntry>(int row)>;
    void setMenuEntries(MenuEntries entries);
    QList<MenuEntry> menuEntries(int row) const;
    // The "⋮" menu of row (objectName) at globalPos: its entries alone.
    QMenu *popupEntries(int row, const QString &objectName, const QPoint &globalPos);
    // The id of the main button of row (the one marked main, its "⋮" menu
    // too, else the card's switch); empty when it has none.
    QString mainAction(int row) const;
    // The id of the switch drawn on row's card; empty when it has none.
    QString switchAction(int row) const;

    // The screen position under the button of actionId on row (its
    // bottom-left corner), or the row's when the card has no such button.
    QPoint actionPosition(int row, const QString &actionId) const;
    // Where the button of actionId of row is drawn, in viewport coordinates.
    QRect actionRect(int row, const QString &actionId) const;

Q_SIGNALS:
    void opened(const QModelIndex &index);
    void actionTriggered(const QModelIndex &index, const QString &actionId, const QPoint &globalPos);

protected:
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A card that changed tells assistive technology its state may have
    // changed (a tick, a switch, opened or folded).
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    QString actionUnder(const QPoint &pos, QModelIndex *index) const;
    bool m_fitsRows = false;
    void setHover(const QModelIndex &index, const QString &actionId);

    MenuEntries m_menuEntries;
    CardListModel *m_model = nullptr;
    CardDelegate *m_delegate = nullptr;
    QPersistentModelIndex m_pressedIndex;
    QString m_pressedAction;
    QPersistentModelIndex m_hoverIndex;
    QString m_hoverAction;
    // The card button the keyboard stays on (setKeyboardStaysOnButtons):
    // its id and the card's record (else the card's place).
    void setKeyboardButton(const QModelIndex &index, const QString &actionId);
    bool m_staysOnButtons = false;
    QString m_keyButton;
    QVariant m_keyButtonRecord;
    QPersistentModelIndex m_keyButtonIndex;
    int m_lastWidth = -1;
    // The current row while the model is replaced: its record, its title
    // and its place.
    QVariant m_keptRecord;
    QString m_keptTitle;
    int m_keptRow = -1;
};

} // namespace zentrix
