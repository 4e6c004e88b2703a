#pragma once

#include <QPushButton>

namespace zentrix {

// The floating "add" button of a page: the theme's rounded filled look,
// kept at the bottom-right corner of its parent, above the page's content,
// whatever the parent's size and the button's text.
class FloatingButton : public QPushButton {
    Q_OBJECT
public:
    // margin: the distance from the parent's right and bottom edges.
    FloatingButton(const QIcon &icon, const QString &text, QWidget *parent, int margin = 24);

    // Sizes the button to its text and puts it in its corner.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Tab reaches the button last on its page, as it shows at the page's foot.
    void closeTabChain();

    int m_margin;
    bool m_closedTabChain = false;
};

} // namespace zentrix
