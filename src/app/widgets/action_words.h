#pragma once

#include <QString>

namespace zentrix {

// The words a screen reader says for what an action does (the action's
// description; Qt 6.4's AT-SPI bridge reads no localized name), one rule
// for every control, so none is left with Qt's "Rulează comanda" or
// "Schimbă starea", which say nothing of the control.

// A press: what the control says it does, its tool tip, else its
// accessible description, else its own name ("Anulează", "Contract nou"),
// in words only. Empty when it has none of them.
QString pressWords(const QString &toolTip, const QString &description, const QString &name);

// What turning a control that is on or off does.
enum class ToggleKind {
    Choice, // one choice of several of which one only holds: "Alege"
    Tab,    // a page tab: "Deschide fila"
    Tick,   // a check box or a row with a tick: "Bifează" / "Debifează"
    Switch, // a switch or a button that stays pressed: "Activează" / "Dezactivează"
    Select, // a row chosen in its list: "Selectează" / "Deselectează"
};
QString toggleWords(ToggleKind kind, bool on);

// What pressing a part that folds does (a group of a tree, a card that
// opens in place, a section's title): "Restrânge" while open, "Extinde"
// while shut.
QString foldWords(bool open);

} // namespace zentrix
