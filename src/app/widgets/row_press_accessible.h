#pragma once

#include <QModelIndex>
#include <QString>

#include <functional>

class QAbstractItemView;

namespace zentrix {

// Gives the rows of a plain item view that run a command (a document that
// opens, a tile that opens its class) an accessible action of their own,
// named name ("Deschide PDF", "Deschide clasa"), beside Qt's "Toggle":
// the view's node in the tree is Qt's own with that action added to every
// row that isCommand accepts; running it runs press(index).
void nameRowPress(QAbstractItemView *view, const QString &name, std::function<bool(const QModelIndex &)> isCommand,
                  std::function<void(const QModelIndex &)> press);

} // namespace zentrix
