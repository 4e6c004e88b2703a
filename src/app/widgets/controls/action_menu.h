#pragma once

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QString>

#include <functional>

class QModelIndex;
class QStyleOptionMenuItem;

namespace zentrix {

// An entry of a menu built from a list (a card's "⋮" menu, which the card's
// keyboard menu and its accessible actions list too): what it runs, and
// how it shows.
struct MenuEntry {
    // The entry's object name.
    QString objectName;
    QString text;
    QIcon icon = {};
    // Destructive: in red, with the red delete icon.
    bool danger = false;
    // Not to be chosen now: why, on a second line; the entry is disabled.
    QString unavailable = {};
    std::function<void()> run = {};
};

// A pop-up menu whose destructive entries ("Șterge") are written in red,
// with the red delete icon.
class ActionMenu : public QMenu {
    Q_OBJECT
public:
    // A menu named for what it acts on (forWhat: "Acțiuni pentru nota 9",
    // the caption of the button that opens it): assistive technology
    // reads that name when it opens.
    explicit ActionMenu(const QString &forWhat, QWidget *parent = nullptr);

    // Adds a destructive entry.
    QAction *addDangerAction(const QString &text);
    static bool isDanger(const QAction *action);
    // Adds an entry that cannot be chosen now: its icon and text in grey
    // and, under them, a smaller line saying why, which assistive
    // technology reads as the entry's description.
    QAction *addDisabledAction(const QIcon &icon, const QString &text, const QString &subtitle);
    // The line under an entry's text; empty for an entry without one.
    static QString subtitleOf(const QAction *action);
    // Adds the entries, in order; a chosen one runs its command.
    void addEntries(const QList<MenuEntry> &entries);

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

// The name of the menu of a list's row: "Acțiuni pentru " and what the
// row reads as its name (its accessible text, else its text), in words.
QString rowMenuName(const QModelIndex &row);

} // namespace zentrix
