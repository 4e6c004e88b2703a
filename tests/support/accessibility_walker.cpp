#include "accessibility_walker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace zentrix::testing {

namespace {

QString describe(QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char('#') + w->objectName();
    if (QWidget *parent = w->parentWidget())
        text += QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className())
                + (parent->objectName().isEmpty() ? QString() : QLatin1Char('#') + parent->objectName());
    return text;
}

bool isButtonRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

bool hasPressAction(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction())
           || names.contains(QAccessibleActionInterface::toggleAction())
           || names.contains(QAccessibleActionInterface::showMenuAction());
}

// The viewport of an item view: the view answers for it.
bool isViewport(QWidget *w)
{
    auto *view = qobject_cast<QAbstractItemView *>(w->parentWidget());
    return view && view->viewport() == w;
}

void checkView(QAbstractItemView *view, QStringList &problems)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    if (!iface) {
        problems << describe(view) + QStringLiteral(": no accessible interface");
        return;
    }
    if (iface->text(QAccessible::Name).trimmed().isEmpty())
        problems << describe(view) + QStringLiteral(": list without a name");
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (role != QAccessible::Cell && role != QAccessible::ListItem && role != QAccessible::TreeItem)
            continue;
        // A cell one cannot choose (a corner, a caption row) is no control.
        if (QAccessibleTableCellInterface *cell = child->tableCellInterface()) {
            const QModelIndex index = view->model()->index(cell->rowIndex(), cell->columnIndex(), view->rootIndex());
            if (!(view->model()->flags(index) & Qt::ItemIsSelectable))
                continue;
        }
        if (child->text(QAccessible::Name).trimmed().isEmpty())
            problems << describe(view) + QStringLiteral(": row %1 without a name").arg(i);
    }
}

} // namespace

bool isClickable(QWidget *w)
{
    if (qobject_cast<QAbstractButton *>(w))
        return true;
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w)) {
        if (QAccessibleActionInterface *actions = iface->actionInterface()) {
            if (actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                return true;
        }
    }
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

QStringList accessibilityProblems(QWidget *root)
{
    QStringList problems;
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            checkView(view, problems);
            continue;
        }
        if (isViewport(w))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)) {
            // A combo box's own line edit is named by the combo box.
            if (qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
                problems << describe(w) + QStringLiteral(": field without a name (link its label with setBuddy)");
            continue;
        }
        if (!isClickable(w))
            continue;
        if (!iface) {
            problems << describe(w) + QStringLiteral(": no accessible interface");
            continue;
        }
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            problems << describe(w) + QStringLiteral(": no name");
        if (!isButtonRole(iface->role()))
            problems << describe(w) + QStringLiteral(": role %1 is not a button's").arg(int(iface->role()));
        // A disabled control offers no action until it is enabled.
        if (w->isEnabled() && !hasPressAction(iface))
            problems << describe(w) + QStringLiteral(": no press action");
    }
    return problems;
}

bool clickRow(QAbstractItemView *view, int row)
{
    if (!view || !view->model() || row >= view->model()->rowCount(view->rootIndex()))
        return false;
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    const QRect rect = view->visualRect(index);
    if (!rect.isValid())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

} // namespace zentrix::testing
