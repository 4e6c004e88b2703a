#include "widgets/cards/card_list_view.h"

#include "widgets/controls/action_menu.h"
#include "widgets/cards/card_delegate.h"
#include "widgets/accessible_marks.h"
#include "widgets/cards/card_list_model.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace zentrix {

CardListView::CardListView(const QString &objectName, QWidget *parent) : QListView(parent)
{
    installAccessibility();
    setObjectName(objectName);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::Batched);
    setBatchSize(500);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground, false);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
    setEndMargins(12, 12);
}

void CardListView::setCards(CardListModel *model, CardDelegate *delegate, bool uniformHeights)
{
    m_model = model;
    m_delegate = delegate;
    setUniformItemSizes(uniformHeights);
    setItemDelegate(delegate);
    setModel(model);
    // A list read again (after a write on one of its cards) keeps the
    // keyboard's row: the card of the same record nearest its place (its
    // words may have changed, and another card may carry the words it had),
    // for cards that tell no record the card of the same title; else the
    // card now at that place. Qt would start again from the first.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex current = currentIndex();
        m_keptRow = current.isValid() ? current.row() : -1;
        m_keptTitle = current.isValid() ? current.data(Qt::DisplayRole).toString() : QString();
        m_keptRecord = current.isValid() ? current.data(CardListModel::RecordRole) : QVariant();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        const int rows = m_model ? m_model->rowCount() : 0;
        if (m_keptRow < 0 || rows == 0)
            return;
        const auto record = [this](int row) {
            return m_keptRecord.isValid() && m_model->index(row).data(CardListModel::RecordRole) == m_keptRecord;
        };
        const auto title = [this](int row) {
            return m_model->index(row).data(Qt::DisplayRole).toString() == m_keptTitle;
        };
        // The nearest row to the kept place where holds holds, or -1.
        const auto nearest = [this, rows](const auto &holds) {
            for (int distance = 0; distance < rows; ++distance) {
                if (const int after = m_keptRow + distance; after < rows && holds(after))
                    return after;
                if (const int before = m_keptRow - distance; before >= 0 && before < rows && holds(before))
                    return before;
            }
            return -1;
        };
        // Records told alike (an id left unset) are told apart by title.
        int row = m_keptRecord.isValid() ? nearest([&](int r) { return record(r) && title(r); }) : -1;
        if (row < 0)
            row = m_keptRecord.isValid() ? nearest(record) : nearest(title);
        if (row < 0)
            row = std::min(m_keptRow, rows - 1);
        m_keptRow = -1;
        m_keptRecord = QVariant();
        selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
    });
    if (m_fitsRows)
        setFitsRows(true);
}

void CardListView::setEndMargins(int top, int bottom)
{
    setViewportMargins(0, top, 0, bottom);
}

void CardListView::setFitsRows(bool fits)
{
    m_fitsRows = fits;
    setSizePolicy(QSizePolicy::Expanding, fits ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    if (fits && model()) {
        connect(model(), &QAbstractItemModel::modelReset, this, &CardListView::updateGeometry, Qt::UniqueConnection);
        connect(model(), &QAbstractItemModel::layoutChanged, this, &CardListView::updateGeometry, Qt::UniqueConnection);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, &CardListView::updateGeometry, Qt::UniqueConnection);
        connect(model(), &QAbstractItemModel::dataChanged, this, &CardListView::updateGeometry, Qt::UniqueConnection);
    }
    updateGeometry();
}

QSize CardListView::sizeHint() const
{
    if (!m_fitsRows)
        return QListView::sizeHint();
    int height = viewportMargins().top() + viewportMargins().bottom() + 2 * frameWidth();
    if (model())
        for (int row = 0; row < model()->rowCount(); ++row)
            height += sizeHintForRow(row);
    return QSize(QListView::sizeHint().width(), height);
}

void CardListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    if (m_fitsRows)
        updateGeometry();
}

bool CardListView::isRowBusy(int row) const
{
    return m_model && row >= 0 && row < m_model->rowCount()
           && m_model->index(row).data(CardListModel::BusyRole).toBool();
}

void CardListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // A row the keyboard moves to comes into view in every scroll area
    // holding the list (a list as tall as its cards scrolls with its page,
    // and Qt only scrolls the list itself), innermost first. A row made
    // current while the keyboard is elsewhere (a reload) moves no page.
    if (!current.isValid() || !hasFocus())
        return;
    const QRect row = visualRect(current).intersected(viewport()->rect());
    if (row.isEmpty())
        return;
    for (QWidget *up = parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(up);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(this))
            continue;
        // A card taller than the area shows from its top.
        const int top = viewport()->mapTo(scroll->viewport(), row.topLeft()).y();
        const int height = std::min(row.height(), scroll->viewport()->height());
        QScrollBar *bar = scroll->verticalScrollBar();
        if (top < 0)
            bar->setValue(bar->value() + top);
        else if (top + height > scroll->viewport()->height())
            bar->setValue(bar->value() + top + height - scroll->viewport()->height());
    }
}

void CardListView::openRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount() || !m_model->isOpenable(row) || isRowBusy(row))
        return;
    Q_EMIT opened(m_model->index(row));
}

void CardListView::triggerAction(int row, const QString &actionId)
{
    if (!m_model || row < 0 || row >= m_model->rowCount() || isRowBusy(row))
        return;
    for (const CardAction &action : m_model->actions(row)) {
        if (action.id == actionId) {
            if (m_staysOnButtons)
                setKeyboardButton(m_model->index(row), actionId);
            Q_EMIT actionTriggered(m_model->index(row), actionId, actionPosition(row, actionId));
            return;
        }
    }
}

void CardListView::setKeyboardStaysOnButtons(bool stays)
{
    m_staysOnButtons = stays;
    if (!stays)
        setKeyboardButton(QModelIndex(), QString());
}

void CardListView::setKeyboardButton(const QModelIndex &index, const QString &actionId)
{
    const QModelIndex previous = m_keyButtonIndex;
    m_keyButton = index.isValid() ? actionId : QString();
    m_keyButtonIndex = index.isValid() ? QPersistentModelIndex(index) : QPersistentModelIndex();
    m_keyButtonRecord = index.isValid() ? index.data(CardListModel::RecordRole) : QVariant();
    if (m_delegate)
        m_delegate->setKeyboardButton(m_keyButtonRecord, m_keyButtonIndex, m_keyButton);
    if (previous.isValid())
        update(previous);
    if (index.isValid())
        update(index);
}

QString CardListView::keyboardButton() const
{
    const QModelIndex current = currentIndex();
    if (m_keyButton.isEmpty() || !current.isValid() || !m_model)
        return {};
    // The same card: the same record (a list read again keeps it), else the
    // same row of a model that tells no records.
    const bool same = m_keyButtonRecord.isValid() ? current.data(CardListModel::RecordRole) == m_keyButtonRecord
                                                  : QModelIndex(m_keyButtonIndex) == current;
    if (!same)
        return {};
    for (const CardAction &action : m_model->actions(current.row()))
        if (action.id == m_keyButton)
            return m_keyButton;
    return {};
}

QRect CardListView::actionRect(int row, const QString &actionId) const
{
    if (!m_model || !m_delegate)
        return {};
    const QModelIndex index = m_model->index(row);
    const QRect rowRect = visualRect(index);
    const QList<CardAction> actions = m_model->actions(row);
    const QList<QRect> rects = m_delegate->actionRects(rowRect, index);
    for (qsizetype i = 0; i < actions.size() && i < rects.size(); ++i)
        if (actions.at(i).id == actionId)
            return rects.at(i);
    return {};
}

QPoint CardListView::actionPosition(int row, const QString &actionId) const
{
    QRect rect = actionRect(row, actionId);
    if (rect.isNull() && m_model)
        rect = m_delegate ? m_delegate->cardRect(visualRect(m_model->index(row))) : visualRect(m_model->index(row));
    return viewport()->mapToGlobal(rect.bottomLeft());
}

void CardListView::setMenuEntries(MenuEntries entries)
{
    m_menuEntries = std::move(entries);
}

QList<MenuEntry> CardListView::menuEntries(int row) const
{
    if (!m_menuEntries || !m_model || row < 0 || row >= m_model->rowCount() || isRowBusy(row))
        return {};
    return m_menuEntries(row);
}

QString CardListView::mainAction(int row) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return {};
    for (const CardAction &action : m_model->actions(row))
        if (action.main)
            return action.id;
    // A card that is a switch (a subject on or off, a participant active or
    // not) is switched by its keys, as it reads.
    return switchAction(row);
}

QString CardListView::switchAction(int row) const
{
    if (!m_model || !m_delegate || row < 0 || row >= m_model->rowCount())
        return {};
    for (const CardAction &action : m_model->actions(row))
        if (!action.menu && m_delegate->isSwitch(action.id))
            return action.id;
    return {};
}

QMenu *CardListView::popupEntries(int row, const QString &objectName, const QPoint &globalPos)
{
    if (!m_model || row < 0 || row >= m_model->rowCount() || isRowBusy(row))
        return nullptr;
    auto *menu = new ActionMenu(rowMenuName(m_model->index(row)), this);
    menu->setObjectName(objectName);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    menu->addEntries(menuEntries(row));
    menu->popup(globalPos);
    return menu;
}

void CardListView::showRowMenu(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount() || isRowBusy(row))
        return;
    const QList<CardAction> actions = m_model->actions(row);
    const bool hasMenu = std::any_of(actions.cbegin(), actions.cend(), [](const CardAction &a) { return a.menu; });
    // A "⋮" menu the screen builds itself holds what the keyboard reaches.
    if (hasMenu && !m_menuEntries) {
        for (const CardAction &action : actions) {
            if (action.menu) {
                triggerAction(row, action.id);
                return;
            }
        }
    }
    const QList<MenuEntry> entries = hasMenu ? menuEntries(row) : QList<MenuEntry>();
    if (actions.isEmpty() && entries.isEmpty())
        return;
    auto *menu = new ActionMenu(rowMenuName(m_model->index(row)), this);
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(true);
    const QPersistentModelIndex index = m_model->index(row);
    const QString main = mainAction(row);
    // The card's buttons, in drawing order (the main one marked as what
    // Enter runs), then the entries of its "⋮" menu.
    for (const CardAction &action : actions) {
        if (action.menu)
            continue;
        QAction *item = menu->addAction(action.name);
        item->setObjectName(action.id);
        if (action.id == main)
            menu->setDefaultAction(item);
        const QString id = action.id;
        connect(item, &QAction::triggered, this, [this, index, id] {
            if (index.isValid())
                triggerAction(index.row(), id);
        });
    }
    if (!entries.isEmpty()) {
        if (!menu->isEmpty())
            menu->addSeparator();
        menu->addEntries(entries);
    }
    const QRect card = m_delegate ? m_delegate->cardRect(visualRect(index)) : visualRect(index);
    menu->popup(viewport()->mapToGlobal(card.center()));
}

bool CardListView::viewportEvent(QEvent *event)
{
    // A card's button (or mark) tells what it does under the pointer, in the
    // words its accessible action uses; the rest of the card says what its
    // model says.
    if (event->type() == QEvent::ToolTip && m_delegate) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            const QRect rowRect = visualRect(index);
            const QString tip = m_delegate->toolTipAt(rowRect, index, help->pos());
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, viewport(), m_delegate->toolTipRect(rowRect, index, help->pos()));
                return true;
            }
        }
    }
    return QListView::viewportEvent(event);
}

QString CardListView::actionUnder(const QPoint &pos, QModelIndex *index) const
{
    *index = indexAt(pos);
    if (!index->isValid() || !m_delegate)
        return {};
    const QRect rowRect = visualRect(*index);
    if (!m_delegate->cardRect(rowRect).contains(pos)) {
        *index = QModelIndex();
        return {};
    }
    return m_delegate->actionAt(rowRect, *index, pos);
}

void CardListView::setHover(const QModelIndex &index, const QString &actionId)
{
    if (index == m_hoverIndex && actionId == m_hoverAction)
        return;
    const QModelIndex previous = m_hoverIndex;
    m_hoverIndex = index;
    m_hoverAction = actionId;
    if (m_delegate)
        m_delegate->setHovered(index, actionId);
    if (previous.isValid())
        update(previous);
    if (index.isValid())
        update(index);
    const bool clickable = !actionId.isEmpty() || (index.isValid() && m_model && m_model->isOpenable(index.row()));
    viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CardListView::mousePressEvent(QMouseEvent *event)
{
    // A click moves the keyboard off the button it stayed on (a click on a
    // button puts it there again as the button runs).
    setKeyboardButton(QModelIndex(), QString());
    QListView::mousePressEvent(event);
    m_pressedIndex = QPersistentModelIndex();
    m_pressedAction.clear();
    if (event->button() != Qt::LeftButton)
        return;
    QModelIndex index;
    m_pressedAction = actionUnder(event->position().toPoint(), &index);
    m_pressedIndex = index;
}

void CardListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pressedIndex.isValid())
        return;
    QModelIndex index;
    const QString action = actionUnder(event->position().toPoint(), &index);
    const QPersistentModelIndex pressed = m_pressedIndex;
    const QString pressedAction = m_pressedAction;
    m_pressedIndex = QPersistentModelIndex();
    m_pressedAction.clear();
    if (index != pressed || action != pressedAction)
        return;
    if (action.isEmpty())
        openRow(index.row());
    else
        triggerAction(index.row(), action);
}

void CardListView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    QModelIndex index;
    const QString action = actionUnder(event->position().toPoint(), &index);
    setHover(index, action);
}

void CardListView::leaveEvent(QEvent *event)
{
    QListView::leaveEvent(event);
    setHover(QModelIndex(), QString());
}

void CardListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Any other key moves the keyboard off the button it stayed on.
    const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
                          || key == Qt::Key_Meta || key == Qt::Key_AltGr;
    if (!press && !modifier && !m_keyButton.isEmpty())
        setKeyboardButton(QModelIndex(), QString());
    if (current.isValid()) {
        if (press && !keyboardButton().isEmpty()) {
            // The button the keyboard stayed on runs again.
            triggerAction(current.row(), keyboardButton());
            event->accept();
            return;
        }
        if (press) {
            // Space turns a card's switch; otherwise a card that does not
            // open runs its main button.
            QString main = key == Qt::Key_Space ? switchAction(current.row()) : QString();
            if (main.isEmpty() && m_model && !m_model->isOpenable(current.row()))
                main = mainAction(current.row());
            if (main.isEmpty())
                openRow(current.row());
            else
                triggerAction(current.row(), main);
            event->accept();
            return;
        }
        if (key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
            showRowMenu(current.row());
            event->accept();
            return;
        }
        // A card button with keys of its own (Delete on a deletable row).
        const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(key)));
        if (m_model) {
            for (const CardAction &action : m_model->actions(current.row())) {
                for (const QString &keys : action.keys) {
                    if (QKeySequence(keys, QKeySequence::PortableText) == pressed) {
                        triggerAction(current.row(), action.id);
                        event->accept();
                        return;
                    }
                }
            }
        }
    }
    QListView::keyPressEvent(event);
}

void CardListView::contextMenuEvent(QContextMenuEvent *event)
{
    QModelIndex index = currentIndex();
    if (event->reason() == QContextMenuEvent::Mouse) {
        actionUnder(event->pos(), &index);
        if (index.isValid())
            setCurrentIndex(index);
    }
    if (!index.isValid()) {
        QListView::contextMenuEvent(event);
        return;
    }
    showRowMenu(index.row());
    event->accept();
}

void CardListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Cards whose height follows the width are measured again.
    if (!uniformItemSizes() && viewport()->width() != m_lastWidth) {
        m_lastWidth = viewport()->width();
        scheduleDelayedItemsLayout();
        if (m_fitsRows)
            updateGeometry();
    }
}

void CardListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    if (!QAccessible::isActive() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    QAccessible::State changed;
    changed.checked = true;
    changed.expanded = true;
    changed.collapsed = true;
    changed.busy = true;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace zentrix
