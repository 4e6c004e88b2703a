#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QAbstractButton;
class QToolButton;

namespace zentrix {

// F5 reloads page while the focus is in it: the one refresh key of a page
// (PageBar::addRefresh sets it with its button; a page without a refresh
// button of its own sets it alone). The page's refresh button, when given,
// reads F5 among the key bindings of its press (setAccessibleKey).
void reloadOnF5(QWidget *page, std::function<void()> reload, QAbstractButton *button = nullptr);

class AppContext;

// The blue bar at the top of a page: an optional back arrow, a title with
// an optional second line, and icon buttons on the right.
class PageBar : public QWidget {
    Q_OBJECT
public:
    explicit PageBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // The second line; hidden while empty.
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;
    // Shows the back arrow (objectName "backButton"); it emits backRequested.
    void setBackVisible(bool visible);
    // Shows the back arrow; it closes the page through the context's
    // navigator.
    void setBackPops(AppContext &context);
    // Adds an icon button on the right with a tool tip.
    QToolButton *addAction(const QString &glyph, const QString &toolTip, const QString &objectName);
    // Adds another widget among the buttons on the right (a status chip,
    // a separator).
    void addWidget(QWidget *widget);
    // A refresh button on the right and F5 on the page the bar heads, both
    // running reload.
    QToolButton *addRefresh(const QString &toolTip, const QString &objectName, std::function<void()> reload);
    // F5 on the page the bar heads runs reload (a page whose refresh button
    // sits elsewhere).
    void refreshOnF5(std::function<void()> reload);

    // A bar in another colour than the theme's blue: background, and the
    // colour of its texts and of the back arrow and later actions' icons
    // (dark on a light tint, so the title stays readable).
    void setTint(const QColor &background, const QColor &ink);
    // An icon before the title, 8 pixels from it, drawn in the bar's ink
    // (set the tint first): a dialog's bar that shows what it holds. An
    // empty glyph takes it away. The icon only draws; the title says what
    // the bar is, so the accessibility tree leaves it out.
    void setLeadingIcon(const QString &glyph);

    // The parts, for bars that name or style them their own way.
    QToolButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }

Q_SIGNALS:
    void backRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Tab reaches the bar's buttons before the content of the page it heads.
    void leadTabChain();

    QToolButton *m_back;
    QLabel *m_title;
    QLabel *m_subtitle;
    QLabel *m_leadingIcon = nullptr;
    QHBoxLayout *m_actions;
    QColor m_ink;
    bool m_ledTabChain = false;
};

} // namespace zentrix
