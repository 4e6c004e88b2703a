#include "widgets/controls/icon_tabs.h"

#include "widgets/theme/theme.h"

#include <QFontMetrics>
#include <QIcon>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace zentrix {

namespace {

// The padding of a tab around its icon and label (the theme's tab padding)
// and the indicator's line under the chosen one.
constexpr int kPadX = 18;
constexpr int kPadY = 10;
constexpr int kIndicator = 2;

} // namespace

IconTabBar::IconTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setIconSize(QSize(18, 18));
}

QSize IconTabBar::tabSizeHint(int index) const
{
    const QFontMetrics metrics(font());
    const int label = metrics.horizontalAdvance(tabText(index));
    const int width = std::max(iconSize().width(), label) + 2 * kPadX;
    const int height = kPadY + iconSize().height() + kGap + metrics.height() + kPadY + kIndicator;
    return {width, height};
}

QSize IconTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

QRect IconTabBar::iconRect(int index) const
{
    const QRect tab = tabRect(index);
    const QFontMetrics metrics(font());
    // Icon and label stand as one block in the middle of the tab.
    const int block = iconSize().height() + kGap + metrics.height();
    const int top = tab.top() + (tab.height() - kIndicator - block) / 2;
    return QRect(tab.left() + (tab.width() - iconSize().width()) / 2, top, iconSize().width(), iconSize().height());
}

QRect IconTabBar::labelRect(int index) const
{
    const QRect tab = tabRect(index);
    const QRect icon = iconRect(index);
    return QRect(tab.left() + kPadX / 2, icon.bottom() + 1 + kGap, tab.width() - kPadX, QFontMetrics(font()).height());
}

void IconTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    // The chosen tab last, over its neighbours.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            paintTab(painter, i);
    if (currentIndex() >= 0)
        paintTab(painter, currentIndex());
}

void IconTabBar::paintTab(QStylePainter &painter, int index) const
{
    QStyleOptionTab option;
    initStyleOption(&option, index);
    const QIcon icon = option.icon;
    const QString label = option.text;
    // The tab's own shape (its band and the chosen one's line), then the
    // icon over the label.
    option.icon = QIcon();
    option.text.clear();
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    const bool chosen = index == currentIndex();
    const bool enabled = isTabEnabled(index);
    const QIcon::Mode mode = !enabled ? QIcon::Disabled : chosen ? QIcon::Selected : QIcon::Normal;
    icon.paint(&painter, iconRect(index), Qt::AlignCenter, mode, chosen ? QIcon::On : QIcon::Off);
    painter.save();
    painter.setFont(font());
    painter.setPen(chosen && enabled ? AppTheme::onPrimary : AppTheme::translucent(AppTheme::onPrimary, enabled ? 0.9 : 0.6));
    const QRect text = labelRect(index);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     QFontMetrics(font()).elidedText(label, Qt::ElideRight, text.width()));
    painter.restore();
    // The keyboard's mark on the chosen tab is the theme's ring (FocusRing),
    // drawn over the whole bar.
}

void setTabColors(QTabBar *tabs, const QColor &ink, const QColor &chosenFill, const QColor &chosenInk)
{
    // No base line under the tabs: the chosen one's fill marks it.
    tabs->setDrawBase(false);
    tabs->setStyleSheet(
        QStringLiteral("QTabBar { background: transparent; outline: none; }"
                       " QTabBar::tab { background: transparent; color: %1; padding: 8px 18px; border: none;"
                       " border-top-left-radius: 8px; border-top-right-radius: 8px; }"
                       " QTabBar::tab:hover:!selected { background: %4; }"
                       " QTabBar::tab:selected { background: %2; color: %3; }")
            .arg(AppTheme::css(ink), AppTheme::css(chosenFill), AppTheme::css(chosenInk),
                 AppTheme::css(chosenFill, 0.12)));
}

IconTabWidget::IconTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new IconTabBar(this));
}

IconTabBar *IconTabWidget::iconTabBar() const
{
    return static_cast<IconTabBar *>(tabBar());
}

} // namespace zentrix
