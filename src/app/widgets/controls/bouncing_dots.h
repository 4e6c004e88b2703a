#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace zentrix {

// Three dots that grow and shrink one after the other (one cycle 1.4 s):
// the busy sign of the sign-in card.
class BouncingDots : public QWidget {
    Q_OBJECT
public:
    explicit BouncingDots(const QColor &color, int size = 26, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    int m_size;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace zentrix
