#include "widgets/accessibility/inner_node_accessible.h"

#include "widgets/accessible_marks.h"

#include <QColor>
#include <QRect>
#include <QWidget>

namespace zentrix {

QWindow *InnerNodeAccessible::window() const
{
    return inner() ? inner()->window() : nullptr;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
InnerNodeAccessible::relations(QAccessible::Relation match) const
{
    return inner() ? inner()->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
}

QAccessibleInterface *InnerNodeAccessible::focusChild() const
{
    return inner() ? inner()->focusChild() : nullptr;
}

QAccessibleInterface *InnerNodeAccessible::childAt(int x, int y) const
{
    return inner() ? inner()->childAt(x, y) : nullptr;
}

QAccessibleInterface *InnerNodeAccessible::parent() const
{
    return inner() ? inner()->parent() : nullptr;
}

QAccessibleInterface *InnerNodeAccessible::child(int index) const
{
    return inner() ? inner()->child(index) : nullptr;
}

int InnerNodeAccessible::childCount() const
{
    return inner() ? inner()->childCount() : 0;
}

int InnerNodeAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return inner() ? inner()->indexOfChild(child) : -1;
}

QString InnerNodeAccessible::text(QAccessible::Text t) const
{
    QAccessibleInterface *own = inner();
    if (!own)
        return {};
    const QString text = own->text(t);
    // A required field's "*" is no word: its description says it.
    if (t == QAccessible::Name)
        return withoutRequiredMark(text);
    // A description adds to the name or is empty: Qt describes a field by
    // its placeholder, which often says its caption again ("Caută
    // contract…").
    if (t == QAccessible::Description && repeatsName(text, own->text(QAccessible::Name)))
        return {};
    return text;
}

void InnerNodeAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (QAccessibleInterface *i = inner())
        i->setText(t, text);
}

QRect InnerNodeAccessible::rect() const
{
    return inner() ? inner()->rect() : QRect();
}

QAccessible::Role InnerNodeAccessible::role() const
{
    return inner() ? inner()->role() : QAccessible::NoRole;
}

QAccessible::State InnerNodeAccessible::state() const
{
    if (QAccessibleInterface *i = inner()) {
        QAccessible::State state = i->state();
        // One node reports the focus: the widget that holds the keyboard
        // itself. A widget that takes it through its focus proxy is no
        // keyboard stop of its own; its proxy is.
        if (QObject *own = object(); own && own->isWidgetType()) {
            const auto *widget = static_cast<const QWidget *>(own);
            if (state.focused)
                state.focused = holdsKeyboard(widget);
            if (widget->focusProxy())
                state.focusable = false;
        }
        return state;
    }
    QAccessible::State gone;
    gone.invalid = true;
    return gone;
}

QColor InnerNodeAccessible::foregroundColor() const
{
    return inner() ? inner()->foregroundColor() : QColor();
}

QColor InnerNodeAccessible::backgroundColor() const
{
    return inner() ? inner()->backgroundColor() : QColor();
}

void *InnerNodeAccessible::interface_cast(QAccessible::InterfaceType type)
{
    QAccessibleInterface *i = inner();
    return i ? i->interface_cast(type) : nullptr;
}

QString InnerNodeAccessible::spokenText(QAccessible::Text t) const
{
    const QString own = inner() ? inner()->text(t) : QString();
    if (t == QAccessible::Name)
        return spokenWords(withoutRequiredMark(own));
    return t == QAccessible::Description ? spokenWords(own) : own;
}

void InnerNodeAccessible::deleteInner()
{
    if (QAccessible::accessibleInterface(m_inner))
        QAccessible::deleteAccessibleInterface(m_inner);
}

QAccessibleInterface *qtOwnNode(QObject *object, bool &building)
{
    building = true;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(object);
    building = false;
    return node;
}

} // namespace zentrix
