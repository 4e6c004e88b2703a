#include "widgets/controls/bouncing_dots.h"

#include <QPainter>

#include <cmath>

namespace zentrix {

BouncingDots::BouncingDots(const QColor &color, int size, QWidget *parent)
    : QWidget(parent), m_color(color), m_size(size)
{
    setAccessibleName(QStringLiteral("Se încarcă"));
    m_timer.setInterval(33);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(m_size + 18);
}

QSize BouncingDots::sizeHint() const
{
    return QSize(m_size * 3, m_size + 18);
}

void BouncingDots::showEvent(QShowEvent *event)
{
    m_clock.start();
    m_timer.start();
    QWidget::showEvent(event);
}

void BouncingDots::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void BouncingDots::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    const double cycle = 1400.0;
    const double t = m_clock.isValid() ? std::fmod(double(m_clock.elapsed()), cycle) / cycle : 0.0;
    const double dot = m_size / 2.0;
    const double gap = dot * 0.25;
    const double total = 3 * dot + 2 * gap;
    double x = (width() - total) / 2.0;
    const double cy = height() / 2.0;
    for (int i = 0; i < 3; ++i) {
        const double phase = std::fmod(t - i * 0.16 + 1.0, 1.0);
        const double scale = phase < 0.4 ? std::sin(phase / 0.4 * M_PI) : 0.0;
        const double r = dot / 2.0 * scale;
        p.drawEllipse(QPointF(x + dot / 2.0, cy), r, r);
        x += dot + gap;
    }
}

} // namespace zentrix
