#pragma once

#include <QModelIndex>
#include <QString>

#include <functional>

class QAbstractItemView;
class QTreeView;

namespace zentrix {

// Gives the rows of a plain item view that run a command (a document that
// opens, a tile that opens its class) an accessible action of their own,
// named name ("Deschide PDF", "Deschide clasa"), beside Qt's "Toggle":
// the view's node in the tree is Qt's own with that action added to every
// row that isCommand accepts; running it runs press(index).
void nameRowPress(QAbstractItemView *view, const QString &name, std::function<bool(const QModelIndex &)> isCommand,
                  std::function<void(const QModelIndex &)> press);

// The same where the action's name depends on the row (a group that
// folds: "Extinde" or "Restrânge"; a document: "Deschide PDF"): nameOf
// names the action of a row that isCommand accepts.
void nameRowPress(QAbstractItemView *view, std::function<QString(const QModelIndex &)> nameOf,
                  std::function<bool(const QModelIndex &)> isCommand, std::function<void(const QModelIndex &)> press);

// A group of tree (a row that holds rows) folds and opens through its
// row's action, as the arrow beside it does: "Extinde" while shut,
// "Restrânge" while open (the portfolio's groups, a launch's classes).
// foldWords names that action for a group, toggleFold runs it; a tree
// whose rows run nothing else takes both at once from nameGroupFolding.
QString foldWords(const QTreeView *tree, const QModelIndex &group);
void toggleFold(QTreeView *tree, const QModelIndex &group);
bool isGroup(const QModelIndex &row);
void nameGroupFolding(QTreeView *tree);

// The rows of view that run no command (nameRowPress) offer no action at
// all, where selecting a row shows and does nothing (a document without
// its file among documents that open).
void offerOnlyRowCommands(QAbstractItemView *view);

// Gives every row of view that isOffered accepts one more accessible
// action, named name (a button drawn on the row: "Șterge disciplina"),
// listed after the row's other actions so that a row's first action stays
// what a click on it does; running it runs run(index) once the event loop
// turns (the row may go with it). keys names the key that does the same on
// the chosen row ("Alt+Delete"). A view holds any number of such actions,
// each with a name of its own.
void addRowAction(QAbstractItemView *view, const QString &name, const QString &keys,
                  std::function<bool(const QModelIndex &)> isOffered, std::function<void(const QModelIndex &)> run);

// Makes the rows of every plain Qt item view (a list, a tree, a table and
// their item-widget kinds, a drop-down's list) answer, once per program
// (later calls do nothing):
// - a view that does not show (a closed drop-down's list, a list on a
//   stack page or tab behind another) is not showing, nor are its rows;
// - the current row is focused only while its view holds the keyboard
//   (not while another field, or the field open over the row, has it), or
//   while its pop-up list shows;
// - a row with a tick is a check box, checked or not: assistive technology
//   tells a checkable item from its role;
// - Qt's "Toggle" of a row says what it does there: the row's command
//   where the toggle runs it (pressOnAccessibleToggle), "Bifează" or
//   "Debifează" on a row with a tick, else "Selectează" / "Deselectează";
// - a group of a tree reads collapsed while it is shut, expanded while
//   it is open;
// - a row the user can edit in place (an editable item of a view with edit
//   triggers) is editable, its text its value; a value written through the
//   tree changes the row as typing would.
// The rows of nameRowPress and addRowAction are the same rows.
void installItemViewAccessibility();

} // namespace zentrix
