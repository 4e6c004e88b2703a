#include "widgets/accessibility/shown_children_accessible.h"

#include "widgets/accessible_marks.h"
#include "widgets/behaviour/keyboard_keeper.h"
#include "widgets/forms/captioned_field.h"
#include "widgets/accessibility/inner_node_accessible.h"
#include "widgets/accessibility/plain_widget_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace zentrix {

namespace {

bool g_buildingContainer = false;

// Qt's node of a child left out of the tree.
bool leftOut(QAccessibleInterface *child)
{
    QObject *object = child ? child->object() : nullptr;
    return object && object->isWidgetType() && leftOutOfTree(static_cast<QWidget *>(object));
}

// The widgets layout places, as a sighted user reads them: a box's in the
// direction it lays them, a grid's and a form's row by row, each row from
// its left, any other's (a flow, line after line) in its items' order; a
// layout within another where it stands.
void collectLaidOut(const QLayout *layout, QList<const QWidget *> &order, int depth)
{
    if (!layout || depth > 20)
        return;
    struct Place {
        int row;
        int column;
        QLayoutItem *item;
    };
    QList<Place> places;
    const int count = layout->count();
    const auto *box = qobject_cast<const QBoxLayout *>(layout);
    const bool reversed = box
                          && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
    for (int i = 0; i < count; ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item)
            continue;
        Place place{0, reversed ? count - 1 - i : i, item};
        if (const auto *grid = qobject_cast<const QGridLayout *>(layout)) {
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, &place.row, &place.column, &rowSpan, &columnSpan);
        } else if (const auto *form = qobject_cast<const QFormLayout *>(layout)) {
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &place.row, &role);
            place.column = int(role);
        }
        places << place;
    }
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const Place &place : std::as_const(places)) {
        if (QWidget *w = place.item->widget())
            order << w;
        else if (QLayout *inner = place.item->layout())
            collectLaidOut(inner, order, depth + 1);
    }
}

// A container's children in reading order. Qt lists them as they were
// made, which is not where they show: a bar made after the page's content
// and put above it, a list made before its search field. A container with
// a layout lists them as it places them,
// then what floats over it (a floating button, a message) as made; a tab
// widget lists its bar before the page it shows when the bar stands above
// or left of it, after it when below or right (Qt lists the stack of
// pages first, whatever the side).
QList<QAccessibleInterface *> inReadingOrder(const QWidget *widget, QList<QAccessibleInterface *> children)
{
    if (!widget || children.size() < 2)
        return children;
    if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        const qsizetype bar = children.indexOf(QAccessible::queryAccessibleInterface(tabs->tabBar()));
        const bool leads = tabs->tabPosition() == QTabWidget::North || tabs->tabPosition() == QTabWidget::West;
        if (bar >= 0)
            children.move(bar, leads ? 0 : children.size() - 1);
        return children;
    }
    // A one-line field's own buttons and pictures (a search icon at its
    // start, a clear button at its end) from its left.
    if (qobject_cast<const QLineEdit *>(widget)) {
        const auto left = [](QAccessibleInterface *child) {
            QObject *object = child->object();
            return object && object->isWidgetType() ? static_cast<const QWidget *>(object)->x() : 0;
        };
        std::stable_sort(children.begin(), children.end(),
                         [&left](QAccessibleInterface *a, QAccessibleInterface *b) { return left(a) < left(b); });
        return children;
    }
    // Any other layout (a flow of buttons) places its items in their order.
    const QLayout *layout = widget->layout();
    if (!layout)
        return children;
    QList<const QWidget *> order;
    collectLaidOut(layout, order, 0);
    QHash<const QWidget *, qsizetype> places;
    for (qsizetype i = 0; i < order.size(); ++i)
        places.insert(order.at(i), i);
    const auto rank = [&places, unplaced = order.size()](QAccessibleInterface *child) {
        QObject *object = child->object();
        return object && object->isWidgetType() ? places.value(static_cast<const QWidget *>(object), unplaced)
                                                : unplaced;
    };
    std::stable_sort(children.begin(), children.end(),
                     [&rank](QAccessibleInterface *a, QAccessibleInterface *b) { return rank(a) < rank(b); });
    return children;
}

const char *const kReadsAfter = "zentrixReadsAfter";

// A mark read after the text it qualifies (readMarkAfter) moves right
// after it, wherever it shows.
QList<QAccessibleInterface *> marksAfterTheirText(const QList<QAccessibleInterface *> &children)
{
    const auto widgetOf = [](QAccessibleInterface *child) -> QWidget * {
        QObject *object = child ? child->object() : nullptr;
        return object && object->isWidgetType() ? static_cast<QWidget *>(object) : nullptr;
    };
    QList<const QWidget *> listed;
    for (QAccessibleInterface *child : children)
        listed << widgetOf(child);
    const auto textOf = [&](QAccessibleInterface *child) -> const QWidget * {
        const QWidget *mark = widgetOf(child);
        const QWidget *text = mark ? mark->property(kReadsAfter).value<QPointer<QWidget>>().data() : nullptr;
        return text && text != mark && listed.contains(text) ? text : nullptr;
    };
    QList<QAccessibleInterface *> ordered;
    for (QAccessibleInterface *child : children) {
        if (textOf(child))
            continue;
        ordered << child;
        if (const QWidget *text = widgetOf(child))
            for (QAccessibleInterface *mark : children)
                if (textOf(mark) == text)
                    ordered << mark;
    }
    // (A mark of a mark stays where it was.)
    for (QAccessibleInterface *child : children)
        if (!ordered.contains(child))
            ordered << child;
    return ordered;
}

// A container: Qt's own node with the children it shows.
class ShownChildrenAccessible : public InnerNodeAccessible {
public:
    ShownChildrenAccessible(QWidget *widget, QAccessible::Id inner) : InnerNodeAccessible(inner), m_widget(widget) {}
    ~ShownChildrenAccessible() override { deleteInner(); }

    bool isValid() const override { return m_widget && inner() && inner()->isValid(); }
    QObject *object() const override { return m_widget; }
    QAccessible::State state() const override
    {
        QAccessible::State state = InnerNodeAccessible::state();
        readWaitingKeyboard(m_widget, state);
        return state;
    }

    // A text field says what it wants in its description at all times: its
    // own description (with the error it shows), else the hint it shows
    // while empty (Qt reads a line's only, never a text edit's), unless
    // that says its name again; a required one ("Mesaj *") says so first.
    QString text(QAccessible::Text t) const override
    {
        const QString text = InnerNodeAccessible::text(t);
        if (t != QAccessible::Description || !isTextField())
            return text;
        QAccessibleInterface *own = inner();
        const QString caption = own ? own->text(QAccessible::Name) : QString();
        QString described = text;
        if (const QString hint = hintOf(m_widget); described.isEmpty() && !repeatsName(hint, caption))
            described = hint;
        if (marksRequired(caption))
            described = joinSentences({QString::fromUtf8(kRequiredFieldWords), described});
        return described;
    }

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = shown();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(shown().indexOf(const_cast<QAccessibleInterface *>(child))) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *found = InnerNodeAccessible::childAt(x, y);
        return leftOut(found) ? nullptr : found;
    }
    // A container that hands the keyboard to its focus proxy (a tab widget
    // to its bar, a calendar to its days) offers no focus action of its
    // own: its proxy's node offers it, so the tree holds no second stop,
    // and none without a name.
    //
    // A text field that cannot be changed now (read-only) offers no
    // editing to the tree: Qt's own nodes write into it regardless.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::EditableTextInterface && isReadOnlyText())
            return nullptr;
        if (type == QAccessible::ActionInterface && m_widget && m_widget->focusProxy()) {
            QAccessibleInterface *own = inner();
            QAccessibleActionInterface *actions = own ? own->actionInterface() : nullptr;
            if (!actions || actions->actionNames() == QStringList{QAccessibleActionInterface::setFocusAction()})
                return nullptr;
        }
        return InnerNodeAccessible::interface_cast(type);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && isReadOnlyText())
            return;
        InnerNodeAccessible::setText(t, text);
    }

private:
    bool isReadOnlyText() const
    {
        if (const auto *line = qobject_cast<QLineEdit *>(m_widget.data()))
            return line->isReadOnly();
        if (const auto *plain = qobject_cast<QPlainTextEdit *>(m_widget.data()))
            return plain->isReadOnly();
        if (const auto *rich = qobject_cast<QTextEdit *>(m_widget.data()))
            return rich->isReadOnly();
        return false;
    }

    bool isTextField() const
    {
        return qobject_cast<QLineEdit *>(m_widget.data()) || qobject_cast<QPlainTextEdit *>(m_widget.data())
               || qobject_cast<QTextEdit *>(m_widget.data());
    }

    QList<QAccessibleInterface *> shown() const
    {
        QList<QAccessibleInterface *> children;
        QAccessibleInterface *own = inner();
        const int count = own ? own->childCount() : 0;
        for (int i = 0; i < count; ++i)
            if (QAccessibleInterface *child = own->child(i); child && !leftOut(child))
                children << child;
        return marksAfterTheirText(inReadingOrder(m_widget, children));
    }

    QPointer<QWidget> m_widget;
};

const char *const kTypedThroughTree = "zentrixTypedThroughTree";

// A text field: what the tree writes into one that asks for it
// (writeTreeTextAsTyped) goes in as an edit, as typed or pasted text does.
class FieldAccessible : public ShownChildrenAccessible, public QAccessibleEditableTextInterface {
public:
    FieldAccessible(QLineEdit *field, QAccessible::Id inner) : ShownChildrenAccessible(field, inner), m_field(field) {}

    // A field that cannot be changed now (a preview's signature caption
    // while it is read) is told read-only, never editable: Qt tells every
    // line editable.
    QAccessible::State state() const override
    {
        QAccessible::State state = ShownChildrenAccessible::state();
        if (m_field && m_field->isReadOnly()) {
            state.editable = false;
            state.readOnly = true;
        }
        return state;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && typedThroughTree())
            type(text);
        else
            ShownChildrenAccessible::setText(t, text);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::EditableTextInterface && typedThroughTree() && !m_field->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return ShownChildrenAccessible::interface_cast(type);
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!m_field)
            return;
        const QString now = m_field->text();
        const int start = qBound(0, startOffset, int(now.size()));
        const int end = qBound(start, endOffset, int(now.size()));
        type(QString(now).replace(start, end - start, text));
    }

private:
    bool typedThroughTree() const { return m_field && m_field->property(kTypedThroughTree).toBool(); }

    // The whole text replaced as one edit: the field checks it as it
    // checks what is typed, and says it was edited.
    void type(const QString &text)
    {
        if (!m_field || m_field->isReadOnly() || text == m_field->text())
            return;
        m_field->selectAll();
        m_field->insert(text);
    }

    QPointer<QLineEdit> m_field;
};

// A text field's own button that shows nothing now: Qt's clear button of an
// empty field stays a shown widget, only faded out, so a reader met a
// "Golește căutarea" that clears nothing.
bool isFadedFieldButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QToolButton *>(widget);
    const auto *field = button ? qobject_cast<const QLineEdit *>(button->parentWidget()) : nullptr;
    if (!field)
        return false;
    const QAction *action = button->defaultAction();
    return action && action->objectName() == QLatin1String("_q_qlineeditclearaction") && field->text().isEmpty();
}

// The Qt classes whose node is a container's: a subclass of the program's
// without a node of its own reaches one of them.
bool isContainer(const QString &className)
{
    static const QStringList containers{
        QStringLiteral("QWidget"),     QStringLiteral("QFrame"),      QStringLiteral("QStackedWidget"),
        QStringLiteral("QDialog"),     QStringLiteral("QMessageBox"), QStringLiteral("QMainWindow"),
        QStringLiteral("QScrollArea"), QStringLiteral("QGroupBox"),   QStringLiteral("QSplitter"),
        QStringLiteral("QTabWidget"),  QStringLiteral("QTabBar"),     QStringLiteral("QLineEdit"),
        QStringLiteral("QTextEdit"),   QStringLiteral("QPlainTextEdit"), QStringLiteral("QTextBrowser"),
        QStringLiteral("QCalendarWidget"), QStringLiteral("QDialogButtonBox")};
    return containers.contains(className);
}

QAccessibleInterface *shownChildrenFactory(const QString &className, QObject *object)
{
    if (g_buildingContainer || !object || !object->isWidgetType() || !isContainer(className))
        return nullptr;
    QAccessibleInterface *inner = qtOwnNode(object, g_buildingContainer);
    if (!inner)
        return nullptr;
    if (auto *field = qobject_cast<QLineEdit *>(object))
        return new FieldAccessible(field, QAccessible::uniqueId(inner));
    return new ShownChildrenAccessible(static_cast<QWidget *>(object), QAccessible::uniqueId(inner));
}

} // namespace

bool leftOutOfTree(const QWidget *widget)
{
    return widget && !widget->isWindow()
           && (widget->isHidden() || isAccessibleHidden(widget) || isFadedFieldButton(widget));
}

QWidget *modalBlocking(const QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !window)
        return nullptr;
    // The dialog itself, and what opens from it (a pop-up, a dialog over
    // it), stay.
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == modal)
            return nullptr;
    if (modal->windowModality() == Qt::WindowModal) {
        // Only the windows it was opened from.
        for (const QWidget *parent = modal->parentWidget(); parent; parent = parent->window()->parentWidget())
            if (parent->window() == window)
                return modal;
        return nullptr;
    }
    return modal;
}

void readMarkAfter(QWidget *mark, QWidget *text)
{
    if (mark && text)
        mark->setProperty(kReadsAfter, QVariant::fromValue(QPointer<QWidget>(text)));
}

void writeTreeTextAsTyped(QLineEdit *field)
{
    field->setProperty(kTypedThroughTree, true);
}

void installShownChildrenAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(shownChildrenFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zentrix
