#pragma once

#include <QColor>
#include <QTabBar>
#include <QTabWidget>

class QStylePainter;

namespace zentrix {

// A band of page tabs that shows each tab's icon above its label, both
// centred (the tabs under a page's title). Tab texts, icons and keys are a
// plain QTabBar's; only the drawing and the tabs' size differ.
class IconTabBar : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kGap = 4; // between the icon and the label

    explicit IconTabBar(QWidget *parent = nullptr);

    // Where tab index draws its icon and its label.
    QRect iconRect(int index) const;
    QRect labelRect(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTab(QStylePainter &painter, int index) const;
};

// Tabs drawn on the page rather than on the theme's blue band: each tab's
// words in ink on what lies behind it, the chosen one filled with
// chosenFill (its top corners rounded) and its words in chosenInk, so it
// stands out from the others at a glance.
void setTabColors(QTabBar *tabs, const QColor &ink, const QColor &chosenFill, const QColor &chosenInk);

// A tab widget over an IconTabBar.
class IconTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit IconTabWidget(QWidget *parent = nullptr);

    IconTabBar *iconTabBar() const;
};

} // namespace zentrix
