#pragma once

#include <QObject>

class QApplication;
class QPainter;
class QRectF;
class QWidget;

namespace zentrix {

// Every button the keyboard reaches (a push or tool button of any look, a
// button a screen paints itself, a card button) and every tab bar's chosen
// tab draw the theme's focus mark (AppTheme::paintFocusRing) over
// its own drawing, along its outline, while it holds the keyboard focus and
// the keyboard moved it there (Tab, Backtab, a shortcut, the tree's focus
// action): a mouse click marks nothing, as Qt's own mark does. One filter
// for the whole program, installed by startWidgets.
class FocusRing : public QObject {
    Q_OBJECT
public:
    // The width of each of the mark's two bands (AppTheme::focusRingDark at
    // the edge, AppTheme::focusRingLight within it).
    static constexpr int band = 2;

    // The mark along the inside of outline, rounded by radius: the dark
    // band at the edge, the white band within it. Painted items that take
    // the keyboard (a card list's row, a switch) draw it with this.
    static void paint(QPainter *painter, const QRectF &outline, double radius);

    // Installs the filter on app once.
    static void install(QApplication &app);
    // Whether widget draws the mark when it holds the keyboard.
    static bool marks(const QWidget *widget);
    // Whether widget shows the mark now.
    static bool shows(const QWidget *widget);
    // The corner radius of the mark on widget: its own look's.
    static double radius(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusRing(QObject *parent);
};

} // namespace zentrix
