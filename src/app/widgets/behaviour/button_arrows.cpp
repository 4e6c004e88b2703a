#include "widgets/behaviour/button_arrows.h"

#include "widgets/accessible_marks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>

#include <algorithm>

namespace zentrix {

namespace {

// A button Qt moves among its auto-exclusive choices, not along the Tab
// chain (and a button of an item view's cell). A button group's buttons
// are moved by the filter itself.
bool movesInItsGroup(const QAbstractButton *button)
{
    const QWidget *parent = button->parentWidget();
    return button->autoExclusive() || (parent && qobject_cast<const QAbstractItemView *>(parent->parentWidget()));
}

// What Tab would stop on: takes the keyboard by Tab, shows, is enabled and
// sits in the same window.
bool isTabStop(const QWidget *w, const QWidget *window)
{
    return w && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->window() == window
           && w->isVisibleTo(window) && !w->focusProxy();
}

// The button of button's group that stands next to it (forward: after it,
// row by row and left to right in a row; buttons whose middles lie within
// half a height of each other stand in one row, a chosen chip drawn a pixel
// higher or lower too), shown and enabled in its window; null at the
// group's end.
QAbstractButton *groupNeighbour(QAbstractButton *button, bool forward)
{
    QList<QAbstractButton *> order;
    for (QAbstractButton *other : button->group()->buttons())
        if (other == button
            || (other->window() == button->window() && other->isVisible() && other->isEnabled()
                && other->focusPolicy() != Qt::NoFocus))
            order << other;
    const auto middle = [](const QAbstractButton *b) { return b->mapTo(b->window(), b->rect().center()); };
    std::stable_sort(order.begin(), order.end(), [&](const QAbstractButton *a, const QAbstractButton *b) {
        const QPoint ma = middle(a);
        const QPoint mb = middle(b);
        if (qAbs(ma.y() - mb.y()) * 2 < std::min(a->height(), b->height()))
            return ma.x() < mb.x();
        return ma.y() < mb.y();
    });
    const qsizetype at = order.indexOf(button) + (forward ? 1 : -1);
    return at >= 0 && at < order.size() ? order.at(at) : nullptr;
}

// The choices button stands among, whose Tab stop Qt moves with the
// keyboard: the checkable buttons of its group, or of its auto-exclusive
// brothers (the buttons under its parent that are auto-exclusive and in no
// group); empty for a button outside both.
QList<QAbstractButton *> choicesBeside(const QAbstractButton *button)
{
    QList<QAbstractButton *> choices;
    if (const QButtonGroup *group = button->group()) {
        choices = group->buttons();
    } else if (button->autoExclusive() && button->parentWidget()) {
        for (QAbstractButton *b : button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && !b->group())
                choices << b;
    }
    choices.removeIf([](const QAbstractButton *b) { return !b->isCheckable(); });
    return choices;
}

// The chosen one of choices, when exactly one is chosen; null otherwise.
QAbstractButton *theChoice(const QList<QAbstractButton *> &choices)
{
    QAbstractButton *chosen = nullptr;
    for (QAbstractButton *b : choices) {
        if (!b->isChecked())
            continue;
        if (chosen)
            return nullptr;
        chosen = b;
    }
    return chosen;
}

// Makes the chosen button among choices their one Tab stop, as Qt makes the
// one holding the keyboard when it takes it. Choices that never take the
// keyboard are left as they are.
void tabStopOnTheChoice(const QList<QAbstractButton *> &choices)
{
    const QAbstractButton *chosen = theChoice(choices);
    if (!chosen || chosen->focusPolicy() == Qt::NoFocus)
        return;
    for (QAbstractButton *b : choices)
        if (b->focusPolicy() != Qt::NoFocus)
            b->setFocusPolicy(b == chosen ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                          : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
}

const char *const kStopFollowsChoice = "zentrixTabStopFollowsChoice";
const char *const kChoiceWaitsForSpace = "zentrixChoiceWaitsForSpace";

// Whether the choice of button's group goes with the keyboard: one choice
// holds at a time there, and it does not wait for Space.
bool choiceFollowsArrows(const QAbstractButton *button)
{
    return isExclusiveChoice(button) && !button->group()->property(kChoiceWaitsForSpace).toBool();
}

// From button's first showing on, the Tab stop of the choices it stands
// among is their chosen one, and it moves with every later choice (the
// user's, or a form filled by the screen): until one of them has had the
// keyboard, Qt lets Tab stop on each, so Tab and Shift+Tab entered a row
// on its first or last choice, chosen or not, and Space there chose it.
void stopFollowsTheChoice(QAbstractButton *button)
{
    if (!button->isCheckable())
        return;
    if (QButtonGroup *group = button->group()) {
        if (!group->property(kStopFollowsChoice).toBool()) {
            group->setProperty(kStopFollowsChoice, true);
            QObject::connect(group, &QButtonGroup::buttonToggled, group,
                             [](QAbstractButton *toggled) { tabStopOnTheChoice(choicesBeside(toggled)); });
        }
    } else if (button->autoExclusive()) {
        if (!button->property(kStopFollowsChoice).toBool()) {
            button->setProperty(kStopFollowsChoice, true);
            QObject::connect(button, &QAbstractButton::toggled, button,
                             [button] { tabStopOnTheChoice(choicesBeside(button)); });
        }
    } else {
        return;
    }
    tabStopOnTheChoice(choicesBeside(button));
}

} // namespace

ButtonArrows::ButtonArrows(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("zentrixButtonArrows"));
}

void ButtonArrows::install(QApplication &app)
{
    if (app.findChild<ButtonArrows *>(QStringLiteral("zentrixButtonArrows"), Qt::FindDirectChildrenOnly))
        return;
    app.installEventFilter(new ButtonArrows(&app));
}

void ButtonArrows::setChoiceWaitsForSpace(QButtonGroup *group)
{
    group->setProperty(kChoiceWaitsForSpace, true);
}

QWidget *ButtonArrows::arrowTarget(QWidget *button, bool forward)
{
    const QWidget *window = button->window();
    QWidget *w = button;
    // The chain is a ring: once round, nothing else takes the keyboard.
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == button)
            return nullptr;
        if (isTabStop(w, window))
            return w;
    }
}

bool ButtonArrows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *shown = qobject_cast<QAbstractButton *>(watched))
            stopFollowsTheChoice(shown);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Qt leaves the group's Tab stop on the button the keyboard last
        // stood on, which need not be the chosen one where the choice waits
        // for Space: Tab comes back to the choice.
        if (auto *left = qobject_cast<QAbstractButton *>(watched))
            tabStopOnTheChoice(choicesBeside(left));
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (button->group() && !button->autoExclusive()) {
        const int k = key->key();
        if (k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Up && k != Qt::Key_Down)
            return false;
        bool on = k == Qt::Key_Right || k == Qt::Key_Down;
        if (button->layoutDirection() == Qt::RightToLeft && (k == Qt::Key_Left || k == Qt::Key_Right))
            on = !on;
        QAbstractButton *next = groupNeighbour(button, on);
        if (!next)
            return false;
        // Where one choice holds, it goes with the keyboard, as a radio
        // button's does.
        if (choiceFollowsArrows(button) && button->isChecked() && next->isCheckable())
            next->click();
        next->setFocus(on ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        event->accept();
        return true;
    }
    if (movesInItsGroup(button))
        return false;
    bool forward = true;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        forward = false;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        break;
    default:
        return false;
    }
    // Right to left, Left and Right swap, as Qt swaps them.
    const QWidget *placed = button->parentWidget() ? button->parentWidget() : button;
    if (placed->layoutDirection() == Qt::RightToLeft && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right))
        forward = !forward;
    if (qobject_cast<QAbstractButton *>(arrowTarget(button, forward)))
        return false;
    // Nowhere to go but a field, a list or another control: it stays.
    event->accept();
    return true;
}

} // namespace zentrix
