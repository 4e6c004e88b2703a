#include "widgets/item_press.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace zentrix {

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
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, view,
                     [view, selection, isCommand = std::move(isCommand), press = std::move(press)](
                         const QItemSelection &selected, const QItemSelection &) {
                         const QModelIndex current = view->currentIndex();
                         QList<QPersistentModelIndex> pressed;
                         for (const QModelIndex &index : selected.indexes()) {
                             // A row selected whole counts once.
                             const QModelIndex first = index.siblingAtColumn(
                                 view->selectionBehavior() == QAbstractItemView::SelectRows ? 0 : index.column());
                             const bool atCurrent = current.isValid() && current.row() == first.row()
                                                    && current.parent() == first.parent()
                                                    && (view->selectionBehavior() == QAbstractItemView::SelectRows
                                                        || current.column() == first.column());
                             if (atCurrent || pressed.contains(first) || !isCommand(first))
                                 continue;
                             pressed << QPersistentModelIndex(first);
                         }
                         if (pressed.isEmpty())
                             return;
                         QTimer::singleShot(0, view, [view = QPointer<QAbstractItemView>(view), selection, pressed,
                                                      press] {
                             if (!view || view->selectionModel() != selection)
                                 return;
                             for (const QPersistentModelIndex &index : pressed) {
                                 if (!index.isValid())
                                     continue;
                                 selection->select(index, QItemSelectionModel::Deselect
                                                              | (view->selectionBehavior()
                                                                         == QAbstractItemView::SelectRows
                                                                     ? QItemSelectionModel::Rows
                                                                     : QItemSelectionModel::NoUpdate));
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
