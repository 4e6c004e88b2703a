#pragma once

#include <QAccessible>

namespace zentrix {

// A node of the program's own standing over the node Qt made for the same
// thing (its inner node, kept by id): every question Qt's node answers
// unless the program's node answers it itself.
class InnerNodeAccessible : public QAccessibleInterface {
public:
    explicit InnerNodeAccessible(QAccessible::Id inner) : m_inner(inner) {}

    QAccessibleInterface *inner() const { return QAccessible::accessibleInterface(m_inner); }
    QAccessible::Id innerId() const { return m_inner; }

    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    // Qt's text; a description that says the name again is empty, and a
    // name is read without a required field's "*".
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    // Invalid once Qt's node is gone. A widget's node reports the focus
    // only while the widget holds the keyboard itself (holdsKeyboard), and
    // one that hands the keyboard to its focus proxy is not focusable.
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

protected:
    // Qt's text, with a name or a description in words only (the marks it
    // shows stay on screen; a name without a required field's "*").
    QString spokenText(QAccessible::Text t) const;
    // Deletes Qt's node, for a node that owns it.
    void deleteInner();

private:
    QAccessible::Id m_inner;
};

// Qt's own node for object, made by the factories installed before the one
// that asks; building is that factory's guard, set meanwhile so that it
// declines the object while Qt's node is made.
QAccessibleInterface *qtOwnNode(QObject *object, bool &building);

} // namespace zentrix
