#pragma once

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

// A tab widget over an IconTabBar.
class IconTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit IconTabWidget(QWidget *parent = nullptr);

    IconTabBar *iconTabBar() const;
};

} // namespace zentrix
