#pragma once

#include <QPushButton>

class QTimer;

namespace zentrix {

// A button with a second action on press-and-hold (about half a second):
// held() instead of clicked(). The keyboard and assistive technology reach
// the second action through the context menu (menu key, Shift+F10).
class HoldButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 500;

    explicit HoldButton(const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void held();

private:
    QTimer *m_timer;
};

} // namespace zentrix
