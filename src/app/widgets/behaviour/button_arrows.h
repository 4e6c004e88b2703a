#pragma once

#include <QObject>

class QApplication;
class QButtonGroup;
class QWidget;

namespace zentrix {

// An arrow key on a button moves the keyboard only to another button: Qt
// sends a button outside a group of choices on to the next stop of the
// Tab chain, which could be a text field (the last one of a page, reached
// backwards from its back button), whose text the move selected, so the
// next key typed replaced it. The arrow does nothing there instead.
// Auto-exclusive choices move among themselves as Qt moves them. The
// buttons of a QButtonGroup move among themselves in the order they stand
// (Right and Down on, Left and Up back), the chosen one following the
// keyboard where one choice holds at a time: an exclusive group, or one
// whose screen keeps it so by hand (setAccessibleRadio, so the chosen one
// pressed again can run again), unless its choice waits for Space there
// (setChoiceWaitsForSpace). Qt takes the others of a group off the Tab
// chain once one has the keyboard, and then its own arrows find none of
// them. Every group of choices (a QButtonGroup, or auto-exclusive
// buttons under one parent) with one button chosen has that one as its only
// Tab stop, from its first showing and after every choice, and again once
// the keyboard leaves it: Tab and Shift+Tab enter it on the choice. One
// filter for the whole program, installed by startWidgets.
class ButtonArrows : public QObject {
    Q_OBJECT
public:
    // Installs the filter on app once.
    static void install(QApplication &app);
    // Where an arrow key on button would move the keyboard as Qt moves it
    // (forward: Right and Down); null when nowhere.
    static QWidget *arrowTarget(QWidget *button, bool forward);
    // The arrows move the keyboard among group's buttons without choosing:
    // the choice waits for Space (a choice that empties what was made).
    static void setChoiceWaitsForSpace(QButtonGroup *group);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ButtonArrows(QObject *parent);
};

} // namespace zentrix
