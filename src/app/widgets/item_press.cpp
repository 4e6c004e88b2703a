#include "widgets/item_press.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace zentrix {

namespace {

// Tells a selection that assistive technology made from one that the mouse,
// the keyboard or the program made. Mouse and keyboard reach the view as
// input events; the program moves the current row first (as the keyboard
// does); assistive technology selects a row without either, the row the
// keyboard stands on included (a view that takes the focus makes its
// first row current without selecting it). Each mark lasts until the
// event loop turns.
class SelectionOrigin : public QObject {
public:
    SelectionOrigin(QAbstractItemView *view) : QObject(view)
    {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    bool byInput() const { return m_input; }
    // Whether current is not the row the view stood on: Qt moves the
    // current row before it selects it, and says so after.
    bool currentJustMoved(const QModelIndex &current) const
    {
        return m_current || QPersistentModelIndex(current) != m_lastCurrent;
    }
    bool ownChange() const { return m_own; }

    void markCurrentMoved(const QModelIndex &current)
    {
        m_lastCurrent = current;
        mark(m_current);
    }
    void runOwnChange(const std::function<void()> &change)
    {
        m_own = true;
        change();
        m_own = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            mark(m_input);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void mark(bool &flag)
    {
        if (flag)
            return;
        flag = true;
        QTimer::singleShot(0, this, [this, &flag] { flag = false; });
    }

    bool m_input = false;
    bool m_current = false;
    bool m_own = false;
    QPersistentModelIndex m_lastCurrent;
};

} // namespace

void pressOnAccessibleToggle(QAbstractItemView *view, std::function<bool(const QModelIndex &)> isCommand,
                             std::function<void(const QModelIndex &)> press)
{
    if (view->selectionMode() == QAbstractItemView::NoSelection)
        view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt selects a nested tree row whole by its place among its siblings
    // (the wrong row); a single item is selected by its own index.
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setProperty(kAccessiblePressProperty, true);
    QItemSelectionModel *selection = view->selectionModel();
    auto *origin = new SelectionOrigin(view);
    QObject::connect(selection, &QItemSelectionModel::currentChanged, origin,
                     [origin](const QModelIndex &current) { origin->markCurrentMoved(current); });
    origin->markCurrentMoved(view->currentIndex());
    QObject::connect(
        selection, &QItemSelectionModel::selectionChanged, origin,
        [view, selection, origin, isCommand = std::move(isCommand), press = std::move(press)](
            const QItemSelection &selected, const QItemSelection &) {
            if (origin->ownChange() || origin->byInput())
                return;
            const QModelIndex current = view->currentIndex();
            const auto first = [view](const QModelIndex &index) {
                return index.siblingAtColumn(
                    view->selectionBehavior() == QAbstractItemView::SelectRows ? 0 : index.column());
            };
            const auto atCurrent = [&](const QModelIndex &index) {
                return current.isValid() && current.row() == index.row() && current.parent() == index.parent()
                       && (view->selectionBehavior() == QAbstractItemView::SelectRows
                           || current.column() == index.column());
            };
            QList<QPersistentModelIndex> pressed;
            for (const QModelIndex &index : selected.indexes()) {
                const QModelIndex row = first(index);
                // The program moved the current row and selected it, as the
                // keyboard does.
                if (atCurrent(row) && origin->currentJustMoved(current))
                    continue;
                if (pressed.contains(row) || !isCommand(row))
                    continue;
                pressed << QPersistentModelIndex(row);
            }
            if (pressed.isEmpty())
                return;
            QTimer::singleShot(0, view, [view = QPointer<QAbstractItemView>(view), selection, origin, pressed, press] {
                if (!view || view->selectionModel() != selection)
                    return;
                for (const QPersistentModelIndex &index : pressed) {
                    if (!index.isValid())
                        continue;
                    origin->runOwnChange([&] {
                        selection->select(index, QItemSelectionModel::Deselect
                                                     | (view->selectionBehavior() == QAbstractItemView::SelectRows
                                                            ? QItemSelectionModel::Rows
                                                            : QItemSelectionModel::NoUpdate));
                    });
                    press(index);
                }
            });
        });
}

void tickOnAccessibleToggle(QAbstractItemView *view)
{
    pressOnAccessibleToggle(
        view,
        [](const QModelIndex &index) {
            return index.flags().testFlag(Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
        },
        [view](const QModelIndex &index) {
            const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
            view->model()->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        });
}

} // namespace zentrix
