#include "widgets/forms/dialog_buttons.h"

#include "widgets/forms/date_box.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace zentrix {

QPushButton *makeTextButton(const QString &text, QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("textButton", true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *makeFilledButton(const QString &text, QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setDefault(true);
    button->setMinimumWidth(120);
    return button;
}

namespace {

// Keeps a dialog's row of buttons last in its tree and in its keyboard
// chain: when the dialog shows, and again when a widget comes into it
// later (a message shown above the buttons).
class ButtonRowKeeper : public QObject {
public:
    ButtonRowKeeper(QWidget *dialog, const QList<QPushButton *> &row) : QObject(dialog), m_dialog(dialog)
    {
        for (QPushButton *button : row)
            if (button)
                m_row << button;
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_dialog)
            return false;
        if (event->type() == QEvent::Show) {
            order();
        } else if (event->type() == QEvent::ChildAdded && m_dialog->isVisible()) {
            // A message made now shows in a place above the row: the tree
            // reads it before the row at once (a floating one raises itself
            // again over the window).
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
                placeBeforeRow(static_cast<QWidget *>(child));
            // The keyboard's round once the newcomer is made and laid out.
            if (!m_pending) {
                m_pending = true;
                QMetaObject::invokeMethod(this, [this] {
                    m_pending = false;
                    order();
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // The child of the dialog that holds w (w itself when it is one).
    QWidget *childHolding(QWidget *w) const
    {
        while (w && w->parentWidget() && w->parentWidget() != m_dialog)
            w = w->parentWidget();
        return w && w->parentWidget() == m_dialog ? w : nullptr;
    }

    QList<QWidget *> liveRow() const
    {
        QList<QWidget *> row;
        for (const QPointer<QPushButton> &button : m_row)
            if (button && m_dialog->isAncestorOf(button))
                row << button.data();
        return row;
    }

    // The first child of the dialog that holds a button of the row.
    QWidget *firstRowHolder(const QList<QWidget *> &row) const
    {
        QWidget *first = nullptr;
        for (QWidget *button : row)
            if (QWidget *holder = childHolding(button);
                holder && (!first || m_dialog->children().indexOf(holder) < m_dialog->children().indexOf(first)))
                first = holder;
        return first;
    }

    void placeBeforeRow(QWidget *child)
    {
        const QList<QWidget *> row = liveRow();
        QWidget *first = firstRowHolder(row);
        if (!first || child == first || child->isWindow() || row.contains(child)
            || m_dialog->children().indexOf(child) < m_dialog->children().indexOf(first))
            return;
        child->stackUnder(first);
    }

    // Where the row begins in the dialog: its top, and its left on its line.
    QRect rowRect(const QList<QWidget *> &row) const
    {
        QRect rect;
        for (QWidget *button : row)
            if (!button->isHidden())
                rect |= QRect(button->mapTo(m_dialog, QPoint(0, 0)), button->size());
        return rect;
    }

    // w shows above the row (or to its left on the row's line).
    static bool shownBefore(const QRect &place, const QRect &row)
    {
        if (row.isEmpty())
            return true;
        const int overlap = std::min(place.bottom(), row.bottom()) - std::max(place.top(), row.top());
        return place.center().y() < row.top() || (overlap > 0 && place.right() < row.left());
    }

    void order()
    {
        const QList<QWidget *> row = liveRow();
        if (row.isEmpty())
            return;
        const QRect rowPlace = rowRect(row);
        // The tree: whatever shows above the row, made after it, is listed
        // before it (a window of its own, a floating message, stays).
        QList<QWidget *> holders;
        for (QWidget *button : row)
            if (QWidget *holder = childHolding(button); holder && !holders.contains(holder))
                holders << holder;
        if (!holders.isEmpty()) {
            QWidget *first = holders.first();
            for (QWidget *holder : std::as_const(holders))
                if (m_dialog->children().indexOf(holder) < m_dialog->children().indexOf(first))
                    first = holder;
            const QObjectList children = m_dialog->children();
            bool after = false;
            for (QObject *child : children) {
                if (child == first) {
                    after = true;
                    continue;
                }
                auto *w = child->isWidgetType() ? static_cast<QWidget *>(child) : nullptr;
                if (!after || !w || w->isWindow() || holders.contains(w))
                    continue;
                if (shownBefore(QRect(w->pos(), w->size()), rowPlace))
                    w->stackUnder(first);
            }
        }
        // The keyboard: the row closes the round, after the last stop shown
        // above it.
        QWidget *last = nullptr;
        int steps = 0;
        for (QWidget *w = m_dialog->nextInFocusChain(); w && w != m_dialog && ++steps < 10000;
             w = w->nextInFocusChain()) {
            // (A control put away for now, a tile's "Șterge", counts where
            // it will show.)
            if (!m_dialog->isAncestorOf(w) || row.contains(w) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (shownBefore(placeOf(w), rowPlace))
                last = w;
        }
        if (!last)
            return;
        QWidget *previous = last;
        for (QWidget *button : row) {
            QWidget::setTabOrder(previous, button);
            previous = button;
        }

    }

    // Where w shows in the dialog; inside a scrolled area, where the area
    // shows.
    QRect placeOf(QWidget *w) const
    {
        QWidget *placed = w;
        for (QWidget *up = w->parentWidget(); up && up != m_dialog; up = up->parentWidget())
            if (qobject_cast<QAbstractScrollArea *>(up))
                placed = up;
        return {placed->mapTo(m_dialog, QPoint(0, 0)), placed->size()};
    }

    QWidget *m_dialog;
    QList<QPointer<QPushButton>> m_row;
    bool m_pending = false;
};

} // namespace

void keepButtonRowLast(QWidget *dialog, const QList<QPushButton *> &row)
{
    if (dialog)
        new ButtonRowKeeper(dialog, row);
}

namespace {

// A field the user types or chooses in, or a list to choose from.
bool isInputField(const QWidget *w)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return !rich->isReadOnly();
    // A date box is a field shown as a button: pressed, it opens its
    // calendar.
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const DateBox *>(w);
}

} // namespace

QWidget *dialogFirstField(QWidget *dialog)
{
    if (!dialog)
        return nullptr;
    // In the keyboard's order, a combo box's or spin box's own line edit
    // aside.
    for (QWidget *w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        if (!dialog->isAncestorOf(w) || !w->isVisibleTo(dialog) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (isInputField(w) && !qobject_cast<QComboBox *>(w->parentWidget())
            && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            return w;
    }
    return nullptr;
}

} // namespace zentrix
